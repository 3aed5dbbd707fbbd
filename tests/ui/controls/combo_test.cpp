// The combo box: its items, the place of its popup, and the ways in which that closes.
#include "ui/controls/combo.h"

#include "support/ui/display.h"
#include "support/ui/ui_fixture.h"
#include "ui/controls/register_controls.h"
#include "ui/core/window/native_geometry.h"

namespace test {
namespace {

// Opens a combo box in a window, works it with clicks and direct calls, and checks what is
// painted, where the popup lies and which events come out. OpenCombo must run first, because
// DropDown and Choose use main_ and combo_, which are null until then. DropDown leaves the popup
// as the current window, so that clicks and pictures refer to it; Choose switches back to the main
// window. The handlers write their events into events_ in order of arrival.
class ComboTest : public UiTest {
 protected:
  using Events = std::vector<std::string>;

  ComboTest() { ui::RegisterControls(); }

  // Each item's text is one letter longer than the one before.
  void OpenCombo(int count, const std::string& attributes = "", int window_top = 300) {
    std::string items;
    for (int i = 1; i <= count; ++i) {
      items += R"(<ListContainerElement height="24" hotcolor="blue" text=")" + std::string(i, 'H') + R"("/>)";
    }
    main_ = &OpenContent(R"(<Box><Combo name="combo" width="100" height="30" margin="10,20,0,0" )" + attributes + ">" +
                         items + "</Combo></Box>");
    ::SetWindowPos(hwnd(), nullptr, 100, window_top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    combo_ = &Find<ui::Combo>(L"combo");
    combo_->AddHandler(ui::EventType::Click, [this](ui::EventArgs*) { return Note("click"); });
    combo_->AddHandler(ui::EventType::Select,
                       [this](ui::EventArgs* event) { return Note("select " + std::to_string(event->wParam)); });
  }
  // Makes the popup the current window.
  void DropDown() {
    // After an earlier round the current window may still be a popup that has closed, and the
    // click has to reach the combo.
    UseWindow(*main_);
    Click(L"combo");
    if (!combo_->GetPopup()) throw std::logic_error("The list did not open");
    UseWindow(*combo_->GetPopup());
    Advance(kAnimationTime);
  }
  void Choose(int index) {
    DropDown();
    // Rows are 24 high, so this is the middle of the row: index 2 gives y = 60, inside 48 to 72.
    Click({50, 24 * index + 12});
    UseWindow(*main_);
  }
  bool Note(std::string event) {
    events_.push_back(std::move(event));
    return true;
  }

  ui::Window* main_ = nullptr;
  ui::Combo* combo_ = nullptr;
  Events events_;
};

TEST_F(ComboTest, ChoosingAnItemClosesTheListAndShowsTheItem) {
  OpenCombo(3);
  EXPECT_TRUE(PaintedBounds(Picture()).IsEmpty());
  Choose(0);
  const int short_text = PaintedBounds(Picture()).Width();
  EXPECT_GT(short_text, 0);
  Choose(2);
  EXPECT_GT(PaintedBounds(Picture()).Width(), 2 * short_text);
  Choose(2);
  EXPECT_EQ(events_, (Events{"click", "select 0", "click", "select 2", "click", "select 2"}));
  EXPECT_EQ(combo_->GetPopup(), nullptr);
  EXPECT_TRUE(combo_->IsFocused());

  // Selecting from code changes the shown text but raises no event, so the count stays at six.
  combo_->SelectItem(0);
  EXPECT_EQ(PaintedBounds(Picture()).Width(), short_text);
  EXPECT_EQ(events_.size(), 6u);
}

TEST_F(ComboTest, PlacesThePopup) {
  const int low = ui::MonitorOf(nullptr).workArea.bottom - 100;
  // At 96 dpi and window_top 300 the combo covers 110 to 210 by 320 to 350 on the screen, and the
  // popup starts at 351. Five rows give 5 * 24 + 2 = 122, ten are cut off at 150, and one row with
  // the given margin and padding gives 24 + 2 + 4 = 30. In the low case just 50 remain below the
  // combo, so the popup ends at the combo's top edge instead.
  const struct {
    int dpi, count;
    const char* attributes;
    int window_top;
    ui::Rect expected;
  } kCases[] = {{96, 5, "", 300, {110, 351, 210, 473}},
                {96, 10, "", 300, {110, 351, 210, 501}},
                {96, 1, R"(dropbox="margin='1,1,1,1' padding='2,2,2,2'")", 300, {110, 351, 210, 381}},
                {96, 5, R"(popuptop="true")", 300, {110, 198, 210, 320}},
                {96, 5, "", low, {110, low - 102, 210, low + 20}},
                {144, 10, "", 300, {115, 376, 265, 526}},
                {144, 10, R"(dropboxsize="200,100")", 300, {115, 376, 415, 526}}};
  for (const auto& test : kCases) {
    SCOPED_TRACE(testing::Message() << test.count << " items " << test.attributes);
    // At 144 dpi lengths grow by 1.5: the width of 100 becomes 150, and a dropboxsize of 200,100
    // becomes 300 x 150. The default height limit stays 150.
    const ScopedDpi dpi(test.dpi);
    OpenCombo(test.count, test.attributes, test.window_top);
    DropDown();
    EXPECT_EQ(ui::WindowRectOf(hwnd()), test.expected);
    EXPECT_EQ(combo_->GetListBox().GetScrollRange().cy > 0, test.count == 10);
  }
}

TEST_F(ComboTest, ClosesWithoutAChoiceAndOpensAfresh) {
  OpenCombo(3);
  const std::function<void()> ways[] = {[&] { ::SetFocus(main_->GetHWND()); }, [&] { combo_->Deactivate(); },
                                        [&] { ::PostMessageW(hwnd(), WM_CLOSE, 0, 0); },
                                        [&] { ::DestroyWindow(hwnd()); }};
  for (const auto& close : ways) {
    DropDown();
    combo_->Activate();
    EXPECT_EQ(CountPixels(Picture(), kBlue), 0);
    MouseMove({50, 12});
    Advance(kAnimationTime);
    EXPECT_GT(CountPixels(Picture(), kBlue), 0);
    close();
    // WM_CLOSE was merely posted, so the queue has to run before the popup can be gone.
    Settle();
    EXPECT_FALSE(IsWindowAlive());
    // The items outlive the popup and must not keep a pointer to it.
    EXPECT_EQ(combo_->GetItemAt(2)->GetWindow(), nullptr);
  }
  EXPECT_EQ(events_, Events(4, "click"));
  EXPECT_EQ(combo_->GetCurSel(), -1);

  combo_->SetEnabled(false);
  combo_->Activate();
  EXPECT_EQ(combo_->GetPopup(), nullptr);
}

TEST_F(ComboTest, BoxOperationsActOnTheItems) {
  OpenCombo(2);
  combo_->SelectItem(1);
  ui::Box& box = *combo_;
  // Inserting before the selected item moves its index from 1 to 2; detaching the new item moves
  // it back.
  EXPECT_TRUE(box.AddAt(std::make_unique<ui::ListContainerElement>(), 0));
  EXPECT_EQ(combo_->GetListBox().GetCount(), 3);
  EXPECT_EQ(combo_->GetCurSel(), 2);

  const std::unique_ptr<ui::Control> detached = box.Detach(box.GetItemAt(0));
  EXPECT_EQ(detached->GetParent(), nullptr);
  EXPECT_EQ(combo_->GetCurSel(), 1);
  EXPECT_FALSE(box.RemoveAt(2));

  const ui::LifeToken item = box.GetItemAt(0)->GetWeakFlag();
  box.RemoveAll();
  EXPECT_TRUE(item.expired());
  EXPECT_TRUE(PaintedBounds(Picture()).IsEmpty());
}

TEST_F(ComboTest, TakesItsItemsAndItsPopupWithIt) {
  const std::function<void()> ways[] = {[&] { combo_->GetParent()->Remove(combo_); },
                                        [&] { ::DestroyWindow(main_->GetHWND()); }};
  for (const auto& destroy : ways) {
    // With in_handler, the click on the first row raises Select, and the combo goes away while
    // that event is still being handled.
    for (const bool in_handler : {false, true}) {
      OpenCombo(3);
      const ui::LifeToken item = combo_->GetItemAt(0)->GetWeakFlag();
      combo_->AddHandler(ui::EventType::Select, [&](ui::EventArgs*) { return destroy(), true; });
      DropDown();
      const HWND popup = hwnd();
      in_handler ? Click({50, 12}) : destroy();
      Settle();
      EXPECT_FALSE(::IsWindow(popup));
      EXPECT_TRUE(item.expired());
    }
  }
}

}  // namespace
}  // namespace test
