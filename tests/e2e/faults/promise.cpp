// What must be true of an installation at every moment, however its update has fared.
#include "promise.h"

#include "engine/version_map.h"
#include "support/sample_game/sample_game.h"

namespace test {
namespace {

// `found` comes in by value, so the caller's set keeps its files. Paths that `wanted` lacks are
// dropped here, which keeps strangers in the folder from counting as differences.
FileSet Only(FileSet found, const FileSet& wanted) {
  std::erase_if(found, [&](const auto& file) { return !wanted.contains(file.first); });
  return found;
}

}  // namespace

testing::AssertionResult EachFileIsOldOrNew(const FileSet& found, const FileSet& before, const FileSet& after) {
  // Each file is expected to be old until its new content is found whole. A half-written file
  // matches neither, so the old content stays expected and the comparison fails.
  FileSet expected = before;
  for (const auto& [path, content] : after) {
    if (found.contains(path) && found.at(path) == content) expected[path] = content;
  }
  return SameFiles(Only(found, after), Only(expected, after)) << "\n  is neither the old file nor the new";
}

testing::AssertionResult GameFolderIsSound(const std::string& folder, const FileSet& before, const FileSet& after) {
  const FileSet found = ReadFileSet(folder);
  if (testing::AssertionResult whole = EachFileIsOldOrNew(found, before, after); !whole) return whole;
  if (found.contains(kGameMapFile) && found.at(kGameMapFile) == after.at(kGameMapFile)) {
    return SameFiles(Only(found, after), after) << "\n  although the new map is installed";
  }
  // A mixture is allowed here, as the first check has already shown each file to be whole.
  if (found.contains(kTmpGameMapFile)) return testing::AssertionSuccess();
  return SameFiles(Only(found, after), before) << "\n  although nothing marks the update as unfinished";
}

}  // namespace test
