// Writes the version maps that a publisher makes from a launcher folder, which is the working directory.
#pragma once

#include <string>

// An empty version stands for "1.0.0". Files that cannot be read are left out.

// "launcher_version_map.txt": the executable, the resource archive, the fonts and everything below "cef".
void MakeVersionManifest(const std::wstring& version);

// "dependence_version_map.txt": everything below "dependence".
void MakeDependenceManifest(const std::wstring& version);
