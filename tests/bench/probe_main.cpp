// The hands and the stopwatch of scripts/bench: probe.exe FOLDER installs the launcher below FOLDER, and then obeys one
// command a line. Each is answered with the seconds that it took, or with "failed".
#include <windows.h>

#include <wincrypt.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "base/scoped_handle.h"
#include "base/string_util.h"
#include "support/game/game_driver.h"
#include "support/launcher_driver/launcher_driver.h"
#include "support/launcher_driver/screen.h"
#include "support/wait.h"

namespace {

constexpr std::chrono::minutes kLongestInstall{10};

double ToSeconds(FILETIME time) {
  constexpr double kTicksPerSecond = 1e7;
  return static_cast<double>(uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime) / kTicksPerSecond;
}

double Now() {
  FILETIME now;
  ::GetSystemTimePreciseAsFileTime(&now);
  return ToSeconds(now);
}

std::optional<double> StartTimeOf(HWND window) {
  DWORD id = 0;
  ::GetWindowThreadProcessId(window, &id);
  const base::ScopedHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  FILETIME created, unused;
  if (!::GetProcessTimes(process.get(), &created, &unused, &unused, &unused)) return std::nullopt;
  return ToSeconds(created);
}

// The empty desktop is black.
bool IsScreenCenterPainted() {
  const POINT center{::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2};
  return test::Screenshot({center.x, center.y, center.x + 1, center.y + 1}).ColorAt(center) != RGB(0, 0, 0);
}

// Every command returns the time at which its work was done, or nothing.
class Probe {
 public:
  using Finish = std::optional<double>;

  // Starts the launcher, until its window is on the screen.
  Finish Open(const std::string&) {
    if (!test::WaitUntil(std::not_fn(IsScreenCenterPainted))) return std::nullopt;
    began_ = Now();
    return DoneIf(launcher_.Start() && test::WaitUntil(IsScreenCenterPainted));
  }

  // Runs a command-line mode to its end.
  Finish Run(const std::string& arguments) {
    return DoneIf(launcher_.Start(base::Utf8ToWide(arguments)) && launcher_.WaitForExit() == 0u);
  }

  Finish AwaitButton(const std::string& text) { return DoneIf(launcher_.WaitForGameButton(base::Utf8ToWide(text))); }

  // Points at the game button and clicks it: from the click until the game's process starts. Its own start time tells
  // when that was, so there is no need to look often and disturb the work.
  Finish Play(const std::string&) {
    constexpr DWORD kPause = 200;
    constexpr DWORD kHoverFade = 1000;
    launcher_.Hover(test::kGameButton);
    ::Sleep(kHoverFade);
    began_ = Now();
    launcher_.Click(test::kGameButton);
    const auto is_over = [&] {
      ::Sleep(kPause);
      return game_.StartCount() > 0 || launcher_.Window(test::kMsgBox) || !launcher_.IsRunning();
    };
    return test::WaitUntil(is_over, kLongestInstall) ? StartTimeOf(game_.Window()) : std::nullopt;
  }

  // Adds a certificate in DER form to the roots of this Wine prefix.
  Finish Trust(const std::string& path) {
    const std::string certificate = test::ReadFile(path);
    return DoneIf(::CertAddEncodedCertificateToSystemStoreW(L"Root", reinterpret_cast<const BYTE*>(certificate.data()),
                                                            certificate.size()));
  }

  void Serve() {
    const std::map<std::string, Finish (Probe::*)(const std::string&)> commands = {{"open", &Probe::Open},
                                                                                   {"run", &Probe::Run},
                                                                                   {"await", &Probe::AwaitButton},
                                                                                   {"play", &Probe::Play},
                                                                                   {"trust", &Probe::Trust}};
    std::cout << launcher_.Path() << '\n' << launcher_.GamePath() << std::endl;
    for (std::string name, argument; std::getline(std::cin, name, ' ') && std::getline(std::cin, argument);) {
      began_ = Now();
      const Finish finish = (this->*commands.at(name))(argument);
      std::cout << (finish ? std::to_string(*finish - began_) : "failed") << std::endl;
    }
  }

 private:
  template <typename Condition>
  static Finish DoneIf(const Condition& succeeded) {
    return succeeded ? Finish(Now()) : std::nullopt;
  }

  test::LauncherDriver launcher_;
  test::GameDriver game_;
  double began_ = 0;
};

}  // namespace

int wmain(int count, wchar_t** arguments) {
  if (count != 2) return 1;
  ::SetEnvironmentVariableW(L"TMP", arguments[1]);
  ::GetDesktopWindow();  // Wine starts its desktop on demand, which must not count as the launcher's time.
  Probe().Serve();
  return 0;
}
