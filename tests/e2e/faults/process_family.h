// A process and all that it starts, so that they can be ended in one blow, as a power cut would.
#pragma once

#include <windows.h>

#include "base/scoped_handle.h"
#include "support/wait.h"

namespace test {

class ProcessFamily {
 public:
  ~ProcessFamily() { Kill(); }

  [[nodiscard]] bool Adopt(HANDLE process) { return ::AssignProcessToJobObject(job_.get(), process); }

  // Returns once they are all gone; false when one stays.
  bool Kill() {
    // Again and again, since one of them may be in the middle of starting another.
    return WaitUntil([this] {
      JOBOBJECT_BASIC_ACCOUNTING_INFORMATION counts{};
      return ::TerminateJobObject(job_.get(), ERROR_PROCESS_ABORTED) &&
             ::QueryInformationJobObject(job_.get(), JobObjectBasicAccountingInformation, &counts, sizeof counts,
                                         nullptr) &&
             counts.ActiveProcesses == 0;
    });
  }

 private:
  const base::ScopedHandle job_{::CreateJobObjectW(nullptr, nullptr)};
};

}  // namespace test
