// Lets any thread ask for a dialog, which the UI thread then opens.
#pragma once

#include "engine/front_end.h"
#include "engine/guarded.h"
#include "engine/launcher_status.h"

class Notifier;

// Must outlive the UI thread's loop.
class Dialogs {
 public:
  Dialogs(FrontEnd& front_end, const Notifier& notifier, Guarded<LauncherStatus>& status)
      : frontEnd_(front_end), notifier_(notifier), status_(status) {}

  // Also sets msgBoxOpen and msgBoxEverShown, and takes the first back if no box appears.
  void ShowMsgBox(MsgBoxRequest request);
  void PostMsgBoxRequest(MsgBoxRequest request);
  void ShowOptionsBox(OptionsBoxRequest request);

 private:
  bool OpenRequestedMsgBox(MsgBoxRequest request);
  void OpenRequestedOptionsBox(OptionsBoxRequest request);

  FrontEnd& frontEnd_;
  const Notifier& notifier_;
  Guarded<LauncherStatus>& status_;
};
