// TXQuery: editing the current row, and writing it.

#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/write_checks.h"
#include "database/dataset/write_statement.h"
#include "database/dataset/xquery.h"
#include "database/driver/connection.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"

namespace {

void StampAudit(TDataSet& row, bool inserting) {
  // Every row written asks for these: they are found by the literals' addresses after the first time.
  if (TField* user =
          row.FindKnownField(inserting ? FieldLiteral("KAYITYAPANKUL") : FieldLiteral("DUZELTMEYAPANKUL")))
    *user = Session().Kavrel_User_Name;
  if (TField* date =
          row.FindKnownField(inserting ? FieldLiteral("KAYITTARIHI") : FieldLiteral("DUZELTMETARIHI")))
    date->SetAsDateTime(Now());
}

// An outside application leaves its own reference for the next row that has a place for it.
void StampExternalReference(TDataSet& row) {
  const std::array fields{row.FindKnownField("EXTERNALAPPID"), row.FindKnownField("EXTERNALREFID")};
  if (!fields[0] && !fields[1]) return;
  TCustomPrm& parameters = Session().PrgParam;
  const QString json = parameters.Get_GrpStrValue("HARICI", "ExternalData");
  if (json.isEmpty()) return;
  const QJsonObject reference = QJsonDocument::fromJson(json.toUtf8()).object();
  for (TField* field : fields)
    if (field && !reference.isEmpty())
      *field = reference[ColumnNameOf(field->FieldName())].toVariant().toString();
  parameters.Set_Value(QString("HARICI") + QChar(27) + "ExternalData", {});
}

// Each line is "NAME=value"; every post of a new row goes through them.
// A field is found by its name without regard to case, so the name is put in capitals only to be looked up
// among the exceptions, when there are any.
void ApplyDefaults(TDataSet& row, const QStringList& lines, const QString& exceptions) {
  if (lines.isEmpty()) return;
  const QString upper_exceptions = exceptions.isEmpty() ? QString() : AsciiUpper(exceptions);
  for (const QString& line : lines) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) continue;
    const QStringView name = QStringView(line).left(equals);
    TField* field = row.FindField(name);
    if (!field || (!upper_exceptions.isEmpty() && upper_exceptions.contains(AsciiUpper(name.toString()))))
      continue;
    *field = line.mid(equals + 1);
  }
}

// The lists of the values that rows wrote, emptied once their posts are done, for the next rows to fill
// again: a list has room for every field of its dataset, which for a wide row is a large allocation.
thread_local std::vector<std::vector<ColumnValue>> spare_lists;

std::vector<ColumnValue> ListWithRoom(std::size_t room) {
  std::vector<ColumnValue> list;
  if (!spare_lists.empty()) {
    list = std::move(spare_lists.back());
    spare_lists.pop_back();
  }
  list.reserve(room);
  return list;
}

void KeepForLater(std::vector<ColumnValue>& list) {
  constexpr std::size_t kKept = 4;
  list.clear();
  if (list.capacity() > 0 && spare_lists.size() < kKept) spare_lists.push_back(std::move(list));
}

}  // namespace

bool TXQuery::BeginFieldWrite(TField& field) {
  if (!Active() || (IsExtraField(field) && field.ReadOnly)) return false;
  if (internal_setting_) return true;
  if (CalculatedField(field)) return false;
  if (State() == dsInsert) {
    row_posted_ = false;
  } else if (!HasStoredRow()) {
    Insert();
  } else if (State() == dsBrowse) {
    SetState(dsEdit);
  }
  return true;
}

void TXQuery::Edit() {
  CheckActive();
  if (Editing()) return;
  if (!HasStoredRow()) return Insert();
  Fire(BeforeEdit);
  SetState(dsEdit);
  Notify(DataEvent::kRecordChange);
  Fire(AfterEdit);
}

void TXQuery::Insert() {
  CheckActive();
  if (State() == dsInsert && !row_posted_) return;
  Fire(BeforeInsert);
  row_posted_ = false;
  ShowRow(-1);
  SetStateForRow(dsInsert);
  Fire(AfterInsert);
}

void TXQuery::Cancel() {
  if (!Active()) return;
  Fire(BeforeCancel);
  State() == dsInsert ? ClearInternalData() : ReadCurrent();
  Fire(AfterCancel);
}

void TXQuery::ClearInternalData() {
  AcceptEdits();
  static const QVariant kNull;
  for (TField* field : Fields()) LoadField(*field, kNull);
  Notify(DataEvent::kDataSetChange);
}

void TXQuery::SetFieldFlagValue(int field_index, bool edited) { MarkField(Field(field_index), edited); }

void TXQuery::CheckWriteAllowed(int right) {
  if (!RightChecking) return;
  if (const QString refusal = MissingRightText(right); !refusal.isEmpty()) RaiseDBError(refusal);
  if (right == kRightUpdate) CheckLockDateFields(*this, LockDateFields, true);
  CheckLockDateFields(*this, LockDateFields, false);
}

