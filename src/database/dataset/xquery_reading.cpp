// TXQuery: moving, searching by key, and the values of the current row.

#include "database/dataset/message_markers.h"
#include "database/dataset/write_statement.h"
#include "database/dataset/xquery.h"
#include "database/driver/table_reader.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"

// While FromGrid is set, an operation other than foCurrent only goes to OnNavigateData2, and no
// row is read here, whether or not a handler is set. Code that must move this dataset's own row
// calls FetchRow, as StepLoop and MoveBy do.
void TXQuery::Fetch(TFetchOperation operation) {
  if (FromGrid && operation != foCurrent) {
    if (OnNavigateData2) OnNavigateData2(operation);
    return;
  }
  FetchRow(operation);
}

void TXQuery::StepLoop(bool first) {
  CheckActive();
  // A new row has no successor, so a loop whose body starts one ends there.
  if (!first && State() == dsInsert) return SetEnds(false, true);
  FetchRow(first ? foFirst : foNext);
}

void TXQuery::FetchRow(TFetchOperation operation) {
  // In a new row a step is ignored, so its edits stay; foFirst, foLast and foCurrent still go on
  // to read a row.
  const bool is_step = operation == foNext || operation == foPrior;
  if (!Active() || (is_step && State() == dsInsert)) return;
  TFetchOperation asked = operation;
  // A step away from an end that was run into reads the row at that end. With Bof set, foNext asks
  // for row 0 and not for ShownRow() + 1, which would skip a row.
  if (operation == foNext && Bof()) asked = foFirst;
  if (operation == foPrior && Eof()) asked = foLast;

  try {
    found_ = table_mode_ ? LoadTableRow(asked) : LoadRow(RowAfter(asked));
  } catch (const EKavrelDataBaseException& error) {
    RaiseDBError(error.Message(), DataBase());
  }
  // The caller's operation is passed on, not the one asked of the data, so OnRetrieveData hears
  // foNext even where the first row was read.
  ShowFetchedRow(operation);
}

// A read that finds a row clears both end flags, even on the first or last row. Bof or Eof is set
// by a read that finds none, so a loop has to try one step past the last row before it sees Eof.
void TXQuery::ShowFetchedRow(TFetchOperation operation) {
  if (found_) {
    SetEnds(false, false);
  } else {
    // A flag already set is kept. A failed foFirst sets Eof and a failed foLast sets Bof, so on an
    // empty result the two together set both; a failed foCurrent changes neither.
    SetEnds(Bof() || operation == foPrior || operation == foLast,
            Eof() || operation == foFirst || operation == foNext);
    DiscardEdits();
  }
  row_posted_ = false;
  SetStateForRow(dsBrowse);
  if (OnRetrieveData && !FromGrid)
    OnRetrieveData(operation == foCurrent ? foFirst : operation, searching_key_);
}

// The number may lie outside the rows, and LoadRow refuses it then: with no rows foLast gives 0 -
// 1 = -1, and foNext on the last of 5 rows gives 5.
int TXQuery::RowAfter(TFetchOperation operation) const {
  switch (operation) {
    case foFirst:
      return 0;
    case foLast:
      return RecordCount() - 1;
    case foNext:
      return ShownRow() + 1;
    case foPrior:
      return ShownRow() - 1;
    case foCurrent:
      return ShownRow();
    case foColDesc:
      break;
  }
  return -1;
}

bool TXQuery::LoadRow(int row) {
  if (row < 0 || row >= RecordCount()) return false;
  // The row must be shown before FinishLoading, which reads the key values through the fields.
  ShowRow(row);
  if (OnFieldExpression && !FetchFromNativeQuery) LoadFields(Rows(), row, 0, main_field_count_);
  FinishLoading();
  return true;
}

bool TXQuery::LoadTableRow(TFetchOperation operation) {
  // A failed read returns before anything is replaced, so the rows and the saved keys are still
  // those of the row before.
  if (!table_->Fetch(operation)) return false;
  const RowStore& packet = table_->Packet().rows;
  if (OnFieldExpression && !FetchFromNativeQuery) {
    // The fields hold the values that the expression gave.
    if (Rows().ColumnCount() > 0) SetRows({});
    // One row is enough here: it is added once, and later reads load their values over it.
    if (IsEmpty()) MutableRows().AppendRow();
    ShowRow(0);
    LoadFields(packet, table_->Row(), 0, main_field_count_);
  } else {
    // The row is copied out of the packet, which the next read replaces, and its fields read it where it
    // lies, each value made when it is asked for.
    RowStore row = packet.RowCopy(table_->Row());
    if (!FetchFromNativeQuery) TranslateMessageMarkers(row);
    SetRows(std::move(row));
    ShowRow(0);
  }
  FinishLoading();
  return true;
}

