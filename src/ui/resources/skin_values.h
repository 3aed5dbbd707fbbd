// Lenient readers for the values of skin attributes. None fails, and none scales for the DPI.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/resources/geometry.h"

namespace ui {

// True for exactly "true".
bool ParseBool(std::wstring_view value);

// Blanks, a sign and decimal digits, up to the first other character. No digits give 0; a number
// out of range gives the nearest that fits.
int ParseInt(std::wstring_view value);
int64_t ParseInt64(std::wstring_view value);

// A decimal fraction such as "0.3", whatever the user's locale; 0 when there is none.
double ParseDouble(std::wstring_view value);

// A length or position. An absurd one is cut down, so that sums of coordinates cannot overflow.
int ParseCoordinate(std::wstring_view value);

// Coordinates with any one character between them, as in "1,2, 3,4". Missing ones are 0.
Point ParsePoint(std::wstring_view value);
Size ParseSize(std::wstring_view value);
Rect ParseRect(std::wstring_view value);

// "#AARRGGBB": the hexadecimal digits after the first character.
Color ParseColor(std::wstring_view value);

// Blanks and control characters separate the words of a skin.
constexpr bool IsBlank(wchar_t character) { return character <= L' '; }
std::wstring_view SkipBlanks(std::wstring_view text);

}  // namespace ui
