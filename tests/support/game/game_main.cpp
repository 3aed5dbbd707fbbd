// A stand-in for the game client: it holds the instance mutex, shows a marked window and speaks
// the launcher's protocol. It spells out the names and numbers itself, as the real client does, so
// that a change to the launcher's own is caught.
#include <windows.h>

#include <cstdarg>
#include <iterator>
#include <string>

#include "base/scoped_handle.h"
#include "support/game/game_control.h"

namespace {

// Creates the instance mutex and a marked window, registers with the launcher, and then writes its
// surroundings to the journal if there is one. From then on WindowProc takes the launcher's
// replies, journals them and keeps the latest figures in pre_download, which Paint shows. Without
// a journal a timer asks the launcher every second; with one, the game asks when kAskLauncher
// tells it to. The two sides find each other by window properties that hold the window's own
// handle.
constexpr UINT kRegister = 2525;
constexpr UINT kQueryState = 2526;
constexpr UINT kState = 2527;
constexpr UINT kQueryBytes = 2528;
constexpr UINT kBytes = 2529;
constexpr UINT kQuerySpeed = 2530;
constexpr UINT kSpeed = 2531;
constexpr UINT kPing = 2532;

constexpr int kWidth = 720;
constexpr int kHeight = 405;
constexpr UINT kPollPeriodMs = 1000;
constexpr int kMaxLine = 1025;  // The most that wvsprintfW writes.
constexpr const wchar_t* kStateNames[] = {L"none offered", L"available", L"on hold", L"downloading", L"finished"};

// Stays empty when the variable is not set, which means that there is no driver.
wchar_t journal_path[MAX_PATH];
struct {
  size_t state;
  int percent;
  int kilobytesPerSecond;
} pre_download;

// False when there is a journal and it cannot be written.
bool JournalText(const std::wstring& text) {
  if (!*journal_path) return true;
  // One UTF-16 unit needs at most three bytes in UTF-8, and a surrogate pair four for its two
  // units, so the buffer is large enough before it is cut to size.
  std::string utf8(text.size() * 3, '\0');
  utf8.resize(::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, nullptr));
  // Append access puts each write at the end of the file, and the sharing flags let the driver
  // read and other games write meanwhile. OPEN_EXISTING keeps a game that outlives its test from
  // bringing the journal back.
  const base::ScopedHandle file(::CreateFileW(journal_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, OPEN_EXISTING, 0, nullptr));
  DWORD written = 0;
  return file && ::WriteFile(file.get(), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

bool Journal(const wchar_t* format, ...) {
  wchar_t line[kMaxLine];
  va_list arguments;
  va_start(arguments, format);
  const int length = ::wvsprintfW(line, format, arguments);
  va_end(arguments);
  return JournalText(std::wstring(line, length));
}

// Whole, however long: a PATH may not fit a formatted line.
bool JournalVariable(const wchar_t* name) {
  // The first call counts the terminator and the second does not, so the resize drops it. A
  // missing variable gives 0 both times and is journaled as "NAME=".
  std::wstring value(::GetEnvironmentVariableW(name, nullptr, 0), L'\0');
  value.resize(::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
  return JournalText(L"variable " + std::wstring(name) + L"=" + value + L"\n");
}

bool EndsAtOnce() {
  wchar_t marker[MAX_PATH + std::size(test::kEndAtOnceSuffix)];
  ::lstrcpyW(marker, journal_path);
  ::lstrcatW(marker, test::kEndAtOnceSuffix);
  // Without a journal the marker would be a bare ".end" in the working directory, so the path must
  // be checked too.
  return *journal_path && ::GetFileAttributesW(marker) != INVALID_FILE_ATTRIBUTES;
}

// Walks the top-level windows and posts to the first that bears the launcher's mark; with no
// launcher it does nothing. A registration carries the sender's handle in lParam, other messages
// carry 0.
void PostToLauncher(UINT message, HWND sender) {
  HWND window = nullptr;
  while ((window = ::FindWindowExW(nullptr, window, nullptr, nullptr))) {
    if (::GetPropW(window, L"_QVN_LAUNCHER_CN") != window) continue;
    ::PostMessageW(window, message, 0, message == kRegister ? reinterpret_cast<LPARAM>(sender) : 0);
    return;
  }
}

void OnLauncherMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Journal(L"message %u %I64d %I64d\n", message, wparam, lparam);
  // Paint uses the state as an index without a check, so a number outside the names is ignored
  // here. The cast turns a negative one into a huge one, which fails the same test.
  if (message == kState && static_cast<size_t>(lparam) < std::size(kStateNames)) pre_download.state = lparam;
  // The total comes in wParam and the part done in lParam: 200 and 50 give 25 %. A total of 0
  // would divide by zero, and gives 0 %.
  if (message == kBytes) pre_download.percent = wparam ? static_cast<int>(lparam * 100 / wparam) : 0;
  // Bytes per second come in, so 1572864 is shown as 1536 KB/s.
  if (message == kSpeed) pre_download.kilobytesPerSecond = static_cast<int>(lparam / 1024);
  ::InvalidateRect(window, nullptr, FALSE);
}

void DrawLine(HDC dc, RECT area, int top, int height, COLORREF color, const wchar_t* text) {
  LOGFONTW description{};
  // A negative height asks for the height of the characters, not of the whole line cell.
  description.lfHeight = -height;
  description.lfQuality = ANTIALIASED_QUALITY;
  ::lstrcpyW(description.lfFaceName, L"Arial");
  const base::ScopedFont font(::CreateFontIndirectW(&description));
  // Declared after the font, so it is destroyed before it; a font should not be deleted while a
  // device context has it selected.
  const base::ScopedSelectObject selection(dc, font.get());
  // `top` is a percentage of the window's height: 22 in a client area 400 pixels high starts the
  // text at 88. The rectangle is a copy, so the caller's stays whole for the next line.
  area.top = area.bottom * top / 100;
  ::InflateRect(&area, -height, 0);
  ::SetTextColor(dc, color);
  ::DrawTextW(dc, text, -1, &area, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  // BeginPaint also marks the window as painted; without it Windows would keep sending WM_PAINT.
  const HDC dc = ::BeginPaint(window, &paint);
  RECT area;
  ::GetClientRect(window, &area);
  ::FillRect(dc, &area, base::ScopedBrush(::CreateSolidBrush(RGB(16, 24, 44))).get());
  ::SetBkMode(dc, TRANSPARENT);

  wchar_t status[kMaxLine];
  ::wsprintfW(status, L"Pre-download: %s, %d %%, %d KB/s", kStateNames[pre_download.state], pre_download.percent,
              pre_download.kilobytesPerSecond);
  DrawLine(dc, area, 22, 56, RGB(240, 196, 110), L"OSTREVAIN");
  DrawLine(dc, area, 42, 18, RGB(226, 232, 244), L"Sample game");
  DrawLine(dc, area, 64, 14, RGB(226, 232, 244), status);
  DrawLine(dc, area, 78, 12, RGB(132, 146, 176), ::GetCommandLineW());
  ::EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kState:
    case kBytes:
    case kSpeed:
    case kPing:
      OnLauncherMessage(window, message, wparam, lparam);
      return 0;
    case test::kAskLauncher:
      PostToLauncher(static_cast<UINT>(wparam), window);
      return 0;
    case WM_TIMER:
      // Registering again on every tick lets a launcher that came up after the game learn of it.
      for (const UINT query : {kRegister, kQueryState, kQueryBytes, kQuerySpeed}) PostToLauncher(query, window);
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wparam, lparam);
  }
}

HWND CreateGameWindow(HINSTANCE instance) {
  WNDCLASSW window_class{};
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = L"UnityWndClass";
  ::RegisterClassW(&window_class);
  // With CW_USEDEFAULT for x and a visible overlapped window, Windows reads the y argument as a
  // show command, hence SW_SHOW in its place.
  const HWND window = ::CreateWindowW(window_class.lpszClassName, L"Ostrevain", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CW_USEDEFAULT, SW_SHOW, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
  ::SetPropW(window, L"_QVN_GAME_CN", window);
  return window;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  ::GetEnvironmentVariableW(test::kGameJournalVariable, journal_path, MAX_PATH);
  // Nobody needs to own the mutex: that it exists is the sign. The handle lives until WinMain
  // returns.
  const base::ScopedHandle mutex(::CreateMutexW(nullptr, FALSE, L"_Zeph_Instance_"));
  const HWND window = CreateGameWindow(instance);
  if (!window) return 1;
  PostToLauncher(kRegister, window);
  // Under a driver the game asks only when told to, so that the journal is predictable.
  if (!*journal_path) ::SetTimer(window, 1, kPollPeriodMs, nullptr);

  // The "window" line is the last one written, after the mutex, the mark and the registration,
  // because the driver counts a start by it and then reads the other lines.
  wchar_t directory[MAX_PATH] = L"";
  ::GetCurrentDirectoryW(MAX_PATH, directory);
  // A journal that is gone means that the test which wanted this game is over.
  if (!JournalVariable(L"PATH") || !JournalVariable(L"ComSpec") ||
      !Journal(L"directory %s\ncommand %s\nwindow %I64u\n", directory, ::GetCommandLineW(), window)) {
    return 1;
  }
  if (EndsAtOnce()) return 0;

  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  return 0;
}
