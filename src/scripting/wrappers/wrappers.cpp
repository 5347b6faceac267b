/*
 * Gives scripts access to Qt objects through wrapper objects. CreateScriptWrapper looks for a
 * maker under the names of the object's class chain and falls back to a KavTComponent. A wrapper
 * reaches its object again for each piece of work, through Root() or a typed form of it, so an
 * object destroyed meanwhile is reported instead of used. Properties asked for by name go first to
 * a table of the suite's names, then to Qt's own meta-properties. State that must outlast a
 * wrapper is kept on the object itself. Tree nodes are known to scripts by integer handles stored
 * in the items.
 */
#include "scripting/wrappers/wrappers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFont>
#include <QJSEngine>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTreeWidget>

#include "controls/edits/control_values.h"
#include "controls/web/kav_web_browser.h"
#include "core/baselib/warning.h"
#include "platform/base/text.h"
#include "platform/ui/components.h"
#include "platform/ui/control.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "scripting/engine/script_strings.h"
#include "scripting/engine/window_handles.h"
#include "scripting/wrappers/drawing.h"

namespace {

// Raised when a wrapper, a component list entry or a tree node refers to something that has since
// been destroyed.
constexpr int kObjectGone = -94402;
// Raised by InvokeEvent, with the event's name and the object's class, for a name it recognises
// but can't fire on that object.
constexpr int kEventRefused = -94403;
// Dynamic property counting the DisableAlign calls still open on a control. It sits on the
// control, so different wrappers of the same control share the count; unset, it reads as 0.
constexpr char kAlignLevel[] = "kavAlignDisabled";
// Item data role, in column 0, that holds a node's handle. An item without this data reads as 0,
// which means that no handle was given yet.
constexpr int kNodeHandleRole = Qt::UserRole + 0x4B56;
// A node that a script made and has not placed yet: it is no node of the tree until then.
constexpr int kUnplacedRole = Qt::UserRole + 0x4B57;

// The map is built on first use, so a maker may be registered even while static objects of other
// files are still being initialised.
QHash<QString, TWrapperMaker>& Makers() {
  static QHash<QString, TWrapperMaker> makers;
  return makers;
}

[[noreturn]] void ListIndexError(int index) {
  throw Exception(QString("List index out of bounds (%1)").arg(index));
}

// The properties that scripts know by the suite's names, and how each is read and written on a widget.
struct NamedProperty {
  const char* name;
  // Readers of widget properties answer for a plain QObject too, with an empty variant, false, 0
  // or an empty string, so asking is no error.
  std::function<QVariant(QObject&)> read;
  // Writers of widget properties do nothing on an object that is no widget; Name works on both.
  std::function<void(QObject&, const QVariant&)> write;
};

QWidget* AsWidget(QObject& object) { return qobject_cast<QWidget*>(&object); }

// A control aligned by a script to a side of its parent, or to all that the other aligned controls leave
// (none 0, top 1, bottom 2, left 3, right 4, client 5, custom 6). The aligned controls of a parent take
// their sides in their order, the client last, and keep them when the parent changes its size.
constexpr const char* kAlignProperty = "kavrelAlign";
// These are the numbers that scripts pass. SetAlign checks the range from the first to the last,
// so a new value must stay between them. Custom is accepted and stored, but Realign does not move
// such a control.
enum { kAlNone = 0, kAlTop, kAlBottom, kAlLeft, kAlRight, kAlClient, kAlCustom };

// Keeps `room` as the rectangle still free and cuts it down as controls take their sides. In a
// 200x100 parent, a top control 20 high gets (0,0) 200x20, a left one 50 wide then gets (0,20)
// 50x80, and the client gets (50,20) 150x80.
void Realign(QWidget& parent) {
  QRect room = parent.contentsRect();
  const auto place = [&](QWidget& child, int align) {
    switch (align) {
      case kAlTop:
        child.setGeometry(room.left(), room.top(), room.width(), child.height());
        room.setTop(room.top() + child.height());
        break;
      case kAlBottom:
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. With rows 0 to 99
        // and a child 20 high, the child starts at 80 and the room then ends at row 79.
        child.setGeometry(room.left(), room.bottom() + 1 - child.height(), room.width(), child.height());
        room.setBottom(room.bottom() - child.height());
        break;
      case kAlLeft:
        child.setGeometry(room.left(), room.top(), child.width(), room.height());
        room.setLeft(room.left() + child.width());
        break;
      case kAlRight:
        // right() is likewise the last column inside, so the same + 1 is needed here and not in
        // the line that shrinks the room.
        child.setGeometry(room.right() + 1 - child.width(), room.top(), child.width(), room.height());
        room.setRight(room.right() - child.width());
        break;
      case kAlClient:
        // The room is not reduced, so several client controls of a parent get the same rectangle
        // and lie over one another.
        child.setGeometry(room);
        break;
      default:
        break;
    }
  };
  // The order is that of Qt's child list, which raise() and lower() change. BringToFront and
  // SendToBack can therefore alter which control takes its side first at the next pass.
  const QList<QWidget*> children = parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* child : children)
    if (const int align = child->property(kAlignProperty).toInt(); align != kAlClient) place(*child, align);
  // A second pass, so that the client gets what is left even when it stands before the other
  // controls in the list.
  for (QWidget* child : children)
    if (child->property(kAlignProperty).toInt() == kAlClient) place(*child, kAlClient);
}

