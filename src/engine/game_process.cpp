// The game client as the launcher sees it: its files, its command line and its instance mutex.
#include "engine/game_process.h"

#include <windows.h>

#include "base/scoped_handle.h"
#include "base/string_util.h"
#include "engine/versions.h"

namespace {

constexpr wchar_t kGameMutexName[] = L"_Zeph_Instance_";
constexpr wchar_t kDefaultPlatform[] = L"win";

// Older clients take the digest alone.
constexpr int32_t kFirstReleaseWithPlatform = 10077;

}  // namespace

std::wstring BuildGameArguments(const std::string& digest, const std::string& installed_version,
                                const std::wstring& platform, int32_t slot) {
  std::wstring arguments = digest.empty() ? L"empty" : base::Utf8ToWide(digest);
  if (installed_version.empty() || ReleaseNumber(installed_version) >= kFirstReleaseWithPlatform) {
    arguments += L" " + (platform.empty() ? kDefaultPlatform : platform) + L" " + std::to_wstring(slot) + L"|1";
  }
  return arguments;
}

bool GameMutexExists() {
  // Opened, not created: a probe that creates it looks like a running game to a game that is just
  // starting, and to the same probe on our other thread.
  const base::ScopedHandle mutex(::OpenMutexW(SYNCHRONIZE, FALSE, kGameMutexName));
  return mutex || ::GetLastError() == ERROR_ACCESS_DENIED;
}
