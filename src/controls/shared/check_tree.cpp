/*
 * Keeps a tree of tickable nodes in which leaves hold the ticks and a parent's state is worked out
 * from its children. A click reaches Toggle through the node's setData, then Tick sets the
 * subtree, recomputes the ancestors and reports the change. The filter and the search both go
 * through ShowMatches, which hides nodes and then recomputes the parents from what is still shown,
 * so a parent's state depends on what is visible. moving_selection_ silences the selection events
 * while the code itself moves the current node.
 */
#include "controls/shared/check_tree.h"

#include <QScopedValueRollback>
#include <QTreeWidget>

#include "controls/edits/screen.h"
#include "platform/base/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"

namespace {

using TreeNode = QTreeWidgetItem;

struct CheckNodeItem : QTreeWidgetItem {
  // Qt writes the state when the user clicks the box or presses Space; the tree decides what follows.
  void setData(int column, int role, const QVariant& value) override {
    if (role == Qt::CheckStateRole)
      Fire(on_toggle);
    else
      QTreeWidgetItem::setData(column, role, value);
  }

  TKavNodeData values;
  TNotifyEvent on_toggle;
};

// The qualified call skips CheckNodeItem's override; an ordinary setData would fire on_toggle
// instead of storing the state.
void SetState(TreeNode& node, Qt::CheckState state) { node.TreeNode::setData(0, Qt::CheckStateRole, state); }

TreeNode* RootOf(TreeNode* node) { return node->parent() ? RootOf(node->parent()) : node; }

TreeNode& OwnerOf(const TreeNode& node) {
  // Qt gives a root node a null parent(), yet it hangs under the invisible root, so siblings can
  // be found alike at every level.
  return node.parent() ? *node.parent() : *node.treeWidget()->invisibleRootItem();
}

void CollectBelow(const TreeNode& node, std::vector<TreeNode*>& nodes) {
  for (int index = 0; index < node.childCount(); ++index) {
    nodes.push_back(node.child(index));
    CollectBelow(*node.child(index), nodes);
  }
}

// While the filter or a search hides some of them, a node follows the children that it shows.
void FollowChildren(TreeNode& node) {
  int checked = 0;
  int counted = 0;
  for (const bool shown_only : {true, false}) {
    for (int index = 0; index < node.childCount(); ++index) {
      if (shown_only && node.child(index)->isHidden()) continue;
      ++counted;
      checked += node.child(index)->checkState(0) != Qt::Unchecked;
    }
    if (counted > 0) break;
  }
  // A partly ticked child counts as checked: ticked, partial and empty children give 2 of 3 and a
  // partial parent, while ticked and partial ones give 2 of 2 and a full tick.
  SetState(node, checked == 0 ? Qt::Unchecked : checked == counted ? Qt::Checked : Qt::PartiallyChecked);
}

// From the leaves up, once the tree shows other nodes.
void FollowAllChildren(TreeNode& node) {
  // A leaf keeps its own tick; FollowChildren would count nothing and clear it.
  if (node.childCount() == 0) return;
  for (int index = 0; index < node.childCount(); ++index) FollowAllChildren(*node.child(index));
  FollowChildren(node);
}

// Writes the leaves only and derives the parents it visits on the way back up. Without hidden_too,
// hidden branches keep their ticks.
void SetSubtree(TreeNode& node, bool checked, bool hidden_too) {
  if (node.childCount() == 0) return SetState(node, checked ? Qt::Checked : Qt::Unchecked);
  for (int index = 0; index < node.childCount(); ++index)
    if (hidden_too || !node.child(index)->isHidden()) SetSubtree(*node.child(index), checked, hidden_too);
  FollowChildren(node);
}

// Whether any leaf that is shown at or below the node lacks its tick.
bool ShowsUnticked(const TreeNode& node) {
  for (int index = 0; index < node.childCount(); ++index)
    if (!node.child(index)->isHidden() && ShowsUnticked(*node.child(index))) return true;
  return node.checkState(0) == Qt::Unchecked;
}

// A node stays when it or anything below it is wanted.
bool Prune(TreeNode& node, const std::function<bool(const TreeNode&)>& wanted) {
  bool stays = wanted(node);
  // The |= does not short-circuit, so every node below gets its hidden flag renewed even when this
  // one already stays.
  for (int index = 0; index < node.childCount(); ++index) stays |= Prune(*node.child(index), wanted);
  node.setHidden(!stays);
  return stays;
}

// The place of the nearest sibling that is shown; -1 when there is none.
int NeighbourOf(TreeNode* node, int direction) {
  if (!node) return -1;
  const TreeNode& owner = OwnerOf(*node);
  // child() answers null outside the range, -1 included, which ends the search at either end.
  for (int index = owner.indexOfChild(node) + direction; owner.child(index); index += direction)
    if (!owner.child(index)->isHidden()) return index;
  return -1;
}

}  // namespace

