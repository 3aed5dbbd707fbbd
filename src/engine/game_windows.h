// The windows of the running game client.
#pragma once

#include <windows.h>

#include <vector>

#include "base/lock.h"

// Any thread may call any operation.
class GameWindows {
 public:
  // Drops the windows that have closed, and adds `window` if it is one and not yet known.
  void Register(HWND window);
  // Replaces the list with the windows that carry the game's mark.
  void Find();
  // Brings the first live window to the front; false when there is none.
  bool Activate();
  // Sends to every live window, giving up on one that does not answer.
  void Send(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  std::vector<HWND> LiveWindows();

  base::Lock lock_;
  std::vector<HWND> windows_;
};
