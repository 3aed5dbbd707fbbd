// The user interface as the main thread sees it: the engine's front end, with a start and an end.
#pragma once

#include <string>

#include "engine/front_end.h"

// Every call is made on the UI thread, in the order of the declarations.
class UserInterface : public FrontEnd {
 public:
  // The resource archive is open by now.
  virtual void Startup(const std::wstring& language, const FontSetup& fonts) = 0;
  // The window hands itself to LauncherController::SetMainWindow, and ends the loop when it closes.
  virtual void CreateMainWindow() = 0;
  // The loop has ended, but the worker still runs and may ask for texts.
  virtual void Shutdown() = 0;
};
