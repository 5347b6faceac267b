#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/ui/control.h"

class TDataSet;
class TDataSource;

// Lets a dataset stand for its own data source.
class SourceRef {
 public:
  SourceRef(TDataSource& source) : source_(&source) {}
  SourceRef(TDataSet& dataset);
  TDataSource* get() const { return source_; }

 private:
  TDataSource* source_;
};

// Where a node is being built.
struct BuildContext {
  QWidget* parent = nullptr;
  // What the controls bind to; null leaves them unbound.
  TDataSource* source = nullptr;
};

// The description of one piece of a screen. Nodes are values; nothing exists until Build.
//
// The kinds of node (NodeOf and its descendants) add methods but no data, so each converts to a plain Node.
class Node {
 public:
  using Factory = std::function<QWidget*(const BuildContext&)>;

  // Nothing: containers skip it, so `wanted ? Node(Edit("X")) : Node()` works.
  Node();
  // A ready-made widget; the screen takes it over.
  Node(QWidget* widget);
  explicit Node(Factory factory);
  Node(const Node&);
  Node& operator=(const Node&);
  ~Node();

  bool IsEmpty() const { return !factory_; }

  // Makes the widgets as children of the context's parent; placing the result is the caller's matter.
  QWidget* Build(BuildContext context) const;

  // Runs once the widget has its settings and before it has its handlers, with the source in force.
  void AddBinding(std::function<void(QWidget&, TDataSource&)> bind);

  // The share of spare room that was asked for; -1 leaves it to the widget's size policy.
  int StretchFactor() const { return stretch_; }

  // What stands beside the node is bound as the node is, as the two ends of a range are. Otherwise it keeps
  // the source around the node.
  void BindBesideAlike() { beside_alike_ = true; }

 protected:
  // Steps run phase by phase, so a control is bound with its settings in place and no handler runs while the
  // screen is half built.
  enum class Phase { kSettings, kBinding, kEvents };
  using Step = std::function<void(QWidget&, const BuildContext&)>;

  void AddStep(Phase phase, Step step);
  void SetName(const QString& name);
  void SetVisible(bool visible);
  void SetEnabled(bool enabled);
  void SetHint(const QString& hint);
  void SetEvent(TNotifyEvent TControl::* event, TNotifyEvent handler);
  void SetKeyEvent(TKeyEvent handler);
  void SetSource(TDataSource* source);
  void AddBeside(const Node& companion);
  [[noreturn]] static void RefuseCapture(const QWidget& widget);

  int stretch_ = -1;

 private:
  QWidget* WithCompanions(QWidget& control, const BuildContext& context) const;

  Factory factory_;
  std::vector<std::pair<Phase, Step>> steps_;
  std::vector<Node> beside_;
  TDataSource* source_ = nullptr;
  bool has_source_ = false;
  bool beside_alike_ = false;
};

// What every kind of node can be told. Self is the kind; Widget is the class of what it makes.
template <typename Self, typename Widget>
class NodeOf : public Node {
 public:
  explicit NodeOf(Factory factory) : Node(std::move(factory)) {}

  // The component name, by which links, scripts and tests find the control.
  Self& Name(const QString& name) { return SetName(name), self(); }

  // Keeps the made widget in a member of the screen.
  template <typename T>
  Self& As(T*& member) {
    return Configure([&member](QWidget& widget) {
      member = dynamic_cast<T*>(&widget);
      if (!member) RefuseCapture(widget);
    });
  }

  // A control's label, and what stands beside it, follow these now and whenever they change.
  Self& Visible(bool visible) { return SetVisible(visible), self(); }
  Self& Enabled(bool enabled) { return SetEnabled(enabled), self(); }

  Self& Hint(const QString& hint) { return SetHint(hint), self(); }

  // Takes this share of the spare room of its row or column; in Fields, the whole width of its cell.
  Self& Stretch(int factor = 1) { return stretch_ = factor, self(); }

  // Puts a description, a button or a second edit to the right of the control, bound to the source around
  // the control: a Source or Unbound of the control is its own.
  Self& Beside(const Node& companion) { return AddBeside(companion), self(); }

  // Binds this node and those inside it to another source than the one around it, or to none.
  Self& Source(SourceRef source) { return SetSource(source.get()), self(); }
  Self& Unbound() { return SetSource(nullptr), self(); }

  Self& OnEnter(TNotifyEvent handler) { return SetEvent(&TControl::OnEnter, std::move(handler)), self(); }
  Self& OnExit(TNotifyEvent handler) { return SetEvent(&TControl::OnExit, std::move(handler)), self(); }
  Self& OnDblClick(TNotifyEvent handler) {
    return SetEvent(&TControl::OnDblClick, std::move(handler)), self();
  }
  Self& OnKeyDown(TKeyEvent handler) { return SetKeyEvent(std::move(handler)), self(); }

  // Any other setting: .With([](auto& edit) { edit.setPlaceholderText("..."); })
  template <typename Function>
  Self& With(Function function) {
    return Configure(std::move(function));
  }

 protected:
  template <typename Function>
  Self& Configure(Function function, Phase phase = Phase::kSettings) {
    AddStep(phase,
            [function](QWidget& widget, const BuildContext&) { function(static_cast<Widget&>(widget)); });
    return self();
  }

  template <typename Owner, typename Handler>
  Self& Handle(Handler Owner::* event, Handler handler) {
    return Configure([event, handler](Widget& widget) { widget.*event = handler; }, Phase::kEvents);
  }

  Self& self() { return static_cast<Self&>(*this); }
};

// A node of a widget class that needs no methods of its own.
template <typename Widget>
class WidgetNode : public NodeOf<WidgetNode<Widget>, Widget> {
 public:
  using NodeOf<WidgetNode<Widget>, Widget>::NodeOf;
};

// A ready-made widget with the common settings: Use(new QTreeWidget).Name("Agac").As(tree_)
template <typename Widget>
WidgetNode<Widget> Use(Widget* widget) {
  return WidgetNode<Widget>([widget](const BuildContext&) { return widget; });
}

// The control that a built node stands for: the node's widget, or the control with companions beside it.
QWidget& PrincipalOf(QWidget& built);
