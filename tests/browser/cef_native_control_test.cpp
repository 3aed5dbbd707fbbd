// The windowed control and the window that it steers.
#include "browser/cef_native_control.h"

#include "browser_fixture.h"
#include "ui/core/box.h"

namespace browser {
namespace {

using testing::ElementsAre;

// Mapping both corners at once converts the whole rectangle. For a window without a parent the
// target is null, and the result stays in screen coordinates.
ui::Rect RectInParent(HWND window) {
  RECT rect;
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return ui::FromNative(rect);
}

using CefNativeControlTest = test::BrowserTest;

TEST_F(CefNativeControlTest, FollowsTheControlsRectangleVisibilityAndFocus) {
  CefNativeControl& view = OpenNativeView();
  Await([&] { return view.GetBrowserWindow(); });
  const HWND child = view.GetBrowserWindow();
  // 56010000 is WS_CHILD, WS_VISIBLE, WS_CLIPSIBLINGS, WS_CLIPCHILDREN and WS_TABSTOP together.
  EXPECT_THAT(TakeLines("create "), ElementsAre("1 windowless=0 transparent=0 style=56010000"));
  EXPECT_EQ(::GetParent(child), hwnd());
  EXPECT_EQ(RectInParent(child), kViewRect);

  view.SetMargin({50, 10, 0, 0});
  Settle();
  // The view keeps its 160x100, so a margin of 50,10 puts the far corner at 210,110.
  const ui::Rect moved{50, 10, 210, 110};
  EXPECT_EQ(RectInParent(child), moved);

  view.SetFocus();
  // Once the view itself is hidden and once its ancestor. The child window is not painted by the
  // controls, so it has to be told in both cases, and it is shrunk to nothing.
  for (ui::Control* hidden : std::initializer_list<ui::Control*>{&view, &Find(L"root")}) {
    hidden->SetFadeVisible(false);
    Advance(kAnimationTime);
    EXPECT_EQ(RectInParent(child).GetSize(), ui::Size());
    hidden->SetFadeVisible(true);
    Advance(kAnimationTime);
    EXPECT_EQ(RectInParent(child), moved);
    EXPECT_TRUE(::IsWindowVisible(child));
  }
  // The focus is given up once, and showing the view again does not bring it back.
  EXPECT_THAT(TakeLines("input "), ElementsAre("setFocus 1", "setFocus 0"));
}

TEST_F(CefNativeControlTest, TakesItsWindowAlongToAnotherHostAndClosesItAtTheEnd) {
  CefNativeControl& view = OpenNativeView();
  Await([&] { return view.GetBrowserWindow(); });
  const HWND child = view.GetBrowserWindow();
  std::unique_ptr<ui::Control> moving = Find<ui::Box>(L"root").Detach(&view);

  OpenContent(R"(<Box name="other"/>)");
  Find<ui::Box>(L"other").Add(std::move(moving));
  EXPECT_EQ(::GetParent(child), hwnd());
  // Without this style the new host would paint over the browser's window.
  EXPECT_TRUE(::GetWindowLongW(hwnd(), GWL_STYLE) & WS_CLIPCHILDREN);

  Find<ui::Box>(L"other").Detach(&view).reset();
  // The window closes some time after the control has gone, so this has to be waited for.
  Await([&] { return !::IsWindow(child); });
}

TEST_F(CefNativeControlTest, OpensOneWindowForTheDeveloperTools) {
  OpenNativeView();
  auto added = std::make_unique<CefNativeControl>();
  CefNativeControl& view = *added;
  Find<ui::Box>(L"root").Add(std::move(added));
  std::vector<bool> visibility;
  view.SetDevToolsVisibilityHandler([&](bool visible) { visibility.push_back(visible); });

  // Both requests come before the view has a browser. They must be remembered as one.
  view.AttachDevTools(nullptr);
  view.AttachDevTools(nullptr);
  EXPECT_FALSE(view.IsDevToolsAttached());
  // Browsers 1 and 2 belong to the two views, so the tools are the third. 16cf0000 is
  // WS_OVERLAPPEDWINDOW with WS_VISIBLE, WS_CLIPSIBLINGS and WS_CLIPCHILDREN: a window of its own,
  // not a child.
  AwaitLine("create 3 windowless=0 transparent=0 style=16cf0000");
  const HWND tools = ::FindWindowW(nullptr, L"cef_devtools");
  EXPECT_EQ(RectInParent(tools).GetSize(), (ui::Size{900, 700}));

  view.DetachDevTools();
  Await([&] { return !::IsWindow(tools); });
  EXPECT_THAT(visibility, ElementsAre(true, false));
  // Still three creations at the end: the second request opened nothing.
  EXPECT_EQ(TakeLines("create ").size(), 3u);
}

}  // namespace
}  // namespace browser
