// TreeView: its attributes, and the attachment of its root node.
#include "ui/controls/tree_view.h"

#include "ui/core/attribute.h"
#include "ui/core/layout/stack_layout.h"

namespace ui {

TreeView::TreeView() : ListBox(std::make_unique<VLayout>()) {}

void TreeView::SetAttribute(std::wstring_view name, std::wstring_view value) {
  static constexpr Attribute<TreeView> kAttributes[] = {{L"indent", &TreeView::indent_}};
  if (!ApplyAttribute(kAttributes, *this, name, value)) ListBox::SetAttribute(name, value);
}

// Also without a parent, or the root would keep the box and the window that the view has left.
void TreeView::SetWindowAndParent(Window* window, Box* parent, bool init) {
  ListBox::SetWindowAndParent(window, parent, init);
  rootNode_.SetWindowAndParent(window, parent, init);
}

}  // namespace ui