// Event filter that places the aligned children again when their parent changes. The parent owns
// it, so it lives as long as the widget it watches. The class has no Q_OBJECT, so findChild can't
// tell it from other QObjects by type; its object name is what SetAlign finds it by.
class AlignKeeper : public QObject {
 public:
  explicit AlignKeeper(QWidget& parent) : QObject(&parent) { setObjectName(kAlignProperty); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Realign sets the geometry of the children and not of the watched parent, so it does not
    // bring on another Resize of that parent.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
      if (auto* parent = qobject_cast<QWidget*>(watched)) Realign(*parent);
    // The event is not consumed: the parent still has to handle its own resize.
    return false;
  }
};

// Stores the alignment, takes the control out of the parent's layout if need be, and places all
// aligned siblings again. This also runs for none, so that the others can take up the room that
// the control gives back.
void SetAlign(QWidget& widget, int align) {
  if (align < kAlNone || align > kAlCustom) throw EConvertError("Invalid property value for Align");
  // Stored before the parent is looked at, so a control without a parent keeps its alignment, and
  // a later Realign of its parent will apply it.
  widget.setProperty(kAlignProperty, align);
  QWidget* parent = widget.parentWidget();
  if (!parent) return;
  // An aligned control leaves the layout that placed it; its siblings keep theirs.
  if (align != kAlNone && align != kAlCustom && parent->layout()) parent->layout()->removeWidget(&widget);
  // One keeper serves all aligned children of a parent; a second would do the same placing twice
  // on each resize.
  if (!parent->findChild<AlignKeeper*>(kAlignProperty, Qt::FindDirectChildrenOnly))
    parent->installEventFilter(new AlignKeeper(*parent));
  Realign(*parent);
}

// Converts a script value to an int or throws with the property's name in the message. The string
// "12" gives 12, while "abc" throws instead of passing for 0.
int Whole(const QVariant& value, const char* name) {
  bool ok = false;
  const int whole = value.toInt(&ok);
  if (!ok) throw EConvertError(QString("Invalid property value for ") + name);
  return whole;
}

// These entries take precedence over Qt properties of the same name. Writers that need a number
// convert it before they touch the widget, so a bad value leaves the widget as it was.
const std::vector<NamedProperty>& NamedProperties() {
  static const std::vector<NamedProperty> properties = {
      {"Name", [](QObject& o) { return o.objectName(); },
       [](QObject& o, const QVariant& v) { o.setObjectName(v.toString()); }},
      {"Align", [](QObject& o) { return o.property(kAlignProperty).toInt(); },
       [](QObject& o, const QVariant& v) {
         if (AsWidget(o)) SetAlign(*AsWidget(o), Whole(v, "Align"));
       }},
      {"Left", [](QObject& o) { return AsWidget(o) ? QVariant(AsWidget(o)->x()) : QVariant(); },
       [](QObject& o, const QVariant& v) {
         if (QWidget* w = AsWidget(o)) w->move(Whole(v, "Left"), w->y());
       }},
      {"Top", [](QObject& o) { return AsWidget(o) ? QVariant(AsWidget(o)->y()) : QVariant(); },
       [](QObject& o, const QVariant& v) {
         if (QWidget* w = AsWidget(o)) w->move(w->x(), Whole(v, "Top"));
       }},
      {"Width", [](QObject& o) { return AsWidget(o) ? QVariant(AsWidget(o)->width()) : QVariant(); },
       [](QObject& o, const QVariant& v) {
         if (QWidget* w = AsWidget(o)) w->resize(Whole(v, "Width"), w->height());
       }},
      {"Height", [](QObject& o) { return AsWidget(o) ? QVariant(AsWidget(o)->height()) : QVariant(); },
       [](QObject& o, const QVariant& v) {
         if (QWidget* w = AsWidget(o)) w->resize(w->width(), Whole(v, "Height"));
       }},
      {"Visible", [](QObject& o) { return AsWidget(o) && !AsWidget(o)->isHidden(); },
       [](QObject& o, const QVariant& v) {
         if (AsWidget(o)) AsWidget(o)->setVisible(v.toBool());
       }},
      {"Enabled", [](QObject& o) { return AsWidget(o) && AsWidget(o)->isEnabled(); },
       [](QObject& o, const QVariant& v) {
         if (AsWidget(o)) AsWidget(o)->setEnabled(v.toBool());
       }},
      {"Hint", [](QObject& o) { return AsWidget(o) ? AsWidget(o)->toolTip() : QString(); },
       [](QObject& o, const QVariant& v) {
         if (AsWidget(o)) AsWidget(o)->setToolTip(v.toString());
       }},
      {"Text", [](QObject& o) { return AsWidget(o) ? GetControlText(AsWidget(o)) : QString(); },
       [](QObject& o, const QVariant& v) {
         if (AsWidget(o)) SetControlText(*AsWidget(o), v.toString());
       }},
      {"Caption", [](QObject& o) { return AsWidget(o) ? GetControlText(AsWidget(o)) : QString(); },
       [](QObject& o, const QVariant& v) {
         if (AsWidget(o)) SetControlText(*AsWidget(o), v.toString());
       }},
      {"Color",
       [](QObject& o) {
         return AsWidget(o) ? ColorNumber(AsWidget(o)->palette().color(QPalette::Window)) : 0;
       },
       [](QObject& o, const QVariant& v) {
         QWidget* w = AsWidget(o);
         if (!w) return;
         QPalette palette = w->palette();
         // Converted before the palette is applied, so an invalid colour changes nothing.
         const QColor colour = ColorOf(Whole(v, "Color"));
         palette.setColor(QPalette::Window, colour);
         // Edits and lists paint their background with Base, plain widgets with Window; setting
         // both makes one colour work for either kind.
         palette.setColor(QPalette::Base, colour);
         w->setPalette(palette);
         // Without this a plain child widget does not paint its Window colour and goes on showing
         // its parent's background.
         w->setAutoFillBackground(true);
       }},
  };
  return properties;
}

