#pragma once

#include <initializer_list>

#include "platform/ui/containers.h"
#include "platform/ui/node.h"

// The nodes that arrange others. Spare room goes to what can use it (grids, memos, pages, splitters) or asks
// for it with Stretch; everything else keeps its natural size. Screens include controls/edits/screen.h.

class Column : public NodeOf<Column, TPanel> {
 public:
  Column(std::initializer_list<Node> children);
  explicit Column(std::vector<Node> children);
};

class Row : public NodeOf<Row, TPanel> {
 public:
  Row(std::initializer_list<Node> children);
  explicit Row(std::vector<Node> children);
};

// A row of buttons at the right edge; a Spacer among them puts those before it at the left edge.
class Buttons : public NodeOf<Buttons, TPanel> {
 public:
  Buttons(std::initializer_list<Node> children);
};

// A tight row of tool buttons at the left edge, which carries on in a second row where the window is too
// narrow.
class ToolBar : public NodeOf<ToolBar, TPanel> {
 public:
  ToolBar(std::initializer_list<Node> children);
};

// Panes side by side, and one above another, with a bar between them that the user can drag.
class SplitRow : public NodeOf<SplitRow, QWidget> {
 public:
  SplitRow(std::initializer_list<Node> panes);
};

class SplitColumn : public NodeOf<SplitColumn, QWidget> {
 public:
  SplitColumn(std::initializer_list<Node> panes);
};

// Takes the spare room of its row or column.
Node Spacer();

// A dividing line across its row or column.
Node Separator();

WidgetNode<QWidget> Scroll(const Node& content);

// Binds the controls inside the content, however deep, to the source.
Node Bound(SourceRef source, const Node& content);

// One field: {label, control}, or a control that carries its own text.
struct FieldEntry {
  FieldEntry(const Node& label, const Node& control) : label(label), control(control) {}
  FieldEntry(const Node& control) : control(control) {}

  Node label;
  Node control;
};

class FieldsNode : public NodeOf<FieldsNode, TPanel> {
 public:
  using NodeOf::NodeOf;

  // Fills so many columns row by row; an empty Node() leaves a gap. For columns that are filled downwards
  // put several Fields in a Row.
  FieldsNode& Columns(int count);
};

// Labels and controls in aligned columns. Without a source the controls keep the binding around them.
FieldsNode Fields(std::vector<FieldEntry> entries);
FieldsNode Fields(SourceRef source, std::vector<FieldEntry> entries);

// Group and Page of controls/edits/screen.h are these two with message numbers for captions.
WidgetNode<TGroupBox> GroupWithText(const QString& caption, const Node& content);

class PageNode : public NodeOf<PageNode, TTabSheet> {
 public:
  PageNode(const QString& caption, const Node& content);
  // Built when it is first shown: the members captured inside stay null until then.
  PageNode(const QString& caption, std::function<Node()> content);

  // Shows or hides the page's tab.
  PageNode& Visible(bool visible);
  PageNode& OnShow(TNotifyEvent handler) { return Handle(&TTabSheet::OnShow, std::move(handler)); }
};

class Tabs : public NodeOf<Tabs, TPageControl> {
 public:
  Tabs(std::initializer_list<PageNode> pages);
  explicit Tabs(std::vector<PageNode> pages);

  Tabs& OnChange(TNotifyEvent handler) { return Handle(&TPageControl::OnChange, std::move(handler)); }
  Tabs& OnChanging(std::function<bool()> handler) {
    return Handle(&TPageControl::OnChanging, std::move(handler));
  }
};

// Builds the content into a widget that has no layout yet, as a reusable panel does in its constructor.
void Fill(QWidget& container, const Node& content, TDataSource* source = nullptr);

// The room around the content of a form or a page.
inline constexpr int kContentMargin = 10;
