// Owns the current state of the update flow and the pre-download that may run beside it.
#include "engine/state_slots.h"

#include <utility>

#include "engine/states/state.h"

// Replaces states in a fixed order of Exit, exchange, status update and Enter, and keeps the
// pre-download in a slot of its own whose step in the status is reset whenever that slot is
// emptied.
StateSlots::StateSlots(Guarded<LauncherStatus>& status) : status_(status) {}

StateSlots::~StateSlots() = default;

void StateSlots::SetState(std::unique_ptr<State> next) {
  if (current_ && next && current_->GetType() == next->GetType() && current_->phase() == next->phase()) return;

  if (current_) current_->Exit(next.get());
  // Keeps the old state alive until Enter has returned. A state that replaces itself from its own
  // Tick is deleted when this function ends and must not touch its members afterwards.
  const std::unique_ptr<State> previous = std::exchange(current_, std::move(next));
  // Published first: Enter tells the windows to look.
  status_.Update([this](LauncherStatus& status) {
    status.stateId = current_ ? current_->GetType() : StateId::kNone;
    status.phase = current_ ? current_->phase() : StatePhase::kLauncher;
  });
  if (current_) current_->Enter(previous.get());
}

void StateSlots::BeginPreDownload(std::unique_ptr<State> state) {
  preDownload_ = std::move(state);
  status_.Set(&LauncherStatus::preDownloadStep, PreDownloadStep::kIdle);
  preDownload_->Enter(nullptr);
}

void StateSlots::EndPreDownload() {
  if (preDownload_) preDownload_->Exit(nullptr);
  DeletePreDownload();
}

void StateSlots::Tick() {
  if (current_) current_->Tick();
  if (preDownload_) preDownload_->Tick();
}

void StateSlots::Shutdown() {
  SetState(nullptr);
  // No Exit is called on the pre-download here, unlike in EndPreDownload.
  DeletePreDownload();
}

void StateSlots::DeletePreDownload() {
  preDownload_.reset();
  status_.Set(&LauncherStatus::preDownloadStep, std::nullopt);
}
