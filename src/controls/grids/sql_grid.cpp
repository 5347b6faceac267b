#include "controls/grids/sql_grid.h"

#include <QRegularExpression>

#include "controls/grids/snapshot_source.h"
#include "core/baselib/siblings.h"
#include "core/baselib/warning.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/xquery.h"
#include "database/driver/driver_query.h"
#include "platform/base/text.h"
#include "platform/ui/wait_cursor.h"

namespace {

// Only the "*" of "SELECT * FROM" is a wildcard; that of COUNT(*), of a product or in a literal is none.
QString WithFieldList(QString sql, const GridColumns& columns) {
  static const QRegularExpression kWildcard(R"(^\s*SELECT\s+(?:DISTINCT\s+)?(?:TOP\s+\d+\s+)?(\*)\s*FROM\b)",
                                            QRegularExpression::CaseInsensitiveOption);
  QStringList fields;
  for (const GridColumn& column : columns)
    if (!column.DataField.isEmpty()) fields << AsciiUpper(column.DataField);
  fields.removeDuplicates();
  const QRegularExpressionMatch match = kWildcard.match(sql);
  if (!match.hasMatch() || fields.isEmpty()) return sql;
  return sql.replace(match.capturedStart(1), 1, fields.join(',') + ' ');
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
  query_ = query;
  if (!query) return;
  AddKeyColumns();
  query->OnDataChanged = std::bind_front(&TKavrelGrid2::DataChanged, this);
  query->OnActivated = [this] { QueryOpened(); };
  query->OnNavigateData2 = std::bind_front(&TKavrelGrid2::Navigate, this);
  query->FromGrid = query->FromGridCx = true;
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
  return SourceQuery() ? SourceQuery()->SetParamsValues() : QString();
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
  active_ = true;
  if (!AsyncBinding) return RetrieveData();
  if (!std::exchange(waiting_, true)) PostCall(this, [this] { LoadIfWaiting(); });
}

void TKavrelGrid2::LoadIfWaiting() {
  if (waiting_) RetrieveData();
}

void TKavrelGrid2::RetrieveData() {
  waiting_ = false;
  if (!active_ || !DataLoadEnable) return;
  try {
    Load();
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& error) {
    // The rows of the statement before would pass for this one's.
    ClearAllLines();
    RaiseWarning("XGrid - Open " + QString(kLineBreak) + error.Message());
  }
}

void TKavrelGrid2::AddKeyColumns() {
  for (const QString& field : KeyFields())
    if (ColumnIndex(field) < 0) AddColumn({.DataField = field, .ColVisible = false});
}

QString TKavrelGrid2::StatementToRun() const {
  const QString sql = SQL();
  return RemoveWildCharFromQuery ? WithFieldList(sql, CellData().columns) : sql;
}

void TKavrelGrid2::Load() {
  const WaitCursor cursor(ShowsWaitCursor());
  AddKeyColumns();
  TXQuery* query = SourceQuery();
  TKavrelADOQuery rows(query ? query->Connection() : SessionConnection());
  if (query)
    rows.SetKavrelSQL(StatementToRun(), query->IsItWorkPlace(), query->DataBaseType());
  else
    rows.SetKavrelSQL(StatementToRun());
  rows.Open();

  const bool same_list = std::exchange(loaded_sql_, SQL()) == SQL();
  const int old_row = same_list ? FocusedRow() : -1;
  const QVariantList old_key = same_list ? KeyOf(FocusedRecord()) : QVariantList();
  written_records_.clear();
  SetSource(std::make_unique<SnapshotSource>(rows));
  if (!rows.IsEmpty()) AsyncBinding = false;

  if (AfterPostFocusLastRecord)
    FocusRow(ViewRowCount() - 1);
  else if (const int record = FindRecord(old_key); record >= 0)
    FocusRecord(record);
  else
    FocusRow(std::min(old_row, ViewRowCount() - 1));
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
                          Snapshot()->FieldTypeOf(column) != ftUnknown;
  if (searchable)
    ShowSearchEdit(column, text);
  else
    TStrGrid2::TextTyped(text);
}
