// Has Windows start the launcher when a user signs in.
#pragma once

#include <string>

// Adds or removes the Run value, and returns whether `program` now starts with Windows.
bool SetAutomaticStart(bool enabled, const std::wstring& program);
