// Every element name that a skin may use makes its class, with its layout.
#include <typeinfo>

#include "support/ui/ui_fixture.h"
#include "ui/controls/circle_progress.h"
#include "ui/controls/combo.h"
#include "ui/controls/register_controls.h"
#include "ui/controls/rich_edit.h"
#include "ui/controls/slider.h"
#include "ui/controls/tree_view.h"
#include "ui/controls/virtual_list_box.h"
#include "ui/core/child_box.h"
#include "ui/core/layout/tile_layout.h"
#include "ui/core/tab_box.h"

namespace ui {
namespace {

using ElementNamesTest = test::UiTest;

TEST_F(ElementNamesTest, EachBuildsItsClassAndLayout) {
  // One row for each element name. The type_info members are references because such objects
  // cannot be copied, and typeid results live until the program ends. Several names share a class
  // and differ in layout alone: TabBox, HTabBox and VTabBox all make a TabBox.
  const struct {
    std::string element;
    const std::type_info& type;
    const std::type_info& layout = typeid(void);  // Not looked at.
  } kElements[] = {
      {"Control", typeid(Control)},
      {"Box", typeid(Box), typeid(Layout)},
      {"HBox", typeid(HBox), typeid(HLayout)},
      {"VBox", typeid(VBox), typeid(VLayout)},
      {"TileBox", typeid(TileBox), typeid(TileLayout)},
      {"TabBox", typeid(TabBox), typeid(Layout)},
      {"HTabBox", typeid(TabBox), typeid(HLayout)},
      {"VTabBox", typeid(TabBox), typeid(VLayout)},
      {"ChildBox", typeid(ChildBox), typeid(Layout)},
      {"Label", typeid(Label)},
      {"Button", typeid(Button)},
      {"Option", typeid(Option)},
      {"CheckBox", typeid(CheckBox)},
      {"LabelBox", typeid(LabelBox), typeid(Layout)},
      {"ButtonBox", typeid(ButtonBox), typeid(Layout)},
      {"OptionBox", typeid(OptionBox), typeid(Layout)},
      {"CheckBoxBox", typeid(CheckBoxBox), typeid(Layout)},
      {"Combo", typeid(Combo)},
      {"Slider", typeid(Slider)},
      {"Progress", typeid(Progress)},
      {"CircleProgress", typeid(CircleProgress)},
      {"RichEdit", typeid(RichEdit)},
      {"ScrollBar", typeid(ScrollBar)},
      {"ListBox", typeid(ListBox), typeid(Layout)},
      {"HListBox", typeid(ListBox), typeid(HLayout)},
      {"VListBox", typeid(ListBox), typeid(VLayout)},
      {"TileListBox", typeid(ListBox), typeid(TileLayout)},
      {"VirtualListBox", typeid(VirtualListBox), typeid(VirtualLayout)},
      {"TreeView", typeid(TreeView), typeid(VLayout)},
      {"TreeNode", typeid(TreeNode)},
      {"ListContainerElement", typeid(ListContainerElement)},
  };
  std::string skin;
  // Each element is also given its own name as its "name", so the loop below can find it without a
  // second table.
  for (const auto& row : kElements) skin += "<" + row.element + " name=\"" + row.element + "\"/>";
  // Has to come before the skin is read, since the builder skips elements that it does not know.
  RegisterControls();
  OpenContent("<Box>" + skin + "</Box>");

  for (const auto& [element, type, layout] : kElements) {
    SCOPED_TRACE(element);
    Control& control = Find(base::Utf8ToWide(element));
    // typeid looks through the reference to the object's real class and, unlike dynamic_cast, does
    // not accept a derived one. Comparing the names as text makes a failure show both classes.
    EXPECT_STREQ(typeid(control).name(), type.name());
    // A row without a layout must stop here, because the next line uses AsBox() unchecked and a
    // plain control is no box.
    if (layout == typeid(void)) continue;
    EXPECT_STREQ(typeid(*control.AsBox()->GetLayout()).name(), layout.name());
  }
}

}  // namespace
}  // namespace ui