TKavTreeView::TKavTreeView(QWidget* parent) : TPanel(parent), tree_(new QTreeWidget) {
  const auto button = [](const QString& name, int hint, const QString& icon, TNotifyEvent on_click) {
    return ToolButton(name, hint).Icon(icon).IconOnly().OnClick(std::move(on_click));
  };
  Fill(*this,
       Column{
           ToolBar{
               button("BTN_State", -1913, "view-filter", [this] { ShowMatches(); }).Toggle().As(filter_),
               button("BTN_Expand", -1914, "list-add", [this] { ExpandAll(); }).As(expand_),
               button("BTN_Collapse", -1915, "list-remove", [this] { tree_->collapseAll(); }).As(collapse_),
               button("TB_Up", -1916, "go-up", [this] { Move(-1); }).As(up_),
               button("TB_Down", -1917, "go-down", [this] { Move(1); }).As(down_),
               Spacer(),
               Edit("EDT_Search").Unbound().As(search_).OnExit([this] { Search(); }),
           }
               .As(toolbar_),
           Use(tree_).Name("TV"),
       });
  setFocusProxy(search_);
  tree_->setHeaderHidden(true);
  tree_->setUniformRowHeights(true);
  Connect(tree_, &QTreeWidget::currentItemChanged, this,
          [this](TreeNode* node, TreeNode* before) { SelectionMoved(node, before); });
  Connect(tree_, &QTreeWidget::itemExpanded, this, [this](TreeNode* node) {
    if (OnExpanding) OnExpanding(node);
  });
  EnableButtons();
}

// The tree is a child widget and is destroyed after this class's members, so its signals must be
// cut before they can reach them.
TKavTreeView::~TKavTreeView() { tree_->disconnect(this); }

TreeNode* TKavTreeView::AddNode(TreeNode* parent, const QString& text, int data) {
  auto* node = new CheckNodeItem;
  (parent ? parent : tree_->invisibleRootItem())->addChild(node);
  node->setText(0, text);
  node->values.Data = data;
  node->on_toggle = [this, node] { Toggle(node); };
  if (ShowCheckBoxes) SetState(*node, Qt::Unchecked);
  EnableButtons();
  if (OnNodeAdd) OnNodeAdd(node);
  return node;
}

void TKavTreeView::DeleteNode(TreeNode* node) {
  std::vector<TreeNode*> doomed{node};
  CollectBelow(*node, doomed);
  if (OnNodeDelete) std::ranges::for_each(doomed, OnNodeDelete);
  TreeNode* above = node->parent();
  delete node;
  for (; ShowCheckBoxes && above; above = above->parent()) FollowChildren(*above);
  EnableButtons();
}

void TKavTreeView::ClearAll() {
  if (OnNodeDelete) std::ranges::for_each(Items(), OnNodeDelete);
  tree_->clear();
  EnableButtons();
}

std::vector<TreeNode*> TKavTreeView::Items() const {
  std::vector<TreeNode*> nodes;
  CollectBelow(*tree_->invisibleRootItem(), nodes);
  return nodes;
}

TreeNode* TKavTreeView::SelectedNode() const { return tree_->currentItem(); }

void TKavTreeView::ExpandAll() { tree_->expandAll(); }

void TKavTreeView::SetChecked(TreeNode* node, bool checked) {
  if (!node || !ShowCheckBoxes) return;
  // Ticking with SingleSelOnRoot first clears all roots, hidden nodes and the node's own root
  // included; Toggle spares the own root, so a click adds to the ticks there.
  for (int index = 0; checked && SingleSelOnRoot && index < tree_->topLevelItemCount(); ++index)
    SetSubtree(*tree_->topLevelItem(index), false, true);
  Tick(*node, checked);
}

void TKavTreeView::Toggle(TreeNode* node) {
  if (!AllowSelectParentNodes && node->childCount() > 0) return;
  for (int index = 0; SingleSelOnRoot && index < tree_->topLevelItemCount(); ++index)
    if (TreeNode* root = tree_->topLevelItem(index); root != RootOf(node)) SetSubtree(*root, false, true);
  // A click ticks while any shown leaf lacks its tick and clears otherwise: of two leaves, one
  // ticked and one empty, the first click fills both and the second empties both.
  Tick(*node, ShowsUnticked(*node));
}

void TKavTreeView::Tick(TreeNode& node, bool checked) {
  SetSubtree(node, checked, false);
  for (TreeNode* above = node.parent(); above; above = above->parent()) FollowChildren(*above);
  // Fires once for the node acted on, not for the descendants and ancestors that changed with it.
  if (OnNodeStateChange) OnNodeStateChange(&node);
}

bool TKavTreeView::GetChecked(const TreeNode* node) const {
  return node && node->checkState(0) != Qt::Unchecked;
}

void TKavTreeView::CheckAllNodes() {
  for (int index = 0; index < tree_->topLevelItemCount(); ++index)
    SetChecked(tree_->topLevelItem(index), true);
}

void TKavTreeView::ClearAllNodes() {
  for (int index = 0; index < tree_->topLevelItemCount(); ++index)
    SetChecked(tree_->topLevelItem(index), false);
}

std::vector<TreeNode*> TKavTreeView::GetCheckedNodes() const {
  std::vector<TreeNode*> nodes = Items();
  std::erase_if(nodes, [this](const TreeNode* node) { return !GetChecked(node); });
  return nodes;
}

