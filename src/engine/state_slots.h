// Owns the current state of the update flow and the pre-download that may run beside it.
#pragma once

#include <memory>

#include "engine/guarded.h"
#include "engine/launcher_status.h"

class State;

// Worker thread only. The UI thread learns of each change through the status and never sees a state.
class StateSlots {
 public:
  explicit StateSlots(Guarded<LauncherStatus>& status);
  ~StateSlots();

  State* current() const { return current_.get(); }
  State* preDownload() const { return preDownload_.get(); }

  // Exits the current state, enters `next` (which may be null) and deletes the former. Ignored when
  // both have the same id and phase, so that repeated clicks do not restart a flow just begun.
  void SetState(std::unique_ptr<State> next);
  // The slot must be empty.
  void BeginPreDownload(std::unique_ptr<State> state);
  void EndPreDownload();

  void Tick();
  // Exits the current state and deletes both.
  void Shutdown();

 private:
  void DeletePreDownload();

  Guarded<LauncherStatus>& status_;
  std::unique_ptr<State> current_;
  std::unique_ptr<State> preDownload_;
};
