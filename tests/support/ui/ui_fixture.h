// A fixture that runs the user interface for real: native windows, window messages and painted pixels.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/string_util.h"
#include "base/ui_message_loop.h"
#include "support/ui/pictures.h"
#include "support/ui/pixels.h"
#include "ui/core/control_factory.h"
#include "ui/core/timer_manager.h"
#include "ui/core/window_impl_base.h"

namespace test {

// A skinned window with nothing of its own.
class SkinWindow : public ui::WindowImplBase {
 public:
  explicit SkinWindow(std::wstring skin_file, ui::CreateControlCallback create_control = {});

  std::wstring GetWindowClassName() const override { return L"SkinWindow"; }

 protected:
  std::wstring GetSkinFolder() const override { return L"test"; }
  std::wstring GetSkinFile() const override { return skinFile_; }
  std::unique_ptr<ui::Control> CreateControl(std::wstring_view name) override;

 private:
  const std::wstring skinFile_;
  const ui::CreateControlCallback createControl_;
};

// The thread is the UI thread, the framework runs from an archive in memory, and the timers' clock moves only through
// Advance. The theme starts with the colours black, white, red, green and blue, black default text, a default font,
// and a shadow picture. Windows that are still open at the end are destroyed.
//
//   OpenContent(R"(<Box><Control name="a" width="20" height="20" hotcolor="red"/></Box>)");
//   MouseMove(CenterOf(L"a"));
//   Advance(kAnimationTime);
//   EXPECT_EQ(Pixel(5, 5), kRed);
class UiTest : public testing::Test {
 protected:
  // Outlasts a fade, and the delay of Close.
  static constexpr std::chrono::milliseconds kAnimationTime{400};
  static constexpr ui::Color kShadowColor = 0x40000000;

  UiTest();
  ~UiTest() override;

  // Adds or replaces a file below the theme's folder. The skins of OpenWindow are in "test/".
  void AddFile(const std::string& path, std::string contents);
  // Both reload the skin. The "Font", "TextColor" and "Class" elements join those already in "global.xml".
  void AddGlobals(std::string_view elements);
  void SetLanguageFile(std::string contents);

  // Shows a window built from a whole skin, laid out and faded in, and makes it the current one.
  ui::WindowImplBase& OpenWindow(std::string skin, HWND owner = nullptr);
  // The same for one root control in a window without a shadow.
  ui::WindowImplBase& OpenContent(std::string_view root, ui::Size size = {200, 100});
  // The same for a window of the test's own class.
  template <typename T>
  T& Open(std::unique_ptr<T> window, HWND owner = nullptr, DWORD style = WS_POPUP) {
    T* const opened = ui::WindowImplBase::Open(std::move(window), owner, style);
    Show(opened);
    return *opened;
  }
  // Makes the controls that OpenWindow's skins name and the builder does not know.
  void SetCreateControl(ui::CreateControlCallback callback) { createControl_ = std::move(callback); }

  // Everything below acts on the current window, and ends the test if that or the named control is missing.
  void UseWindow(ui::Window& window);
  ui::Window& window() const;
  HWND hwnd() const { return window().GetHWND(); }
  bool IsWindowAlive() const { return !windowAlive_.expired(); }

  template <typename T = ui::Control>
  T& Find(std::wstring_view name) const {
    T* const control = window().FindControl<T>(name);
    if (!control) throw std::logic_error("No such control: " + base::WideToUtf8(name));
    return *control;
  }
  // Where the middle of a control shows.
  ui::Point CenterOf(std::wstring_view name) const;

  // Runs the pending tasks, messages, layout and painting. Each operation below does so too.
  static void Settle();
  // Moves the clock in steps of one frame, running the timers that fall due.
  void Advance(std::chrono::milliseconds time);
  // The same in one step, which spares the painting of the frames in between.
  void Skip(std::chrono::milliseconds time);

  // Input arrives as window messages. Points are in client coordinates.
  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
  static LPARAM Pack(ui::Point point) { return MAKELPARAM(point.x, point.y); }
  ui::Point ToScreen(ui::Point point) const;
  void MouseMove(ui::Point point);
  // Moves there first.
  void MouseDown(ui::Point point);
  void MouseUp(ui::Point point);
  void MouseLeave();
  void Click(ui::Point point);
  void Click(std::wstring_view name) { Click(CenterOf(name)); }
  void DoubleClick(ui::Point point);
  // With the context-menu message that Windows adds.
  void RightClick(ui::Point point);
  void Drag(ui::Point from, ui::Point to);
  // A positive number of notches turns the wheel away from the user.
  void Wheel(ui::Point point, int notches);
  // Down and up, while `modifier` (VK_SHIFT, VK_CONTROL) is held. Brings no character.
  void PressKey(int virtual_key, int modifier = 0);
  void Type(std::wstring_view text);

  // The window's picture as last painted; see pixels.h.
  const ui::IRenderContext& Picture() const;
  ui::Color Pixel(int x, int y) const { return PixelAt(Picture(), x, y); }
  ui::Color Pixel(ui::Point point) const { return Pixel(point.x, point.y); }

 private:
  void PutInArchive(const std::string& entry, std::string contents);
  void Show(ui::Window* window);
  void Step(std::chrono::milliseconds time);

  base::UIMessageLoop loop_;
  std::map<std::string, std::string> files_;
  std::string archive_;
  std::string globals_;
  ui::CreateControlCallback createControl_;
  ui::TimerManager::TimePoint now_;
  ui::Window* window_ = nullptr;
  ui::LifeToken windowAlive_;
  WPARAM heldButtons_ = 0;
};

}  // namespace test
