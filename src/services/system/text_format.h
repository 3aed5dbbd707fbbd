// Splitting texts, and the text forms of durations and versions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Sets `out` to the pieces between characters of `separator` and returns their number. Empty pieces stay, except
// after a separator that ends the text.
int SplitStringA(std::string_view text, std::string_view separator, std::vector<std::string>& out);
int SplitStringW(std::wstring_view text, std::wstring_view separator, std::vector<std::wstring>& out);

// Hours, minutes and seconds, as in "01:02:05".
std::wstring FormatHms(int32_t seconds);

// The same into a buffer of `size` characters. Returns the length, or -1 when it does not fit.
int32_t FormatHms(int32_t seconds, wchar_t* buffer, int32_t size);

// Reads "A_B_C" as first = A, second = C, third = B, which is the order in which versions compare. False, with all
// three 0, unless there are exactly three pieces that each begin with a number that fits.
bool ParseVersionTriplet(std::string_view text, int32_t* first, int32_t* second, int32_t* third);
