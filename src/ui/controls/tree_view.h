// TreeView: a vertical list with a hidden root node.
#pragma once

#include <memory>
#include <string_view>

#include "ui/controls/list_box.h"
#include "ui/controls/tree_node.h"

namespace ui {

class TreeView : public ListBox {
 public:
  TreeView();

  // Never a child of the view, and never shown.
  TreeNode& GetRootNode() { return rootNode_; }
  int GetIndent() const { return indent_; }

  // A tree takes no children through the operations of a box: these change nothing.
  bool Add(std::unique_ptr<Control> /*control*/) override { return false; }
  bool AddAt(std::unique_ptr<Control>&& /*control*/, int /*index*/) override { return false; }
  bool Remove(Control* /*control*/) override { return false; }
  bool RemoveAt(int /*index*/) override { return false; }
  void RemoveAll() override {}

  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void SetWindowAndParent(Window* window, Box* parent, bool init) override;

 private:
  int indent_ = 0;
  TreeNode rootNode_{this};
};

}  // namespace ui
