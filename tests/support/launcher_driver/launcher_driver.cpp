// Installs dist/launcher.exe in a scratch folder, and uses it the way a player does.
#include "support/launcher_driver/launcher_driver.h"

#include <cctype>
#include <cstdio>
#include <utility>

#include "base/string_util.h"
#include "support/launcher_driver/input.h"
#include "support/launcher_driver/screen.h"
#include "support/paths.h"
#include "support/wait.h"

namespace test {
namespace {

using Result = LauncherDriver::Result;

// Starts the installed launcher as a process, finds its windows by class and process id, and
// judges their state from pictures of the screen. A Place is turned into a screen rectangle by
// AreaOf, which the text search and the real mouse both use. Waiting goes through WaitFor, which
// names what it waited for in a failure and may save a picture on success. Start or
// AdoptNewProcess must have set the process before windows can be found.
constexpr SIZE kSkinSize{1340, 750};
constexpr char kExecutable[] = "launcher.exe";

DWORD ProcessOf(HWND window) {
  DWORD id = 0;
  ::GetWindowThreadProcessId(window, &id);
  return id;
}

// Nothing means that the process did not end within the limit or that its code could not be read.
std::optional<DWORD> ExitCodeOf(HANDLE process) {
  DWORD code = 0;
  if (::WaitForSingleObject(process, std::chrono::milliseconds(kWaitLimit).count()) != WAIT_OBJECT_0) return {};
  return ::GetExitCodeProcess(process, &code) ? std::optional(code) : std::nullopt;
}

// A dialog covers the main window with a backdrop, and has its panel in the middle. Only the panel counts: a
// dialog behind the backdrop may show the same texts, dimmed.
RECT PanelOf(const wchar_t* window_class, const RECT& dialog) {
  const std::wstring_view name = window_class;
  // The size depends on the window class. Unscaled, a message box reaches 252 pixels to either
  // side of the dialog's centre and 160 above and below it, cut off at the dialog's edges.
  const SIZE size = name == kMsgBox || name == kOptionsBox               ? SIZE{504, 320}
                    : name == kSetupWindow || name == kPreDownloadWindow ? SIZE{584, 420}
                                                                         : SIZE{844, 540};
  const POINT center = CenterOf(dialog);
  RECT panel{center.x, center.y, center.x, center.y};
  ::InflateRect(&panel, Scaled(size.cx) / 2, Scaled(size.cy) / 2);
  ::IntersectRect(&panel, &panel, &dialog);
  return panel;
}

// The face is amber while the button is enabled, and slate otherwise.
bool IsLit(const RECT& button) {
  // A sixth of the way in, at half the height: a button from x = 100 to 400 is sampled at 150.
  const POINT face{button.left + (button.right - button.left) / 6, CenterOf(button).y};
  const COLORREF color = Screenshot({face.x, face.y, face.x + 1, face.y + 1}).ColorAt(face);
  // RGB(240, 196, 110) passes, with much red and less blue; RGB(132, 146, 176) fails on both
  // counts.
  return GetRValue(color) > 200 && GetRValue(color) > GetBValue(color);
}

// With OSTREVAIN_TEST_SCREENS naming a folder, every wait that ends well leaves a picture of the screen there, named
// after the test, the step and what was awaited: a way to look at each window and state that the tests pass through.
void SaveStep(const std::wstring& what) {
  // Read once per process, so a later change of the variable has no effect. A length of MAX_PATH
  // or more means that the value did not fit, and counts as none.
  static const std::string folder = [] {
    wchar_t value[MAX_PATH]{};
    const DWORD length = ::GetEnvironmentVariableW(L"OSTREVAIN_TEST_SCREENS", value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? base::WideToUtf8(value) : std::string();
  }();
  if (folder.empty()) return;
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  static std::string last_test;
  static int step = 0;
  const std::string test_name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside";
  // The numbers start again at 001 with each change of test, so the pictures of one test sort in
  // the order of its steps.
  if (test_name != last_test) {
    last_test = test_name;
    step = 0;
  }
  // What the wait names, with the characters that a file name may not hold.
  std::wstring name = what.substr(0, 40);
  for (wchar_t& c : name) {
    // The bound keeps isalnum to ASCII, where its argument is valid, and lets Chinese characters
    // through into the name.
    if (c < 0x80 && !std::isalnum(c)) c = L'_';
  }
  char number[8];
  std::snprintf(number, sizeof number, "%03d", ++step);
  // Once the screen holds still, so that windows have painted and their fades have ended; a moving progress bar
  // may never let it.
  constexpr std::chrono::seconds kSettleLimit{2};
  const RECT whole{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  Screenshot screen(whole);
  (void)WaitUntil(
      [&] {
        ::Sleep(100);
        // Takes a new picture and keeps the one before it for comparison; two equal ones 100 ms
        // apart count as still. If that never happens, the latest is saved after the limit.
        const Screenshot earlier = std::exchange(screen, Screenshot(whole));
        return screen == earlier;
      },
      kSettleLimit);
  screen.SaveAsBitmap(folder + "/" + test_name + "-" + number + "-" + base::WideToUtf8(name) + ".bmp");
}

}  // namespace

Result WaitFor(const std::wstring& what, const std::function<bool()>& condition) {
  constexpr DWORD kPause = 50;
  // A failed check sleeps 50 ms and then yields false through the comma operator, so that costly
  // conditions such as screenshots do not run without a break.
  if (WaitUntil([&] { return condition() || (::Sleep(kPause), false); })) {
    SaveStep(what);
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "waited in vain for " << base::WideToUtf8(what);
}

std::wstring TextOf(std::wstring_view id_or_text, std::wstring_view argument) {
  static const std::wstring texts = base::Utf8ToWide(ReadFile(SOURCE_DIR "/resources/lang/zh_CN.ini"));
  constexpr std::wstring_view kPlaceholder = L"%ls";
  // The line break in front and the " = " behind make the whole id match: "name" finds neither
  // "filename" nor "names".
  const std::wstring key = L"\n" + std::wstring(id_or_text) + L" = ";
  const size_t line = texts.find(key);
  // What is not an id comes back as it is, so callers may pass either, and text that was already
  // looked up can pass through again.
  if (line == texts.npos) return std::wstring(id_or_text);

  const size_t begin = line + key.size();
  std::wstring text = texts.substr(begin, texts.find_first_of(L"\r\n", begin) - begin);
  const size_t placeholder = text.find(kPlaceholder);
  if (placeholder == text.npos) return text;
  // The argument replaces the placeholder: "Loading %ls now" with "3" gives "Loading 3 now".
  // Without an argument the text is cut there, to "Loading ", which can still be searched for when
  // the value is not known.
  return text.replace(placeholder, argument.empty() ? text.npos : kPlaceholder.size(), argument);
}

LauncherDriver::LauncherDriver() { WriteFile(Path(kExecutable), ReadFile(LAUNCHER_EXE)); }

std::string LauncherDriver::Path(std::string_view relative) const {
  return root_.Path(relative.empty() ? "Ostrevain" : "Ostrevain/" + std::string(relative));
}

std::string LauncherDriver::GamePath(std::string_view relative) const {
  return Path(relative.empty() ? "Ostrevain Game" : "Ostrevain Game/" + std::string(relative));
}

base::ScopedHandle LauncherDriver::Spawn(std::wstring_view arguments) const {
  const std::wstring program = base::Utf8ToWide(Path(kExecutable));
  // CreateProcessW may write to its command line, so it needs a buffer of its own. The quotes keep
  // a path with blanks in one piece.
  std::wstring command_line = L"\"" + program + L"\" " + std::wstring(arguments);
  STARTUPINFOW startup{.cb = sizeof startup};
  PROCESS_INFORMATION started{};
  ::CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                   &started);
  const base::ScopedHandle thread(started.hThread);
  return base::ScopedHandle(started.hProcess);
}

Result LauncherDriver::Start(std::wstring_view arguments) {
  if (IsRunning()) return testing::AssertionFailure() << "the launcher is still running";
  // A pointer that rests on a control would make it hot.
  MoveMouse({::GetSystemMetrics(SM_CXSCREEN) - 1, 0});
  process_ = Spawn(arguments);
  return process_ ? testing::AssertionSuccess() : testing::AssertionFailure() << "could not start the launcher";
}

std::optional<DWORD> LauncherDriver::RunSecondInstance() const {
  const base::ScopedHandle second = Spawn({});
  const std::optional<DWORD> code = ExitCodeOf(second.get());
  // A second instance that stays up is ended here, so that it does not disturb the steps that
  // follow.
  if (!code) ::TerminateProcess(second.get(), ERROR_PROCESS_ABORTED);
  return code;
}

void LauncherDriver::Kill() {
  if (!IsRunning()) return;
  ::TerminateProcess(process(), ERROR_PROCESS_ABORTED);
  // TerminateProcess returns before the process is gone. Waiting makes sure that IsRunning is
  // false for a Start that follows.
  WaitForExit();
}

// A wait of zero only asks: a timeout means that the process has not ended.
bool LauncherDriver::IsRunning() const { return process_ && ::WaitForSingleObject(process(), 0) == WAIT_TIMEOUT; }

std::optional<DWORD> LauncherDriver::WaitForExit() const { return ExitCodeOf(process()); }

Result LauncherDriver::AdoptNewProcess() {
  return WaitFor(L"a new launcher", [&] {
    const DWORD id = ProcessOf(::FindWindowW(kMainWindow, nullptr));
    // The old launcher's window may still be found for a while, so its process id is passed over
    // until another turns up.
    if (id == 0 || id == ::GetProcessId(process())) return false;
    process_.reset(::OpenProcess(PROCESS_ALL_ACCESS, FALSE, id));
    // If the process could not be opened or has ended already, the wait goes on and looks again.
    return IsRunning();
  });
}

HWND LauncherDriver::Window(const wchar_t* window_class) const {
  HWND window = nullptr;
  while ((window = ::FindWindowExW(nullptr, window, window_class, nullptr))) {
    // Another process may have a window of the same class, and a hidden one is of no use to a
    // player. If none fits, the loop ends with null.
    if (::IsWindowVisible(window) && ProcessOf(window) == ::GetProcessId(process())) break;
  }
  return window;
}

Result LauncherDriver::WaitForWindow(const wchar_t* window_class) const {
  return WaitFor(window_class, [&] { return Window(window_class) != nullptr; });
}

Result LauncherDriver::WaitUntilGone(const wchar_t* window_class) const {
  return WaitFor(std::wstring(window_class) + L" to go", [&] { return !Window(window_class); });
}

Result LauncherDriver::WaitForKeyboard(const wchar_t* window_class) const {
  return WaitFor(std::wstring(window_class) + L" to have the keyboard", [&] {
    const HWND window = Window(window_class);
    return window && ::GetForegroundWindow() == window;
  });
}

// Gives the whole main window, a dialog's panel, or a part given in unscaled skin coordinates. The
// skin lies centred in its window: unscaled, with the window's centre at (960, 540), its corner is
// at (290, 165), and a part whose left is 100 starts at x = 390. A window that is not there gives
// an empty rectangle.
RECT LauncherDriver::AreaOf(const Place& place) const {
  RECT window{};
  if (!::GetWindowRect(Window(place.window), &window)) return {};
  if (!place.part && place.window == std::wstring_view(kMainWindow)) return window;
  if (!place.part) return PanelOf(place.window, window);
  // The shadow is equally wide on all sides.
  RECT part{Scaled(place.part->left), Scaled(place.part->top), Scaled(place.part->right), Scaled(place.part->bottom)};
  ::OffsetRect(&part, CenterOf(window).x - Scaled(kSkinSize.cx) / 2, CenterOf(window).y - Scaled(kSkinSize.cy) / 2);
  return part;
}

std::optional<POINT> LauncherDriver::Find(const Place& place, std::wstring_view text) const {
  return Screenshot(AreaOf(place)).FindText(TextOf(text));
}

Result LauncherDriver::WaitForText(const Place& place, std::wstring_view text, POINT* where, Standing standing) const {
  Screenshot searched;
  return WaitFor(L"\"" + std::wstring(text) + L"\" in " + place.window, [&] {
    Screenshot now(AreaOf(place));
    // The same picture would give the same answer, so the text search is skipped until something
    // changes.
    if (now == searched) return false;
    searched = std::move(now);
    const std::optional<POINT> found = searched.FindText(TextOf(text), standing);
    if (found && where) *where = *found;
    return found.has_value();
  });
}

Result LauncherDriver::WaitForGameButton(std::wstring_view text) const {
  return WaitFor(L"the game button to offer " + std::wstring(text), [&] {
    const RECT button = AreaOf(kGameButton);
    // The light is checked on both sides of the search, because the button may change while the
    // text is being looked for.
    return ::IsWindowEnabled(Window()) && IsLit(button) && Find(kGameButton, text) && IsLit(button);
  });
}

void LauncherDriver::Hover(const Place& place) const { MoveMouse(CenterOf(AreaOf(place))); }

void LauncherDriver::Click(const Place& place) const { ClickAt(CenterOf(AreaOf(place))); }

Result LauncherDriver::ClickText(const Place& place, std::wstring_view text) const {
  POINT where{};
  Result shown = WaitForText(place, text, &where);
  // Clicks where the text was found, not in the middle of the place, which may hold several
  // controls.
  if (shown) ClickAt(where);
  return shown;
}

Result LauncherDriver::ClickGameButton(std::wstring_view text) const {
  Result usable = WaitForGameButton(text);
  if (usable) Click(kGameButton);
  return usable;
}

Result LauncherDriver::CloseDialog(const wchar_t* window_class, std::wstring_view button) const {
  POINT where{};
  // The caption, not the same words in the box's text: "retry" may well end a line that asks for it.
  if (Result shown = WaitForText(window_class, button, &where, Standing::kAlone); !shown) return shown;
  // By its handle: the answer may well bring up another of its class.
  const HWND dialog = Window(window_class);
  ClickAt(where);
  return WaitFor(std::wstring(window_class) + L" to close", [&] { return !::IsWindow(dialog); });
}

Result LauncherDriver::AnswerBox(std::wstring_view text, std::wstring_view button) const {
  constexpr size_t kSurelyOnFirstLine = 16;
  // A box may wrap its text, and the search is for one piece, so the first 16 characters have to
  // do. TextOf has already cut the text at a placeholder, since no argument is given.
  if (Result shown = WaitForText(kMsgBox, TextOf(text).substr(0, kSurelyOnFirstLine)); !shown) return shown;
  return CloseDialog(kMsgBox, button);
}

}  // namespace test
