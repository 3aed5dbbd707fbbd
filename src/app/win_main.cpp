// The program's entry point.
#include <windows.h>

#include <string>
#include <vector>

#include "app/browser_runtime.h"
#include "app/command_line.h"
#include "app/launcher_ui.h"
#include "app/main_thread.h"
#include "app/single_instance.h"
#include "base/path_util.h"
#include "engine/launcher_controller.h"
#include "services/system/child_environment.h"
#include "services/system/self_update.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Before the browser runtime changes them: the programs that the launcher starts get them as they are now.
  KeepStartingVariables();
  // Every relative path of the launcher starts from its own folder.
  ::SetCurrentDirectoryW(base::GetCurrentModuleDirectory().c_str());

  const std::vector<std::wstring> words = SplitCommandLine(::GetCommandLineW());
  if (RunCommandLineMode(words)) return 0;
  GetCommandLineOverrides() = ParseCommandLineOverrides(words);

  const SingleInstance instance;
  if (!instance.IsFirst()) {
    ActivateRunningInstance();
    return 0;
  }

  FinishInterruptedCefUpdate();
  const ScopedBrowserRuntime browser_runtime;
  LauncherUi ui;
  LauncherController controller(ui, EngineOptions());
  MainThread(controller, ui).RunOnCurrentThreadWithLoop(base::MessageLoopType::UI);
  return 0;
}
