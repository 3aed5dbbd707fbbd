// Where the four layouts put children, and how much room they ask for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_helpers.h"
#include "support/ui/display.h"
#include "ui/core/layout/tile_layout.h"

namespace ui {
namespace {

using test::AddChild;
using test::MakeControl;
using test::TextControl;

// One child and the rectangle it should get, relative to the box. A table of arrangements feeds
// CheckArrangements, which builds the box, sets its position and compares each child by index. A
// hidden child is expected to keep its empty rectangle.
struct Child {
  const wchar_t* attributes;
  Rect expected;
};

struct Arrangement {
  const char* what;
  const wchar_t* box;
  Size size;
  std::vector<Child> children;
};

// The box stands away from the origin, so that a forgotten offset shows. Expectations are relative to it.
template <typename BoxType>
void CheckArrangements(const std::vector<Arrangement>& cases) {
  constexpr Point kOrigin{1000, 2000};
  for (const Arrangement& arrangement : cases) {
    SCOPED_TRACE(arrangement.what);
    const auto box = MakeControl<BoxType>(arrangement.box);
    for (const Child& child : arrangement.children) AddChild(*box, child.attributes);
    box->SetPos(Rect::FromSize(arrangement.size, kOrigin));
    for (int i = 0; i < box->GetCount(); ++i) {
      const Control& child = *box->GetItemAt(i);
      // A hidden child is not placed, so its empty rectangle must not be shifted by the origin.
      const Rect actual = child.IsVisible() ? child.GetPos().Translated(-kOrigin) : child.GetPos();
      EXPECT_EQ(actual, arrangement.children[i].expected) << "child " << i;
    }
  }
}

// The given attributes follow the two 'auto' values and can replace them, as width='250' does
// below.
template <typename BoxType>
Size EstimateAround(std::wstring box_attributes, std::vector<const wchar_t*> children) {
  const auto box = MakeControl<BoxType>(L"width='auto' height='auto' " + box_attributes);
  for (const wchar_t* child : children) AddChild(*box, child);
  return box->EstimateSize({500, 500});
}

class LayoutTest : public test::TreeTest {};

// The padding leaves {10, 20, 110, 120}. Centring a width of 11 in those 100 pixels gives (100 -
// 11) / 2 = 44, so the left edge is 54. Where limits contradict each other the maximum wins: 40
// against 30 gives 30. Margins larger than the box leave an empty rectangle, not a negative one.
TEST_F(LayoutTest, PlainLayoutPlacesEachChildOnItsOwn) {
  CheckArrangements<Box>({
      {"alignment inside padding and margin",
       L"padding='10,20,30,40'",
       {140, 160},
       {{L"", {10, 20, 110, 120}},
        {L"margin='1,2,3,4'", {11, 22, 107, 116}},
        {L"width='11' height='21' halign='center' valign='center'", {54, 59, 65, 80}},
        {L"width='10' height='10' halign='right' valign='bottom' margin='0,0,5,6'", {95, 104, 105, 114}},
        {L"visible='false'", {}}}},
      {"limits",
       L"",
       {100, 100},
       {{L"minwidth='40' maxwidth='30' minheight='40' maxheight='30'", {0, 0, 30, 30}},
        {L"width='5' height='5' minwidth='20' minheight='10'", {0, 0, 20, 10}},
        {L"maxwidth='stretch'", {0, 0, 100, 100}},
        {L"margin='80,80,80,80'", {80, 80, 80, 80}}}},
  });
}

// After the fixed 50 of 101 pixels, 51 are left for two stretching children: 26 and 25. In the
// second case the last child starts at 15 + 5 (margin below) + 4 (gap) + 1 (margin above) = 25.
// Vertical alignment has no effect on a child in the flow, but it does place a floating one. A
// stretching child without spare room gets height 0.
TEST_F(LayoutTest, VerticalLayoutSharesTheSpareHeight) {
  CheckArrangements<VBox>({
      {"the first stretch child gets the odd pixel",
       L"",
       {20, 101},
       {{L"height='20'", {0, 0, 20, 20}},
        {L"", {0, 20, 20, 46}},
        {L"height='30'", {0, 46, 20, 76}},
        {L"", {0, 76, 20, 101}}}},
      {"gaps and margins; float and hidden children take no room",
       L"childmargin='4' padding='2,2,2,2'",
       {24, 104},
       {{L"height='10' margin='1,3,2,5'", {3, 5, 20, 15}},
        {L"float='true' width='6' height='6' valign='bottom'", {2, 96, 8, 102}},
        {L"visible='false' height='50'", {}},
        {L"margin='0,1,0,2'", {2, 25, 22, 100}}}},
      {"a minimum pushes the rest out of the box",
       L"",
       {20, 30},
       {{L"minheight='50'", {0, 0, 20, 50}}, {L"height='20'", {0, 50, 20, 70}}}},
      {"nothing to share", L"", {20, 10}, {{L"height='20'", {0, 0, 20, 20}}, {L"", {0, 20, 20, 20}}}},
      {"alignment across",
       L"",
       {20, 30},
       {{L"width='11' height='10' halign='center' valign='bottom'", {4, 0, 15, 10}},
        {L"width='10' height='10' halign='center' margin='4,0,0,0'", {7, 10, 17, 20}},
        {L"width='5' height='10' halign='right' margin='0,0,3,0'", {12, 20, 17, 30}}}},
  });
}

// The capped child takes 19, the first one 14 with its margins and the three gaps 6. That leaves
// 61 of 100 for the two stretching children: 31 and 30. Across the row a minimum height may exceed
// the box, as 25 does with 20.
TEST_F(LayoutTest, HorizontalLayoutExchangesTheAxes) {
  CheckArrangements<HBox>({{"row",
                            L"childmargin='2'",
                            {100, 20},
                            {{L"width='10' margin='1,2,3,4'", {1, 2, 11, 16}},
                             {L"height='11' valign='center' halign='right'", {16, 4, 47, 15}},
                             {L"maxheight='5' valign='bottom'", {49, 15, 79, 20}},
                             {L"width='50' maxwidth='19' minheight='25'", {81, 0, 100, 25}}}}});
}

// The later columns='0' does not undo the 2. A child lower than its row is centred in it: 10 in 20
// starts at 5. With items of 100 and gaps of 10, three columns fit into 360; each gets 120, half a
// gap on either side included, so the first cell is 5 to 115. A single column shrinks to a narrow
// box, and to width 0 where the padding uses up the room.
TEST_F(LayoutTest, TileLayoutFillsRows) {
  CheckArrangements<TileBox>({
      {"the odd pixel goes to the first cell of every row",
       L"columns='2' columns='0'",
       {103, 100},
       {{L"height='10'", {0, 5, 52, 15}},
        {L"float='true' width='3' height='3'", {0, 0, 3, 3}},
        {L"height='20'", {52, 0, 103, 20}},
        {L"height='8'", {0, 20, 52, 28}},
        {L"width='11'", {72, 20, 83, 28}}}},
      {"columns follow the item width",
       L"itemsize='100,0' childmargin='10'",
       {360, 100},
       {{L"height='10'", {5, 0, 115, 10}},
        {L"height='10'", {125, 0, 235, 10}},
        {L"height='10'", {245, 0, 355, 10}},
        {L"height='10' margin='1,2,3,0'", {6, 22, 112, 32}}}},
      {"narrower than one item",
       L"itemsize='100,0'",
       {40, 100},
       {{L"height='10'", {0, 0, 40, 10}}, {L"height='10'", {0, 10, 40, 20}}}},
      {"more padding than box", L"itemsize='10,0' padding='50,0,50,0'", {40, 100}, {{L"height='1'", {20, 0, 20, 1}}}},
  });
}

// The room may exceed the 60 pixels offered: the vertical box needs 1 + 40 + 1 + 5 + 50 = 97, the
// horizontal one 1 + 30 + 1 + 5 + 20 = 57. Across the flow, margins are not counted. The tile box
// reports the full width it was given.
TEST_F(LayoutTest, SetPosReportsTheRoomTaken) {
  const auto taken = [](Box&& box) {
    box.SetAttribute(L"childmargin", L"5");
    AddChild(box, L"width='30' height='40' margin='1,1,1,1'");
    AddChild(box, L"width='20' height='50'");
    return box.GetLayout()->SetPos(box.GetItems(), {10, 10, 70, 70});
  };
  EXPECT_EQ(taken(Box()), (Size{30, 50}));
  EXPECT_EQ(taken(VBox()), (Size{30, 97}));
  EXPECT_EQ(taken(HBox()), (Size{57, 50}));
  EXPECT_EQ(taken(TileBox()), (Size{60, 97}));
}

TEST_F(LayoutTest, AutoSizedBoxesWrapTheirChildren) {
  const std::vector<const wchar_t*> children = {L"width='30' height='10' margin='1,2,3,4'",
                                                L"width='10' height='90' maxheight='20'",
                                                L"width='50' height='5' float='true'", L"width='99' visible='false'"};
  // The sides add up to 101 across and 1010 down, so a side that is left out or counted twice can
  // be told from the result.
  const std::wstring spacing = L"padding='1,10,100,1000' childmargin='7'";
  // The floating child counts here, as the widest: 50 + 101 = 151. The vertical box ignores it and
  // takes 1 + 30 + 3 = 34, which makes 135; its height is 16 + 7 + 20 + 1010 = 1053. The hidden
  // child is ignored by both.
  EXPECT_EQ(EstimateAround<Box>(spacing, children), (Size{151, 1030}));
  EXPECT_EQ(EstimateAround<VBox>(spacing, children), (Size{135, 1053}));
  EXPECT_EQ(EstimateAround<HBox>(spacing, children), (Size{152, 1030}));
  EXPECT_EQ(EstimateAround<TileBox>(spacing + L" width='250' itemsize='100,0'", children), (Size{250, 1037}));
  EXPECT_EQ(EstimateAround<TileBox>(spacing + L" itemsize='1,0'", children).cy, 1054) << "one column";

  EXPECT_EQ(EstimateAround<VBox>(spacing, {}), (Size{101, 1010}));
  EXPECT_EQ(EstimateAround<Box>(L"padding='1,2,3,4'", {}), (Size{-9995, -9993}));
}

TEST_F(LayoutTest, EstimatesAreCachedUnlessAChildObjects) {
  const auto box = MakeControl<VBox>(L"width='auto' height='auto'");
  TextControl* text = AddChild<TextControl>(*box);
  box->EstimateSize({});
  EXPECT_EQ(box->EstimateSize({}), (Size{100, 10}));
  EXPECT_EQ(text->measurements, 1);

  text->measureAlways = true;
  // Changing measureAlways tells nobody, so both cached sizes have to be dropped by hand. After
  // that the child's wish to be measured again also keeps the box from caching: two estimates add
  // two measurements to the first.
  text->SetReEstimateSize(true);
  box->SetReEstimateSize(true);
  box->EstimateSize({});
  box->EstimateSize({});
  EXPECT_EQ(text->measurements, 3);
}

TEST_F(LayoutTest, FloatTextWrapsAtTheAvailableWidthWhateverTheDpi) {
  for (const int dpi : {96, 144}) {
    const test::ScopedDpi scale(dpi);
    const auto text = MakeControl<TextControl>(L"maxwidth='stretch'");
    // 100 pixels of text wrap into three lines at 40. The width must not be scaled again: at 144
    // dpi it would become 60 and give two lines.
    EXPECT_EQ(Layout::SetFloatPos(text.get(), {0, 0, 40, 100}), (Size{40, 30})) << dpi;
    // The same control is used again, so a fixed width left over from the call before would show
    // as 40 x 30.
    EXPECT_EQ(Layout::SetFloatPos(text.get(), {0, 0, 400, 100}), (Size{100, 10})) << dpi;
  }
}

TEST_F(LayoutTest, SpacingFollowsTheDpi) {
  // The scale has to be in place before the attributes are applied. At 1.5 the gap of 10 becomes
  // 15 and the item of 20 x 30 becomes 30 x 45.
  const test::ScopedDpi scale(144);
  const auto box = MakeControl<TileBox>(L"padding='2,4,6,8' childmargin='10' itemsize='20,30'");
  const auto& layout = static_cast<const TileLayout&>(*box->GetLayout());
  EXPECT_EQ(layout.GetPadding(), (Rect{3, 6, 9, 12}));
  EXPECT_EQ(layout.GetChildMargin(), 15);
  EXPECT_EQ(layout.GetItemSize(), (Size{30, 45}));
}

}  // namespace
}  // namespace ui
