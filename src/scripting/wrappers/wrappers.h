#pragma once

#include <QJSValue>
#include <QPointer>

#include "platform/base/exception.h"
#include "scripting/engine/automation_object.h"

#include <QTreeWidget>
class QWidget;

// What scripts get for an object of a form. A wrapper holds its object in a QPointer and never owns it: once
// the object is gone every call fails with a warning. Each call of the factory makes a new wrapper.
class KavTObject : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(QString ObjClassName READ Get_ObjClassName)

 public:
  explicit KavTObject(QObject& root) : root_(&root) {}

  Q_INVOKABLE QString Get_ObjClassName() const;
  // Only the notification events that the object declares; any other name is refused.
  Q_INVOKABLE void InvokeEvent(const QString& event);
  // The object's identity, by which other operations take it back.
  Q_INVOKABLE int GetObject() const;

  QObject& Root() const;
  template <typename Class>
  Class& RootAs() const {
    auto* object = dynamic_cast<Class*>(&Root());
    if (!object) throw Exception("Invalid class typecast");
    return *object;
  }

 private:
  QPointer<QObject> root_;
};

class KavTComponent : public KavTObject {
  Q_OBJECT
  Q_PROPERTY(int ComponentCount READ Get_ComponentCount)
  Q_PROPERTY(int ComponentIndex READ Get_ComponentIndex)
  Q_PROPERTY(int Tag READ Get_Tag WRITE Set_Tag)
  Q_PROPERTY(QString Name READ Get_Name)

 public:
  using KavTObject::KavTObject;

  Q_INVOKABLE bool HasParent() const;
  Q_INVOKABLE QJSValue Get_Components(int index);
  Q_INVOKABLE QJSValue Components(int index) { return Get_Components(index); }
  Q_INVOKABLE int Get_ComponentCount() const;
  Q_INVOKABLE int Get_ComponentIndex() const;
  Q_INVOKABLE QJSValue Owner();
  Q_INVOKABLE int Get_Tag() const;
  Q_INVOKABLE void Set_Tag(int tag);
  Q_INVOKABLE QJSValue Get_PropertyValue(const QString& name);
  Q_INVOKABLE void Set_PropertyValue(const QString& name, const QVariant& value);
  Q_INVOKABLE QJSValue Get_ComponentList(const QString& class_name);
  Q_INVOKABLE QString Get_Name() const;
};

// The components of another, in their owner's order.
class KavComponentList : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(int Count READ Get_Count)

 public:
  explicit KavComponentList(QList<QPointer<QObject>> components) : components_(std::move(components)) {}

  Q_INVOKABLE int Get_Count() const { return static_cast<int>(components_.size()); }
  Q_INVOKABLE QJSValue Get_Items(int index);
  Q_INVOKABLE QJSValue Items(int index) { return Get_Items(index); }

 private:
  QList<QPointer<QObject>> components_;
};

class KavTControl : public KavTComponent {
  Q_OBJECT
  Q_PROPERTY(int Top READ Get_Top WRITE Set_Top)
  Q_PROPERTY(int Width READ Get_Width WRITE Set_Width)
  Q_PROPERTY(int Height READ Get_Height WRITE Set_Height)
  Q_PROPERTY(int Left READ Get_Left WRITE Set_Left)
  Q_PROPERTY(int ClientHeight READ Get_ClientHeight)
  Q_PROPERTY(int ClientWidth READ Get_ClientWidth)
  Q_PROPERTY(bool ShowHint READ Get_ShowHint WRITE Set_ShowHint)
  Q_PROPERTY(bool Visible READ Get_Visible WRITE Set_Visible)
  Q_PROPERTY(QString Hint READ Get_Hint WRITE Set_Hint)
  Q_PROPERTY(QString Text READ Get_Text WRITE Set_Text)

 public:
  using KavTComponent::KavTComponent;

