// TreeNode: a list element that may hang below another, and shows only while all above it are expanded.
#pragma once

#include <vector>

#include "ui/controls/list_container_element.h"

namespace ui {

class TreeView;

class TreeNode : public ListContainerElement {
 public:
  // Only a root node is given its view.
  explicit TreeNode(TreeView* tree_view = nullptr) : treeView_(tree_view) {}
  ~TreeNode() override;

  // Hangs `child` below this node until either dies; it is not owned. False for a root node, one that hangs somewhere
  // already, and one that this node hangs below.
  bool LinkChildNode(TreeNode& child);
  TreeNode* GetParentNode() const { return parentNode_; }
  // Null unless the node hangs below a view's root.
  TreeView* GetTreeView() const { return GetTopNode().treeView_; }
  // -1 without a parent node.
  int GetDepth() const { return parentNode_ ? parentNode_->GetDepth() + 1 : -1; }

  bool IsExpanded() const { return expanded_; }
  // An event handler: collapses or expands the sender, if that is a node of a view. Always true.
  virtual bool ToggleExpand(EventArgs* event);

  bool IsVisible() const override;
  void SetWindowAndParent(Window* window, Box* parent, bool init) override;

 private:
  const TreeNode& GetTopNode() const { return parentNode_ ? parentNode_->GetTopNode() : *this; }

  bool expanded_ = true;
  TreeView* const treeView_;
  TreeNode* parentNode_ = nullptr;
  std::vector<TreeNode*> childNodes_;
};

}  // namespace ui