// Null is no error here: callers go on to FindQtProperty.
const NamedProperty* FindNamed(const QString& name) {
  for (const NamedProperty& property : NamedProperties())
    if (SameText(name, property.name)) return &property;
  return nullptr;
}

// Compares the names one by one because Qt's own indexOfProperty needs the exact case. Inherited
// properties are included; dynamic ones are not, as they are not in the meta-object. No match
// gives an invalid property, which callers must test.
QMetaProperty FindQtProperty(const QObject& object, const QString& name) {
  const QMetaObject* meta = object.metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i)
    if (SameText(name, meta->property(i).name())) return meta->property(i);
  return {};
}

[[noreturn]] void NoProperty(const QString& name) {
  throw Exception(QString("Property %1 does not exist").arg(name));
}

// All nodes of the tree, depth first; with `unplaced` also those that scripts made and did not place.
QList<QTreeWidgetItem*> AllNodes(const QTreeWidget& tree, bool unplaced = false) {
  QList<QTreeWidgetItem*> nodes;
  // A std::function rather than a plain lambda, since the walk has to call itself by name.
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* node) {
    // Leaving here skips the node together with everything below it.
    if (!unplaced && node->data(0, kUnplacedRole).toBool()) return;
    nodes << node;
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
  };
  for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(tree.topLevelItem(i));
  return nodes;
}

// Gives a node its handle the first time one is asked for and returns the same one from then on.
// The counter is shared by all trees, so a handle never names nodes of two trees; the first is
// 0x10001. Zero is never given out, which lets AddChild take 0 as "no parent".
int HandleOf(QTreeWidgetItem& node) {
  if (const int known = node.data(0, kNodeHandleRole).toInt()) return known;
  static int last = 0x10000;
  node.setData(0, kNodeHandleRole, ++last);
  return last;
}

}  // namespace

// A second registration under the same name replaces the first.
void RegisterScriptWrapper(const QString& class_name, TWrapperMaker maker) {
  Makers().insert(class_name, std::move(maker));
}

// Tries the names in the order ClassNameChain gives them. A maker may return null to decline the
// object, and the search then goes on with the next name. The result is never null.
QObject* CreateScriptWrapper(QObject& object) {
  for (const QString& name : ClassNameChain(object))
    if (const auto found = Makers().constFind(name); found != Makers().constEnd())
      if (QObject* wrapper = (*found)(object)) return wrapper;
  return new KavTComponent(object);
}

// Checked at each access, since the object may be destroyed between two calls of a script, or by
// the work of one call.
QObject& KavTObject::Root() const {
  if (!root_) RaiseWarning(kObjectGone);
  return *root_;
}

QString KavTObject::Get_ObjClassName() const {
  return Call([&] { return ClassNameOf(Root()); });
}

// Tries the TControl handlers, then a button's click, and otherwise decides which error fits. On a
// plain widget "OnFoo" and "Width" are refused as events, the first for its prefix and the second
// as a known property, while "Foo" is reported as a property that does not exist.
void KavTObject::InvokeEvent(const QString& event) {
  Call([&] {
    QObject& root = Root();
    auto* control = dynamic_cast<TControl*>(&root);
    // An event with no handler assigned ends quietly; it is not treated as refused.
    const auto fire = [](const TNotifyEvent& handler) {
      if (handler) handler();
    };
    if (control && SameText(event, "OnEnter")) return fire(control->OnEnter);
    if (control && SameText(event, "OnExit")) return fire(control->OnExit);
    if (control && SameText(event, "OnDblClick")) return fire(control->OnDblClick);
    // Emits the button's clicked signal with its present state. The button is not pressed, so a
    // checkable one does not toggle.
    if (auto* button = qobject_cast<QAbstractButton*>(&root); button && SameText(event, "OnClick"))
      return void(QMetaObject::invokeMethod(button, "clicked", Q_ARG(bool, button->isChecked())));
    // Events go by their "On" names; any other name is a property or none at all.
    if (!event.startsWith("On", Qt::CaseInsensitive) && !FindNamed(event) &&
        !FindQtProperty(root, event).isValid())
      NoProperty(event);
    RaiseWarning(kEventRefused, event, ClassNameOf(root));
  });
}

int KavTObject::GetObject() const {
  return Call([&] { return WindowHandle(&Root()); });
}

bool KavTComponent::HasParent() const {
  return Call([&] { return Root().parent() != nullptr; });
}

// Counts all child objects, including layouts and helpers such as AlignKeeper. An index here is
// therefore not interchangeable with one for Controls(), which lists widgets alone.
QJSValue KavTComponent::Get_Components(int index) {
  return Call([&] {
    const QObjectList& children = Root().children();
    if (index < 0 || index >= children.size()) ListIndexError(index);
    return ToScript(CreateScriptWrapper(*children[index]));
  });
}

int KavTComponent::Get_ComponentCount() const {
  return Call([&] { return static_cast<int>(Root().children().size()); });
}

// The position in the parent's child list, which is the index that Get_Components of the parent
// takes; -1 when there is no parent.
int KavTComponent::Get_ComponentIndex() const {
  return Call([&] {
    QObject& root = Root();
    return root.parent() ? static_cast<int>(root.parent()->children().indexOf(&root)) : -1;
  });
}

