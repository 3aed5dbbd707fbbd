// The base of every step of the update flow.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "base/weak_callback.h"
#include "engine/states/state_id.h"
#include "engine/version_map.h"

// Why a step failed, as the error box tells it.
struct StateError {
  int errorCode = 0;           // The download engine's code; 0 when the failure has none.
  std::string errorMessage{};  // A short text such as "Apply Failed".
  std::string errorDetail{};   // What it concerns: an address, an answer or a list of files.
};

inline constexpr size_t kLongestErrorLine = 4096;

// The detail line of the error box: "code\nmessage(detail)", without the parts that are unset. A longer one is cut.
std::string FormatErrorLine(const StateError& error);

// A state lives on the worker and is owned by the controller. It moves the flow on by handing its successor to
// LauncherController::SetState, which deletes it: whatever does so must return at once, without touching a member.
class State : public base::SupportWeakCallback {
 public:
  explicit State(StatePhase phase = StatePhase::kGame);
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  virtual StateId GetType() const { return StateId::kNone; }
  StatePhase phase() const { return phase_; }

  // `previous` and `next` may be null.
  virtual void Enter(State* previous) = 0;
  virtual void Tick() = 0;
  virtual void Exit(State* /*next*/) {}

  // The download engine's answers. Requests and probes answer before the call that made them returns; a queued file
  // answers from the engine's pump.
  virtual void OnFileDone(int /*code*/, const std::string& /*url*/, const std::string& /*error*/) {}
  virtual void OnResponse(int /*code*/, const std::string& /*url*/, std::string_view /*body*/,
                          const std::string& /*error*/) {}
  virtual void OnProbe(int /*code*/, const std::string& /*url*/, bool /*exists*/, const std::string& /*error*/) {}
  virtual void OnSpeedSample(double /*bytes_per_second*/) {}

 protected:
  enum class Result { kPending, kFinished, kFailed };

  bool IsGamePhase() const { return phase_ == StatePhase::kGame; }

  // The installed version of what this phase updates; empty when the game is not installed.
  std::string InstalledVersion() const;
  // Where the content servers keep `name` among the patches for that version.
  std::string BuildPatchRequest(const std::string& name) const;
  // Whether the directory offers patches and there is an installed version for them to start from.
  bool PatchesPossible() const;
  // Asks the content servers in which of the two forms this run's patches come, through OnProbe. False, without an
  // answer, when no version is installed, so that there can be no patch, or when no content server is known.
  bool ProbePatchForm(const VersionMap& patches) const;

  // Records a failure for the next tick to act on.
  void Fail(StateError error);

  // Reports `error_` and shows it in a message box. `on_answer` runs on the UI thread and is told whether the confirm
  // button was pressed.
  void ShowError(const std::wstring& cancel_id, const std::wstring& confirm_id,
                 std::function<void(bool)> on_answer) const;

  Result result_ = Result::kPending;
  StateError error_;

 private:
  const StatePhase phase_;
};
