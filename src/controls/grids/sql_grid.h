#pragma once

#include "controls/grids/typed_grid.h"
#include "database/dataset/common_query.h"
#include "database/dataset/sql_text.h"
#include "database/driver/kav_set.h"

class DbMark;
class SnapshotSource;
class TGridColumnExtManager;
class TKavrelBaseDbQuery;
class TXQuery;

// The read-only list of a SELECT's rows, usually those of the form's own dataset. With a SourceQuery the two
// follow each other: a double click or Space moves the form to the row, the navigator moves through the rows,
// what the form posts or deletes shows at once, and typing searches the form's table by the focused column.
class TKavrelGrid2 : public TStrGrid2 {
 public:
  explicit TKavrelGrid2(QWidget* parent = nullptr);
  ~TKavrelGrid2() override;

  // The grid opens whenever the query does. It takes over the query's OnDataChanged, OnActivated and
  // OnNavigateData2.
  void SetSourceQuery(TXQuery* query);
  TXQuery* SourceQuery() const;
  // The same with a script's query, which the grid keeps alive.
  void SetSourceCQuery(CommonQueryPtr query);
  const CommonQueryPtr& SourceCQuery() const { return source_object_; }
  // Runs on the connection of a script's query, and takes its statement while it has none of its own.
  void SetLocalCQuery(CommonQueryPtr query);
  const CommonQueryPtr& LocalCQuery() const { return local_object_; }

  // A new text deactivates the grid. While none was given, the grid runs the source query's statement with
  // its parameters filled in.
  void SetSQL(const QString& sql);
  QString SQL() const;

  bool Active() const { return active_; }
  void SetActive(bool active);
  void Refresh();
  // Loads now, also when the load was waiting.
  void RetrieveData();

  // The statement as the user's own columns extend it: without row-count lines and lock hints.
  QString OriginalQuerySQL() const;
  QString GridUniqName() const;

  // Of the first sorted column: its field, and "ASC" or "DESC". Both are empty when nothing is sorted.
  QString SortedFieldName() const;
  QString SortedOrder() const;
  // As Cells counts them; -1 when there is none.
  int ColumnIndexByFieldName(const QString& field) const;
  int ColumnIndexByCaption(const QString& caption) const;
  int TopRecordIndex() const;

  // Gives each row the rows of a second statement whose key fields (";" between them) hold its values.
  void SetDetail(const QString& sql, const QString& master_keys, const QString& detail_keys,
                 GridColumns columns);

  // Moves the form's dataset to the focused record.
  void LocateFocusedRecord();
  // The first record with these values of the key fields, one a line; -1 when there is none. The search
  // starts with the likely record.
  int FindRecordByKey(const QString& keys, int likely = -1) const;

  void DblClick() override;

  bool IntegratedWithQuery = true;  // false: only notices about a record that the query found count
  bool AsyncBinding = true;         // loads wait until the form has appeared, until one has brought rows
  bool DataLoadEnable = true;       // kept with the user's layout
  bool ShowDataLoadMenu = false;    // lets the user turn it off
  bool ShowLastRecord = false;      // an insert goes to the new row, found by its whole key, either way
  bool AfterPostFocusLastRecord = false;
  bool RemoveWildCharFromQuery = false;  // select only the columns' fields in place of "*"
  // Where each row of the list is one row of `table`, made of it and of other tables alone (no clock), and
  // the statement ends with ORDER BY `order`, fields of numbers or dates that come in the list, ascending,
  // the last the table's identity: the list read again reads only the rows that writes have touched since
  // the last reading, as far as the database can tell that no other row that the statement reads changed.
  struct TableRows {
    QString table;
    QStringList order;
  };
  std::optional<TableRows> RowsOfTable;
  QString SQLFilter;  // restricts the quick search in place of the query's condition

  // Called once for each record that comes into view, to fill the cells that have no field.
  std::function<void(int record)> OnWriteData;
  // Where OnWriteData, called again for a record that it filled in, changes nothing while that record and
  // those above it stay as they were (a running balance carried down from the rows above): a list read
  // again leaves the records before the first change filled in as they were, and does not call it for them.
  bool FillsFromRowsAbove = false;
  TNotifyEvent OnAfterScroll;
  TNotifyEvent OnAfterScrollAfterSelect;
  TNotifyEvent AfterNavigate;

 protected:
  bool TableKeyDown(const QKeyEvent& key) override;
  void TextTyped(const QString& text) override;
  void ViewChanged() override;
  void PrepareExport() override;
  void Loaded() override;
  void AddStandardItems(TPopupMenu& menu) override;
  void AfterSaveLayout() override;
  void AfterLoadLayout() override;
  void AfterDeleteLayout() override;