bool TXQuery::PassesLockedCheck(TCheckLockedOpr operation) {
  if (!OnLockedCheck) return true;
  TLockedCheckResult result{.CheckLockedOpr = operation};
  OnLockedCheck(result);
  if (result.ResultType == lcrtAbort) Abort();
  if (result.ResultType == lcrtRaiseExecption) RaiseWarning(result.ResultMessage);
  return result.ResultType == lcrtOk;
}

bool TXQuery::AnyEdited(int first_field, int count) const {
  return VisitHeldFields(first_field, count, std::mem_fn(&TField::Modified));
}

ColumnValues TXQuery::EditedValues(int first_field, int count) const {
  // As many as there are fields: counting the written ones first took a pass over them.
  ColumnValues values = count <= 0 ? ColumnValues() : ListWithRoom(count);
  // The column's value is made where it goes, without a variant moved in and destroyed: the column is
  // made from this, whose conversion gives the value.
  struct Stored {
    const TField& field;
    operator QVariant() const { return StoredValue(field); }
  };
  // Only the fields that hold a value of their own can have been written.
  VisitHeldFields(first_field, count, [&](const TField& written) {
    if (!written.Modified()) return false;
    const TField* const field = &written;
    const TFieldType type = field->DataType();
    ColumnValue& column = values.emplace_back(field->FieldName(), Stored{*field},
                                              field->Definition().HoldsText ? ftMemo : type);
    QVariant& value = column.value;
    // An empty text is never stored.
    const bool is_string = IsStringType(type);
    // A value is read as it is held; only a NULL may read otherwise.
    const bool held = IsHeld(value);
    // A date field reads a NULL as NULL.
    if (!held && !IsDateType(type)) value = field->Value();
    const auto* const text =
        TypeIdOf(value) == QMetaType::QString ? static_cast<const QString*>(value.constData()) : nullptr;
    const bool empty_text =
        (is_string || field->IsBlob()) && (text ? text->isEmpty() : field->AsString().isEmpty());
    // As IsNull tells of a field that holds a value; a date is read from the value at hand, as the field
    // would read it (a NULL as day 0).
    const auto date = [&] {
      const TDateTime read = held ? VarToDateTime(value) : 0;
      return read == 0 && null_reads_empty_ && type != ftTime ? kNoDate : read;
    };
    bool is_null = is_string ? empty_text : IsDateType(type) && IsNoDate(date());
    if (OnCheckingNullField) OnCheckingNullField(*field, true, is_null);
    if ((is_null || empty_text) && IsHeld(value)) value.clear();
    if (OnFieldExpression && IsHeld(value)) OnFieldExpression(*field, value, false);
    return false;
  });
  return values;
}

ColumnValues TXQuery::KeysOfRowToChange() {
  ColumnValues keys = SavedKeys();
  if (keys.empty()) RaiseDBError("A row cannot be changed or deleted without key fields");
  return keys;
}

void TXQuery::RunWrite(const WriteStatement& statement) {
  try {
    ExecStatement(statement.sql, &statement.params);
  } catch (const EKavDataBaseError&) {
    if (std::exchange(KavTransac, false)) DBRollBackTrans(DataBase());
    throw;
  }
  data_has_changed_ = true;
}

void TXQuery::WriteSuppRow(ColumnValues values, bool inserting) {
  const ColumnValue link = SuppLink();
  if (!inserting && supp_row_exists_) return RunWrite(BuildUpdate(SuppTableName, values, {link}));
  const auto is_link = [&](const ColumnValue& column) {
    return SameText(ColumnNameOf(column.field_name), ColumnNameOf(link.field_name));
  };
  if (std::ranges::none_of(values, is_link))
    values.push_back({link.field_name, key_lines_.isEmpty() ? link.value : KeyField(0).Value(), link.type});
  RunWrite(BuildInsert(SuppTableName, values));
}

ColumnValues TXQuery::WriteRow(bool inserting) {
  ColumnValues written = EditedValues(0, main_field_count_);
  const ColumnValues supp = EditedValues(main_field_count_, static_cast<int>(supp_fields_.size()));
  std::optional<Transaction> both_tables;
  if (!written.empty() && !supp.empty()) both_tables.emplace(connection_);

  if (!written.empty()) {
    // The values go into the statement's parameters and come back for those who learn what was written.
    WriteStatement statement = inserting ? BuildInsert(IUDTableName(), written)
                                         : BuildUpdate(IUDTableName(), written, KeysOfRowToChange());
    RunWrite(statement);
    GiveBackValues(statement, written);
    if (inserting) FetchLastRecordId();
  }
  if (!supp.empty()) WriteSuppRow(supp, inserting);
  if (both_tables) both_tables->Commit();

  supp_row_exists_ = !supp.empty() || (supp_row_exists_ && !inserting);
  written.insert(written.end(), supp.begin(), supp.end());
  return written;
}

