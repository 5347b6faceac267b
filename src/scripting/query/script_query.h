#pragma once

#include <QJSEngine>
#include <QJSValue>
#include <QPointer>
#include <memory>

#include "database/dataset/xquery.h"
#include "scripting/engine/automation_object.h"
#include "scripting/engine/script_strings.h"
#include "scripting/query/common_query.h"
#include "scripting/query/script_fields.h"

// A field of a dataset. Once the dataset is closed or gone the field is too.
class TKavIntField : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(QString FieldName READ Get_FieldName)
  Q_PROPERTY(int DataType READ Get_DataType)
  Q_PROPERTY(QString AsString READ Get_AsString WRITE Set_AsString)
  Q_PROPERTY(int AsInteger READ Get_AsInteger WRITE Set_AsInteger)
  Q_PROPERTY(QDateTime AsDateTime READ Get_AsDateTime WRITE Set_AsDateTime)
  Q_PROPERTY(QVariant AsVariant READ Get_AsVariant WRITE Set_AsVariant)
  Q_PROPERTY(double AsFloat READ Get_AsFloat WRITE Set_AsFloat)

 public:
  explicit TKavIntField(TField& field, class TKavIntXQuery* query = nullptr)
      : field_(field), field_pointer_(&field), query_(query) {}
  explicit TKavIntField(const TKavField& field) : field_(field) {}

  Q_INVOKABLE QString Get_FieldName() const;
  Q_INVOKABLE int Get_DataType() const;
  Q_INVOKABLE QString Get_AsString() const;
  Q_INVOKABLE void Set_AsString(const QString& value);
  Q_INVOKABLE int Get_AsInteger() const;
  Q_INVOKABLE void Set_AsInteger(int value);
  Q_INVOKABLE QDateTime Get_AsDateTime() const;
  Q_INVOKABLE void Set_AsDateTime(const QDateTime& value);
  Q_INVOKABLE QVariant Get_AsVariant() const;
  Q_INVOKABLE void Set_AsVariant(const QVariant& value);
  Q_INVOKABLE double Get_AsFloat() const;
  Q_INVOKABLE void Set_AsFloat(double value);

  // Its query closed or opened again: the field may be gone, so every call fails from now on.
  void Invalidate() { valid_ = false; }
  const TField* FieldPointer() const { return field_pointer_; }

 private:
  TKavField& Field() const;

  mutable TKavField field_;
  const TField* field_pointer_ = nullptr;
  // The query whose row the field shows; it brings its row up to date before each read or write.
  QPointer<TKavIntXQuery> query_;
  bool valid_ = true;
};

// A list of lines that a query takes as its text.
class TKavIntStrings : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(QString Text READ Get_Text WRITE Set_Text)

 public:
  Q_INVOKABLE QString Get_Text() const;
  Q_INVOKABLE void Set_Text(const QString& text);
  Q_INVOKABLE void Add(const QString& line) { lines_.append(line); }
  Q_INVOKABLE void Append(const QString& line) { Add(line); }
  Q_INVOKABLE QString Get_Items(int index) const;

  const QStringList& Lines() const { return lines_; }

 private:
  QStringList lines_;
};

// EOF is the C library's end-of-file number too; scripts know the property by that name.
#pragma push_macro("EOF")
#undef EOF

