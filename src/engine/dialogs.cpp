// Lets any thread ask for a dialog, which the UI thread then opens.
#include "engine/dialogs.h"

#include <utility>

#include "engine/engine_threads.h"
#include "engine/notifier.h"

void Dialogs::ShowMsgBox(MsgBoxRequest request) {
  status_.Update([](LauncherStatus& status) { status.msgBoxOpen = status.msgBoxEverShown = true; });
  // Left set without a box to clear it, the flag would hold back automatic updates for good.
  const auto give_up = [this] { status_.Set(&LauncherStatus::msgBoxOpen, false); };
  const bool posted = PostToUi([this, give_up, request = std::move(request)] {
    if (!OpenRequestedMsgBox(request)) give_up();
  });
  if (!posted) give_up();
}

void Dialogs::PostMsgBoxRequest(MsgBoxRequest request) {
  PostToUi([this, request = std::move(request)] { OpenRequestedMsgBox(request); });
}

void Dialogs::ShowOptionsBox(OptionsBoxRequest request) {
  PostToUi([this, request = std::move(request)] { OpenRequestedOptionsBox(request); });
}

bool Dialogs::OpenRequestedMsgBox(MsgBoxRequest request) {
  // The owner may have closed while the request was on its way.
  if (!::IsWindow(request.owner)) request.owner = notifier_.mainWindow();
  return request.owner && frontEnd_.OpenMsgBox(request);
}

void Dialogs::OpenRequestedOptionsBox(OptionsBoxRequest request) {
  request.owner = notifier_.mainWindow();
  if (request.owner) frontEnd_.OpenOptionsBox(request);
}
