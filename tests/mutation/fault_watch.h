// Ends the process with a report when a reader crashes, hangs, writes beyond a block or allocates without bounds.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "base/scoped_handle.h"

namespace test {

constexpr int kFindingExitCode = 3;

// Says what was found, and where, and keeps the input as "mutation_finding.bin" beside the program.
[[noreturn]] void ReportFinding(const char* kind);

// Watches the thread that makes it. One at a time.
class FaultWatch {
 public:
  // A hang is told by the processor time that one input takes, which a busy machine does not stretch.
  explicit FaultWatch(std::chrono::seconds patience);
  ~FaultWatch();

  // `origin` tells how to make `input` again.
  void BeginInput(std::string_view origin, std::string_view input);

 private:
  void Watch(std::chrono::seconds patience) const;

  base::ScopedHandle watched_;
  base::ScopedHandle finished_;
  std::thread watchdog_;
};

}  // namespace test