// A dataset as a script sees it: the sales conditions give one to their script as "KavDB".
class TKavIntXQuery : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(bool Found READ Get_Found)
  Q_PROPERTY(bool EOF READ Get_EOF)
  Q_PROPERTY(bool BOF READ Get_BOF)
  Q_PROPERTY(int FieldCount READ Get_FieldCount)
  Q_PROPERTY(bool IsEmpty READ Get_IsEmpty)
  Q_PROPERTY(QObject* SQL READ Get_SQL WRITE Set_SQL)
  Q_PROPERTY(int KavrelProgram READ Get_KavrelProgram)
  Q_PROPERTY(int DataBaseType READ Get_DataBaseType)
  Q_PROPERTY(QString DbHostName READ Get_DbHostName)
  Q_PROPERTY(QString DataBaseName READ Get_DataBaseName)
  Q_PROPERTY(QString UserName READ Get_UserName)
  Q_PROPERTY(QString Password READ Get_Password)
  Q_PROPERTY(bool Active READ Get_Active WRITE Set_Active)

 public:
  // A dataset of its own, at its first row once opened.
  TKavIntXQuery();
  // Someone else's, freed with this one only when asked.
  TKavIntXQuery(TXQuery* query, bool free_query);
  ~TKavIntXQuery() override;

  Q_INVOKABLE void First();
  Q_INVOKABLE void Last();
  Q_INVOKABLE void Next();
  Q_INVOKABLE void Prior();
  Q_INVOKABLE void Open();
  Q_INVOKABLE void Close();
  Q_INVOKABLE bool Get_Found() const;
  Q_INVOKABLE bool Get_EOF() const;
  Q_INVOKABLE bool Get_BOF() const;
  Q_INVOKABLE QObject* Get_Fields(int index);
  Q_INVOKABLE QObject* Fields(int index) { return Get_Fields(index); }
  Q_INVOKABLE int Get_FieldCount() const;
  Q_INVOKABLE bool Get_IsEmpty() const;
  Q_INVOKABLE int MoveBy(int distance);
  Q_INVOKABLE bool RecSQL(const QString& sql);
  Q_INVOKABLE void Execute(const QString& sql);
  Q_INVOKABLE void Cancel();
  Q_INVOKABLE void Insert();
  Q_INVOKABLE void Delete();
  Q_INVOKABLE QObject* Get_SQL() const { return sql_; }
  Q_INVOKABLE void Set_SQL(QObject* lines);
  Q_INVOKABLE QObject* FieldByName(const QString& name);
  Q_INVOKABLE QObject* Get_FieldByName(const QString& name) { return FieldByName(name); }
  Q_INVOKABLE int Get_KavrelProgram() const;
  Q_INVOKABLE int Get_DataBaseType() const;
  Q_INVOKABLE QString Get_DbHostName() const { return {}; }
  Q_INVOKABLE QString Get_DataBaseName() const;
  Q_INVOKABLE QString Get_UserName() const;
  // The connection's password is never handed to scripts.
  Q_INVOKABLE QString Get_Password() const { return {}; }
  Q_INVOKABLE QString Get_Params(int index) const;
  Q_INVOKABLE void Set_Params(int index, const QString& value);
  Q_INVOKABLE bool Get_Active() const;
  Q_INVOKABLE void Set_Active(bool active);

  // The walk of a script: the script side serves Next, EOF, FieldByName and AsString from blocks of rows
  // read ahead here, and every other call first brings the dataset to the row the script stands on.
  // __KavShim hands over the script side's state (false when another engine walks this dataset already),
  // whose settle() ends a block and tells the step that the script stands on;
  // __KavAhead takes up to count steps of Next and leaves the end and the named fields' texts after each
  // in that state; it tells how many it took.
  Q_INVOKABLE bool __KavShim(const QJSValue& state);
  Q_INVOKABLE int __KavAhead(const QStringList& names, int count);
  // The names by which a script reaches an object's members.
  Q_INVOKABLE QStringList __KavMembers(QObject* object) const;

  // Not for scripts.
  void SwitchMultiLogin(TKavrelProgram program, TDataBaseType type, const QString& database,
                        const QString& user, const QString& password);
  TXQuery& Query() const;

 private:
  // The field objects handed out since the query last opened; a script that asks for a field again gets the
  // same one.
  QObject* FieldObject(TField& field);
  void ForgetFields();
  // Moves the dataset to the row the script stands on and ends the script side's block; with forget_fields
  // the script side also asks again for its fields.
  void Settle(bool forget_fields) const;
  friend class TKavIntField;

  QPointer<TXQuery> query_;
  std::unique_ptr<TXQuery> own_;
  QPointer<TKavIntStrings> sql_;
  std::vector<QPointer<TKavIntField>> fields_;
  // The script side's state and the rows of the steps of its block.
  mutable QJSValue shim_;
  QPointer<QJSEngine> shim_engine_;
  bool walkable_ = false;
  mutable int shim_gen_ = 0;
  mutable std::vector<int> ahead_rows_;
  mutable bool ahead_at_end_ = true;
  mutable bool ahead_live_ = false;
};

#pragma pop_macro("EOF")

// The script view of TKavComQuery: its operations are methods, its properties go by name
// (query.TableName, query.EOF).
class TKavComQueryObject : public TDynamicScriptObject {
  Q_OBJECT

 public:
  explicit TKavComQueryObject(std::shared_ptr<TKavComQuery> query);
  ~TKavComQueryObject() override;

  TKavComQuery& Query() const { return *query_; }
  const std::shared_ptr<TKavComQuery>& Shared() const { return query_; }

 protected:
  Kind KindOf(const QString& name) const override;
  QVariant Read(const QString& name) override;
  void Write(const QString& name, const QVariant& value) override;
  QVariant Invoke(const QString& name, const QVariantList& arguments) override;

 private:
  std::shared_ptr<TKavComQuery> query_;
};