QJSValue KavTComponent::Owner() {
  return Call([&] {
    QObject* owner = Root().parent();
    return owner ? ToScript(CreateScriptWrapper(*owner)) : QJSValue(QJSValue::NullValue);
  });
}

// A TControl has a field for its tag; other objects keep it as a dynamic property, which reads as
// 0 until set. Set_Tag makes the same choice, and the two must stay in step.
int KavTComponent::Get_Tag() const {
  return Call([&] {
    if (const auto* control = dynamic_cast<const TControl*>(&Root())) return control->Tag;
    return Root().property("Tag").toInt();
  });
}

void KavTComponent::Set_Tag(int tag) {
  Call([&] {
    if (auto* control = dynamic_cast<TControl*>(&Root()))
      control->Tag = tag;
    else
      Root().setProperty("Tag", tag);
  });
}

// Looks for the name as Font, then in the suite's table, then among Qt's properties. Failures of
// the lookup or the read reach the script as warnings.
QJSValue KavTComponent::Get_PropertyValue(const QString& name) {
  return Call([&] {
    try {
      QObject& root = Root();
      // Null while this wrapper belongs to no engine; plain values then come back as undefined.
      QJSEngine* engine = qjsEngine(this);
      const auto value = [&](const QVariant& v) {
        // An object goes out as a wrapper of its own, so the script meets the same interface as
        // everywhere else, and a null pointer becomes null.
        if (v.metaType().id() == QMetaType::QObjectStar) {
          QObject* object = v.value<QObject*>();
          return object ? ToScript(CreateScriptWrapper(*object)) : QJSValue(QJSValue::NullValue);
        }
        return engine ? engine->toScriptValue(v) : QJSValue();
      };
      // A font is handed out as an object with callbacks that read and set the widget's font, not
      // as a plain value.
      if (SameText(name, "Font") && AsWidget(root)) {
        QPointer<QWidget> widget = AsWidget(root);
        return ToScript(new TKavFont(
            widget, [widget] { return widget->font(); },
            [widget](const QFont& font) { widget->setFont(font); }));
      }
      if (const NamedProperty* named = FindNamed(name)) return value(named->read(root));
      const QMetaProperty property = FindQtProperty(root, name);
      if (!property.isValid()) NoProperty(name);
      const QVariant read = property.read(&root);
      // Scripts get enumerations as their numbers, not as values of a Qt type.
      if (property.isEnumType()) return value(read.toInt());
      return value(read);
    } catch (const EKavrelWarning&) {
      // A warning already has its final form and passes unchanged; other exceptions, such as the
      // one from NoProperty, are turned into warnings below.
      throw;
    } catch (const Exception& error) {
      RaiseWarning(error.Message());
    }
  });
}

void KavTComponent::Set_PropertyValue(const QString& name, const QVariant& value) {
  Call([&] {
    QObject& root = Root();
    // An entry without a writer would fall through to a Qt property of the same name.
    if (const NamedProperty* named = FindNamed(name); named && named->write) return named->write(root, value);
    const QMetaProperty property = FindQtProperty(root, name);
    if (!property.isValid()) NoProperty(name);
    // Qt answers false for a read-only property as well as for a value it can't convert, so both
    // end in this error.
    if (!property.write(&root, value)) throw EConvertError("Invalid property value for " + name);
  });
}

QJSValue KavTComponent::Get_ComponentList(const QString& class_name) {
  return Call([&] {
    // A snapshot of the direct children of that class. The guarded pointers turn null when a
    // component is destroyed, so the other indices do not shift.
    QList<QPointer<QObject>> found;
    for (QObject* child : Root().children())
      if (ClassNameInChain(*child, class_name)) found << child;
    return ToScript(new KavComponentList(found));
  });
}

QString KavTComponent::Get_Name() const {
  return Call([&] { return Root().objectName(); });
}

// An index outside the list and an entry whose component is gone are different errors; the index
// must be tested first.
QJSValue KavComponentList::Get_Items(int index) {
  return Call([&] {
    if (index < 0 || index >= components_.size()) ListIndexError(index);
    if (!components_[index]) RaiseWarning(kObjectGone);
    return ToScript(CreateScriptWrapper(*components_[index]));
  });
}

QWidget& KavTControl::Widget() const { return RootAs<QWidget>(); }

