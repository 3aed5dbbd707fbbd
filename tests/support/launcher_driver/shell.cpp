// The pieces of Windows that a player meets through the launcher, as Wine presents them.
#include "support/launcher_driver/shell.h"

#include <windows.h>

#include <shlobj.h>

#include "base/string_util.h"
#include "support/launcher_driver/input.h"
#include "support/wait.h"

namespace test {
namespace {

// The system's own window class for popup menus; the launcher's tray menu is looked up by it.
constexpr wchar_t kMenuClass[] = L"#32768";
constexpr wchar_t kDialogClass[] = L"#32770";

// Returns null while there is no tray window or it has no icons, so callers have to poll.
HWND FirstTrayIcon() {
  const HWND tray = ::FindWindowW(L"__winex11_standalone_tray", nullptr);
  while (const HWND icon = ::GetWindow(tray, GW_CHILD)) {
    // The icon of a killed process stays until the pointer touches it.
    ::SendMessageW(icon, WM_MOUSEMOVE, 0, 0);
    // SendMessageW returns only after the move is handled, so a stale icon is gone by now and the
    // loop takes the next child.
    if (::IsWindow(icon)) return icon;
  }
  return nullptr;
}

testing::AssertionResult UseTrayIcon(void (*click)(POINT)) {
  RECT icon{};
  // GetWindowRect fails on a null window, which keeps the wait going until an icon appears.
  if (!WaitUntil([&] { return ::GetWindowRect(FirstTrayIcon(), &icon); })) {
    return testing::AssertionFailure() << "no tray icon";
  }
  click(CenterOf(icon));
  return testing::AssertionSuccess();
}

}  // namespace

testing::AssertionResult DoubleClickTrayIcon() { return UseTrayIcon(DoubleClickAt); }

testing::AssertionResult OpenTrayMenu(const LauncherDriver& launcher) {
  // A menu that is already open is used as it stands, without another right click.
  if (launcher.Window(kMenuClass)) return testing::AssertionSuccess();
  const testing::AssertionResult clicked = UseTrayIcon(RightClickAt);
  return clicked ? launcher.WaitForWindow(kMenuClass) : clicked;
}

testing::AssertionResult ChooseFromTrayMenu(const LauncherDriver& launcher, TrayCommand command) {
  const testing::AssertionResult opened = OpenTrayMenu(launcher);
  if (!opened) return opened;
  // Halves the menu to aim at one of two entries: with top 100 and bottom 160, kOpen clicks at y
  // 115 and kExit at 145.
  RECT half = launcher.AreaOf(kMenuClass);
  (command == TrayCommand::kOpen ? half.bottom : half.top) = CenterOf(half).y;
  ClickAt(CenterOf(half));
  return launcher.WaitUntilGone(kMenuClass);
}

testing::AssertionResult PickFolder(const LauncherDriver& launcher, const std::string& folder) {
  if (const testing::AssertionResult shown = launcher.WaitForWindow(kDialogClass); !shown) return shown;
  const HWND dialog = launcher.Window(kDialogClass);

  // The dialog reads the path from its own process, which keeps the page until it ends.
  const std::wstring path = base::Utf8ToWide(folder);
  // In bytes, with the terminating null: four characters take (4 + 1) * 2 = 10.
  const size_t size = (path.size() + 1) * sizeof(wchar_t);
  void* const remote_path = ::VirtualAllocEx(launcher.process(), nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  ::WriteProcessMemory(launcher.process(), remote_path, path.c_str(), size, nullptr);
  // It shows before its tree is ready.
  const bool selected = WaitUntil([&] {
    ::SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(remote_path));
    // Until the tree exists this is null and the selection comes back null too, so the next round
    // sends the path again.
    const HWND tree = ::FindWindowExW(dialog, nullptr, WC_TREEVIEWW, nullptr);
    const HTREEITEM item = TreeView_GetSelection(tree);
    // A selected root counts as not ready, so `folder` must lie below the root of the tree.
    return item && item != TreeView_GetRoot(tree);
  });
  if (!selected) return testing::AssertionFailure() << "the folder dialog does not offer " << folder;

  RECT ok_button{};
  ::GetWindowRect(::GetDlgItem(dialog, IDOK), &ok_button);
  ClickAt(CenterOf(ok_button));
  return launcher.WaitUntilGone(kDialogClass);
}

}  // namespace test
