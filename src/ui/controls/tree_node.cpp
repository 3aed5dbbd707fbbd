// TreeNode: the links between nodes, and what passes along them.
#include "ui/controls/tree_node.h"

#include "ui/controls/tree_view.h"

namespace ui {

TreeNode::~TreeNode() {
  if (parentNode_) std::erase(parentNode_->childNodes_, this);
  for (TreeNode* child : childNodes_) {
    child->parentNode_ = nullptr;
    if (child->GetParent() == this) child->SetWindowAndParent(child->GetWindow(), nullptr, /*init=*/false);
  }
}

bool TreeNode::LinkChildNode(TreeNode& child) {
  if (child.treeView_ || child.parentNode_ || &child == &GetTopNode()) return false;
  child.parentNode_ = this;
  childNodes_.push_back(&child);
  return true;
}

bool TreeNode::ToggleExpand(EventArgs* event) {
  auto* const node = dynamic_cast<TreeNode*>(event->sender);
  if (TreeView* view = node ? node->GetTreeView() : nullptr) {
    node->expanded_ = !node->expanded_;
    view->Arrange();
  }
  return true;
}

bool TreeNode::IsVisible() const {
  return ListContainerElement::IsVisible() && (!parentNode_ || (parentNode_->expanded_ && parentNode_->IsVisible()));
}

void TreeNode::SetWindowAndParent(Window* window, Box* parent, bool init) {
  for (TreeNode* child : childNodes_) child->SetWindowAndParent(window, this, init);
  ListContainerElement::SetWindowAndParent(window, parent, init);
}

}  // namespace ui
