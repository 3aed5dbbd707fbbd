// Lenient readers for the values of skin attributes.
#include "ui/resources/skin_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "base/string_util.h"

namespace ui {
namespace {

constexpr int64_t kMaxCoordinate = 1 << 24;

bool ConsumePrefix(std::wstring_view& text, wchar_t prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(1);
  return true;
}

int64_t ConsumeInteger(std::wstring_view& text) {
  constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
  text = SkipBlanks(text);
  const bool negative = ConsumePrefix(text, L'-');
  if (!negative) ConsumePrefix(text, L'+');

  int64_t magnitude = 0;
  for (; !text.empty() && text.front() >= L'0' && text.front() <= L'9'; text.remove_prefix(1)) {
    const int digit = text.front() - L'0';
    magnitude = magnitude > (kLargest - digit) / 10 ? kLargest : magnitude * 10 + digit;
  }
  return negative ? -magnitude : magnitude;
}

int ConsumeCoordinate(std::wstring_view& text) {
  return static_cast<int>(std::clamp(ConsumeInteger(text), -kMaxCoordinate, kMaxCoordinate));
}

template <size_t kCount>
std::array<int, kCount> ParseCoordinates(std::wstring_view text) {
  std::array<int, kCount> numbers{};
  for (int& number : numbers) {
    number = ConsumeCoordinate(text);
    if (!text.empty()) text.remove_prefix(1);
  }
  return numbers;
}

}  // namespace

bool ParseBool(std::wstring_view value) { return value == L"true"; }

int ParseInt(std::wstring_view value) {
  return static_cast<int>(
      std::clamp<int64_t>(ParseInt64(value), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int64_t ParseInt64(std::wstring_view value) { return ConsumeInteger(value); }

double ParseDouble(std::wstring_view value) {
  value = SkipBlanks(value);
  ConsumePrefix(value, L'+');
  const std::string digits = base::WideToUtf8(value);
  double number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return std::isfinite(number) ? number : 0;
}

int ParseCoordinate(std::wstring_view value) { return ConsumeCoordinate(value); }

Point ParsePoint(std::wstring_view value) {
  const auto [x, y] = ParseCoordinates<2>(value);
  return {x, y};
}

Size ParseSize(std::wstring_view value) {
  const auto [cx, cy] = ParseCoordinates<2>(value);
  return {cx, cy};
}

Rect ParseRect(std::wstring_view value) {
  const auto [left, top, right, bottom] = ParseCoordinates<4>(value);
  return {left, top, right, bottom};
}

Color ParseColor(std::wstring_view value) {
  constexpr int kHexadecimal = 16;
  if (value.empty()) return 0;
  const std::string digits = base::WideToUtf8(value.substr(1));
  Color color = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), color, kHexadecimal);
  return color;
}

std::wstring_view SkipBlanks(std::wstring_view text) { return {std::ranges::find_if_not(text, IsBlank), text.end()}; }

}  // namespace ui
