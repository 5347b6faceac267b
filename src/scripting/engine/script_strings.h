#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>

#include "scripting/engine/automation_object.h"

// A list of lines as scripts see it: its own, or one that lives in a control or a form. A bad index fails
// and changes nothing; once the control is gone every call fails.
class TKavStringsObject : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(QString Text READ Get_Text WRITE Set_Text)
  Q_PROPERTY(int Count READ Get_Count)

 public:
  explicit TKavStringsObject(QStringList lines = {});
  // `read` gives the lines and `write` replaces them; both are called only while `owner` lives.
  TKavStringsObject(QObject* owner, std::function<QStringList()> read,
                    std::function<void(const QStringList&)> write);

  Q_INVOKABLE QString Get_Text() const;
  Q_INVOKABLE void Set_Text(const QString& text);
  Q_INVOKABLE int Get_Count() const;
  Q_INVOKABLE void Add(const QString& line);
  Q_INVOKABLE void Append(const QString& line) { Add(line); }
  Q_INVOKABLE void Delete(int index);
  Q_INVOKABLE void Clear() { Set_Text({}); }
  Q_INVOKABLE QString Get_Strings(int index) const;
  Q_INVOKABLE QString Get_Items(int index) const { return Get_Strings(index); }
  Q_INVOKABLE void Set_Strings(int index, const QString& line);
  Q_INVOKABLE int Get_Objects(int index) const;
  Q_INVOKABLE void Set_Objects(int index, int number);

  QStringList Lines() const;

 private:
  // Runs the change on a copy of the lines and writes them back.
  void Change(const std::function<void(QStringList&)>& change);
  int Checked(const QStringList& lines, int index) const;

  QStringList own_;
  QList<int> numbers_;
  bool borrowed_ = false;
  QPointer<QObject> owner_;
  std::function<QStringList()> read_;
  std::function<void(const QStringList&)> write_;
};

// The lines of a script strings object, or nothing when the value is none.
QStringList ScriptLines(QObject* strings);