  Q_INVOKABLE int Get_Top() const;
  Q_INVOKABLE void Set_Top(int value);
  Q_INVOKABLE int Get_Width() const;
  Q_INVOKABLE void Set_Width(int value);
  Q_INVOKABLE int Get_Height() const;
  Q_INVOKABLE void Set_Height(int value);
  Q_INVOKABLE int Get_Left() const;
  Q_INVOKABLE void Set_Left(int value);
  Q_INVOKABLE void BringToFront();
  Q_INVOKABLE bool Dragging() const { return false; }
  Q_INVOKABLE void EndDrag(bool) {}
  Q_INVOKABLE void Hide();
  Q_INVOKABLE void Invalidate();
  Q_INVOKABLE bool IsRightToLeft() const;
  Q_INVOKABLE void Refresh() { Repaint(); }
  Q_INVOKABLE void Repaint();
  Q_INVOKABLE void SendToBack();
  Q_INVOKABLE void Show();
  Q_INVOKABLE void Update() { Repaint(); }
  Q_INVOKABLE int Get_ClientHeight() const;
  Q_INVOKABLE int Get_ClientWidth() const;
  Q_INVOKABLE bool Get_ShowHint() const;
  Q_INVOKABLE void Set_ShowHint(bool value);
  Q_INVOKABLE bool Get_Visible() const;
  Q_INVOKABLE void Set_Visible(bool value);
  Q_INVOKABLE QString Get_Hint() const;
  Q_INVOKABLE void Set_Hint(const QString& value);
  Q_INVOKABLE QJSValue Get_ClientRect();
  Q_INVOKABLE int Perform(int message, int wparam, int lparam);
  // The caption or text that the base form reads.
  Q_INVOKABLE QString Get_Text() const;
  Q_INVOKABLE void Set_Text(const QString& text);

 protected:
  QWidget& Widget() const;
};

class KavTWinControl : public KavTControl {
  Q_OBJECT
  Q_PROPERTY(bool TabStop READ Get_TabStop WRITE Set_TabStop)
  Q_PROPERTY(int Handle READ Get_Handle)
  Q_PROPERTY(bool Showing READ Get_Showing)
  Q_PROPERTY(int TabOrder READ Get_TabOrder WRITE Set_TabOrder)
  Q_PROPERTY(int ControlCount READ Get_ControlCount)

 public:
  using KavTControl::KavTControl;

  Q_INVOKABLE bool Get_TabStop() const;
  Q_INVOKABLE void Set_TabStop(bool value);
  Q_INVOKABLE bool CanFocus() const;
  Q_INVOKABLE void DisableAlign();
  Q_INVOKABLE void EnableAlign();
  Q_INVOKABLE bool Focused() const;
  Q_INVOKABLE void Realign();
  Q_INVOKABLE void SetFocus();
  Q_INVOKABLE void UpdateControlState() { Repaint(); }
  Q_INVOKABLE int Get_Handle() const;
  Q_INVOKABLE bool Get_Showing() const;
  Q_INVOKABLE int Get_TabOrder() const;
  Q_INVOKABLE void Set_TabOrder(int value);
  Q_INVOKABLE int Get_ControlCount() const;
  Q_INVOKABLE QJSValue Controls(int index);
  Q_INVOKABLE void ScrollBy(int dx, int dy);
  Q_INVOKABLE void ScaleBy(int m, int d);
  // The level to which alignment is switched off.
  int AlignDisabled() const;
};

class KavTCustomEdit : public KavTWinControl {
  Q_OBJECT
  Q_PROPERTY(int SelLength READ Get_SelLength WRITE Set_SelLength)
  Q_PROPERTY(bool ReadOnly READ Get_ReadOnly WRITE Set_ReadOnly)
  Q_PROPERTY(int SelStart READ Get_SelStart WRITE Set_SelStart)
  Q_PROPERTY(QString SelText READ Get_SelText WRITE Set_SelText)

 public:
  using KavTWinControl::KavTWinControl;

  Q_INVOKABLE void Clear();
  Q_INVOKABLE void ClearSelection();
  Q_INVOKABLE void CopyToClipBoard();
  Q_INVOKABLE void CutToClipBoard();
  Q_INVOKABLE void PasteFromClipBoard();
  Q_INVOKABLE void Undo();
  Q_INVOKABLE void ClearUndo();
  Q_INVOKABLE void SelectAll();
  Q_INVOKABLE int Get_SelLength() const;
  Q_INVOKABLE void Set_SelLength(int value);
  Q_INVOKABLE bool Get_ReadOnly() const;
  Q_INVOKABLE void Set_ReadOnly(bool value);
  Q_INVOKABLE int Get_SelStart() const;
  Q_INVOKABLE void Set_SelStart(int value);
  Q_INVOKABLE QString Get_SelText() const;
  Q_INVOKABLE void Set_SelText(const QString& value);
};

class KavTMemo : public KavTCustomEdit {
  Q_OBJECT
  Q_PROPERTY(bool WordWrap READ Get_WordWrap WRITE Set_WordWrap)

 public:
  using KavTCustomEdit::KavTCustomEdit;

  Q_INVOKABLE QJSValue Lines();
  Q_INVOKABLE bool Get_WordWrap() const;
  Q_INVOKABLE void Set_WordWrap(bool value);
};

