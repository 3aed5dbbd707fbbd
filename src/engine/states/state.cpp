// The base of every step of the update flow.
#include "engine/states/state.h"

#include <algorithm>
#include <utility>

#include "base/string_util.h"
#include "engine/launcher_controller.h"
#include "engine/states/download_plan.h"
#include "engine/states/state_requests.h"

std::string FormatErrorLine(const StateError& error) {
  std::string line = error.errorMessage;
  if (error.errorCode != 0) line = std::to_string(error.errorCode) + "\n" + line;
  if (!error.errorDetail.empty()) line += "(" + error.errorDetail + ")";
  // The detail can be a server's whole answer, or the name of every file of the game.
  return line.size() > kLongestErrorLine ? line.substr(0, kLongestErrorLine) + "..." : line;
}

State::State(StatePhase phase) : phase_(phase) {
  LauncherController::GetInstance().status().Set(&LauncherStatus::errorBoxShown, false);
}

std::string State::InstalledVersion() const {
  return LauncherController::GetInstance().status().Get(IsGamePhase() ? &LauncherStatus::localGameVersion
                                                                      : &LauncherStatus::launcherVersion);
}

std::string State::BuildPatchRequest(const std::string& name) const {
  std::string version = InstalledVersion();
  if (!IsGamePhase()) std::ranges::replace(version, '.', '_');
  return "patchs/" + version + "/" + name;
}

bool State::PatchesPossible() const {
  return LauncherController::GetInstance().flow().patchOption > 0 && !InstalledVersion().empty();
}

bool State::ProbePatchForm(const VersionMap& patches) const {
  return !InstalledVersion().empty() && ProbeCdn(*this, BuildPatchRequest(ChoosePatchProbe(patches)));
}

void State::Fail(StateError error) {
  result_ = Result::kFailed;
  error_ = std::move(error);
}

void State::ShowError(const std::wstring& cancel_id, const std::wstring& confirm_id,
                      std::function<void(bool)> on_answer) const {
  auto& controller = LauncherController::GetInstance();
  // The line may quote a server's answer. Going through UTF-16 leaves the report well formed.
  const std::wstring line = base::Utf8ToWide(FormatErrorLine(error_));
  controller.ReportLauncherStep(base::WideToUtf8(line), "", "", "exception", "", /*send_now=*/true);
  controller.status().Set(&LauncherStatus::errorBoxShown, true);
  controller.PostMsgBoxRequest({
      .titleId = L"STRING_ERROR_NOTICE",
      .text = controller.frontEnd().GetText(L"STRING_ERROR_UPDATE"),
      .detailText = line,
      .noButtonId = cancel_id,
      .yesButtonId = confirm_id,
      .callback = [on_answer = std::move(on_answer)](int answer) { on_answer(answer != kAnswerNo); },
  });
}
