// The element names of the controls in this folder.
#include "ui/controls/register_controls.h"

#include "ui/controls/circle_progress.h"
#include "ui/controls/combo.h"
#include "ui/controls/list_box.h"
#include "ui/controls/rich_edit.h"
#include "ui/controls/slider.h"
#include "ui/controls/tree_view.h"
#include "ui/controls/virtual_list_box.h"
#include "ui/core/layout/stack_layout.h"
#include "ui/core/layout/tile_layout.h"
#include "ui/core/window_builder.h"

namespace ui {

// Ties the element names used in skins to the classes that are created for them. The strings are
// what skins depend on: changing one breaks the skins that use it, while a class can be renamed
// freely.
void RegisterControls() {
  WindowBuilder::RegisterControl<Label>(L"Label");
  WindowBuilder::RegisterControl<LabelBox>(L"LabelBox");
  WindowBuilder::RegisterControl<Button>(L"Button");
  WindowBuilder::RegisterControl<ButtonBox>(L"ButtonBox");
  WindowBuilder::RegisterControl<CheckBox>(L"CheckBox");
  WindowBuilder::RegisterControl<CheckBoxBox>(L"CheckBoxBox");
  WindowBuilder::RegisterControl<Option>(L"Option");
  WindowBuilder::RegisterControl<OptionBox>(L"OptionBox");
  WindowBuilder::RegisterControl<Progress>(L"Progress");
  WindowBuilder::RegisterControl<CircleProgress>(L"CircleProgress");
  WindowBuilder::RegisterControl<Slider>(L"Slider");
  WindowBuilder::RegisterControl<RichEdit>(L"RichEdit");
  WindowBuilder::RegisterControl<Combo>(L"Combo");

  // The entries of a ListBox need this name. A Label, for instance, can be a child too but cannot
  // be selected.
  WindowBuilder::RegisterControl<ListContainerElement>(L"ListContainerElement");
  // The next four names create the same class and differ only in the layout handed to its
  // constructor. That needs a factory function, where the other lines name just the class.
  WindowBuilder::RegisterControl(L"ListBox", &MakeWithLayout<ListBox, Layout>);
  WindowBuilder::RegisterControl(L"HListBox", &MakeWithLayout<ListBox, HLayout>);
  WindowBuilder::RegisterControl(L"VListBox", &MakeWithLayout<ListBox, VLayout>);
  WindowBuilder::RegisterControl(L"TileListBox", &MakeWithLayout<ListBox, TileLayout>);
  WindowBuilder::RegisterControl<VirtualListBox>(L"VirtualListBox");
  WindowBuilder::RegisterControl<TreeView>(L"TreeView");
  WindowBuilder::RegisterControl<TreeNode>(L"TreeNode");
}

}  // namespace ui
