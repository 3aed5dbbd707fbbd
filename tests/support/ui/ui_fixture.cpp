// A fixture that runs the user interface for real: native windows, window messages and painted pixels.
#include "support/ui/ui_fixture.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/thread_manager.h"
#include "support/ui/display.h"
#include "support/ui/zip_builder.h"
#include "support/wait.h"
#include "ui/core/global_manager.h"
#include "ui/resources/language_table.h"
#include "ui/resources/xml_markup.h"

namespace test {
namespace {

using std::chrono::milliseconds;
using ui::GlobalManager;

constexpr milliseconds kFrameTime{16};
constexpr char kThemeFolder[] = "resources/themes/default/";
constexpr char kLanguageFile[] = "resources/lang/zh_CN.ini";
constexpr char kDefaultGlobals[] = R"(
    <Font id="default" name="system" size="14" default="true"/>
    <TextColor name="textdefaultcolor" value="#ff000000"/>
    <TextColor name="textdefaultdisablecolor" value="#ff808080"/>
    <TextColor name="black" value="#ff000000"/>
    <TextColor name="white" value="#ffffffff"/>
    <TextColor name="red" value="#ffff0000"/>
    <TextColor name="green" value="#ff00ff00"/>
    <TextColor name="blue" value="#ff0000ff"/>)";
constexpr ui::Size kShadowPictureSize{64, 64};

// A repeat count of 1. The key-up value also sets the two top bits: the key was down, and is now
// being released.
constexpr LPARAM kKeyDownBits = 0x00000001;
constexpr LPARAM kKeyUpBits = 0xC0000001;

// Changes only the calling thread's key table, which GetKeyState reads. The other keys keep their
// state, and the high bit of a byte means held.
void SetKeyHeld(int virtual_key, bool held) {
  BYTE keys[256];
  ::GetKeyboardState(keys);
  keys[virtual_key] = held ? 0x80 : 0;
  ::SetKeyboardState(keys);
}

}  // namespace

SkinWindow::SkinWindow(std::wstring skin_file, ui::CreateControlCallback create_control)
    : skinFile_(std::move(skin_file)), createControl_(std::move(create_control)) {}

std::unique_ptr<ui::Control> SkinWindow::CreateControl(std::wstring_view name) {
  // Calling an empty std::function would throw, so a window without a callback answers null.
  return createControl_ ? createControl_(name) : nullptr;
}

// The test's clock starts at the manager's present time, so it does not jump when it takes over.
UiTest::UiTest() : now_(ui::TimerManager::GetInstance().Now()) {
  base::ThreadManager::RegisterThread(base::LauncherThreadId::kUi);
  ui::TimerManager::GetInstance().SetClock([this] { return now_; });
  // The real mouse would add messages of its own to a window under it.
  ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);

  const ui::FontFaces faces = LoadProductFonts();
  GlobalManager::SetSystemFontFaces(faces);
  GlobalManager::SetButtonFontFaces(faces);
  GlobalManager::Startup(L"resources\\", {}, L"themes\\default", L"zh_CN");
  // AddFile alone does not reload anything. AddGlobals comes last, so its reload finds both the
  // picture and the colours.
  AddFile("public/bk_shadow.png", MakePng(kShadowPictureSize, kShadowColor));
  AddGlobals(kDefaultGlobals);
}

UiTest::~UiTest() {
  // Works on a copy, because destroying a window changes the list. A window that went with its
  // owner is only compared by address before it is skipped.
  for (const ui::Window* open : std::vector(GlobalManager::GetWindows())) {
    // An owner takes its windows with it.
    if (std::ranges::count(GlobalManager::GetWindows(), open) > 0) ::DestroyWindow(open->GetHWND());
  }
  // Runs what the closing windows left behind while the framework is still up.
  Settle();

  // Cancelled timers leave only when they fall due.
  now_ += std::chrono::hours(24);
  ui::TimerManager::GetInstance().Poll();
  // The clock function holds `this`, and the timer manager lives on after the test. It has to go
  // after the last Poll, which needs the advanced time.
  ui::TimerManager::GetInstance().SetClock({});
  GlobalManager::Shutdown();
  ui::LanguageTable::GetInstance().Clear();
  base::ThreadManager::UnregisterThread();
}

void UiTest::AddFile(const std::string& path, std::string contents) {
  PutInArchive(kThemeFolder + path, std::move(contents));
}

void UiTest::AddGlobals(std::string_view elements) {
  // The elements pile up and the whole file is written anew, so earlier ones survive.
  globals_ += elements;
  AddFile("global.xml", "<Global>" + globals_ + "</Global>");
  GlobalManager::ReloadSkin();
}

void UiTest::SetLanguageFile(std::string contents) {
  PutInArchive(kLanguageFile, std::move(contents));
  GlobalManager::ReloadSkin();
}

ui::WindowImplBase& UiTest::OpenWindow(std::string skin, HWND owner) {
  // The window would report it in a message box, and wait.
  if (ui::XmlMarkup markup; !markup.LoadFromMemory(skin)) {
    throw std::logic_error("Malformed skin at: " + base::WideToUtf8(markup.GetErrorLocation()));
  }
  // The path has to match the folder and file that SkinWindow names. Each call overwrites the skin
  // of the one before.
  AddFile("test/skin.xml", std::move(skin));
  return Open(std::make_unique<SkinWindow>(L"skin.xml", createControl_), owner);
}

ui::WindowImplBase& UiTest::OpenContent(std::string_view root, ui::Size size) {
  // Only the opening tag is formatted. The root is appended as it is, so a percent sign in it, as
  // in a width, does no harm.
  return OpenWindow(base::StringPrintf(R"(<Window shadowattached="false" size="%d,%d">)", size.cx, size.cy) +
                    std::string(root) + "</Window>");
}

