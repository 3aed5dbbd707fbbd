// A real file system of a few megabytes, which scripts/with-wine mounts as a folder of drive C:. That drive has room,
// so the launcher's check before a download passes, and the space runs out in the middle of the work.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace test {

// A folder on the small disk.
class SmallDisk {
 public:
  SmallDisk();

  std::string Path(std::string_view relative) const { return folder_->Path(relative); }
  // Takes up all the free space but about `bytes_left`. Fails when there is no small disk.
  [[nodiscard]] testing::AssertionResult Fill(uint64_t bytes_left) const;
  void MakeRoom() const;

 private:
  std::optional<TempDir> folder_;
};

// While it lives, every new TempDir lies on the small disk.
class TempDirsOnSmallDisk {
 public:
  TempDirsOnSmallDisk();
  ~TempDirsOnSmallDisk();

 private:
  wchar_t previous_[MAX_PATH] = {};
};

}  // namespace test
