/*
 * Turns the recorded description of a control into widgets. The setters create nothing: they store
 * steps, a source or companions, and Build later runs the factory, takes the widget under the
 * context's parent and plays the steps on it. Where companions were given, Build returns a
 * CompanionRow instead of the control, and PrincipalOf leads from that row back to the control.
 */
#include "platform/ui/node.h"

#include <QHBoxLayout>

#include "platform/base/exception.h"
#include "platform/data/dataset.h"
#include "platform/ui/components.h"

namespace {

constexpr int kCompanionSpacing = 6;

// A control and what stands beside it.
class CompanionRow : public QWidget {
 public:
  CompanionRow(QWidget& control, QWidget* parent) : QWidget(parent), control(control) {}
  QWidget& control;
};

bool Widens(const QWidget& widget) {
  return widget.sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
}

}  // namespace

SourceRef::SourceRef(TDataSet& dataset) : source_(&dataset.Source()) {}

Node::Node() = default;
Node::Node(const Node&) = default;
Node& Node::operator=(const Node&) = default;
Node::~Node() = default;

Node::Node(QWidget* widget) {
  // A null widget leaves the factory unset, so the node counts as empty. Otherwise every build
  // hands out this same widget, never a second one.
  if (widget) factory_ = [widget](const BuildContext&) { return widget; };
}

Node::Node(Factory factory) : factory_(std::move(factory)) {}

QWidget* Node::Build(BuildContext context) const {
  // Saved before the node's own source replaces it, since companions bind to the surrounding
  // source unless beside_alike_ is set.
  const BuildContext around = context;
  if (has_source_) context.source = source_;
  QWidget* widget = factory_(context);
  if (widget->parentWidget() != context.parent) {
    // A new parent would make Qt forget that the widget was hidden on purpose.
    const bool hidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    widget->setParent(context.parent);
    if (hidden) widget->hide();
  }
  // One pass over the list per phase, so steps of the same phase keep the order in which they were
  // added.
  for (const Phase phase : {Phase::kSettings, Phase::kBinding, Phase::kEvents})
    for (const auto& [step_phase, step] : steps_)
      if (step_phase == phase) step(*widget, context);
  return beside_.empty() ? widget : WithCompanions(*widget, beside_alike_ ? context : around);
}

QWidget* Node::WithCompanions(QWidget& control, const BuildContext& context) const {
  auto* row = new CompanionRow(control, context.parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins({});
  layout->setSpacing(kCompanionSpacing);

  bool widens = false;
  // A widget that does not widen gets factor 0, and one that does gets at least 1. With stretch 2
  // a fixed widget is made Expanding and gets 2; with -1 it keeps its policy and gets 0, while an
  // Expanding one gets 1.
  const auto add = [&](QWidget& widget, int stretch) {
    if (stretch > 0) widget.setSizePolicy(QSizePolicy::Expanding, widget.sizePolicy().verticalPolicy());
    layout->addWidget(&widget, Widens(widget) ? std::max(stretch, 1) : 0);
    widens = widens || Widens(widget);
  };
  add(control, stretch_);
  AddCompanion(control, *row);
  for (const Node& node : beside_) {
    QWidget* companion = node.Build({row, context.source});
    add(*companion, node.StretchFactor());
    // One that was declared hidden or disabled is the screen's to manage.
    if (!companion->testAttribute(Qt::WA_ForceDisabled) &&
        !companion->testAttribute(Qt::WA_WState_ExplicitShowHide))
      AddCompanion(control, *companion);
  }
  // With nothing to widen, the trailing stretch takes the spare room and keeps the widgets
  // together at the leading edge.
  layout->addStretch(widens ? 0 : 1);
  row->setSizePolicy(widens ? QSizePolicy::Expanding : QSizePolicy::Maximum,
                     control.sizePolicy().verticalPolicy());
  return row;
}

void Node::AddStep(Phase phase, Step step) { steps_.emplace_back(phase, std::move(step)); }

void Node::AddBinding(std::function<void(QWidget&, TDataSource&)> bind) {
  AddStep(Phase::kBinding, [bind = std::move(bind)](QWidget& widget, const BuildContext& context) {
    if (context.source) bind(widget, *context.source);
  });
}

void Node::SetName(const QString& name) {
  AddStep(Phase::kSettings, [name](QWidget& widget, const BuildContext&) { widget.setObjectName(name); });
}

void Node::SetVisible(bool visible) {
  // Only hiding adds a step: an explicit show would also set the attribute by which WithCompanions
  // recognises a companion that manages its own visibility.
  if (!visible) AddStep(Phase::kSettings, [](QWidget& widget, const BuildContext&) { widget.hide(); });
}

void Node::SetEnabled(bool enabled) {
  AddStep(Phase::kSettings, [enabled](QWidget& widget, const BuildContext&) { widget.setEnabled(enabled); });
}

void Node::SetHint(const QString& hint) {
  AddStep(Phase::kSettings,
          [hint](QWidget& widget, const BuildContext&) { widget.setToolTip(StripMnemonic(hint)); });
}

void Node::SetEvent(TNotifyEvent TControl::* event, TNotifyEvent handler) {
  AddStep(Phase::kEvents, [=](QWidget& widget, const BuildContext&) { ControlOf(widget).*event = handler; });
}

void Node::SetKeyEvent(TKeyEvent handler) {
  AddStep(Phase::kEvents,
          [=](QWidget& widget, const BuildContext&) { ControlOf(widget).OnKeyDown = handler; });
}

void Node::SetSource(TDataSource* source) {
  source_ = source;
  // Tells a null source set on purpose, which unbinds the node, from none set, which leaves the
  // surrounding one in force.
  has_source_ = true;
}

void Node::AddBeside(const Node& companion) {
  if (!companion.IsEmpty()) beside_.push_back(companion);
}

void Node::RefuseCapture(const QWidget& widget) {
  // The name is filled in only if its step was added before the capturing one, as both run in the
  // settings phase.
  throw Exception(QString("The control \"%1\" is a %2, which the member given to As cannot hold")
                      .arg(widget.objectName(), ClassNameOf(widget)));
}

QWidget& PrincipalOf(QWidget& built) {
  const auto* row = dynamic_cast<CompanionRow*>(&built);
  return row ? row->control : built;
}
