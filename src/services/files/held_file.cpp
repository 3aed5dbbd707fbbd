// Waiting out the virus scanners and indexers that hold a file for a moment after it was written.
#include "services/files/held_file.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr DWORD kFirstDelayMs = 10;
constexpr DWORD kLastDelayMs = 640;

// Every wait in vain is a debt that only time pays off. The limit allows for two in a row.
constexpr ULONGLONG kDebtPerVainWaitMs = 15'000;
constexpr ULONGLONG kDebtLimitMs = kDebtPerVainWaitMs;

thread_local ULONGLONG debt_paid_at = 0;

// Access is "denied" to the target of a rename that is open, and to a deleted file that is not yet closed.
bool MayBeHeld(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_USER_MAPPED_FILE;
}

bool MayWait() { return debt_paid_at <= ::GetTickCount64() + kDebtLimitMs; }

void NoteVainWait() { debt_paid_at = std::max(debt_paid_at, ::GetTickCount64()) + kDebtPerVainWaitMs; }

}  // namespace

bool RetryWhileHeld(const std::function<bool()>& attempt) {
  for (DWORD delay = kFirstDelayMs; !attempt(); delay *= 2) {
    // Kept aside, because touching a thread-local variable clears it.
    const DWORD error = ::GetLastError();
    const bool held = MayBeHeld(error) && MayWait();
    if (!held || delay > kLastDelayMs) {
      if (held) NoteVainWait();
      ::SetLastError(error);
      return false;
    }
    ::Sleep(delay);
  }
  return true;
}
