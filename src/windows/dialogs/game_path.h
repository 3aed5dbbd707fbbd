// Showing and changing the game's folder from a dialog.
#pragma once

#include <string>

#include "ui/controls/label.h"

// A path may be longer than its label, so the tooltip has it too. Does nothing without a label.
void ShowGamePath(ui::Label* label, const std::wstring& path);

// Stores and saves the path at once, and has the main window show whatever is installed there.
void AdoptGamePath(const std::wstring& path);