// Column 0 of the rows goes to the field first_field. With 10 main fields, the supplementary row
// is loaded from 10 on, and its column 2 lands in field 12. A text with a message marker is
// translated and does not reach OnFieldExpression.
void TXQuery::LoadFields(const RowStore& rows, int row, int first_field, int count) {
  for (int column = 0; column < count; ++column) {
    TField& field = Field(first_field + column);
    QVariant value = rows.Value(row, column);
    if (!FetchFromNativeQuery) {
      if (rows.Kind(column) == CellKind::kText && HasMessageMarker(rows.Text(row, column)))
        value = TranslateMessageMarker(value.toString());
      else if (OnFieldExpression)
        OnFieldExpression(field, value, true);
    }
    LoadField(field, value);
  }
}

void TXQuery::FinishLoading() {
  // The keys come first: SuppLink takes its value from key_values_, which would otherwise still
  // hold the keys of the row before.
  BackUpMasterFieldValues();
  if (supp_fields_.empty()) return;
  const ColumnValue link = SuppLink();
  TKavrelQueryParams params;
  params.Add("Param0", link.value, link.type);
  const QString sql =
      "Select * From " + AsciiUpper(SuppTableName) + " Where " + supp_key_name_ + " = :Param0";
  const RowStore rows = BaseDbQueryOpen(*connection_, Prepared(sql), params).rows;
  // WriteSuppRow goes by this flag when it chooses between an update and an insert of the
  // supplementary row.
  supp_row_exists_ = rows.RowCount() > 0;
  if (supp_row_exists_) LoadFields(rows, 0, main_field_count_, static_cast<int>(supp_fields_.size()));
}

ColumnValue TXQuery::SuppLink() const {
  const TField& key = key_lines_.isEmpty() ? FieldByName(ColumnNameOf(supp_key_name_)) : KeyField(0);
  // The saved key is preferred to the field, which may have been edited since the row was read and
  // would then point to another row.
  return {supp_key_name_, key_values_.isEmpty() ? StoredValue(key) : key_values_[0], key.DataType()};
}

// Gives the steps made, with the sign of the distance. MoveBy(-3) from row 2 loads rows 1 and 0,
// fails on the third step and returns -2; the failed step sets Bof and is not counted.
int TXQuery::MoveBy(int distance) {
  if (!Active() || State() == dsInsert || distance == 0 || (distance > 0 ? Eof() : Bof())) return 0;
  const int step = distance > 0 ? 1 : -1;
  int moved = 0;
  const ControlsDisabled still(*this);
  for (; moved != distance; moved += step) {
    FetchRow(step > 0 ? foNext : foPrior);
    if (!found_) break;
  }
  return moved;
}

void TXQuery::GotoRow(int row) {
  CheckActive();
  // In table mode the row number is not used: the current row is read again.
  if (table_mode_) return ReadCurrent();
  found_ = LoadRow(row);
  ShowFetchedRow(foCurrent);
}

// With supplementary fields, a bare name that is not found is tried under the main table and then
// under the supplementary one, so the main table wins where both have the column.
TField* TXQuery::FindField(QAnyStringView name) const {
  TField* field = TXKavSet::FindField(name);
  if (field || supp_fields_.empty()) return field;
  field = TXKavSet::FindField(TableName + '.' + name.toString());
  return field ? field : TXKavSet::FindField(SuppTableName + '.' + name.toString());
}

void TXQuery::SetFieldValueX(const QString& name, const QVariant& value) {
  try {
    FieldByName(name).SetValue(value);
  } catch (const Exception&) {
    throw Exception("SetFieldValueX impl");
  }
}

// A number is never null here, even when its field holds NULL; an empty text and a date that
// stands for no date are.
bool TXQuery::IsNull(const TField* field) {
  if (!field) return false;
  if (IsStringType(field->DataType())) return field->AsString().isEmpty();
  return IsDateType(field->DataType()) && IsNoDate(field->AsDateTime());
}

