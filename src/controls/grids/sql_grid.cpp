#include "controls/grids/sql_grid.h"

#include <QElapsedTimer>

#include "controls/grids/snapshot_source.h"
#include "controls/sql_grid/user_columns.h"
#include "core/baselib/siblings.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/support/profiler.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/select_text.h"
#include "database/dataset/xquery.h"
#include "database/driver/driver_query.h"
#include "database/driver/logged_calls.h"
#include "platform/base/text.h"
#include "platform/ui/form.h"
#include "platform/ui/wait_cursor.h"

namespace {

bool IsAsciiSpace(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

bool IsAsciiWordCharacter(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

// Whether a statement in capitals reads whole rows, not only the first ones (TOP) nor distinct ones.
bool ReadsWholeRows(QStringView upper) {
  constexpr QStringView kSelect = u"SELECT";
  if (!upper.startsWith(kSelect) || upper.size() == kSelect.size() || !IsAsciiSpace(upper[kSelect.size()]))
    return false;
  QStringView rest = upper.sliced(kSelect.size());
  while (!rest.isEmpty() && IsAsciiSpace(rest.front())) rest = rest.sliced(1);
  for (const QStringView word : {QStringView(u"TOP"), QStringView(u"DISTINCT")})
    if (rest.startsWith(word) && (rest.size() == word.size() || !IsAsciiWordCharacter(rest[word.size()])))
      return false;
  return true;
}

}  // namespace

TKavrelGrid2::TKavrelGrid2(QWidget* parent) : TStrGrid2(parent) {
  OnKavEditExit = [this, search_rows = OnKavEditExit](int column, const QString& text) {
    if (SourceQuery())
      QuickSearch(column, text);
    else
      search_rows(column, text);
  };
}

TKavrelGrid2::~TKavrelGrid2() { ReleaseQuery(); }

// A query that is being destroyed is no TXQuery any more.
TXQuery* TKavrelGrid2::SourceQuery() const { return dynamic_cast<TXQuery*>(query_.data()); }

void TKavrelGrid2::SetSourceQuery(TXQuery* query) {
  if (query == SourceQuery()) return;
  SetActive(false);
  ReleaseQuery();
  source_object_.reset();
  query_ = query;
  if (!query) return;
  AddKeyColumns();
  query->OnDataChanged = std::bind_front(&TKavrelGrid2::DataChanged, this);
  query->OnActivated = [this] { QueryOpened(); };
  query->OnNavigateData2 = std::bind_front(&TKavrelGrid2::Navigate, this);
  query->FromGrid = query->FromGridCx = true;
}

void TKavrelGrid2::SetSourceCQuery(CommonQueryPtr query) {
  SetSourceQuery(query ? &query->XQuery() : nullptr);
  source_object_ = std::move(query);
}

void TKavrelGrid2::SetLocalCQuery(CommonQueryPtr query) {
  SetActive(false);
  if (query) SetSourceQuery(nullptr);
  local_object_ = std::move(query);
}

// The query whose connection and statement the grid uses; null when it stands alone.
TXQuery* TKavrelGrid2::LendingQuery() const {
  return local_object_ ? &local_object_->XQuery() : SourceQuery();
}

void TKavrelGrid2::ReleaseQuery() {
  TXQuery* query = SourceQuery();
  if (!query) return;
  query->OnDataChanged = nullptr;
  query->OnActivated = nullptr;
  query->OnNavigateData2 = nullptr;
  query->FromGrid = query->FromGridCx = false;
}

void TKavrelGrid2::SetSQL(const QString& sql) {
  if (sql_ == sql) return;
  SetActive(false);
  sql_ = sql;
}

QString TKavrelGrid2::SQL() const {
  if (sql_) return *sql_;
  return LendingQuery() ? LendingQuery()->SetParamsValues() : QString();
}

void TKavrelGrid2::SetActive(bool active) {
  if (active == active_) return;
  if (active) return Refresh();
  active_ = waiting_ = false;
  loaded_sql_.clear();
  ClearAllLines();
}

void TKavrelGrid2::Refresh() {
  if (SQL().trimmed().isEmpty()) return SetActive(false);
  active_ = activated_ = true;
  if (!AsyncBinding) return RetrieveData();
  if (!std::exchange(waiting_, true)) PostCall(this, [this] { LoadIfWaiting(); });
}

void TKavrelGrid2::LoadIfWaiting() {
  if (waiting_) RetrieveData();
}

void TKavrelGrid2::RetrieveData() {
  waiting_ = false;
  if (!active_ || !DataLoadEnable) return;
  QElapsedTimer clock;
  clock.start();
  try {
    Load();
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& error) {
    // The rows of the statement before would pass for this one's. The form hears of the emptied list as
    // of any other, so that what it shows of the rows follows.
    ClearAllLines();
    if (OnAfterScroll) OnAfterScroll();
    if (!AsyncBinding) ShowMetrics(clock.elapsed(), 0, false);
    RaiseWarning("XGrid - Open " + QString(kLineBreak) + error.Message());
  }
}

void TKavrelGrid2::AddKeyColumns() {
  const QStringList fields = KeyFields();
  const std::vector<int> columns = KeyColumns();
  // A column added for one field may be another's too.
  for (int item = 0; item < fields.size(); ++item)
    if (columns[item] < 0 && ColumnIndex(fields[item]) < 0)
      AddColumn({.DataField = fields[item], .ColVisible = false});
}

std::unique_ptr<TKavrelADOQuery> TKavrelGrid2::Run(const QString& sql) const {
  TXQuery* query = LendingQuery();
  auto rows = std::make_unique<TKavrelADOQuery>(query ? query->Connection() : SessionConnection());
  if (query)
    rows->SetKavrelSQL(sql, query->IsItWorkPlace(), query->DataBaseType());
  else
    rows->SetKavrelSQL(sql);
  rows->Open();
  return rows;
}

QStringList TKavrelGrid2::NarrowedFields() const {
  QStringList fields;
  if (!RemoveWildCharFromQuery) return fields;
  for (const GridColumn& column : CellData().columns)
    if (const QString field = AsciiUpper(column.DataField); !field.isEmpty() && !field.startsWith("KCF_"))
      fields << field;
  fields.removeDuplicates();
  return fields;
}

QString TKavrelGrid2::Narrowed(const QString& sql) {
  if (!RemoveWildCharFromQuery) return sql;
  // The fields follow from the columns' own, which mostly stay as they were.
  if (sql == narrowed_.sql && ColumnsVersion() == narrowed_.columns_version) return narrowed_.narrowed;
  const QStringList fields = NarrowedFields();
  if (sql != narrowed_.sql || fields != narrowed_.fields)
    narrowed_ = {.sql = sql, .fields = fields, .narrowed = ReplaceSelectWildcard(sql, fields)};
  narrowed_.columns_version = ColumnsVersion();
  return narrowed_.narrowed;
}

std::unique_ptr<TKavrelADOQuery> TKavrelGrid2::FetchRows(const QString& sql) {
  std::unique_ptr<TKavrelADOQuery> rows;
  if (!user_columns_->Entries.empty())
    user_columns_->UpdateSQLText(Narrowed(OriginalQuerySQL()), [&](const QString& sql) { rows = Run(sql); });
  return rows ? std::move(rows) : Run(Narrowed(sql));
}

// A list read again after a write reads only the rows that writes have touched, where it can; else all.
std::unique_ptr<SnapshotSource> TKavrelGrid2::ReadAgain(const QString& sql) {
  const bool tracked = RowsOfTable && user_columns_->Entries.empty() && detail_sql_.isEmpty();
  if (tracked && last_read_ && loaded_sql_ == sql)
    if (auto rows = ReadWrittenRows(sql)) return rows;
  last_read_.reset();
  TXQuery* query = LendingQuery();
  read_at_ = tracked && query ? MarkWrites(*query->Connection()) : nullptr;
  const std::unique_ptr<TKavrelADOQuery> rows = FetchRows(sql);
  tables_read_ = rows->TablesRead();
  auto snapshot = std::make_unique<SnapshotSource>(*rows);
  if (read_at_ && tables_read_) {
    last_read_ = std::make_unique<SnapshotSource>(*snapshot);
    last_read_sql_ = Narrowed(sql);
  }
  return snapshot;
}

std::unique_ptr<SnapshotSource> TKavrelGrid2::ReadWrittenRows(const QString& sql) {
  constexpr std::size_t kMostRowsReadAgain = 64;
  TXQuery* query = LendingQuery();
  if (!query || !read_at_ || !tables_read_) return nullptr;
  TKavrelBaseDbConnection& connection = *query->Connection();
  const auto written = RowsWrittenSince(connection, *read_at_, *tables_read_, RowsOfTable->table);
  if (!written || written->size() > kMostRowsReadAgain) return nullptr;
  // The grid's fields are those of the last reading.
  if (Narrowed(sql) != last_read_sql_) return nullptr;
  const QString& start = WrittenRowsStart(sql);
  if (start.isEmpty()) return nullptr;
  if (written->empty()) return std::make_unique<SnapshotSource>(*last_read_);

  const std::shared_ptr<const DbMark> now = MarkWrites(connection);
  TKavrelADOQuery& rows = WrittenRowsReader(*query, start, *written);
  rows.Open();
  // What was written while the rows were read is not in the list either.
  if (!now || RowsWrittenSince(connection, *read_at_, *tables_read_, RowsOfTable->table) != written)
    return nullptr;
  auto snapshot = last_read_->WithRowsReplaced(rows, RowsOfTable->order, *written);
  if (!snapshot) return nullptr;
  read_at_ = now;
  last_read_ = std::make_unique<SnapshotSource>(*snapshot);
  return snapshot;
}

// The same dataset reads the written rows at each save, and takes back the fields that it made the time
// before. The identities go in as parameters, so that the statement stays as it was for as many rows, and
// the engine knows it by its text.
TKavrelADOQuery& TKavrelGrid2::WrittenRowsReader(TXQuery& query, const QString& start,
                                                 const std::vector<std::int64_t>& keys) {
  if (!written_rows_reader_)
    written_rows_reader_ = std::make_unique<TKavrelADOQuery>(query.Connection());
  else
    written_rows_reader_->SetConnection(query.Connection());
  TKavrelADOQuery& reader = *written_rows_reader_;
  reader.Close();
  WrittenRowsReading& kept = written_rows_reading_;
  const WrittenRowsReading wanted = {
      .start = start, .keys = keys.size(), .workplace = query.IsItWorkPlace(), .type = query.DataBaseType()};
  if (kept != wanted) {
    QStringList names;
    reader.Parameters.Clear();
    for (std::size_t key = 1; key <= keys.size(); ++key) {
      names << "K" + QString::number(key);
      reader.Parameters.Add(names.back(), {}, ftLargeint);
    }
    reader.SetKavrelSQL(start + ':' + names.join(",:") + ")", wanted.workplace, wanted.type);
    kept = wanted;
  }
  for (std::size_t key = 0; key < keys.size(); ++key)
    reader.Parameters[key].Value = static_cast<qlonglong>(keys[key]);
  return reader;
}

const QString& TKavrelGrid2::WrittenRowsStart(const QString& sql) {
  // Narrowed has just made the fields.
  const QStringList fields = RemoveWildCharFromQuery ? narrowed_.fields : QStringList();
  WrittenRowsStatement& kept = written_rows_;
  if (sql == kept.sql && RowsOfTable->order == kept.order && fields == kept.fields) return kept.start;
  kept = {.sql = sql, .order = RowsOfTable->order, .fields = fields};
  // A row that a write adds may push one out of a list of the first rows, and one that a write changes may
  // stand for others in a list of distinct rows.
  const QString trimmed = sql.trimmed();
  const QString ordered = " ORDER BY " + RowsOfTable->order.join(", ");
  const QString upper = AsciiUpper(trimmed);
  if (!RowsOfTable->order.isEmpty() && upper.endsWith(AsciiUpper(ordered)) && ReadsWholeRows(upper))
    kept.start = "SELECT " + (fields.isEmpty() ? QString("*") : fields.join(',')) + " FROM (" +
                 trimmed.chopped(ordered.size()) + ") K WHERE K." + RowsOfTable->order.last() + " IN (";
  return kept.start;
}

void TKavrelGrid2::ShowMetrics(qint64 fetch_ms, qint64 binding_ms, bool deferred) {
  TForm* form = ParentForm(this);
  if (!form || !HasParamSwitch("SHOWGRIDMETRICS")) return;
  form->SetCaption(Format("Data Fetch %s ms  Gridmode= %s ms   AsyncMode: %s  ", fetch_ms, binding_ms,
                          YesNoLetter(deferred)));
}

void TKavrelGrid2::SetDetail(const QString& sql, const QString& master_keys, const QString& detail_keys,
                             GridColumns columns) {
  detail_sql_ = sql;
  OnCreateDetail = [=, this](int record) -> QWidget* {
    if (!Snapshot() || !details_) return nullptr;
    QVariantList key;
    for (const QString& field : master_keys.split(';')) key << Snapshot()->FieldValue(record, field);
    auto rows = std::make_unique<SnapshotSource>(*details_);
    rows->KeepRows(detail_keys.split(';'), key);
    auto* detail = new TStrGrid2;
    detail->LayoutFromRegistry = false;
    detail->SetColumns(columns);
    detail->SetSource(std::move(rows));
    return detail;
  };
}

QString TKavrelGrid2::SortedFieldName() const {
  return Arrangement().sort.empty() ? QString()
                                    : BareFieldName(ColumnAt(Arrangement().sort[0].column).DataField);
}

QString TKavrelGrid2::SortedOrder() const {
  if (Arrangement().sort.empty()) return {};
  return Arrangement().sort[0].descending ? "DESC" : "ASC";
}

int TKavrelGrid2::ColumnIndexByFieldName(const QString& field) const {
  const int column = ColumnIndex(field);
  return column < 0 ? -1 : column + FixedCols;
}

int TKavrelGrid2::ColumnIndexByCaption(const QString& caption) const {
  for (int column = 0; column < ColumnCount(); ++column)
    if (ColumnAt(column).Title == caption) return column + FixedCols;
  return -1;
}

int TKavrelGrid2::TopRecordIndex() const {
  const std::vector<int> records = RecordsInView();
  return records.empty() ? 0 : records.front();
}

void TKavrelGrid2::Load() {
  const ProfileScope timing("TKavrelGrid2.Load");
  const WaitCursor cursor(ShowsWaitCursor());
  const bool deferred = AsyncBinding;
  QElapsedTimer clock;
  clock.start();
  AddKeyColumns();
  AddUserColumns();
  // The statement with its parameters, which the reading does not change.
  const QString sql = SQL();
  auto snapshot = ReadAgain(sql);
  if (!detail_sql_.isEmpty()) details_ = std::make_unique<SnapshotSource>(*Run(detail_sql_));
  const qint64 fetch_ms = clock.restart();

  const bool same_list = std::exchange(loaded_sql_, sql) == sql;
  const int old_row = same_list ? FocusedRow() : -1;
  const int old_record = same_list ? FocusedRecord() : -1;
  const QVariantList old_key = KeyOf(old_record);
  QSet<int> written = std::exchange(written_records_, {});
  const bool empty = snapshot->RecordCount() == 0;
  // Read again after a write, the list changes only where the write did.
  const std::vector<int> earlier =
      same_list && Snapshot() ? snapshot->SameRecordsAs(*Snapshot()) : std::vector<int>();
  if (earlier.empty()) {
    SetSource(std::move(snapshot));
  } else {
    // The records before the first change keep what was filled in for them until they are filled in
    // again, so that those that come out the same are not painted again. What is filled in from the rows
    // above, such as a running balance, holds for them as it stands.
    int unchanged = 0;
    while (unchanged < std::ssize(earlier) && earlier[unchanged] == unchanged) ++unchanged;
    const int kept = snapshot->KeepWritten(*Snapshot(), unchanged);
    if (FillsFromRowsAbove) {
      written.removeIf([kept](int record) { return record >= kept; });
      written_records_ = std::move(written);
    }
    UpdateSource(std::move(snapshot), earlier);
  }
  if (!empty) AsyncBinding = false;

  if (AfterPostFocusLastRecord)
    FocusRow(ViewRowCount() - 1);
  else if (const int record = FindRecord(old_key, old_record); record >= 0)
    FocusRecord(record);
  else
    FocusRow(std::min(old_row, ViewRowCount() - 1));
  // A deferred list that has brought no row yet is still waiting for its first load.
  if (!AsyncBinding) ShowMetrics(fetch_ms, clock.elapsed(), deferred);
}

const SnapshotSource* TKavrelGrid2::Snapshot() const {
  return dynamic_cast<const SnapshotSource*>(&Source());
}

void TKavrelGrid2::WriteData(const std::vector<int>& records) {
  for (const int record : records) {
    if (!OnWriteData || written_records_.contains(record)) continue;
    written_records_.insert(record);
    OnWriteData(record);
  }
}

void TKavrelGrid2::ViewChanged() {
  if (!active_ || !Snapshot()) return;
  WriteData(RecordsInView());
  if (OnAfterScroll) OnAfterScroll();
}

void TKavrelGrid2::PrepareExport() {
  WriteData(FilteredRecords());
  TStrGrid2::PrepareExport();
}

void TKavrelGrid2::DblClick() {
  TStrGrid2::DblClick();
  LocateFocusedRecord();
}

bool TKavrelGrid2::TableKeyDown(const QKeyEvent& key) {
  if (!IsKey(key, Qt::Key_Space) || FocusedRecord() < 0) return TStrGrid2::TableKeyDown(key);
  DblClick();
  return true;
}

void TKavrelGrid2::TextTyped(const QString& text) {
  const int column = FocusedColumn();
  const bool searchable = SourceQuery() && !KeyFields().isEmpty() && Snapshot() && column >= 0 &&
                          Snapshot()->FieldTypeOf(column) != ftUnknown &&
                          !ColumnAt(column).DataField.startsWith("KCF_");
  if (searchable)
    ShowSearchEdit(column, text);
  else
    TStrGrid2::TextTyped(text);
}