int KavTControl::Get_Top() const {
  return Call([&] { return Widget().y(); });
}
void KavTControl::Set_Top(int value) {
  Call([&] { Widget().move(Widget().x(), value); });
}
int KavTControl::Get_Width() const {
  return Call([&] { return Widget().width(); });
}
void KavTControl::Set_Width(int value) {
  Call([&] { Widget().resize(value, Widget().height()); });
}
int KavTControl::Get_Height() const {
  return Call([&] { return Widget().height(); });
}
void KavTControl::Set_Height(int value) {
  Call([&] { Widget().resize(Widget().width(), value); });
}
int KavTControl::Get_Left() const {
  return Call([&] { return Widget().x(); });
}
void KavTControl::Set_Left(int value) {
  Call([&] { Widget().move(value, Widget().y()); });
}
void KavTControl::BringToFront() {
  Call([&] { Widget().raise(); });
}
void KavTControl::Hide() {
  Call([&] { Widget().hide(); });
}
// Only asks for painting, which comes with the event loop; Repaint paints before it returns.
void KavTControl::Invalidate() {
  Call([&] { Widget().update(); });
}
bool KavTControl::IsRightToLeft() const {
  return Call([&] { return Widget().layoutDirection() == Qt::RightToLeft; });
}
void KavTControl::Repaint() {
  Call([&] { Widget().repaint(); });
}
void KavTControl::SendToBack() {
  Call([&] { Widget().lower(); });
}
void KavTControl::Show() {
  Call([&] { Widget().show(); });
}
// The client area is the contents rectangle, so a frame or contents margins are not counted.
int KavTControl::Get_ClientHeight() const {
  return Call([&] { return Widget().contentsRect().height(); });
}
int KavTControl::Get_ClientWidth() const {
  return Call([&] { return Widget().contentsRect().width(); });
}
// Kept as a dynamic property and false until set. Neither this nor the setter touches the tool
// tip.
bool KavTControl::Get_ShowHint() const {
  return Call([&] { return Widget().property("ShowHint").toBool(); });
}
void KavTControl::Set_ShowHint(bool value) {
  Call([&] { Widget().setProperty("ShowHint", value); });
}
// Tells whether the control itself is hidden. A child that is not hidden counts as visible even
// while its window is; Get_Showing answers whether it is really shown.
bool KavTControl::Get_Visible() const {
  return Call([&] { return !Widget().isHidden(); });
}
void KavTControl::Set_Visible(bool value) {
  Call([&] { Widget().setVisible(value); });
}
QString KavTControl::Get_Hint() const {
  return Call([&] { return Widget().toolTip(); });
}
void KavTControl::Set_Hint(const QString& value) {
  Call([&] { Widget().setToolTip(value); });
}
// Client coordinates start at zero: contents of 96x46 at (2,2) are returned as (0,0) 96x46.
QJSValue KavTControl::Get_ClientRect() {
  return Call([&] { return ToScript(new TKavRect(QRect(QPoint(0, 0), Widget().contentsRect().size()))); });
}
int KavTControl::Perform(int message, int wparam, int lparam) {
  return Call([&] { return static_cast<int>(SendMessage(&Widget(), message, wparam, lparam)); });
}
QString KavTControl::Get_Text() const {
  return Call([&] { return GetControlText(&Widget()); });
}
void KavTControl::Set_Text(const QString& text) {
  Call([&] { SetControlText(Widget(), text); });
}

bool KavTWinControl::Get_TabStop() const {
  return Call([&] { return Widget().focusPolicy() & Qt::TabFocus; });
}
// Without the tab stop the control still takes the focus by a click. StrongFocus covers both tab
// and click, but not the wheel, so a control that had wheel focus loses it here.
void KavTWinControl::Set_TabStop(bool value) {
  Call([&] { Widget().setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus); });
}
// isVisible() also needs all parents up to the window to be shown, so a control on a hidden page
// can't take the focus.
bool KavTWinControl::CanFocus() const {
  return Call(
      [&] { return Widget().isVisible() && Widget().isEnabled() && Widget().focusPolicy() != Qt::NoFocus; });
}
int KavTWinControl::AlignDisabled() const { return Root().property(kAlignLevel).toInt(); }
// Alignment held back is the layout's: the control goes on painting.
void KavTWinControl::DisableAlign() {
  Call([&] {
    // Calls nest: after two DisableAlign and one EnableAlign the count is 1 and the layout stays
    // off.
    Root().setProperty(kAlignLevel, AlignDisabled() + 1);
    if (QLayout* layout = Widget().layout()) layout->setEnabled(false);
  });
}
void KavTWinControl::EnableAlign() {
  Call([&] {
    // Held at zero, so a surplus EnableAlign does not cancel a later DisableAlign.
    const int level = std::max(0, AlignDisabled() - 1);
    Root().setProperty(kAlignLevel, level);
    if (QLayout* layout = Widget().layout(); layout && level == 0) {
      layout->setEnabled(true);
      // What changed while it was held back has not marked it: it is laid out anew at the control's size.
      layout->invalidate();
      // Done at once and not left to the event loop, so a script that reads sizes next gets the
      // new ones.
      layout->activate();
    }
  });
}
bool KavTWinControl::Focused() const {
  return Call([&] { return Widget().hasFocus(); });
}
// This is the layout's pass and does not call the function of the same name above, which places
// the aligned controls.
void KavTWinControl::Realign() {
  Call([&] {
    if (Widget().layout()) Widget().layout()->activate();
  });
}
// Qt would accept the call for a hidden widget silently and give it the focus once shown; scripts
// get an exception instead.
void KavTWinControl::SetFocus() {
  Call([&] {
    if (!CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
    Widget().setFocus();
  });
}
int KavTWinControl::Get_Handle() const {
  return Call([&] { return WindowHandle(&Widget()); });
}
bool KavTWinControl::Get_Showing() const {
  return Call([&] { return Widget().isVisible(); });
}
int KavTWinControl::Get_TabOrder() const {
  return Call([&] { return TabOrderOf(Widget()); });
}
void KavTWinControl::Set_TabOrder(int value) {
  Call([&] { SetTabOrder(Widget(), value); });
}
int KavTWinControl::Get_ControlCount() const {
  return Call(
      [&] { return static_cast<int>(Widget().findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size()); });
}
// Uses the same list as Get_ControlCount, so valid indices run from 0 to that count less one.
QJSValue KavTWinControl::Controls(int index) {
  return Call([&] {
    const auto children = Widget().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (index < 0 || index >= children.size()) ListIndexError(index);
    return ToScript(CreateScriptWrapper(*children[index]));
  });
}
void KavTWinControl::ScrollBy(int dx, int dy) {
  Call([&] { Widget().scroll(dx, dy); });
}
namespace {

// The children's places and sizes and the control's own font scale with it.
void ScaleChildren(QWidget& parent, int m, int d) {
  for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QRect at = child->geometry();
    // Multiplying before dividing keeps the fraction's effect: 15 * 3 / 2 is 22, whereas 3 / 2
    // taken first would be 1. The rest is cut off, so scaling back need not restore the old value:
    // 22 * 2 / 3 is 14.
    child->setGeometry(at.x() * m / d, at.y() * m / d, at.width() * m / d, at.height() * m / d);
    ScaleChildren(*child, m, d);
  }
}

}  // namespace