TreeNode* TKavTreeView::CheckedFirstRootNode() const {
  for (int index = 0; index < tree_->topLevelItemCount(); ++index)
    if (GetChecked(tree_->topLevelItem(index))) return tree_->topLevelItem(index);
  return nullptr;
}

TKavNodeData TKavTreeView::GetData(const TreeNode* node) const {
  // The reference cast throws std::bad_cast for an item that AddNode did not make.
  return dynamic_cast<const CheckNodeItem&>(*node).values;
}

void TKavTreeView::SetData(TreeNode* node, const TKavNodeData& data) {
  dynamic_cast<CheckNodeItem&>(*node).values = data;
  // Left invalid, it restores the default colour. Disabled is tested last and so wins over
  // Highlight.
  QVariant color;
  if (data.Highlight) color = HighLightColor;
  if (!data.Enabled) color = palette().color(QPalette::Button);
  node->setData(0, Qt::ForegroundRole, color);
}

void TKavTreeView::SetForAll(bool TKavNodeData::* flag, bool value) {
  for (TreeNode* node : Items()) {
    TKavNodeData data = GetData(node);
    data.*flag = value;
    SetData(node, data);
  }
}

bool TKavTreeView::Filtered() const { return filter_->isChecked(); }

void TKavTreeView::ShowToolbar(bool shown) {
  toolbar_->setVisible(shown);
  // Repeats the search box's own setting only to choose the focus again, since hiding the bar
  // hides the box with it.
  ShowSearch(!search_->isHidden());
}

void TKavTreeView::ShowUpDownBtns(bool shown) {
  up_->setVisible(shown);
  down_->setVisible(shown);
}

void TKavTreeView::ShowZoomBtns(bool shown) {
  expand_->setVisible(shown);
  collapse_->setVisible(shown);
}

void TKavTreeView::ShowSearch(bool shown) {
  search_->setVisible(shown);
  setFocusProxy(search_->isVisibleTo(this) ? static_cast<QWidget*>(search_) : tree_);
}

void TKavTreeView::SelectionMoved(TreeNode* node, TreeNode* before) {
  if (moving_selection_) return;
  EnableButtons();
  if (!node) return;
  if (OnNodeSelChanging && !OnNodeSelChanging(node)) {
    // Qt is still in the middle of selecting it.
    PostCall(this, [this, kept = QPersistentModelIndex(tree_->indexFromItem(before))] {
      const QScopedValueRollback moving(moving_selection_, true);
      tree_->setCurrentIndex(kept);
      EnableButtons();
    });
  } else if (OnNodeSelChange) {
    OnNodeSelChange(node);
  }
}

void TKavTreeView::Move(int direction) {
  TreeNode* node = SelectedNode();
  const int place = NeighbourOf(node, direction);
  if (place < 0) return;
  const QScopedValueRollback moving(moving_selection_, true);
  const bool expanded = node->isExpanded();
  TreeNode& owner = OwnerOf(*node);
  owner.removeChild(node);
  // The place was taken before the removal and fits both ways: from 1 past a hidden 2 to 3, the
  // neighbour slides to 2 and the node lands at 3, just after it.
  owner.insertChild(place, node);
  if (Filtered()) ShowMatches();
  // Restored after ShowMatches, which expands everything; taking the node out of the tree loses
  // its expansion.
  node->setExpanded(expanded);
  tree_->setCurrentItem(node);
  OrderChanged = true;
  EnableButtons();
}

void TKavTreeView::Search() {
  const QString text = search_->Text().trimmed();
  // Leaving the box with the same text changes nothing; otherwise the new text is already stored
  // when ShowMatches reads it.
  if (std::exchange(search_text_, text) == text) return;
  filter_->setChecked(false);
  ShowMatches();
  if (text.isEmpty() && OnSearchEnd) OnSearchEnd();
}

void TKavTreeView::ShowMatches() {
  for (int index = 0; index < tree_->topLevelItemCount(); ++index)
    Prune(*tree_->topLevelItem(index), [this](const TreeNode& node) {
      return Filtered() ? GetChecked(&node) : ContainsTurkish(node.text(0), search_text_);
    });
  // Must follow the pruning, which under the filter reads the ticks that this recomputes.
  for (int index = 0; ShowCheckBoxes && index < tree_->topLevelItemCount(); ++index)
    FollowAllChildren(*tree_->topLevelItem(index));
  ExpandAll();
  EnableButtons();
}

void TKavTreeView::EnableButtons() {
  const bool has_nodes = tree_->topLevelItemCount() > 0;
  // Stays enabled while filtering even if no nodes are left, so that the filter can be switched
  // off.
  filter_->setEnabled(!SearchingNodes() && (has_nodes || Filtered()));
  expand_->setEnabled(has_nodes);
  collapse_->setEnabled(has_nodes);
  up_->setEnabled(!SearchingNodes() && NeighbourOf(SelectedNode(), -1) >= 0);
  down_->setEnabled(!SearchingNodes() && NeighbourOf(SelectedNode(), 1) >= 0);
}
