// Keeps the launcher to one running instance.
#pragma once

#include "base/scoped_handle.h"

// The first instance keeps this alive for as long as it runs.
class SingleInstance {
 public:
  SingleInstance();

  bool IsFirst() const { return isFirst_; }

 private:
  base::ScopedHandle semaphore_;
  bool isFirst_;
};

// Brings the first instance's main window to the front, if it has one.
void ActivateRunningInstance();