void KavTWinControl::ScaleBy(int m, int d) {
  Call([&] {
    // Tested before anything is resized, so the failing call leaves the control untouched.
    if (d == 0) throw Exception("Division by zero");
    QWidget& control = Widget();
    control.resize(control.width() * m / d, control.height() * m / d);
    ScaleChildren(control, m, d);
    QFont font = control.font();
    // A font's size is set in points or in pixels, and the other one reads as -1. Scaling the one
    // in use keeps the font's unit: 12 points by 3 / 2 become 18.
    if (font.pointSizeF() > 0)
      font.setPointSizeF(font.pointSizeF() * m / d);
    else if (font.pixelSize() > 0)
      font.setPixelSize(font.pixelSize() * m / d);
    control.setFont(font);
  });
}

namespace {

// The edit of a line or of several lines.
template <typename Action>
auto OnEdit(QWidget& widget, Action action) {
  // Calls the action with exactly one non-null pointer, so an action may test the first and
  // otherwise use the second. Any other widget throws.
  if (auto* line = qobject_cast<QLineEdit*>(&widget))
    return action(line, static_cast<QPlainTextEdit*>(nullptr));
  if (auto* text = qobject_cast<QPlainTextEdit*>(&widget))
    return action(static_cast<QLineEdit*>(nullptr), text);
  throw Exception("Invalid class typecast");
}

}  // namespace

void KavTCustomEdit::Clear() {
  Call([&] { OnEdit(Widget(), [](QLineEdit* l, QPlainTextEdit* t) { l ? l->clear() : t->clear(); }); });
}
void KavTCustomEdit::ClearSelection() {
  Call([&] {
    OnEdit(Widget(),
           [](QLineEdit* l, QPlainTextEdit* t) { l ? l->del() : t->textCursor().removeSelectedText(); });
  });
}
void KavTCustomEdit::CopyToClipBoard() {
  Call([&] { OnEdit(Widget(), [](QLineEdit* l, QPlainTextEdit* t) { l ? l->copy() : t->copy(); }); });
}
void KavTCustomEdit::CutToClipBoard() {
  Call([&] { OnEdit(Widget(), [](QLineEdit* l, QPlainTextEdit* t) { l ? l->cut() : t->cut(); }); });
}
void KavTCustomEdit::PasteFromClipBoard() {
  Call([&] { OnEdit(Widget(), [](QLineEdit* l, QPlainTextEdit* t) { l ? l->paste() : t->paste(); }); });
}
void KavTCustomEdit::Undo() {
  Call([&] { OnEdit(Widget(), [](QLineEdit* l, QPlainTextEdit* t) { l ? l->undo() : t->undo(); }); });
}
void KavTCustomEdit::ClearUndo() {
  Call([&] {
    OnEdit(Widget(), [](QLineEdit* l, QPlainTextEdit* t) {
      // Setting the text, even the same one, drops a line edit's undo history. It also clears the
      // selection and moves the cursor to the end.
      if (l)
        l->setText(l->text());
      else
        t->document()->clearUndoRedoStacks();
    });
  });
}
void KavTCustomEdit::SelectAll() {
  Call([&] {
    OnEdit(Widget(), [](QLineEdit* l, QPlainTextEdit* t) { l ? l->selectAll() : t->selectAll(); });
  });
}
// In a text of several lines a line break counts as one character here, but Get_SelText returns it
// as two. With "ab", a break and "c" selected, the length is 4 and the text has 5 characters.
int KavTCustomEdit::Get_SelLength() const {
  return Call([&] {
    return OnEdit(Widget(), [](QLineEdit* l, QPlainTextEdit* t) {
      return l ? l->selectionLength() : static_cast<int>(t->textCursor().selectedText().size());
    });
  });
}
void KavTCustomEdit::Set_SelLength(int value) {
  Call([&] {
    OnEdit(Widget(), [value](QLineEdit* l, QPlainTextEdit* t) {
      if (l) return l->setSelection(std::max(0, l->cursorPosition() - l->selectionLength()), value);
      QTextCursor cursor = t->textCursor();
      // Collapses the selection to its start, so that the next step extends it from there; that
      // step stops at the end of the text if the value is larger.
      cursor.setPosition(cursor.selectionStart());
      cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, value);
      // textCursor() returns a copy, so the change shows only once it is set back.
      t->setTextCursor(cursor);
    });
  });
}
bool KavTCustomEdit::Get_ReadOnly() const {
  return Call([&] {
    return OnEdit(Widget(),
                  [](QLineEdit* l, QPlainTextEdit* t) { return l ? l->isReadOnly() : t->isReadOnly(); });
  });
}
void KavTCustomEdit::Set_ReadOnly(bool value) {
  Call([&] {
    OnEdit(Widget(),
           [value](QLineEdit* l, QPlainTextEdit* t) { l ? l->setReadOnly(value) : t->setReadOnly(value); });
  });
}
int KavTCustomEdit::Get_SelStart() const {
  return Call([&] {
    return OnEdit(Widget(), [](QLineEdit* l, QPlainTextEdit* t) {
      // A line edit reports -1 as selection start when nothing is selected, so the cursor's
      // position stands in for it. A text cursor gives its position by itself in that case.
      return l ? (l->hasSelectedText() ? l->selectionStart() : l->cursorPosition())
               : t->textCursor().selectionStart();
    });
  });
}
void KavTCustomEdit::Set_SelStart(int value) {
  Call([&] {
    OnEdit(Widget(), [value](QLineEdit* l, QPlainTextEdit* t) {
      if (l) return l->setCursorPosition(value);
      QTextCursor cursor = t->textCursor();
      // The count includes the document's closing paragraph mark, so the last position is one
      // less: "abc" counts 4 and ends at 3. Qt would ignore a larger position and leave the cursor
      // where it was.
      cursor.setPosition(std::min(value, t->document()->characterCount() - 1));
      t->setTextCursor(cursor);
    });
  });
}
QString KavTCustomEdit::Get_SelText() const {
  return Call([&] {
    return OnEdit(Widget(), [](QLineEdit* l, QPlainTextEdit* t) {
      // Qt separates selected paragraphs with U+2029, which scripts would not take for a line
      // break.
      return l ? l->selectedText()
               : t->textCursor().selectedText().replace(QChar::ParagraphSeparator, "\r\n");
    });
  });
}
// Replaces the selection, or inserts at the cursor when nothing is selected.
void KavTCustomEdit::Set_SelText(const QString& value) {
  Call([&] {
    OnEdit(Widget(),
           [&value](QLineEdit* l, QPlainTextEdit* t) { l ? l->insert(value) : t->insertPlainText(value); });
  });
}