 private:
  void Load();
  void LoadIfWaiting();
  void ReleaseQuery();
  TXQuery* LendingQuery() const;
  void WriteData(const std::vector<int>& records);
  void AddKeyColumns();
  void AddUserColumns();
  void DropUserColumns();
  std::unique_ptr<TKavrelBaseDbQuery> Run(const QString& sql) const;
  // `sql` is the list's statement with its parameters.
  std::unique_ptr<TKavrelBaseDbQuery> FetchRows(const QString& sql);
  // The fields that the statement is narrowed to, none when it is not; and the statement narrowed.
  QStringList NarrowedFields() const;
  QString Narrowed(const QString& sql);
  std::unique_ptr<SnapshotSource> ReadAgain(const QString& sql);
  std::unique_ptr<SnapshotSource> ReadWrittenRows(const QString& sql);
  // What a read of the rows that writes touched begins with, up to the list of their identities:
  // "SELECT fields FROM (the statement without its order) K WHERE K.identity IN (". Empty where the list
  // cannot be read so.
  const QString& WrittenRowsStart(const QString& sql);
  TKavrelBaseDbQuery& WrittenRowsReader(TXQuery& query, const QString& start,
                                        const std::vector<std::int64_t>& keys);
  void ShowMetrics(qint64 fetch_ms, qint64 binding_ms, bool deferred);
  void ToggleDataLoad();
  QString InfoKey() const;
  const SnapshotSource* Snapshot() const;

  QStringList KeyFields() const;
  QVariantList KeyOf(int record) const;
  // The columns of the key fields, -1 for a field that has none.
  std::vector<int> KeyColumns() const;
  // The record of the key, tried first at `likely`, then at the focused one.
  int FindRecord(const QVariantList& key, int likely = -1) const;
  int FindRecord(const std::vector<int>& columns, const QVariantList& key, int likely) const;
  bool MirrorsWholeRows() const;
  void QueryOpened();
  void Navigate(TFetchOperation operation);
  void DataChanged(const QString& keys, const std::function<QString()>& values, TQueryType kind);
  void WriteValues(int record, const QString& values);
  void QuickSearch(int column, const QString& text);

  QPointer<QObject> query_;
  CommonQueryPtr source_object_;
  CommonQueryPtr local_object_;
  std::optional<QString> sql_;
  QString detail_sql_;
  std::unique_ptr<SnapshotSource> details_;
  std::unique_ptr<TGridColumnExtManager> user_columns_;
  QSet<int> written_records_;
  bool active_ = false;
  bool activated_ = false;  // once: what is sent before then is no list of the statement's
  bool waiting_ = false;
  bool locating_ = false;
  QString loaded_sql_;
  // The source query's key lines, and the fields that KeyFieldsOf found in them.
  struct KeyLines {
    QStringList lines;
    QStringList fields;
  };
  mutable KeyLines key_fields_;
  // The columns that KeyColumns found for these key fields, in this version of the columns.
  struct KeyColumnsFound {
    QStringList fields;
    int version = -1;
    std::vector<int> columns;
  };
  mutable KeyColumnsFound key_columns_;
  // The statement last narrowed to the grid's fields, which a list read again sends once more.
  struct Narrowed {
    QString sql;
    QStringList fields;
    QString narrowed;
    int columns_version = -1;  // of the columns that `fields` were made of
  } narrowed_;
  // What the last reading read and when, for reading again only the rows that writes have touched since.
  std::unique_ptr<SnapshotSource> last_read_;
  std::unique_ptr<TKavrelBaseDbQuery> written_rows_reader_;
  // What the reader's statement was made of: its start, the number of identities and the dialect.
  struct WrittenRowsReading {
    QString start;
    std::size_t keys = 0;
    bool workplace = false;
    TDataBaseType type{};
    bool operator==(const WrittenRowsReading&) const = default;
  };
  WrittenRowsReading written_rows_reading_;
  QString last_read_sql_;
  std::shared_ptr<const DbMark> read_at_;
  std::shared_ptr<const DbMark> tables_read_;
  // The beginning of the read of written rows, and what it was made of.
  struct WrittenRowsStatement {
    QString sql;
    QStringList order;
    QStringList fields;
    QString start;
  } written_rows_;
  // The query reopens after each write; these keep that from loading the rows when there is no need.
  bool change_mirrored_ = false;
  bool loaded_by_reopening_ = false;
};
