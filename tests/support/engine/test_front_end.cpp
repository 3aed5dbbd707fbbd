// A user interface that shows nothing and records what the engine asks of it.
#include "support/engine/test_front_end.h"

#include <algorithm>

#include "engine/engine_threads.h"
#include "engine/launcher_controller.h"
#include "support/wait.h"

namespace test {

// Stands in for the real user interface: the engine's calls and the window messages it receives
// end up in one guarded record, which a test reads as copies or changes to script failures and
// texts. CreateMainWindow makes the window that WindowProc serves, and launcher messages travel
// from there through OnMessage into the record. Message boxes are recorded by OpenMsgBox, fetched
// in order by TakeBox and finished by Answer on the UI thread.
std::vector<WindowMessage> TestFrontEnd::Messages(LauncherWindowMessage message) const {
  std::vector<WindowMessage> messages = record_.Get(&Record::messages);
  std::erase_if(messages, [&](const WindowMessage& other) { return other.message != message; });
  return messages;
}

bool TestFrontEnd::Received(const WindowMessage& message) const {
  return std::ranges::count(record_.Get(&Record::messages), message) > 0;
}

std::optional<MsgBoxRequest> TestFrontEnd::TakeBox() {
  // With two boxes recorded and one taken, this returns index 1 at once. After a timeout the count
  // stays as it was, so a later call still gets the box that came late.
  if (!WaitUntil([this] { return Boxes().size() > boxesTaken_; })) return std::nullopt;
  return Boxes()[boxesTaken_++];
}

void TestFrontEnd::Answer(const MsgBoxRequest& box, int answer) {
  // The callback is copied into the task, because the caller's box may be gone when the UI thread
  // runs it. The flag is cleared first, so a callback that opens another box finds none marked as
  // open.
  PostToUi([callback = box.callback, answer] {
    LauncherController::GetInstance().status().Set(&LauncherStatus::msgBoxOpen, false);
    if (callback) callback(answer);
  });
}

void TestFrontEnd::Startup(const std::wstring& language, const FontSetup& fonts) { SetLanguage(language, fonts); }

void TestFrontEnd::CreateMainWindow() {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = WindowProc;
  window_class.lpszClassName = L"TestLauncher";
  ::RegisterClassW(&window_class);
  window_.reset(
      ::CreateWindowW(window_class.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
  ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The window's user data is set by now, and the controller learns the handle last, so launcher
  // messages sent through it find their object.
  record_.Set(&Record::closed, false);
  LauncherController::GetInstance().SetMainWindow(window_.get());
}

void TestFrontEnd::CloseMainWindow() {
  // The controller lets go of the handle before the window is destroyed, so it never holds a dead
  // one.
  LauncherController::GetInstance().SetMainWindow(nullptr);
  window_.reset();
  record_.Set(&Record::closed, true);
  ::PostQuitMessage(0);
}

bool TestFrontEnd::OpenMsgBox(const MsgBoxRequest& request) {
  return record_.Update([&](Record& record) {
    if (!record.boxesFail) record.boxes.push_back(request);
    return !record.boxesFail;
  });
}

void TestFrontEnd::OpenOptionsBox(const OptionsBoxRequest& request) {
  record_.Update([&](Record& record) { record.optionsBoxes.push_back(request); });
}

std::wstring TestFrontEnd::GetText(const std::wstring& id) {
  // Looking up a missing id with [] would insert an empty text, hence the check first.
  return record_.Update([&](Record& record) { return record.texts.contains(id) ? record.texts[id] : id; });
}

void TestFrontEnd::SetLanguage(const std::wstring& code, const FontSetup&) { record_.Set(&Record::language, code); }

void TestFrontEnd::SetTextOverride(const std::wstring& id, const std::wstring& text) {
  record_.Update([&](Record& record) { record.texts[id] = text; });
}

bool TestFrontEnd::OpenResourceArchive(const std::wstring& path) {
  return record_.Update([&](Record& record) {
    // The failure switch spares the empty path, and a refused archive is not recorded.
    if (record.archiveFilesFail && !path.empty()) return false;
    record.openedArchives.push_back(path);
    return true;
  });
}

std::optional<std::string> TestFrontEnd::ReadThemeFile(const std::wstring& name) {
  const auto files = record_.Get(&Record::themeFiles);
  if (!files.contains(name)) return std::nullopt;
  return files.at(name);
}

void TestFrontEnd::ReloadSkin() {
  record_.Update([](Record& record) { ++record.skinReloads; });
}

LRESULT CALLBACK TestFrontEnd::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto launcher_message = static_cast<LauncherWindowMessage>(message);
  // Messages during creation, before the user data is set, fall outside this range and never reach
  // the pointer below.
  if (launcher_message < LauncherWindowMessage::TrayNotify ||
      launcher_message > LauncherWindowMessage::TopWindowChanged) {
    return ::DefWindowProcW(window, message, wparam, lparam);
  }
  reinterpret_cast<TestFrontEnd*>(::GetWindowLongPtrW(window, GWLP_USERDATA))
      ->OnMessage({launcher_message, wparam, lparam});
  return 0;
}

void TestFrontEnd::OnMessage(const WindowMessage& message) {
  LauncherController& controller = LauncherController::GetInstance();
  if (message.message == LauncherWindowMessage::GameRegister) {
    controller.RegisterGameWindow(reinterpret_cast<HWND>(message.lparam));
  } else if (message.message == LauncherWindowMessage::GamePing) {
    controller.PostToGame(LauncherWindowMessage::GamePing);
  }
  // Recorded last: a test that sees the message here knows that the registration or the ping's
  // answer has been dealt with.
  record_.Update([&](Record& record) { record.messages.push_back(message); });
}

}  // namespace test
