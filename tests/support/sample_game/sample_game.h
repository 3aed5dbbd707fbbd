// Releases of a small game, and ways to compare a folder with them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "support/publisher/release.h"

namespace test {

// Three versions of a small game, in the order of release. The third takes back a change of the second.
const Release& GameV1();
const Release& GameV2();
const Release& GameV3();

// `content` with a few bytes changed, so that its patch is small.
std::string Edited(std::string content, char mark = 'x');
Release WithPatchesFrom(Release release, const Release& base);
void WriteFileSet(const std::string& folder, const FileSet& files);
// Compares byte for byte, and names the files that differ in place of printing them.
testing::AssertionResult SameFiles(const FileSet& actual, const FileSet& expected);
// What the game folder holds once `release` is installed: its files, their aliases and its map.
FileSet InstalledFiles(const Release& release);
// The files below `folder` whose relative path starts with none of `prefixes`.
FileSet FilesExcept(const std::string& folder, std::initializer_list<std::string_view> prefixes);

}  // namespace test
