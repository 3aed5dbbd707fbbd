// The virtual list: few controls, and the right row at every place of the view.
#include "ui/controls/virtual_list_box.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "support/ui/ui_fixture.h"
#include "ui/controls/register_controls.h"

namespace test {
namespace {

// Scrolls a list that shows up to two billion rows through a fixed set of at most twenty controls,
// and checks that the right row is at the right place. NumberedRows supplies the data: it makes
// the controls, fills them for an index and counts both calls. OpenList ties the two together, and
// ScrollTo and SetRowCount settle the layout after a change. ExpectRowsInPlace then compares hit
// testing and painted pixels with the row worked out from the scroll position.
constexpr int kRowHeight = 30;
// Twenty rows of 30 make 600 pixels of controls for a view of 100; the refill test works with that
// surplus.
constexpr int kMaxElements = 20;
// Has to match the height written in OpenList's markup.
constexpr int kViewHeight = 100;

class NumberedRows : public ui::VirtualListDataProvider {
 public:
  // Neighbours differ in colour, so a shift by a single row shows in the pixels.
  static ui::Color ColorOf(int row) { return row % 2 == 0 ? kRed : kBlue; }

  std::unique_ptr<ui::ListContainerElement> CreateElement() override {
    ++created;
    auto element = std::make_unique<ui::ListContainerElement>();
    element->SetFixedHeight(kRowHeight);
    auto label = std::make_unique<ui::Label>();
    // The label ignores the mouse, so a hit test finds the element with its data id. The margin
    // keeps the first 40 columns free of text for the colour check.
    label->ApplyAttributeList(L"mouse='false' margin='40,1,0,0' normaltextcolor='white'");
    element->Add(std::move(label));
    return element;
  }

  // Elements are reused for other rows, so whatever depends on the row must be set again here.
  void FillElement(ui::Control* element, int index) override {
    ++filled;
    EXPECT_TRUE(index >= 0 && index < count) << index;
    element->SetDataId(std::to_wstring(index));
    element->SetBkColor(ColorOf(index) == kRed ? L"red" : L"blue");
    // The cast relies on CreateElement adding the label as the first child. The text is the same
    // for all rows, so its pixels can be compared between them.
    static_cast<ui::Label*>(element->AsBox()->GetItemAt(0))->SetText(L"Row");
  }

  int GetElementCount() override { return count; }

  int count = 0;
  int created = 0;
  int filled = 0;
};

// Comes first among the bases, so that the rows outlive the window.
struct WithRows {
  NumberedRows rows_;
};

class VirtualListBoxTest : protected WithRows, public UiTest {
 protected:
  VirtualListBoxTest() { ui::RegisterControls(); }

  void OpenList(int count, const std::string& attributes = {}, int row_height = kRowHeight) {
    OpenContent(R"(<Box><VirtualListBox name="list" vscrollbar="true" height="100" )" + attributes + "/></Box>",
                {200, 300});
    // The count, the provider and the row height must be in place before InitElement, which builds
    // the elements from them.
    rows_.count = count;
    list().SetDataProvider(&rows_);
    list().SetElementHeight(row_height);
    list().InitElement(kMaxElements);
    Settle();
  }

  ui::VirtualListBox& list() const { return Find<ui::VirtualListBox>(L"list"); }

  void ScrollTo(int position) {
    list().SetScrollPosY(position);
    // Fails if the list clamped the position, since the test would then look at other rows than it
    // means to.
    ASSERT_EQ(list().GetScrollPos().y, position);
    Settle();
  }

  void SetRowCount(int count) {
    // The provider only changes its number; the list learns of it through Refresh.
    rows_.count = count;
    list().Refresh();
    Settle();
  }

  // Only the white text has any green in it.
  std::vector<uint8_t> TextOfTopRow() const {
    const ui::IRenderContext& picture = Picture();
    std::vector<uint8_t> green;
    for (int y = 0; y < kRowHeight; ++y) {
      // Shifting by 8 and cutting to a byte leaves the green channel. The list has to stand at the
      // start of a row, or the text is cut off at the top.
      for (int x = 40; x < 80; ++x) green.push_back(static_cast<uint8_t>(PixelAt(picture, x, y) >> 8));
    }
    return green;
  }

