// The pipes between the stand-in's browser process and its renderer process.
#include "support/browser_runtime/channel.h"

#include <cwchar>
#include <string_view>

namespace test::runtime {
namespace {

// A packet travels as its length and a text in which each value is a letter for its type, a number and a blank. A
// string's number is its length, and its characters follow.
void Encode(const Value& value, std::wstring& out) {
  if (const auto* text = std::get_if<std::wstring>(&value)) {
    out += L's' + std::to_wstring(text->size()) + L' ' + *text;
  } else if (const int* number = std::get_if<int>(&value)) {
    out += L'i' + std::to_wstring(*number) + L' ';
  } else {
    out += std::get<bool>(value) ? L"b1 " : L"b0 ";
  }
}

Value Decode(std::wstring_view& in) {
  const wchar_t type = in.front();
  const int number = std::wcstol(in.data() + 1, nullptr, 10);
  in.remove_prefix(in.find(L' ') + 1);
  if (type == L'b') return number != 0;
  if (type == L'i') return number;
  const std::wstring text(in.substr(0, number));
  in.remove_prefix(number);
  return text;
}

bool ReadAll(HANDLE pipe, void* buffer, DWORD size) {
  for (DWORD done = 0, read = 0; done < size; done += read) {
    if (!::ReadFile(pipe, static_cast<char*>(buffer) + done, size - done, &read, nullptr)) return false;
  }
  return true;
}

}  // namespace

bool WritePacket(HANDLE pipe, const Packet& packet) {
  std::wstring text;
  for (const Value& value : {Value(packet.name), Value(packet.browserId), Value(packet.isProcessMessage)})
    Encode(value, text);
  for (const Value& value : packet.arguments) Encode(value, text);
  const auto size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  DWORD written = 0;
  return ::WriteFile(pipe, &size, sizeof(size), &written, nullptr) &&
         ::WriteFile(pipe, text.data(), size, &written, nullptr);
}

std::optional<Packet> ReadPacket(HANDLE pipe) {
  DWORD size = 0;
  if (!ReadAll(pipe, &size, sizeof(size))) return std::nullopt;
  std::wstring text(size / sizeof(wchar_t), L'\0');
  if (!ReadAll(pipe, text.data(), size)) return std::nullopt;

  std::wstring_view rest = text;
  Packet packet{.name = std::get<std::wstring>(Decode(rest)),
                .browserId = std::get<int>(Decode(rest)),
                .isProcessMessage = std::get<bool>(Decode(rest))};
  while (!rest.empty()) packet.arguments.push_back(Decode(rest));
  return packet;
}

}  // namespace test::runtime