bool TXQuery::CalculatedField(const TField& field) {
  // Asked for every value written: no other letters than these fold to "clc".
  const QString& name = field.FieldName();
  const auto lower = [&](qsizetype at) { return char16_t(name[at].unicode() | 0x20); };
  // The underscore is compared as it is, since the folding would change it (0x5F | 0x20 is 0x7F).
  // "CLC_SUM" and "clc_x" match, while "CLC" is too short.
  return name.size() >= 4 && lower(0) == u'c' && lower(1) == u'l' && lower(2) == u'c' && name[3] == u'_';
}

TField& TXQuery::KeyField(int index) const {
  // Asked for each key at every row read and written.
  if (key_fields_.size() != static_cast<size_t>(key_lines_.size()))
    key_fields_.assign(key_lines_.size(), nullptr);
  // The field found is kept by index, and the list is renewed only when the number of key lines
  // changes. Whoever replaces a key line or the fields without changing that number has to empty
  // key_fields_.
  TField*& known = key_fields_[index];
  if (!known) {
    // The line's first word, before its direction.
    const QString& line = key_lines_[index];
    // "CODE DESC" gives "CODE". Without a space indexOf gives -1, for which left returns the whole
    // line.
    const QStringView name = QStringView(line).left(line.indexOf(u' '));
    TField* field = FindField(name);
    known = field ? field : &FieldByName(ColumnNameOf(name.toString()));
  }
  return *known;
}

void TXQuery::BackUpMasterFieldValues() {
  key_values_.clear();
  for (int i = 0; i < key_lines_.size(); ++i) {
    // The value as it is stored: a NULL number reads as 0, which would not find its row again.
    const TField& key = KeyField(i);
    bool is_null = key.IsNull();
    // The handler may overrule the flag either way, and a key taken as null is saved as an invalid
    // QVariant.
    if (OnCheckingNullField) OnCheckingNullField(key, false, is_null);
    key_values_ << (is_null ? QVariant() : key.Value());
  }
}

// An index without a saved key reads as an invalid value, not as an error.
QString TXQuery::FindValues(int index) const { return VarToStr(key_values_.value(index)); }

bool TXQuery::HasStoredKey(int index, const QString& value) const {
  if (!Active() || !table_mode_) return false;
  QVariantList values;
  // The other keys are taken from the fields as they stand now, edits included, not from the saved
  // values.
  for (int i = 0; i < key_lines_.size(); ++i) values << (i == index ? QVariant(value) : KeyField(i).Value());
  try {
    return table_->HasKey(values);
  } catch (const EKavrelDataBaseException& error) {
    const_cast<TXQuery*>(this)->RaiseDBError(error.Message(), DataBase());
  }
}

ColumnValues TXQuery::SavedKeys() const {
  ColumnValues keys;
  for (int i = 0; i < key_values_.size(); ++i) {
    const TField& field = KeyField(i);
    QVariant value = key_values_[i];
    // The last argument is false for a value on its way to the database; LoadFields passes true
    // for one that comes from it.
    if (OnFieldExpression && value.isValid()) OnFieldExpression(field, value, false);
    keys.push_back({field.FieldName(), value, field.DataType()});
  }
  return keys;
}

bool TXQuery::FindKey(const QVariantList& values) {
  if (!Active() || !table_mode_) return false;
  {
    // ShowFetchedRow hands this flag to OnRetrieveData. It is restored at the end of the block,
    // also after an exception, and so before OnMasterFieldValuesChanged is fired.
    const QScopedValueRollback searching(searching_key_, true);
    try {
      found_ = table_->FindKey(values);
    } catch (const EKavrelDataBaseException& error) {
      RaiseDBError(error.Message(), DataBase());
    }
    if (!found_) return false;
    ReadCurrent();
    if (FromGridCx && Active()) NotifyDataChanged(qtSelect, SavedKeys(), {});
  }
  Fire(OnMasterFieldValuesChanged);
  return true;
}

bool TXQuery::LocateBackedUpKey() {
  QVariantList values;
  for (const ColumnValue& key : SavedKeys()) values << key.value;
  // Without saved keys there is nothing to search by, and the answer is false without a read.
  return !values.isEmpty() && FindKey(values);
}
