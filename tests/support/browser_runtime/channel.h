// The pipes between the stand-in's browser process and its renderer process.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace test::runtime {

using Value = std::variant<bool, int, std::wstring>;

struct Packet {
  // The default of the type for an argument that is missing or of another type.
  template <typename T>
  T Get(size_t index) const {
    const T* const value = index < arguments.size() ? std::get_if<T>(&arguments[index]) : nullptr;
    return value ? *value : T();
  }

  std::wstring name;
  std::vector<Value> arguments;
  int browserId = 0;
  bool isProcessMessage = false;  // The launcher's, not one of the stand-in's own.
};

// One thread at a time may write to a pipe, and one may read. Both fail once the other end has closed.
bool WritePacket(HANDLE pipe, const Packet& packet);
std::optional<Packet> ReadPacket(HANDLE pipe);

}  // namespace test::runtime