QJSValue KavTMemo::Lines() {
  return Call([&] {
    QPointer<QPlainTextEdit> memo = &RootAs<QPlainTextEdit>();
    // The callbacks read and write the memo itself. An empty memo is given as no lines, not as one
    // empty line.
    return ToScript(new TKavStringsObject(
        memo,
        [memo] { return memo->toPlainText().isEmpty() ? QStringList() : SplitLines(memo->toPlainText()); },
        [memo](const QStringList& lines) { SetControlText(*memo, lines.join("\n")); }));
  });
}
bool KavTMemo::Get_WordWrap() const {
  return Call([&] { return RootAs<QPlainTextEdit>().lineWrapMode() != QPlainTextEdit::NoWrap; });
}
void KavTMemo::Set_WordWrap(bool value) {
  Call([&] {
    RootAs<QPlainTextEdit>().setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  });
}

bool KavTComboBox::Get_AutoComplete() const {
  return Call([&] { return RootAs<QComboBox>().completer() != nullptr; });
}
void KavTComboBox::Set_AutoComplete(bool value) {
  Call([&] {
    auto& combo = RootAs<QComboBox>();
    // The completer works on the combo box's line edit, which exists only while the box is
    // editable; otherwise the call has no effect. The combo box is made the parent of the new
    // completer.
    if (combo.isEditable()) combo.setCompleter(value ? new QCompleter(combo.model(), &combo) : nullptr);
  });
}
bool KavTComboBox::Get_Sorted() const {
  return Call([&] { return RootAs<QComboBox>().property("Sorted").toBool(); });
}
void KavTComboBox::Set_Sorted(bool value) {
  Call([&] {
    auto& combo = RootAs<QComboBox>();
    // The flag is remembered because the setter of Items sorts by it again. Clearing it does not
    // bring back the earlier order.
    combo.setProperty("Sorted", value);
    if (value) combo.model()->sort(0);
  });
}
int KavTComboBox::Get_DropDownCount() const {
  return Call([&] { return RootAs<QComboBox>().maxVisibleItems(); });
}
void KavTComboBox::Set_DropDownCount(int value) {
  Call([&] { RootAs<QComboBox>().setMaxVisibleItems(std::max(1, value)); });
}
bool KavTComboBox::Get_DropDowned() const {
  return Call([&] { return RootAs<QComboBox>().view()->isVisible(); });
}
void KavTComboBox::Set_DropDowned(bool value) {
  Call([&] { value ? RootAs<QComboBox>().showPopup() : RootAs<QComboBox>().hidePopup(); });
}
QJSValue KavTComboBox::Items() {
  return Call([&] {
    QPointer<QComboBox> combo = &RootAs<QComboBox>();
    return ToScript(new TKavStringsObject(
        combo,
        [combo] {
          QStringList items;
          for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
          return items;
        },
        [combo](const QStringList& items) {
          // The choice is remembered by its text, since clearing drops it and its index may differ
          // in the new list.
          const QString current = combo->currentText();
          combo->clear();
          combo->addItems(items);
          // Must come before the search below, as sorting moves the items and would make a found
          // index stale.
          if (combo->property("Sorted").toBool()) combo->model()->sort(0);
          // If the text is no longer in the list, findText gives -1 and nothing is selected.
          combo->setCurrentIndex(combo->findText(current));
        }));
  });
}
int KavTComboBox::Get_ItemIndex() const {
  return Call([&] { return RootAs<QComboBox>().currentIndex(); });
}
void KavTComboBox::Set_ItemIndex(int value) {
  Call([&] { RootAs<QComboBox>().setCurrentIndex(value); });
}

