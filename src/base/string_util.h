// Encoding conversions, formatting and small edits of strings.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// These replace `out`, and return false, with `out` empty, when Windows cannot convert the text.
// Malformed sequences are no failure: they become U+FFFD.
bool MbcsToWide(std::string_view text, std::wstring& out, unsigned code_page);
bool WideToMbcs(std::wstring_view text, std::string& out, unsigned code_page);
bool Utf8ToWide(std::string_view text, std::wstring& out);
bool WideToUtf8(std::wstring_view text, std::string& out);

// The same for use in expressions: empty on failure.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// printf by the rules of ISO C in both widths: %s takes a narrow string and %ls a wide one (convert text that is not
// ASCII to the width of the format first). The result is empty when formatting fails or needs 32 Mi characters or more.
// The format must be the program's own; for one that comes from a file, see base/format_text.h.
std::wstring StringPrintf(const wchar_t* format, ...);
[[gnu::format(gnu_printf, 1, 2)]] std::string StringPrintf(const char* format, ...);
void StringAppendV(const wchar_t* format, va_list arguments, std::wstring& out);
void StringAppendV(const char* format, va_list arguments, std::string& out);

// The non-empty runs of characters between any of the `delimiters`.
std::vector<std::wstring> SplitStringToList(std::wstring_view text, std::wstring_view delimiters);

// Replaces every occurrence, left to right and without overlaps, and returns how many there were.
size_t ReplaceAllA(std::string_view find, std::string_view replacement, std::string& target);
size_t ReplaceAllW(std::wstring_view find, std::wstring_view replacement, std::wstring& target);

// Removes every blank, tab, line break and form feed, wherever it stands.
std::string WithoutWhiteSpace(std::string text);

// Removes trailing blanks and characters with a code below 30.
void TrimRightW(std::wstring& text);

// Turns every slash into a backslash, then every pair of backslashes into one. Meant for resource
// paths: it would spoil the start of a UNC path.
std::wstring NormalizeFilePath(std::wstring_view path);

// Equality that ignores the case of ASCII letters.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b);

}  // namespace base