void UiTest::UseWindow(ui::Window& window) {
  // The pointer may dangle once the window is gone, so window() looks at the life flag before
  // using it.
  window_ = &window;
  windowAlive_ = window.GetWeakFlag();
}

ui::Window& UiTest::window() const {
  // An exception ends the test even from a function that returns a value, which ASSERT macros
  // cannot do.
  if (!IsWindowAlive()) throw std::logic_error("The window is gone");
  return *window_;
}

ui::Point UiTest::CenterOf(std::wstring_view name) const {
  const ui::Control& control = Find(name);
  // The position ignores scrolling. A control at (0, 100, 50, 120), scrolled down by 30, shows at
  // (0, 70, 50, 90), so its middle is (25, 80).
  const ui::Rect rect = control.GetPos().Translated(-control.GetScrollOffset());
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void UiTest::Settle() { RunPendingWork(); }

void UiTest::Advance(milliseconds time) {
  // 40 ms pass as 16, 16 and 8. Settling first lets work that is already pending start at the old
  // time; with no time to pass, that is all that happens.
  for (Settle(); time > milliseconds::zero(); time -= kFrameTime) Step(std::min(time, kFrameTime));
}

void UiTest::Skip(milliseconds time) {
  Settle();
  Step(time);
}

void UiTest::Step(milliseconds time) {
  // The clock moves before the poll, so timers see the new time, and what they cause is settled
  // before the next step.
  now_ += time;
  ui::TimerManager::GetInstance().Poll();
  Settle();
}

LRESULT UiTest::Send(UINT message, WPARAM wparam, LPARAM lparam) {
  // The message may destroy the window. Settle does not need one, but the next call that does will
  // throw.
  const LRESULT result = ::SendMessageW(hwnd(), message, wparam, lparam);
  Settle();
  return result;
}

ui::Point UiTest::ToScreen(ui::Point point) const {
  POINT native = ui::ToNative(point);
  ::ClientToScreen(hwnd(), &native);
  return ui::FromNative(native);
}

void UiTest::MouseMove(ui::Point point) { Send(WM_MOUSEMOVE, heldButtons_, Pack(point)); }

void UiTest::MouseDown(ui::Point point) {
  MouseMove(point);
  // Set only after the move, which would otherwise look like a drag.
  heldButtons_ = MK_LBUTTON;
  Send(WM_LBUTTONDOWN, heldButtons_, Pack(point));
}

void UiTest::MouseUp(ui::Point point) {
  // Cleared first, since the message tells which buttons remain down after the release.
  heldButtons_ = 0;
  Send(WM_LBUTTONUP, heldButtons_, Pack(point));
}

void UiTest::MouseLeave() { Send(WM_MOUSELEAVE); }

void UiTest::Click(ui::Point point) {
  MouseDown(point);
  // The press may have closed the window, and MouseUp would then throw.
  if (IsWindowAlive()) MouseUp(point);
}

void UiTest::DoubleClick(ui::Point point) {
  Click(point);
  // Windows sends this in place of the second press, so the order is down, up, double click, up.
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, Pack(point));
  MouseUp(point);
}

void UiTest::RightClick(ui::Point point) {
  MouseMove(point);
  Send(WM_RBUTTONDOWN, MK_RBUTTON, Pack(point));
  Send(WM_RBUTTONUP, 0, Pack(point));
}

void UiTest::Drag(ui::Point from, ui::Point to) {
  MouseDown(from);
  // The button is still held here, so the move carries MK_LBUTTON.
  MouseMove(to);
  MouseUp(to);
}

void UiTest::Wheel(ui::Point point, int notches) {
  // Unlike the other mouse messages, this one carries screen coordinates. Two notches put 240 in
  // the high word.
  Send(WM_MOUSEWHEEL, MAKEWPARAM(heldButtons_, notches * WHEEL_DELTA), Pack(ToScreen(point)));
}

void UiTest::PressKey(int virtual_key, int modifier) {
  // A key message does not say which modifiers are down, so the key table has to. It is reset even
  // if the key closed the window.
  if (modifier) SetKeyHeld(modifier, true);
  Send(WM_KEYDOWN, virtual_key, kKeyDownBits);
  if (IsWindowAlive()) Send(WM_KEYUP, virtual_key, kKeyUpBits);
  if (modifier) SetKeyHeld(modifier, false);
}

void UiTest::Type(std::wstring_view text) {
  // One message for each UTF-16 unit, so a character outside the basic plane arrives as two.
  for (const wchar_t character : text) Send(WM_CHAR, character, kKeyDownBits);
}

const ui::IRenderContext& UiTest::Picture() const {
  Settle();
  return *window().GetRenderContext();
}

void UiTest::PutInArchive(const std::string& entry, std::string contents) {
  files_[entry] = std::move(contents);
  std::vector<ZipItem> items;
  for (const auto& [name, bytes] : files_) items.push_back({name, bytes});
  // Closed before archive_ changes, so no archive is open on bytes that are being replaced. The
  // new one is built from all files, as a single entry is not patched in place.
  GlobalManager::CloseZip();
  archive_ = MakeZip(items);
  GlobalManager::SetResourceZip(ui::ZipArchive::OpenMemory(archive_));
}

void UiTest::Show(ui::Window* window) {
  if (!window) throw std::logic_error("The window could not be created");
  // Taken before the window shows, so that its life is already watched if it closes at once.
  UseWindow(*window);
  window->ShowWindow();
  Advance(kAnimationTime);
}

}  // namespace test