QJSValue KavTTreeView::Get_Selected() {
  return Call([&] {
    auto& tree = RootAs<QTreeWidget>();
    QTreeWidgetItem* node = tree.currentItem();
    // The current item need not be a selected one, for example after the selection was cleared, so
    // both are asked.
    return node && node->isSelected() ? ToScript(new TKavTreeNode(tree, *node))
                                      : QJSValue(QJSValue::NullValue);
  });
}
QJSValue KavTTreeView::Items() {
  return Call([&] { return ToScript(new TKavTreeNodes(RootAs<QTreeWidget>())); });
}

void KavTWebBrowser::Navigate(const QString& url) {
  Call([&] { RootAs<TKavWebBrowser>().NavigateToURL(url); });
}
void KavTWebBrowser::SetDisplayHTML(const QString& html) {
  Call([&] { RootAs<TKavWebBrowser>().LoadFromString(html); });
}
QString KavTWebBrowser::Get_Document() {
  return Call([&] { return RootAs<TKavWebBrowser>().SaveToString(wbsAll); });
}

void KavTCheckListBox::SetChecked(int index, bool value) {
  Call([&] {
    auto& list = RootAs<QListWidget>();
    // item() returns null outside the list, so the range is tested before its result is used.
    if (index < 0 || index >= list.count()) ListIndexError(index);
    list.item(index)->setCheckState(value ? Qt::Checked : Qt::Unchecked);
  });
}
bool KavTCheckListBox::GetChecked(int index) {
  return Call([&] {
    auto& list = RootAs<QListWidget>();
    if (index < 0 || index >= list.count()) ListIndexError(index);
    // A partially checked item counts as not checked.
    return list.item(index)->checkState() == Qt::Checked;
  });
}

QTreeWidget& TKavTreeNodes::Tree() const {
  if (!tree_) RaiseWarning(kObjectGone);
  return *tree_;
}

// Searches the placed nodes of this tree, so handles from other trees give null. Nodes without a
// handle read as 0, so 0 must not be looked up here; AddChild deals with it beforehand.
QTreeWidgetItem* TKavTreeNodes::Node(int handle) const {
  for (QTreeWidgetItem* node : AllNodes(Tree()))
    if (node->data(0, kNodeHandleRole).toInt() == handle) return node;
  return nullptr;
}

// Counts nodes of all levels, not just the top one, and leaves out those not yet placed.
int TKavTreeNodes::Get_Count() const {
  return Call([&] { return static_cast<int>(AllNodes(Tree()).size()); });
}

int TKavTreeNodes::AddChild(int parent, const QString& text) {
  return Call([&] {
    QTreeWidget& tree = Tree();
    if (parent == 0) {
      auto* node = new QTreeWidgetItem(&tree, {text});
      return HandleOf(*node);
    }
    QTreeWidgetItem* above = Node(parent);
    if (!above) throw Exception(QString("%1 is no node of this tree").arg(parent));
    auto* node = new QTreeWidgetItem(above, {text});
    above->setExpanded(true);
    // Opens the whole branch below the parent, not just the parent itself; nodes above it stay as
    // they are.
    std::function<void(QTreeWidgetItem*)> expand = [&](QTreeWidgetItem* item) {
      item->setExpanded(true);
      for (int i = 0; i < item->childCount(); ++i) expand(item->child(i));
    };
    expand(above);
    return HandleOf(*node);
  });
}

void TKavTreeNodes::Add(const QString& text) {
  Call([&] { AddChild(0, text); });
}

QJSValue TKavTreeNodes::GetNewTreeNode() {
  return Call([&] {
    // A node that is never placed goes with the tree.
    auto* node = new QTreeWidgetItem(&Tree(), QStringList{});
    // The node is in the tree from the start, so the tree owns it and its wrapper can find it.
    // Hidden and marked, it stays out of view and out of the counts and indices.
    node->setHidden(true);
    node->setData(0, kUnplacedRole, true);
    return ToScript(new TKavTreeNode(Tree(), *node));
  });
}

// Unplaced nodes go too. Wrappers of old nodes report them as gone, and their handles are not
// given out again, as the counter only rises.
void TKavTreeNodes::Clear() {
  Call([&] { Tree().clear(); });
}

// Indices follow the depth-first order: with A, its child A1 and then B, they are 0, 1 and 2.
// Adding a node can therefore shift the index of those after it, while their handles stay.
int TKavTreeNodes::Get_Items(int index) const {
  return Call([&] {
    const auto nodes = AllNodes(Tree());
    if (index < 0 || index >= nodes.size())
      throw Exception(QString("Tree view index out of range (%1)").arg(index));
    return HandleOf(*nodes[index]);
  });
}

// Keeps the handle and not the item's address: tree items are no QObjects, so no guarded pointer
// could tell when one is deleted.
TKavTreeNode::TKavTreeNode(QTreeWidget& tree, QTreeWidgetItem& node)
    : tree_(&tree), handle_(HandleOf(node)) {}

// Looks the node up anew at each use, unplaced ones included, because a script must be able to
// work on a node before it is placed.
QTreeWidgetItem& TKavTreeNode::Node() const {
  if (tree_)
    for (QTreeWidgetItem* node : AllNodes(*tree_, true))
      if (node->data(0, kNodeHandleRole).toInt() == handle_) return *node;
  RaiseWarning(kObjectGone);
}

QString TKavTreeNode::Get_Text() const {
  return Call([&] { return Node().text(0); });
}
void TKavTreeNode::Set_Text(const QString& text) {
  Call([&] { Node().setText(0, text); });
}
int TKavTreeNode::Handle() const {
  // Goes through Node() although the handle is stored, so a deleted node is reported instead of
  // yielding a stale number.
  return Call([&] { return HandleOf(Node()); });
}
