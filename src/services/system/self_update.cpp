// Replacing what a running launcher cannot: its executable, the browser runtime and the fonts.
#include "services/system/self_update.h"

#include <windows.h>

#include <algorithm>
#include <list>

#include "base/string_util.h"
#include "services/files/directories.h"
#include "services/files/file_io.h"
#include "services/files/json.h"
#include "services/files/paths.h"
#include "services/system/built_in_fonts.h"
#include "services/system/process.h"

namespace {

constexpr wchar_t kTemporaryLauncherPath[] = L".\\launcher_temp.exe";

// Time for the launcher that started the replacement process to end.
constexpr DWORD kLauncherExitWaitMs = 4000;

// Installs the download `source` of the list entry `entry`. False when it should be tried again later.
using EntryInstaller = bool (*)(const std::string& source, const std::string& entry);

void ApplyPendingList(const std::string& list_path, EntryInstaller install) {
  std::list<std::string> entries;
  if (!ReadStringListJson(list_path, entries)) return;
  entries.remove_if([install](const std::string& entry) {
    const std::string source = JoinPath(GetUpdateDirA(), entry);
    return !IsSafeRelativePath(entry) || !FileExists(source) || install(source, entry);
  });
  if (entries.empty()) {
    RemoveFile(list_path);
  } else {
    WriteStringListJson(list_path, entries);
  }
}

bool MoveIntoLauncherFolder(const std::string& source, const std::string& entry) {
  const NativePath target(JoinPath(".", entry));
  MakeParentDirs(target);
  return MoveFileAtomically(source, target);
}

bool InstallFontFile(const std::string& source, const std::string& entry) {
  if (!CopyFileAtomically(source, JoinPath(base::WideToUtf8(GetFontsFolder()), entry))) return false;
  MoveIntoLauncherFolder(source, entry);
  return true;
}

}  // namespace

std::string GetCefUpdateListPath() { return JoinPath(GetUpdateDirA(), "cef_update.txt"); }

std::string GetFontUpdateListPath() { return JoinPath(GetUpdateDirA(), "font_update.txt"); }

void StartSelfUpdate(const std::wstring& restart_program, bool launcher_changed) {
  // Should this fail, an earlier copy is still there and does the job as well.
  CopyFileAtomically(kLauncherExecutablePath, kTemporaryLauncherPath);
  const std::wstring downloaded = base::Utf8ToWide(JoinPath(GetUpdateDirA(), kLauncherExecutableName));
  const std::wstring arguments = base::StringPrintf(
      L"%ls \"%ls\" \"%ls\" \"%ls\"", kReplaceModeKeyword, launcher_changed ? downloaded.c_str() : L"",
      launcher_changed ? kLauncherExecutablePath : L"", restart_program.c_str());
  RunProgram(kTemporaryLauncherPath, arguments, {});
}

void RunReplaceMode(const std::wstring& source, const std::wstring& target, const std::wstring& restart_program) {
  ::Sleep(kLauncherExitWaitMs);
  if (!source.empty() && !target.empty()) CopyFileAtomically(source, target);
  ApplyPendingCefUpdate();
  ApplyPendingFontUpdate();
  RunProgram(restart_program, {}, {});
  DeleteSelfAndExit();
}

void ApplyPendingCefUpdate() { ApplyPendingList(GetCefUpdateListPath(), MoveIntoLauncherFolder); }

void ApplyPendingFontUpdate() { ApplyPendingList(GetFontUpdateListPath(), InstallFontFile); }

void FinishInterruptedCefUpdate() {
  std::list<std::string> entries;
  ReadStringListJson(GetCefUpdateListPath(), entries);
  const auto is_waiting = [](const std::string& entry) { return FileExists(JoinPath(GetUpdateDirA(), entry)); };
  if (!std::ranges::all_of(entries, is_waiting)) ApplyPendingCefUpdate();
}
