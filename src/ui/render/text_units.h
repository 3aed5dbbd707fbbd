// Cuts text into the smallest pieces that can be drawn apart from one another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

using TextUnits = std::vector<std::wstring>;

// The units of each non-empty line, leftmost first.
std::vector<TextUnits> SplitTextUnits(std::wstring_view text);

// The units of one line in reading order. A letter takes the form that its neighbours call for, and
// keeps its marks. A number or a foreign word is one unit, as it does not run from right to left.
TextUnits SplitArabicUnits(std::wstring_view line);

}  // namespace ui
