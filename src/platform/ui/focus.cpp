/*
 * Works out the order in which Tab visits widgets, and answers or passes on requests about the
 * focus. StopWalk goes through a container depth first in the order that ChildrenInOrder gives;
 * TabStops and NeighbourStop are built on it. Moves, commits and queries about a form's focused
 * control go to FocusController, which runs the exit handlers. SetTabOrder writes places into
 * dynamic properties of the children, and the next walk reads them, so a new order holds at once.
 */
#include "platform/ui/focus.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>
#include <limits>

#include "platform/ui/containers.h"
#include "platform/ui/focus_controller.h"
#include "platform/ui/form.h"

namespace {

void AppendWidgetsOf(const QLayout& layout, QList<QWidget*>& widgets) {
  for (int i = 0; i < layout.count(); ++i) {
    QLayoutItem* item = layout.itemAt(i);
    if (item->widget()) widgets.append(item->widget());
    if (item->layout()) AppendWidgetsOf(*item->layout(), widgets);
  }
}

// A parent whose children were given places, and each child's place.
constexpr char kOrderedChildren[] = "kavOrderedChildren";
constexpr char kTabPlace[] = "kavTabPlace";

// Qt's own chain follows the order of creation and children() the stacking; a reader follows the layout,
// unless a program placed the children itself. Children placed by none follow those that were.
QList<QWidget*> ChildrenInOrder(const QWidget& parent) {
  QList<QWidget*> children;
  if (const auto* splitter = dynamic_cast<const QSplitter*>(&parent))
    for (int i = 0; i < splitter->count(); ++i) children.append(splitter->widget(i));
  // The tab bar comes before the pages, whose stack is picked up from children() below.
  if (const auto* pages = dynamic_cast<const QTabWidget*>(&parent)) children.append(pages->tabBar());
  if (parent.layout()) AppendWidgetsOf(*parent.layout(), children);
  for (QObject* child : parent.children())
    if (auto* widget = dynamic_cast<QWidget*>(child); widget && !children.contains(widget))
      children.append(widget);
  if (parent.property(kOrderedChildren).toBool()) {
    const auto place = [](const QWidget* child) {
      const QVariant value = child->property(kTabPlace);
      return value.isValid() ? value.toInt() : std::numeric_limits<int>::max();
    };
    // Children without a place all compare equal, and the stable sort keeps them in layout order
    // at the end.
    std::stable_sort(children.begin(), children.end(),
                     [&](const QWidget* a, const QWidget* b) { return place(a) < place(b); });
  }
  return children;
}

// A child that Tab visits or enters, which a label is not.
bool TakesPlace(const QWidget& child) {
  if (child.isWindow()) return false;
  // Radio buttons count even when Qt has taken Tab from them, so places do not shift as another
  // one is checked.
  return (child.focusPolicy() & Qt::TabFocus) || dynamic_cast<const QRadioButton*>(&child) ||
         !child.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

QList<QWidget*> PlacedChildren(const QWidget& parent) {
  QList<QWidget*> placed;
  for (QWidget* child : ChildrenInOrder(parent))
    if (TakesPlace(*child)) placed.append(child);
  return placed;
}

// Radio buttons are one stop: the checked one, else the first.
bool IsPassedRadio(const QWidget& widget) {
  const auto* radio = dynamic_cast<const QRadioButton*>(&widget);
  if (!radio || radio->isChecked()) return false;
  // Among A, B and C with none checked, A is the stop; once C is checked, C is. Disabled or hidden
  // siblings do not count. The group is the radio buttons of one parent, which exists here because
  // a walk visits children only.
  const QRadioButton* first = nullptr;
  for (QObject* sibling : radio->parent()->children()) {
    const auto* other = dynamic_cast<const QRadioButton*>(sibling);
    if (!other || !other->isEnabled() || other->isHidden()) continue;
    if (other->isChecked()) return true;
    if (!first) first = other;
  }
  return first != radio;
}

bool IsTabStop(const QWidget& widget) {
  // Qt takes Tab away from radio buttons as it checks their neighbours.
  const bool takes_tab = (widget.focusPolicy() & Qt::TabFocus) || dynamic_cast<const QRadioButton*>(&widget);
  return takes_tab && widget.isEnabled() && !widget.focusProxy() && !IsPassedRadio(widget);
}

bool HasStopsInside(const QWidget& widget) {
  // These widgets are one stop as a whole; an editor or button inside them is not visited
  // separately.
  return !dynamic_cast<const QAbstractItemView*>(&widget) && !dynamic_cast<const QComboBox*>(&widget) &&
         !dynamic_cast<const QAbstractSpinBox*>(&widget) && !dynamic_cast<const QTabBar*>(&widget);
}

// Also notes how many stops come before the marked widget, or before the stop that holds it.
struct StopWalk {
  void Visit(const QWidget& parent) {
    for (QWidget* child : ChildrenInOrder(parent)) {
      if (child->isWindow()) continue;
      // A widget that nobody has yet shown or hidden explicitly counts as shown, so the walk also
      // works before a form first appears.
      const bool shown = !child->isHidden() || !child->testAttribute(Qt::WA_WState_ExplicitShowHide);
      const bool stop = shown && IsTabStop(*child);
      // Each level further in overwrites the note, so the innermost visited widget that is or
      // holds the mark decides. For the editor inside a combo box that is the combo box, as the
      // walk does not enter it.
      if (marked && (child == marked || child->isAncestorOf(marked))) {
        before_mark = std::ssize(stops);
        mark_is_stop = stop;
      }
      if (stop) stops.push_back(child);
      if (shown && HasStopsInside(*child)) Visit(*child);
    }
  }

  const QWidget* marked = nullptr;
  std::vector<QWidget*> stops = {};
  qsizetype before_mark = 0;
  bool mark_is_stop = false;
};

bool IsHiddenOnPurpose(const QWidget& widget) {
  if (const auto* page = dynamic_cast<const TTabSheet*>(&widget)) return !page->TabVisible();
  // A stack hides its pages itself as it switches, so a hidden page says nothing about what the
  // program wanted.
  if (qobject_cast<const QStackedWidget*>(widget.parentWidget())) return false;
  return widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

}  // namespace

QWidget& FocusRootOf(const QWidget& widget) {
  TForm* form = ParentForm(&widget);
  return form ? *form : *widget.window();
}

QWidget* NeighbourStop(QWidget& root, QWidget* control, bool forward) {
  StopWalk walk{control};
  walk.Visit(root);
  const qsizetype count = std::ssize(walk.stops);
  if (count == 0) return nullptr;
  // With stops A, B, C and B marked, before_mark is 1: forward gives 1 + 1 = 2, C; backward gives
  // 1 + 3 - 1 = 3, which wraps to 0, A. From a label between A and B, forward gives 1, B. Without
  // a mark, forward gives the first stop and backward the last.
  const qsizetype index = forward ? walk.before_mark + walk.mark_is_stop : walk.before_mark + count - 1;
  return walk.stops[index % count];
}

bool CanFocus(const QWidget* control) {
  if (!control || !control->isEnabled()) return false;
  const QWidget* root = &FocusRootOf(*control);
  // Climbs as far as the root but does not ask the root itself, so a form that is not showing can
  // still be told which control to focus. Parents need no check for being enabled, as Qt disables
  // children along with them.
  for (const QWidget* widget = control; widget != root; widget = widget->parentWidget())
    if (IsHiddenOnPurpose(*widget)) return false;
  return true;
}

bool SetFocus(QWidget* control) {
  while (control && control->focusProxy()) control = control->focusProxy();
  if (!control) return false;
  // The move refuses a control that cannot take the focus; a container is asked before its first stop is.
  if (control->focusPolicy() == Qt::NoFocus) {
    if (!CanFocus(control)) return false;
    // Comes before the stops are gathered, so that controls added by building the page are among
    // them.
    if (auto* page = dynamic_cast<TTabSheet*>(control)) page->EnsureBuilt();
    const std::vector<QWidget*> stops = TabStops(*control);
    if (stops.empty()) return false;
    control = stops.front();
  }
  return FocusController::Instance().MoveTo(*control, Qt::TabFocusReason);
}

bool SelectNext(QWidget* inside, bool forward) {
  return inside && FocusController::Instance().MoveToNeighbour(*inside, forward);
}

bool CommitActiveControl(QWidget* inside) { return !inside || FocusController::Instance().Commit(*inside); }

QWidget* ActiveControlOf(const QWidget* inside) {
  return inside ? FocusController::Instance().ActiveControl(*inside) : nullptr;
}

QWidget* FocusDestination(const QWidget* inside) {
  return inside ? FocusController::Instance().ExitDestination(*inside) : nullptr;
}

bool FocusGoesBack(QWidget& container, const QWidget& from) {
  const QWidget* to = FocusDestination(&from);
  if (!to) return false;
  const std::vector<QWidget*> stops = TabStops(container);
  // Gives the index of the first stop that is the widget, holds it or lies inside it, or the
  // number of stops when there is none. With three stops, going from the third to the first
  // compares 0 < 2 and is going back; a destination outside the container gives 3 and is not.
  const auto at = [&stops](const QWidget* widget) {
    return std::ranges::find_if(stops,
                                [widget](const QWidget* stop) {
                                  return stop == widget || widget->isAncestorOf(stop) ||
                                         stop->isAncestorOf(widget);
                                }) -
           stops.begin();
  };
  return at(to) < at(&from);
}

QWidget* ScreenActiveControl() {
  const QWidget* modal = QApplication::activeModalWidget();
  // A modal window other than the active form, such as a message box, answers for itself.
  if (modal && modal != ActiveForm()) return modal->focusWidget();
  return ActiveForm() ? ActiveForm()->ActiveControl() : QApplication::focusWidget();
}

std::vector<QWidget*> TabStops(QWidget& container) {
  StopWalk walk;
  walk.Visit(container);
  return walk.stops;
}

int TabOrderOf(const QWidget& control) {
  const QWidget* parent = control.parentWidget();
  if (!parent) return -1;
  // Also -1 for a child that Tab neither visits nor enters, such as a label.
  return static_cast<int>(PlacedChildren(*parent).indexOf(&control));
}

void SetTabOrder(QWidget& control, int position) {
  QWidget* parent = control.parentWidget();
  if (!parent) return;
  QList<QWidget*> placed = PlacedChildren(*parent);
  placed.removeOne(&control);
  // The position counts in the list without the control: moving A to 2 in A, B, C inserts it into
  // B, C and gives B, C, A. Larger positions end there too, negative ones at the front. All places
  // are then numbered anew, so no two are equal.
  placed.insert(std::clamp<qsizetype>(position, 0, placed.size()), &control);
  // Tab walks the children as ChildrenInOrder gives them, not Qt's own chain, which QWidget::setTabOrder
  // would tear: it moves a widget without the children that follow it there.
  for (qsizetype place = 0; place < placed.size(); ++place)
    placed[place]->setProperty(kTabPlace, static_cast<int>(place));
  parent->setProperty(kOrderedChildren, true);
}

void InstallFocusController() { FocusController::Instance(); }
