// What the tests of a player's sessions share.
#pragma once

#include <json/value.h>

#include <string>
#include <string_view>

#include "support/launcher_driver/launcher_fixture.h"
#include "support/launcher_driver/shell.h"

namespace test {

inline constexpr char kLargeFile[] = "ZEPH_Data/intro.movie";
inline constexpr int64_t kMegabyte = 1 << 20;

// The first version of the game, with a file of four megabytes added.
Release WithLargeFile(const std::string& version);

class Player : public LauncherTest {
 protected:
  using Result = testing::AssertionResult;

  // Starts the launcher, not for the first time, with `release` installed and current.
  [[nodiscard]] Result StartWithGame(const Release& release, std::string_view settings = "{}");
  // Lets a quarter of the large file through, and no more until the faults are cleared.
  void StallLargeFile();
  // Opens the settings window, and scrolls to the page whose first heading is `heading` by a click on `tab`.
  [[nodiscard]] Result OpenSettings(std::wstring_view tab = L"STRING_TAB_NORMAL",
                                    std::wstring_view heading = L"STRING_START_LABEL");

  Json::Value SavedSettings() const;
  // Waits until the publisher has received an event that contains `text`.
  [[nodiscard]] bool WaitForEvent(std::string_view text) const;
};

}  // namespace test
