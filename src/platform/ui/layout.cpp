/*
 * Turns trees of Node descriptions into Qt widgets with layouts. Widgets come into being when a
 * node's factory runs with a BuildContext, which carries the parent widget and the data source.
 * BuildChildren runs the factories for one container and settles how much each child stretches.
 * Columns, rows and tool bars then record in their own size policy whether they can grow, so the
 * need for room travels from the innermost widgets outwards. Fill, Column, groups, pages and
 * scroll areas share FillColumn, while Row and Buttons share MakeRow.
 */
#include "platform/ui/layout.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <map>

#include "platform/ui/components.h"
#include "platform/ui/fields_panel.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/scroll_area.h"

namespace {

// Also the margin between a group's frame and its content.
constexpr int kSpacing = 8;
constexpr int kSectionSpacing = 16;
constexpr int kButtonSpacing = 6;
constexpr int kToolSpacing = 2;
constexpr int kSplitterHandle = 7;
// Only the proportions of a splitter's first sizes matter, provided that they exceed the minimum sizes.
constexpr int kSplitterShare = 10000;

// These two learn their direction from the row or column that holds them.
class SpacerWidget : public QWidget {
 public:
  using QWidget::QWidget;
};

class SeparatorLine : public QFrame {
 public:
  using QFrame::QFrame;
};

// A built widget with its share of the spare room. BuildChildren leaves no negative stretch: 0
// keeps the natural size, and larger values divide the room in proportion.
struct Child {
  QWidget* widget;
  int stretch;
};

template <typename T>
bool Is(const Child& child) {
  return dynamic_cast<const T*>(child.widget);
}

// Changes the policy of one direction and leaves the other as it was. sizePolicy() returns a copy,
// so the changed policy has to be set again.
void SetExpanding(QWidget& widget, Qt::Orientation direction) {
  QSizePolicy policy = widget.sizePolicy();
  if (direction == Qt::Horizontal)
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
  else
    policy.setVerticalPolicy(QSizePolicy::Expanding);
  widget.setSizePolicy(policy);
}

// Builds the nodes in order. Empty nodes are left out, so the result can be shorter than the input
// and its indexes need not match.
std::vector<Child> BuildChildren(const std::vector<Node>& nodes, const BuildContext& context,
                                 Qt::Orientation direction) {
  std::vector<Child> children;
  for (const Node& node : nodes) {
    if (node.IsEmpty()) continue;
    Child child{node.Build(context), node.StretchFactor()};
    if (auto* line = dynamic_cast<SeparatorLine*>(child.widget))
      line->setFrameStyle(QFrame::Sunken | int(direction == Qt::Horizontal ? QFrame::VLine : QFrame::HLine));
    // A spacer gets 1 whatever its node asks for, and its size policy stays as it is. Another
    // widget with an explicit stretch is also made expanding, so that it fills the room it is
    // given.
    if (Is<SpacerWidget>(child))
      child.stretch = 1;
    else if (child.stretch > 0)
      SetExpanding(*child.widget, direction);
    // A negative factor means that the node asked for nothing, so the widget decides: one that
    // expands in this direction gets 1, another gets 0. An explicit 0 stays 0 even for a widget
    // that expands.
    if (child.stretch < 0) child.stretch = Expands(*child.widget, direction) ? 1 : 0;
    children.push_back(child);
  }
  return children;
}

bool AnyStretches(const std::vector<Child>& children) {
  return std::ranges::any_of(children, [](const Child& child) { return child.stretch > 0; });
}

// A container can use spare room when something inside it can. A spacer only uses what there is.
void InheritSizePolicy(QWidget& container, const std::vector<Child>& children, Qt::Orientation direction) {
  const Qt::Orientation across = direction == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
  // Starts from a policy that claims no spare room; the loop only ever raises it to expanding.
  container.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  for (const Child& child : children) {
    if (child.stretch > 0 && !Is<SpacerWidget>(child)) SetExpanding(container, direction);
    if (Expands(*child.widget, across)) SetExpanding(container, across);
  }
}

// The Fields that start at the left edge, by the number of group frames around them.
void CollectLeadingFields(QWidget& widget, int frames, std::multimap<int, FieldsPanel*>& found) {
  // A FieldsPanel ends the search on its branch, also when it has no label width and is therefore
  // not collected.
  if (auto* fields = dynamic_cast<FieldsPanel*>(&widget)) {
    if (fields->LabelWidth() > 0) found.emplace(frames, fields);
    return;
  }
  // Widgets that are not laid out by a box layout, such as a tool bar that wraps, are not
  // searched.
  const auto* box = dynamic_cast<QBoxLayout*>(widget.layout());
  if (!box) return;
  // A frame and its margin shift the labels inside it, so panels at different depths do not share
  // a left edge and are counted apart.
  if (dynamic_cast<QGroupBox*>(&widget)) ++frames;
  // In a column each item starts at the left edge, in a row just the first. An empty layout gives
  // 0, and an item that is a stretch has no widget and is passed over.
  const int count = box->direction() == QBoxLayout::TopToBottom ? box->count() : std::min(box->count(), 1);
  for (int i = 0; i < count; ++i)
    if (QWidget* child = box->itemAt(i)->widget()) CollectLeadingFields(*child, frames, found);
}

void AlignLabels(QWidget& column) {
  std::multimap<int, FieldsPanel*> panels;
  CollectLeadingFields(column, 0, panels);
  // The widest label for each depth of frames. Two panels outside frames with widths 80 and 120
  // both get 120, while one of 60 inside a group keeps 60.
  std::map<int, int> widths;
  for (const auto& [frames, panel] : panels) widths[frames] = std::max(widths[frames], panel->LabelWidth());
  for (const auto& [frames, panel] : panels) panel->SetLabelWidth(widths[frames]);
}

// The container must not have a layout yet, since this one is installed on it. Margins are set to
// zero here, so a caller that wants others sets them afterwards.
void FillColumn(QWidget& container, const std::vector<Node>& nodes, TDataSource* source) {
  auto* layout = new QVBoxLayout(&container);
  layout->setContentsMargins({});
  layout->setSpacing(kSpacing);
  const std::vector<Child> children = BuildChildren(nodes, {&container, source}, Qt::Vertical);

  // A column of buttons gives them one width; a lone button among other things keeps its own.
  const bool only_buttons =
      children.size() > 1 && std::ranges::all_of(children, [](const Child& child) {
        return Is<QAbstractButton>(child) || Is<SpacerWidget>(child) || Is<SeparatorLine>(child);
      });
  for (const Child& child : children) {
    // Without an alignment the layout would stretch the button over the column's whole width. A
    // button with a Spacer already counts as a column of buttons, as there are two children.
    const bool natural_width = Is<QAbstractButton>(child) && !only_buttons;
    layout->addWidget(child.widget, child.stretch, natural_width ? Qt::AlignLeading : Qt::Alignment());
  }
  // With nothing to take the spare room, the layout would spread it among the children; the
  // stretch at the end keeps them together at the top.
  if (!AnyStretches(children)) layout->addStretch(1);
  InheritSizePolicy(container, children, Qt::Vertical);
  // Comes last because it finds the panels through the finished layout. An outer column runs it
  // again over the panels of inner ones, so that labels align across them.
  AlignLabels(container);
}

bool IsSection(const Child& child) { return Is<TPanel>(child) || Is<QGroupBox>(child); }

// findChild searches at any depth, so a column that holds a group somewhere inside counts as
// framed too.
bool IsFramed(const Child& child) { return Is<QGroupBox>(child) || child.widget->findChild<QGroupBox*>(); }

enum class Packing { kLeading, kTrailing };

QWidget* MakeRow(const std::vector<Node>& nodes, const BuildContext& context, int spacing, Packing packing) {
  auto* row = new TPanel(context.parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins({});
  std::vector<Child> children = BuildChildren(nodes, {row, context.source}, Qt::Horizontal);
  // Runs before the frames are given their stretch below: sharing the width among them must not
  // make the row itself claim spare width from its surroundings.
  InheritSizePolicy(*row, children, Qt::Horizontal);

  // Frames share the width, so that they end where those above and below them do.
  if (!AnyStretches(children))
    for (Child& child : children) child.stretch = IsFramed(child) ? 1 : 0;
  // Whether the row may become higher than a single line of controls.
  const bool tall = Expands(*row, Qt::Vertical) || std::ranges::any_of(children, IsSection);
  // Several Fields directly in the row get the wider gap of 16 in place of the row's own spacing,
  // as no frame separates their columns.
  const bool unframed_fields = std::ranges::count_if(children, Is<FieldsPanel>) > 1;
  layout->setSpacing(unframed_fields ? kSectionSpacing : spacing);

  for (const Child& child : children) {
    // In a tall row a single control stays at the top, beside the first line of its neighbours.
    // Sections, separators and widgets that expand vertically get the full height instead.
    const bool one_line =
        !IsSection(child) && !Expands(*child.widget, Qt::Vertical) && !Is<SeparatorLine>(child);
    layout->addWidget(child.widget, child.stretch, tall && one_line ? Qt::AlignTop : Qt::Alignment());
  }
  // Index 0 puts the stretch before the children and pushes them to the right; -1 appends it and
  // keeps them at the left. A Spacer counts as a stretch, so a row with one gets no other.
  if (!AnyStretches(children)) layout->insertStretch(packing == Packing::kTrailing ? 0 : -1, 1);
  return row;
}

// The nodes move into the factory, which owns them and only reads them, so it can run later and
// more than once.
Node::Factory RowFactory(std::vector<Node> nodes, int spacing, Packing packing) {
  return [=, nodes = std::move(nodes)](const BuildContext& context) {
    return MakeRow(nodes, context, spacing, packing);
  };
}

Node::Factory SplitterFactory(std::vector<Node> panes, Qt::Orientation direction) {
  return [direction, panes = std::move(panes)](const BuildContext& context) {
    auto* splitter = new QSplitter(direction, context.parent);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(kSplitterHandle);
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const std::vector<Child> children = BuildChildren(panes, {splitter, context.source}, direction);
    QList<int> sizes;
    for (const Child& child : children) {
      // QSplitter already takes in a widget created with it as parent. Adding it again moves it to
      // the end, which keeps the order of the panes and makes count() - 1 the index of this child.
      splitter->addWidget(child.widget);
      splitter->setStretchFactor(splitter->count() - 1, child.stretch);
      if (child.stretch > 0) sizes.append(child.stretch * kSplitterShare);
    }
    // Set only if every pane stretches; otherwise the list would be shorter than the panes and the
    // sizes would go to the wrong ones. Stretches of 2 and 1 give 20000 and 10000, which QSplitter
    // scales to two thirds and one third.
    if (sizes.size() == splitter->count()) splitter->setSizes(sizes);
    return splitter;
  };
}

FieldsPanel* MakeFields(const std::vector<FieldEntry>& entries, const BuildContext& context) {
  auto* panel = new FieldsPanel(context.parent);
  const BuildContext inside{panel, context.source};
  for (const FieldEntry& entry : entries) {
    // An empty node becomes a null pointer, and the panel is given the entry even so, which is how
    // a gap keeps its place.
    QWidget* label = entry.label.IsEmpty() ? nullptr : entry.label.Build(inside);
    QWidget* control = entry.control.IsEmpty() ? nullptr : entry.control.Build(inside);
    // Only an explicit stretch widens the control; a negative factor leaves its size policy alone.
    if (control && entry.control.StretchFactor() > 0) SetExpanding(*control, Qt::Horizontal);
    if (auto* text = dynamic_cast<QLabel*>(label); text && control) PairLabel(PrincipalOf(*control), *text);
    panel->Add(label, control);
  }
  panel->Arrange(1);
  return panel;
}

void FillPage(TTabSheet& page, const Node& content, TDataSource* source) {
  Fill(page, content, source);
  page.layout()->setContentsMargins(kContentMargin, kContentMargin, kContentMargin, kContentMargin);
}

}  // namespace

// Wraps the content in a column of one child, so a lone button keeps its natural width.
void Fill(QWidget& container, const Node& content, TDataSource* source) {
  FillColumn(container, {content}, source);
}

// The elements of an initializer_list last only as long as the call, so they are copied into a
// vector that the factory can keep.
Column::Column(std::initializer_list<Node> children) : Column(std::vector(children)) {}

Column::Column(std::vector<Node> children)
    : NodeOf([children = std::move(children)](const BuildContext& context) {
        auto* column = new TPanel(context.parent);
        FillColumn(*column, children, context.source);
        return column;
      }) {}

Row::Row(std::initializer_list<Node> children) : Row(std::vector(children)) {}

Row::Row(std::vector<Node> children) : NodeOf(RowFactory(std::move(children), kSpacing, Packing::kLeading)) {}

Buttons::Buttons(std::initializer_list<Node> children)
    : NodeOf(RowFactory(children, kButtonSpacing, Packing::kTrailing)) {}

ToolBar::ToolBar(std::initializer_list<Node> children)
    : NodeOf([nodes = std::vector(children)](const BuildContext& context) {
        auto* bar = new TPanel(context.parent);
        const std::vector<Child> built = BuildChildren(nodes, {bar, context.source}, Qt::Horizontal);
        InheritSizePolicy(*bar, built, Qt::Horizontal);
        // A bar that pushes something to its far edge stays one row.
        if (AnyStretches(built)) {
          auto* row = new QHBoxLayout(bar);
          row->setContentsMargins({});
          row->setSpacing(kToolSpacing);
          for (const Child& child : built) row->addWidget(child.widget, child.stretch);
          return bar;
        }
        // Reached only when no child stretches, so no stretch factor is lost by leaving them out
        // here.
        auto* flow = new FlowLayout(bar, kToolSpacing);
        for (const Child& child : built) flow->addWidget(child.widget);
        return bar;
      }) {}

SplitRow::SplitRow(std::initializer_list<Node> panes) : NodeOf(SplitterFactory(panes, Qt::Horizontal)) {}

SplitColumn::SplitColumn(std::initializer_list<Node> panes) : NodeOf(SplitterFactory(panes, Qt::Vertical)) {}

Node Spacer() {
  return Node([](const BuildContext& context) { return new SpacerWidget(context.parent); });
}

Node Separator() {
  return Node([](const BuildContext& context) { return new SeparatorLine(context.parent); });
}

WidgetNode<QWidget> Scroll(const Node& content) {
  return WidgetNode<QWidget>([content](const BuildContext& context) {
    auto* area = new ContentScrollArea(context.parent);
    auto* page = new QWidget;
    area->SetContent(page);
    Fill(*page, content, context.source);
    return area;
  });
}

// The added Column gives the source a node to sit on; its factory hands the source of its context
// to everything built inside.
Node Bound(SourceRef source, const Node& content) { return Column{content}.Source(source); }

FieldsNode& FieldsNode::Columns(int count) {
  // The cast holds only for a node whose factory makes a FieldsPanel, as Fields does. It arranges
  // again a panel that MakeFields had put in one column.
  return Configure([count](TPanel& panel) { static_cast<FieldsPanel&>(panel).Arrange(count); });
}

FieldsNode Fields(std::vector<FieldEntry> entries) {
  return FieldsNode(
      [entries = std::move(entries)](const BuildContext& context) { return MakeFields(entries, context); });
}

FieldsNode Fields(SourceRef source, std::vector<FieldEntry> entries) {
  return Fields(std::move(entries)).Source(source);
}

WidgetNode<TGroupBox> GroupWithText(const QString& caption, const Node& content) {
  return WidgetNode<TGroupBox>([=](const BuildContext& context) {
    auto* group = new TGroupBox(context.parent);
    group->setTitle(caption);
    Fill(*group, content, context.source);
    // Must follow Fill, which creates the layout and sets its margins to zero.
    group->layout()->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
    return group;
  });
}

PageNode::PageNode(const QString& caption, const Node& content)
    : NodeOf([=](const BuildContext& context) {
        auto* page = new TTabSheet(caption, nullptr, context.parent);
        FillPage(*page, content, context.source);
        return page;
      }) {}

PageNode::PageNode(const QString& caption, std::function<Node()> content)
    : NodeOf([=](const BuildContext& context) {
        // Runs after this factory has returned, so it copies the content function and the source
        // pointer rather than refer to the context. The data source must still exist when the page
        // is filled.
        const auto fill = [content, source = context.source](TTabSheet& page) {
          FillPage(page, content(), source);
        };
        return new TTabSheet(caption, fill, context.parent);
      }) {}

PageNode& PageNode::Visible(bool visible) {
  return Configure([visible](TTabSheet& page) { page.SetTabVisible(visible); });
}

Tabs::Tabs(std::initializer_list<PageNode> pages) : Tabs(std::vector(pages)) {}

Tabs::Tabs(std::vector<PageNode> pages)
    : NodeOf([pages = std::move(pages)](const BuildContext& context) {
        auto* control = new TPageControl(context.parent);
        // Holds back the control's own signals until the factory returns, so adding pages sets off
        // no connected handler. Signals of the pages and of the controls on them are not blocked.
        const QSignalBlocker no_events_while_building(control);
        for (const PageNode& page : pages)
          control->AddPage(static_cast<TTabSheet*>(page.Build({control, context.source})));
        return control;
      }) {}
