// The program's entry point.
#include <windows.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "base/path_util.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Every relative path of the launcher starts from its own folder.
  ::SetCurrentDirectoryW(base::GetCurrentModuleDirectory().c_str());

  const std::vector<std::wstring> words = SplitCommandLine(::GetCommandLineW());
  if (RunCommandLineMode(words)) return 0;
  GetCommandLineOverrides() = ParseCommandLineOverrides(words);
  return 0;
}
