// The pieces of Windows that a player meets through the launcher: the notification area and the folder dialog.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/launcher_driver/launcher_driver.h"

namespace test {

enum class TrayCommand { kOpen, kExit };

// These take the launcher's icon to be the only one in the notification area.
[[nodiscard]] testing::AssertionResult DoubleClickTrayIcon();
[[nodiscard]] testing::AssertionResult OpenTrayMenu(const LauncherDriver& launcher);
// Opens the menu first, unless it is open.
[[nodiscard]] testing::AssertionResult ChooseFromTrayMenu(const LauncherDriver& launcher, TrayCommand command);

// Waits for the folder dialog, selects `folder` in its tree and clicks OK.
[[nodiscard]] testing::AssertionResult PickFolder(const LauncherDriver& launcher, const std::string& folder);

}  // namespace test
