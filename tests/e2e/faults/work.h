// The long jobs of the launcher, described so that one scenario can interrupt any of them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/launcher_driver/launcher_fixture.h"

namespace test {

// A sign of progress that can be seen from outside without opening a file.
struct Milestone {
  std::string stage;
  std::function<bool()> reached;
};

struct Rig {
  Publisher& publisher;
  LauncherDriver& launcher;
  GameDriver& game;
};

// Making one publishes its releases, and fills the launcher's folder, which holds nothing but the executable.
class Work {
 public:
  using Result = testing::AssertionResult;

  explicit Work(const Rig& rig) : rig_(rig) {}
  virtual ~Work() = default;

  // In the order in which they come. With the last one the work is over.
  const std::vector<Milestone>& milestones() const { return milestones_; }

  // The launcher is about to be started.
  virtual void OnStart() = 0;
  // Called again and again while it runs, to click whatever a player has to.
  virtual Result Attend() = 0;
  // Called while no process of the launcher is left.
  virtual Result KeepsThePromise() const = 0;
  // Called after the last milestone: the launcher itself takes the work for done, and it is, byte for byte.
  virtual Result Concludes() = 0;

 protected:
  // Holds when the file has the size of `content`. Its other versions have other sizes.
  static std::function<bool()> IsInPlace(const std::string& path, const std::string& content);
  // Milestones for the arrival of `size` bytes at `download`, which stay reached once the file has `moved_on`.
  void AddDownload(const std::string& download, size_t size, const std::function<bool()>& moved_on);
  Result NoBoxIsOpen() const;

  const Rig rig_;
  std::vector<Milestone> milestones_;
};

std::unique_ptr<Work> MakeInstall(const Rig& rig);
std::unique_ptr<Work> MakePatchUpdate(const Rig& rig);
std::unique_ptr<Work> MakePreDownload(const Rig& rig);
// The update that takes its files from a finished pre-download.
std::unique_ptr<Work> MakePreDownloadedUpdate(const Rig& rig);
std::unique_ptr<Work> MakeSelfReplacement(const Rig& rig);

}  // namespace test
