// Encoding conversions, formatting and small edits of strings.
#include "base/string_util.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cwchar>
#include <span>

namespace base {
namespace {

constexpr size_t kStackBufferSize = 1024;
constexpr size_t kMaxFormatBufferSize = 32 << 20;

// `convert` takes the text, its length, a buffer and its size, and measures when given no buffer.
template <typename View, typename String, typename Converter>
bool Convert(View text, String& out, Converter convert) {
  out.clear();
  if (text.empty()) return true;
  if (text.size() > INT_MAX) return false;

  const int text_length = static_cast<int>(text.size());
  const int length = convert(text.data(), text_length, nullptr, 0);
  if (length <= 0) return false;
  out.resize(length);
  out.resize(convert(text.data(), text_length, out.data(), length));
  return !out.empty();
}

int FormatInto(std::span<char> buffer, const char* format, va_list arguments) {
  return std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
}

int FormatInto(std::span<wchar_t> buffer, const wchar_t* format, va_list arguments) {
  return std::vswprintf(buffer.data(), buffer.size(), format, arguments);
}

template <typename Char>
bool AppendIfItFits(std::span<Char> buffer, const Char* format, va_list arguments, std::basic_string<Char>& out) {
  va_list copy;
  va_copy(copy, arguments);
  const int length = FormatInto(buffer, format, copy);
  va_end(copy);
  if (length < 0 || static_cast<size_t>(length) >= buffer.size()) return false;
  out.append(buffer.data(), length);
  return true;
}

// The wide formatter need not say how much room it lacks, so the buffer grows by trial.
template <typename Char>
void AppendFormatted(const Char* format, va_list arguments, std::basic_string<Char>& out) {
  Char stack_buffer[kStackBufferSize];
  if (AppendIfItFits<Char>(stack_buffer, format, arguments, out)) return;
  for (size_t size = 2 * kStackBufferSize; size <= kMaxFormatBufferSize; size *= 2) {
    std::vector<Char> buffer(size);
    if (AppendIfItFits<Char>(buffer, format, arguments, out)) return;
  }
}

template <typename View, typename String>
size_t ReplaceAll(View find, View replacement, String& target) {
  if (find.empty()) return 0;

  String result;
  size_t count = 0;
  size_t copied = 0;
  for (size_t at = target.find(find); at != String::npos; at = target.find(find, copied)) {
    result.append(target, copied, at - copied).append(replacement);
    copied = at + find.size();
    ++count;
  }
  if (count > 0) target = std::move(result.append(target, copied));
  return count;
}

template <typename View>
bool EqualsIgnoringAsciiCase(View a, View b) {
  const auto to_lower = [](int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::ranges::equal(a, b, {}, to_lower, to_lower);
}

}  // namespace

bool MbcsToWide(std::string_view text, std::wstring& out, unsigned code_page) {
  return Convert(text, out, [code_page](const char* from, int length, wchar_t* to, int size) {
    return ::MultiByteToWideChar(code_page, 0, from, length, to, size);
  });
}

bool WideToMbcs(std::wstring_view text, std::string& out, unsigned code_page) {
  return Convert(text, out, [code_page](const wchar_t* from, int length, char* to, int size) {
    return ::WideCharToMultiByte(code_page, 0, from, length, to, size, nullptr, nullptr);
  });
}

bool Utf8ToWide(std::string_view text, std::wstring& out) { return MbcsToWide(text, out, CP_UTF8); }

bool WideToUtf8(std::wstring_view text, std::string& out) { return WideToMbcs(text, out, CP_UTF8); }

std::wstring Utf8ToWide(std::string_view text) {
  std::wstring wide;
  Utf8ToWide(text, wide);
  return wide;
}

std::string WideToUtf8(std::wstring_view text) {
  std::string utf8;
  WideToUtf8(text, utf8);
  return utf8;
}

std::wstring StringPrintf(const wchar_t* format, ...) {
  std::wstring text;
  va_list arguments;
  va_start(arguments, format);
  StringAppendV(format, arguments, text);
  va_end(arguments);
  return text;
}

std::string StringPrintf(const char* format, ...) {
  std::string text;
  va_list arguments;
  va_start(arguments, format);
  StringAppendV(format, arguments, text);
  va_end(arguments);
  return text;
}

void StringAppendV(const wchar_t* format, va_list arguments, std::wstring& out) {
  AppendFormatted(format, arguments, out);
}

void StringAppendV(const char* format, va_list arguments, std::string& out) { AppendFormatted(format, arguments, out); }

std::vector<std::wstring> SplitStringToList(std::wstring_view text, std::wstring_view delimiters) {
  std::vector<std::wstring> tokens;
  for (size_t begin = text.find_first_not_of(delimiters); begin != text.npos;) {
    const size_t end = text.find_first_of(delimiters, begin);
    tokens.emplace_back(text.substr(begin, end - begin));
    begin = text.find_first_not_of(delimiters, end);
  }
  return tokens;
}

size_t ReplaceAllA(std::string_view find, std::string_view replacement, std::string& target) {
  return ReplaceAll(find, replacement, target);
}

size_t ReplaceAllW(std::wstring_view find, std::wstring_view replacement, std::wstring& target) {
  return ReplaceAll(find, replacement, target);
}

std::string WithoutWhiteSpace(std::string text) {
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  std::erase_if(text, [&](char c) { return kWhiteSpace.find(c) != std::string_view::npos; });
  return text;
}

void TrimRightW(std::wstring& text) {
  constexpr wchar_t kFirstKeptCode = 30;
  while (!text.empty() && (text.back() == L' ' || text.back() < kFirstKeptCode)) text.pop_back();
}

std::wstring NormalizeFilePath(std::wstring_view path) {
  std::wstring normalized(path);
  std::ranges::replace(normalized, L'/', L'\\');
  ReplaceAllW(L"\\\\", L"\\", normalized);
  return normalized;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return EqualsIgnoringAsciiCase(a, b); }

bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b) { return EqualsIgnoringAsciiCase(a, b); }

}  // namespace base