  // Every line of the view both hits and shows the row that belongs there.
  void ExpectRowsInPlace() {
    const ui::Rect view = list().GetContentRect();
    const int position = list().GetScrollPos().y;
    const ui::IRenderContext& picture = Picture();
    // Stops at the last row if the rows end before the view. The product is 64 bits wide because
    // INT_MAX rows times 30 overflows an int.
    for (int y = view.top; y < std::min<int64_t>(view.bottom, int64_t{rows_.count} * kRowHeight); ++y) {
      const int row = (position + y - view.top) / kRowHeight;
      ASSERT_EQ(window().FindControl(ui::Point{view.left, y})->GetDataId(), std::to_wstring(row)) << position;
      ASSERT_EQ(PixelAt(picture, view.left, y), NumberedRows::ColorOf(row)) << "row " << row << " at " << y;
    }
  }
};

TEST_F(VirtualListBoxTest, AMillionRowsScrollAnywhereWithTwentyControls) {
  constexpr int kRows = 1'000'000;
  OpenList(kRows);
  EXPECT_EQ(list().GetScrollRange().cy, kRows * kRowHeight - kViewHeight);
  ExpectRowsInPlace();
  const std::vector<uint8_t> text = TextOfTopRow();
  // Blank pictures would compare equal too, so make sure that text was painted at all.
  EXPECT_GT(std::ranges::max(text), 0);

  for (const int row : {100, 999'996, 999'995, 500'000, 499'999, 777'777, 1, 654'321, 0}) {
    // 19 is the largest offset that fits for row 999,996: 29,999,880 + 19 is one short of the
    // range of 29,999,900. Offset 0 comes last because the text comparison needs an aligned row.
    for (const int offset : {19, 0}) {
      ScrollTo(row * kRowHeight + offset);
      ExpectRowsInPlace();
    }
    EXPECT_TRUE(TextOfTopRow() == text) << "The text has slipped in row " << row;
    EXPECT_EQ(list().GetCount(), kMaxElements);
  }
  EXPECT_EQ(rows_.created, kMaxElements);
}

TEST_F(VirtualListBoxTest, RefillsOnlyWhenTheControlsNoLongerCoverTheView) {
  OpenList(1000);
  ScrollTo(3000);
  rows_.filled = 0;
  // The controls cover 3000 to 3600, so 3500 is the last position at which they still fill the
  // view.
  ScrollTo(3000 + kMaxElements * kRowHeight - kViewHeight);
  ScrollTo(3000);
  list().Arrange();
  Settle();
  EXPECT_EQ(rows_.filled, 0);

  // One pixel higher row 99 is needed, which no control holds. The single refill must also reach
  // far enough up to serve 2600, so the count stays at 20 after both moves.
  ScrollTo(2999);
  ExpectRowsInPlace();
  ScrollTo(2600);
  EXPECT_EQ(rows_.filled, kMaxElements);
}

TEST_F(VirtualListBoxTest, KeysWheelAndThumbScrollIt) {
  OpenList(1'000'000, R"(padding="5,5,5,5")");
  Click({20, 20});
  const int selected = list().GetCurSel();
  PressKey(VK_DOWN);
  EXPECT_EQ(list().GetCurSel(), selected);

  PressKey(VK_END);
  // With 5 pixels of padding the view ends at 95, so y = 94 is its last line.
  EXPECT_EQ(window().FindControl(ui::Point{20, 94})->GetDataId(), L"999999");
  PressKey(VK_HOME);
  EXPECT_EQ(list().GetScrollPos().y, 0);
  ExpectRowsInPlace();

  Wheel({20, 20}, -1);
  Advance(kAnimationTime);
  EXPECT_GT(list().GetScrollPos().y, 0);
  ExpectRowsInPlace();

  const ui::Point thumb = list().GetVerticalScrollBar()->GetThumbRect().TopLeft() + ui::Point{4, 4};
  MouseDown(thumb);
  MouseMove(thumb + ui::Point{0, 19});
  Advance(kAnimationTime);
  // Half the way of the thumb stands for half of 30,000,000 pixels; one pixel of the mouse is
  // worth hundreds of thousands, hence the wide tolerance.
  EXPECT_NEAR(list().GetScrollPos().y, 15'000'000, 500'000);
  ExpectRowsInPlace();
}

TEST_F(VirtualListBoxTest, RefreshFollowsTheDataFromWhereverTheListStands) {
  OpenList(1000);
  for (const int count : {100, kMaxElements, 50, 3, 5, 0, 1000}) {
    SCOPED_TRACE(count);
    // Standing at the end is the hard case: with fewer rows the old position lies beyond the new
    // range.
    ScrollTo(list().GetScrollRange().cy);
    SetRowCount(count);
    EXPECT_EQ(list().GetCount(), std::min(count, kMaxElements));
    // Three rows take 90 pixels and need no scrolling; five take 150 and leave a range of 50.
    EXPECT_EQ(list().GetScrollRange().cy, std::max(count * kRowHeight - kViewHeight, 0));
    ExpectRowsInPlace();
  }
}

TEST_F(VirtualListBoxTest, StartsAfreshAfterRemoveAll) {
  OpenList(1000);
  ScrollTo(3000);
  Click({20, 20});
  list().RemoveAll();
  EXPECT_EQ(list().GetCurSel(), -1);
  list().InitElement(8);
  // A second call must not add another eight elements.
  list().InitElement(8);
  Settle();
  EXPECT_EQ(list().GetCount(), 8);
  EXPECT_EQ(list().GetScrollPos().y, 0);
  ExpectRowsInPlace();
}

TEST_F(VirtualListBoxTest, HoldsItsEndWhenResized) {
  OpenList(1000, R"(holdend="true")");
  ScrollTo(list().GetScrollRange().cy);
  for (const int height : {50, 280}) {
    list().SetFixedHeight(height);
    Settle();
    // The end moves with the height: 29,950 for 50 pixels, 29,720 for 280.
    EXPECT_EQ(list().GetScrollPos().y, 1000 * kRowHeight - height);
    ExpectRowsInPlace();
  }
}

TEST_F(VirtualListBoxTest, SurvivesAHeightOfZeroAndMoreRowsThanPixels) {
  // Although the list is told 0, the rows are expected 30 pixels apart, the height that
  // CreateElement gives its elements.
  OpenList(1000, {}, /*row_height=*/0);
  ScrollTo(200);
  SetRowCount(500);
  ExpectRowsInPlace();

  list().SetElementHeight(kRowHeight);
  SetRowCount(INT_MAX);
  // The content is taller than an int can express, so the test goes to the end of the range the
  // list reports and works out the rows from there.
  ScrollTo(list().GetScrollRange().cy);
  ExpectRowsInPlace();
}

}  // namespace
}  // namespace test
