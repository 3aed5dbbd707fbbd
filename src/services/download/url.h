// Putting addresses together.
#pragma once

#include <string>
#include <string_view>

// `a`, one slash unless it ends with one, and `b`; just `b` when `a` is empty.
std::string JoinUrl(const std::string& a, const std::string& b);

// Percent-encodes the bytes that can stand nowhere in an address: blanks, control and non-ASCII bytes.
std::string EncodeUrl(std::string_view url);

// The same for the path of a file, where '#', '?' and '%' are ordinary characters too.
std::string EncodeUrlPath(std::string_view path);

// The same for one value of a query, where every reserved character is an ordinary one.
std::string EncodeQueryValue(std::string_view value);
