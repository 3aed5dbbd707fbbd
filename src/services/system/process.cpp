// Starting other programs, and ending this one by deleting it.
#include "services/system/process.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "base/path_util.h"
#include "base/scoped_handle.h"
#include "services/files/paths.h"
#include "services/system/child_environment.h"

namespace {

// By its full path: an elevated process must not run a "cmd.exe" that somebody put beside it.
std::wstring CommandShellPath() {
  wchar_t folder[MAX_PATH] = {};
  ::GetSystemDirectoryW(folder, std::size(folder));
  return JoinPath(folder, L"cmd.exe");
}

}  // namespace

bool RunProgram(const std::wstring& program, const std::wstring& arguments, const std::wstring& working_directory) {
  if (program.empty()) return false;
  std::wstring command_line = arguments.empty() ? program : program + L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION started{};
  std::wstring environment = BuildChildEnvironmentBlock();
  const DWORD flags = environment.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT;
  // Naming the application keeps Windows from guessing where an unquoted path with blanks ends.
  if (!::CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, flags,
                        environment.empty() ? nullptr : environment.data(),
                        working_directory.empty() ? nullptr : working_directory.c_str(), &startup, &started)) {
    return false;
  }
  const base::ScopedHandle process(started.hProcess);
  const base::ScopedHandle thread(started.hThread);
  return true;
}

void DeleteSelfAndExit() {
  // The shell can delete the executable only once this process is gone, so it has to win the race.
  ::SetPriorityClass(::GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
  ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);

  const std::wstring executable = base::GetModuleFilePath(nullptr);
  ::SHChangeNotify(SHCNE_DELETE, SHCNF_PATHW, executable.c_str(), nullptr);
  const std::wstring arguments = L"/c del /q \"" + executable + L"\"";
  ::ShellExecuteW(nullptr, L"open", CommandShellPath().c_str(), arguments.c_str(), nullptr, SW_HIDE);
  ::ExitProcess(0);
}
