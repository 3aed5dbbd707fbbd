// Showing and changing the game's folder from a dialog.
#pragma once

#include <string>

#include "ui/controls/label.h"

// A path that is too long loses folders from its middle; the tooltip has it whole. Does nothing without a label.
void ShowGamePath(ui::Label* label, const std::wstring& path);

// Stores and saves the path at once, and has the main window show whatever is installed there. False, and nothing
// changes, while the game is being updated: that may have begun by itself while the user was choosing.
bool AdoptGamePath(const std::wstring& path);
