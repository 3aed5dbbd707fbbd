// The tree: what its view refuses, and what nodes inherit from those above them.
#include "ui/controls/tree_view.h"

#include "support/ui/ui_fixture.h"
#include "ui/controls/register_controls.h"

namespace test {
namespace {

// Links tree nodes that are laid out as plain children of a page, and checks what follows from the
// links: visibility, depth, window and tree view. The links are a second structure beside the box
// hierarchy, which goes on owning the nodes. The constructor opens the page with the nodes still
// unlinked; LinkNodes then builds the chain root, branch, twig, leaf for the tests that need it.
// The tree view in the markup also holds a child node, which it has to turn down.
class TreeViewTest : public UiTest {
 protected:
  TreeViewTest() {
    ui::RegisterControls();
    OpenContent(R"(<VBox name="page">
        <TreeNode name="branch" height="20"/>
        <TreeNode name="twig" height="20"/>
        <TreeNode name="leaf" height="20"><Control name="icon"/></TreeNode>
        <TreeView name="tree" indent="12"><TreeNode name="refused"/></TreeView>
      </VBox>)");
  }

  ui::TreeView& tree() const { return Find<ui::TreeView>(L"tree"); }
  ui::TreeNode& Node(std::wstring_view name) const { return Find<ui::TreeNode>(name); }

  void LinkNodes() {
    // A failed ASSERT leaves only this helper, not the test that called it. The order runs from
    // the root downwards.
    ASSERT_TRUE(tree().GetRootNode().LinkChildNode(Node(L"branch")));
    ASSERT_TRUE(Node(L"branch").LinkChildNode(Node(L"twig")));
    ASSERT_TRUE(Node(L"twig").LinkChildNode(Node(L"leaf")));
  }
};

TEST_F(TreeViewTest, RefusesChildrenAndSaysSo) {
  EXPECT_EQ(tree().GetIndent(), 12);
  EXPECT_EQ(window().FindControl(L"refused"), nullptr);

  // Calls go through the base class, as from code that knows only boxes.
  ui::Box& box = tree();
  std::unique_ptr<ui::Control> node = std::make_unique<ui::TreeNode>();
  const ui::LifeToken alive = node->GetWeakFlag();
  // After a refused AddAt the caller still owns the node, and the Remove below can use it.
  EXPECT_FALSE(box.AddAt(std::move(node), 0));
  EXPECT_FALSE(alive.expired());
  EXPECT_FALSE(box.Remove(node.get()));
  // Add differs from AddAt: it refuses as well, but the node is destroyed with the call, as the
  // expired token shows.
  EXPECT_FALSE(box.Add(std::move(node)));
  EXPECT_TRUE(alive.expired());
  EXPECT_FALSE(box.RemoveAt(0));
  EXPECT_EQ(box.GetCount(), 0);
}

TEST_F(TreeViewTest, CollapsingHidesEveryNodeBelow) {
  LinkNodes();
  ui::TreeNode& branch = Node(L"branch");
  // Lets a click toggle the branch. It starts out expanded, so the first click collapses it.
  branch.AddHandler(ui::EventType::Click, std::bind_front(&ui::TreeNode::ToggleExpand, &branch));

  Click(L"branch");
  EXPECT_TRUE(branch.IsVisible());
  EXPECT_FALSE(Node(L"twig").IsVisible());
  EXPECT_FALSE(Node(L"leaf").IsVisible());

  // A node's own controls must not keep what they inherit during the collapse.
  Find(L"page").SetVisible(false);
  EXPECT_FALSE(Find(L"icon").IsVisible());
  // The branch is still collapsed while the page goes away and comes back. If the icon took the
  // inherited hiding for its own, it would stay hidden after the expansion below.
  Find(L"page").SetVisible(true);
  ui::EventArgs event{.sender = &branch};
  EXPECT_TRUE(branch.ToggleExpand(&event));
  EXPECT_TRUE(tree().IsArranged());
  EXPECT_TRUE(Node(L"leaf").IsVisible());
  EXPECT_TRUE(Find(L"icon").IsVisible());
}

TEST_F(TreeViewTest, LinksFormNoCycleAndEndWithEitherNode) {
  LinkNodes();
  ui::TreeNode& leaf = Node(L"leaf");
  // The root doesn't count: branch has depth 0, twig 1 and leaf 2.
  EXPECT_EQ(leaf.GetDepth(), 2);
  EXPECT_EQ(leaf.GetTreeView(), &tree());
  // Branch is already above leaf, so this link would close a circle.
  EXPECT_FALSE(leaf.LinkChildNode(Node(L"branch")));

  Find<ui::Box>(L"page").Remove(&Node(L"branch"));
  Settle();
  // Destroying branch cuts only its own links. Twig is still the parent of leaf, so the reverse
  // link is refused as before, yet the way up to the tree view is gone.
  EXPECT_FALSE(leaf.LinkChildNode(Node(L"twig")));
  EXPECT_EQ(leaf.GetTreeView(), nullptr);
  ui::EventArgs event{.sender = &leaf};
  leaf.ToggleExpand(&event);
  EXPECT_TRUE(leaf.IsExpanded());
}

TEST_F(TreeViewTest, PassesItsWindowDownTheNodes) {
  // The node lives on the stack and is declared before the view, so it outlives it; linking takes
  // no ownership.
  ui::TreeNode node;
  auto view = std::make_unique<ui::TreeView>();
  ui::TreeNode& root = view->GetRootNode();
  root.LinkChildNode(node);
  // The link was made before the view had a window, so joining the page has to hand the window
  // down to nodes already linked.
  Find<ui::Box>(L"page").Add(std::move(view));
  EXPECT_EQ(node.GetWindow(), &window());
  EXPECT_EQ(node.GetParent(), &root);

  // Detach returns ownership and reset destroys the view together with its root. The node must
  // forget its parent then, or it would keep a dangling pointer.
  Find<ui::Box>(L"page").Detach(root.GetTreeView()).reset();
  EXPECT_EQ(node.GetParent(), nullptr);
}

}  // namespace
}  // namespace test