void TXQuery::Post() {
  CheckActive();
  // The checks' reads before the write see the database at one moment, and the reads after it, the
  // table's reopening, its list and what the form reads again, at another: the engine reads each group in
  // one transaction, and the write ends the first.
  const HeldReads reads(DataBase()->Driver());
  UpdateRecord();
  const bool inserting = State() == dsInsert;
  CheckWriteAllowed(inserting ? kRightInsert : kRightUpdate);
  const bool main_edited = AnyEdited(0, main_field_count_);
  if (!main_edited && !AnyEdited(main_field_count_, static_cast<int>(supp_fields_.size()))) return;
  if (!PassesLockedCheck(cloPost)) return;

  if (main_edited) {
    StampAudit(*this, inserting);
    StampExternalReference(*this);
  }
  if (main_edited && inserting) {
    ApplyDefaults(*this, Session().DefaultDBValues, DefDBValExceptions);
    ApplyDefaults(*this, DefaultDBValues, DefDBValExceptions);
  }
  Fire(BeforePost);
  ColumnValues written;
  const auto write = [&] { written = WriteRow(inserting); };
  // What WriteRow notes of the supplementary row does not hold when the write is rolled back.
  QScopedValueRollback supp_row(supp_row_exists_);
  AroundPost ? AroundPost(write) : write();
  supp_row.commit();
  // BeforePost may have kept every changed field out of an update, for AfterPost to store elsewhere.
  if (!written.empty() || State() == dsEdit) FinishPost(inserting, written);
  KeepForLater(written);
}

void TXQuery::FinishPost(bool inserted, const ColumnValues& written) {
  // A grid knows an updated row by the key that it had.
  ColumnValues keys = OnDataChanged && !inserted ? SavedKeys() : ColumnValues();
  BackUpMasterFieldValues();
  if (OnDataChanged && inserted) keys = InsertedKeys();

  const bool stays = inserted ? AfterInsertOpr == aiNone : AfterUpdateOpr == auNone;
  row_posted_ = row_posted_ || inserted;
  if (!stays) {
    AcceptEdits();
    SetState(dsBrowse);
  }
  Fire(AfterPost);
  if (OnPluginNotify) OnPluginNotify(kPluginAfterPost);
  if (stays) {
    if (OnRetrieveData) OnRetrieveData(foFirst, false);
  } else if (!isDataImporting) {
    if (!inserted) NotifyDataChanged(qtUpdate, keys, written);
    ReopenFor(inserted ? ofInsert : ofUpdate);
    if (inserted) NotifyDataChanged(qtInsert, keys, written);
  }
}

ColumnValues TXQuery::InsertedKeys() const {
  ColumnValues keys = SavedKeys();
  for (ColumnValue& key : keys)
    if (!FieldByName(key.field_name).Modified()) key.value = LastRecordId;
  return keys;
}

void TXQuery::ReopenFor(TOpenFor reason) {
  const QScopedValueRollback reopening(open_for_, reason);
  ReFresh();
}

void TXQuery::NotifyDataChanged(TQueryType kind, const ColumnValues& keys, const ColumnValues& written) {
  if (isDataImporting || !OnDataChanged) return;
  // Each line ends with a line break; the texts are written in place, line by line.
  const auto add_value = [](QString& lines, const ColumnValue& column) {
    lines += column.field_name;
    lines += u':';
    lines += VarToStr(column.value);
    lines += u"\r\n";
  };
  QString key_lines;
  for (const ColumnValue& key : keys) {
    key_lines += VarToStr(key.value);
    key_lines += u"\r\n";
  }
  // The values, the keys that were not written among them, are made only if they are asked for.
  const std::function<QString()> value_lines = [&] {
    QString lines;
    lines.reserve(qsizetype(24 * (written.size() + keys.size())));
    for (const ColumnValue& column : written) add_value(lines, column);
    for (const ColumnValue& key : keys)
      if (std::ranges::count(written, key.field_name, &ColumnValue::field_name) == 0) add_value(lines, key);
    return lines;
  };
  OnDataChanged(key_lines, value_lines, kind);
}

void TXQuery::Delete() {
  CheckActive();
  const bool external = GetOptions(xqoExternalDeleteSupport);
  if (!external && (RecStatus() != dsBrowse || !HasStoredRow())) return;
  CheckWriteAllowed(kRightDelete);
  if (RightChecking && !PassesLockedCheck(cloDelete)) return;
  ConfirmDelete();
  Fire(BeforeDelete);

  // The caller may have written the key of the row that it wants deleted.
  if (external) BackUpMasterFieldValues();
  const ColumnValues keys = KeysOfRowToChange();
  const auto write = [&] { RunWrite(BuildDelete(IUDTableName(), keys)); };
  AroundDelete ? AroundDelete(write) : write();
  Fire(AfterDelete);
  if (OnPluginNotify) OnPluginNotify(kPluginAfterDelete);

  if (AfterDeleteOpr == adNone) {
    if (OnRetrieveData) OnRetrieveData(foFirst, false);
    return;
  }
  if (AfterDeleteOpr == adNext) Fetch(foNext);
  if (AfterDeleteOpr == adPrior) Fetch(foPrior);
  NotifyDataChanged(qtDelete, keys, {});
  ReopenFor(ofDelete);
}