class KavTComboBox : public KavTWinControl {
  Q_OBJECT
  Q_PROPERTY(bool AutoCloseUp READ Get_AutoCloseUp WRITE Set_AutoCloseUp)
  Q_PROPERTY(bool AutoComplete READ Get_AutoComplete WRITE Set_AutoComplete)
  Q_PROPERTY(bool Sorted READ Get_Sorted WRITE Set_Sorted)
  Q_PROPERTY(int DropDownCount READ Get_DropDownCount WRITE Set_DropDownCount)
  Q_PROPERTY(bool DropDowned READ Get_DropDowned WRITE Set_DropDowned)
  Q_PROPERTY(int ItemIndex READ Get_ItemIndex WRITE Set_ItemIndex)

 public:
  using KavTWinControl::KavTWinControl;

  Q_INVOKABLE bool Get_AutoCloseUp() const { return auto_close_up_; }
  Q_INVOKABLE void Set_AutoCloseUp(bool value) { auto_close_up_ = value; }
  Q_INVOKABLE bool Get_AutoComplete() const;
  Q_INVOKABLE void Set_AutoComplete(bool value);
  Q_INVOKABLE bool Get_Sorted() const;
  Q_INVOKABLE void Set_Sorted(bool value);
  Q_INVOKABLE int Get_DropDownCount() const;
  Q_INVOKABLE void Set_DropDownCount(int value);
  Q_INVOKABLE bool Get_DropDowned() const;
  Q_INVOKABLE void Set_DropDowned(bool value);
  Q_INVOKABLE QJSValue Items();
  Q_INVOKABLE int Get_ItemIndex() const;
  Q_INVOKABLE void Set_ItemIndex(int value);

 private:
  bool auto_close_up_ = false;
};

class KavTTreeView : public KavTWinControl {
  Q_OBJECT

 public:
  using KavTWinControl::KavTWinControl;

  Q_INVOKABLE QJSValue Get_Selected();
  // Changes nothing.
  Q_INVOKABLE void Set_Selected(QObject*) {}
  Q_INVOKABLE QJSValue Items();
};

// The program's browser control.
class KavTWebBrowser : public KavTWinControl {
  Q_OBJECT

 public:
  using KavTWinControl::KavTWinControl;

  Q_INVOKABLE void Navigate(const QString& url);
  Q_INVOKABLE void SetDisplayHTML(const QString& html);
  // The page that it shows, as HTML.
  Q_INVOKABLE QString Get_Document();
};

// A list whose items can be checked.
class KavTCheckListBox : public KavTWinControl {
  Q_OBJECT

 public:
  using KavTWinControl::KavTWinControl;

  Q_INVOKABLE void SetChecked(int index, bool value);
  Q_INVOKABLE bool GetChecked(int index);
};

// The nodes of a tree view. A node crosses as a handle that this tree issued; any other number is refused.
class TKavTreeNodes : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(int Count READ Get_Count)

 public:
  explicit TKavTreeNodes(QTreeWidget& tree) : tree_(&tree) {}

  Q_INVOKABLE int Get_Count() const;
  Q_INVOKABLE int AddChild(int parent, const QString& text);
  Q_INVOKABLE void Add(const QString& text);
  Q_INVOKABLE QJSValue GetNewTreeNode();
  Q_INVOKABLE void Clear();
  Q_INVOKABLE int Get_Items(int index) const;
  Q_INVOKABLE int Items(int index) const { return Get_Items(index); }

 private:
  QTreeWidget& Tree() const;
  QTreeWidgetItem* Node(int handle) const;

  QPointer<QTreeWidget> tree_;
};

// One node of a tree view.
class TKavTreeNode : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(QString Text READ Get_Text WRITE Set_Text)

 public:
  TKavTreeNode(QTreeWidget& tree, QTreeWidgetItem& node);

  Q_INVOKABLE QString Get_Text() const;
  Q_INVOKABLE void Set_Text(const QString& text);
  Q_INVOKABLE int Handle() const;

 private:
  QTreeWidgetItem& Node() const;

  QPointer<QTreeWidget> tree_;
  int handle_;
};

// The wrapper of the object's nearest class that has one; every QObject gets at least KavTComponent.
QObject* CreateScriptWrapper(QObject& object);

// Which wrapper a class gets, by the name of the class. module/ fills the table once.
using TWrapperMaker = std::function<QObject*(QObject& object)>;
void RegisterScriptWrapper(const QString& class_name, TWrapperMaker maker);
