// What must be true of an installation at every moment, however its update has fared.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/publisher/release.h"

namespace test {

// Every file of `after` is in `found` whole, or else is exactly as it was `before`: the same, or still missing.
testing::AssertionResult EachFileIsOldOrNew(const FileSet& found, const FileSet& before, const FileSet& after);

// The game folder is on its way from `before` to `after`, both with their maps. No file is torn, the new map is
// installed only with all of its files, and a mixture of the two versions is marked as an unfinished update.
testing::AssertionResult GameFolderIsSound(const std::string& folder, const FileSet& before, const FileSet& after);

}  // namespace test
