#pragma once

#include <QColor>
#include <vector>

#include "platform/ui/containers.h"

class QTreeWidget;
class QTreeWidgetItem;
class TCustomEdit;
class TKavSpeedButton;

struct TKavNodeData {
  int Data = 0;
  bool Enabled = true;  // false only greys the text
  bool Highlight = false;
};

// A tree whose items the user ticks, with a tool bar to filter, fold, reorder and search it. Ticking a node
// ticks what is shown below it; a node that is partly ticked counts as checked.
class TKavTreeView : public TPanel {
 public:
  using TreeNode = QTreeWidgetItem;

  explicit TKavTreeView(QWidget* parent = nullptr);
  ~TKavTreeView() override;

  // A null parent makes a root node.
  TreeNode* AddNode(TreeNode* parent, const QString& text, int data = 0);
  void DeleteNode(TreeNode* node);
  void ClearAll();
  // In the tree's order, also those that the filter or the search hides.
  std::vector<TreeNode*> Items() const;
  TreeNode* SelectedNode() const;
  void ExpandAll();

  void SetChecked(TreeNode* node, bool checked);
  bool GetChecked(const TreeNode* node) const;
  void CheckAllNodes();
  void ClearAllNodes();
  std::vector<TreeNode*> GetCheckedNodes() const;
  TreeNode* CheckedFirstRootNode() const;
  bool AnyRootNodeChecked() const { return CheckedFirstRootNode() != nullptr; }

  TKavNodeData GetData(const TreeNode* node) const;
  void SetData(TreeNode* node, const TKavNodeData& data);
  void AllNodes_Enable() { SetForAll(&TKavNodeData::Enabled, true); }
  void AllNodes_Disable() { SetForAll(&TKavNodeData::Enabled, false); }
  void AllNodes_Highlight() { SetForAll(&TKavNodeData::Highlight, true); }
  void AllNodes_Nolight() { SetForAll(&TKavNodeData::Highlight, false); }

  bool Filtered() const;
  bool SearchingNodes() const { return !search_text_.isEmpty(); }

  void ShowToolbar(bool shown);
  void ShowUpDownBtns(bool shown);
  void ShowZoomBtns(bool shown);
  void ShowSearch(bool shown);
  // Set it before the nodes are added.
  bool ShowCheckBoxes = true;
  // For its look and its selection.
  QTreeWidget& Tree() const { return *tree_; }

  bool SingleSelOnRoot = false;  // the ticks lie under one root node
  bool AllowSelectParentNodes = true;
  QColor HighLightColor = Qt::blue;
  bool OrderChanged = false;

  std::function<void(TreeNode*)> OnNodeAdd, OnNodeDelete, OnNodeStateChange, OnNodeSelChange, OnExpanding;
  // Answering false keeps the selection where it was.
  std::function<bool(TreeNode*)> OnNodeSelChanging;
  TNotifyEvent OnSearchEnd;

 private:
  void SetForAll(bool TKavNodeData::* flag, bool value);
  void Toggle(TreeNode* node);
  void Tick(TreeNode& node, bool checked);
  void SelectionMoved(TreeNode* node, TreeNode* before);
  void Move(int direction);
  void Search();
  void ShowMatches();
  void EnableButtons();

  QTreeWidget* tree_;
  QWidget* toolbar_ = nullptr;
  TKavSpeedButton *filter_ = nullptr, *expand_ = nullptr, *collapse_ = nullptr, *up_ = nullptr,
                  *down_ = nullptr;
  TCustomEdit* search_ = nullptr;
  QString search_text_;
  bool moving_selection_ = false;
};
