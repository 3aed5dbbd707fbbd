// The record with which another process asks for a balloon at the tray icon.
#include "windows/tray/tray_balloon_request.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

constexpr ULONG_PTR kBalloonKind = 0;

bool IsTerminated(std::span<const wchar_t> field) { return std::ranges::find(field, L'\0') != field.end(); }

}  // namespace

std::optional<TrayBalloonRequest> ReadTrayBalloonRequest(const COPYDATASTRUCT* message) {
  if (!message || message->dwData != kBalloonKind || !message->lpData || message->cbData < sizeof(TrayBalloonRequest)) {
    return std::nullopt;
  }
  TrayBalloonRequest request;
  std::memcpy(&request, message->lpData, sizeof(request));
  if (!IsTerminated(request.title) || !IsTerminated(request.text) || !IsTerminated(request.soundFile))
    return std::nullopt;
  return request;
}
