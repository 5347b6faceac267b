#pragma once

#include <deque>

#include "controls/grids/grid_nodes.h"
#include "controls/grids/string_grid.h"
#include "database/dataset/common_query.h"

class QScrollBar;
class TField;

enum TGridOperation { goLineUp, goLineDown, goPageUp, goPageDown, goTop, goBottom, goFindKeyFirst };

// A string grid that holds one screen of a query's rows. "SELECT * FROM table [WHERE ...]" of the bound
// query's table is read packet by packet in the order of its key, so a table of any size opens at once; any
// other statement is read whole.
//
// With a SourceQuery the grid marks the form's record, a double click moves the form to a row, and a click on
// a title, or typing, searches the form's table by that column.
class TKavrelGrid : public TStrGrid {
 public:
  explicit TKavrelGrid(QWidget* parent = nullptr);
  ~TKavrelGrid() override;

  // Each of these closes the grid. It takes over the query's OnRetrieveData.
  void SetSourceQuery(TXQuery* query);
  TXQuery* SourceQuery() const;
  void SetSourceCQuery(CommonQueryPtr query);
  const CommonQueryPtr& SourceCQuery() const { return source_object_; }
  // Reads through a script's query in place of its own.
  void SetLocalCQuery(CommonQueryPtr query);
  const CommonQueryPtr& LocalCQuery() const { return local_object_; }
  TXQuery& GridQuery() const;

  // A new text closes the grid. While it is empty, the grid runs the source query's statement.
  void SetSQL(const QString& sql);
  QString SQL() const;

  bool Active() const { return active_; }
  void SetActive(bool active);
  // goFindKeyFirst starts the screen at the grid query's current record.
  void RetrieveData(TGridOperation operation);
  // The row of the form's record; -1 when it is not on the screen.
  int MarkCurrentRow();

  QString OriginalQuerySQL() const;
  const QString& CustomColumnSql() const { return custom_column_sql_; }
  QString GridUniqName() const;

  void DblClick() override;
  // Sends all rows, not only those on the screen.
  void SendIt(Target target) override;

  bool IntegratedWithQuery = true;  // opens and closes with the source query
  bool WMSizeEnabled = true;        // the number of rows follows the height
  bool ShowLastRecord = false;
  QString SQLFilter;  // restricts the search in place of the statement's condition

  // Called once for each row that comes onto the screen, to fill the cells that have no field.
  std::function<void(int row)> OnWriteData;
  TNotifyEvent OnAfterScroll;

 protected:
  bool TableKeyDown(const QKeyEvent& key) override;
  void TextTyped(const QString& text) override;
  void ExtendPopupMenu(TPopupMenu& menu) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Line {
    QStringList cells;
    QVariantList key;
    int place = 0;  // among the rows of a statement that was read whole
    bool written = false;
  };

  void ReleaseQuery();
  void OpenGridQuery();
  void FitColumnsToFields();
  const TField* FieldOf(int column) const;
  QString WithUserColumns(const QString& sql);
  QStringList KeyFields() const;
  QVariantList KeyIn(const TXQuery& query) const;
  QString CellTextOf(int column) const;

  Line ReadLine() const;
  bool GoTo(const Line& line);
  bool GoToKey(const QVariantList& key);
  int Extend(int direction, int count);
  void StartAtCursor(int direction);
  void Scroll(int direction, int count);
  void ShowLines();
  void ShowThumb();
  void FitToHeight();
  void ScrollBarUsed(int action);

  void SourceRetrieveData(TFetchOperation operation, bool by_key);
  bool OpenSearch(int column, const QString& text);
  void Search(int column, const QString& text);

  std::unique_ptr<TXQuery> own_query_;
  QPointer<QObject> source_;
  CommonQueryPtr source_object_;
  CommonQueryPtr local_object_;
  std::unique_ptr<TGridColumnExtManager> user_columns_;
  QString sql_;
  QString custom_column_sql_;
  QScrollBar* scroll_bar_;

  std::deque<Line> lines_;
  int capacity_ = 20;
  int place_ = 0;  // of the grid query's record
  int wheel_rest_ = 0;
  bool at_first_ = true;
  bool at_last_ = true;
  bool by_key_ = false;
  bool active_ = false;
  bool locating_ = false;
};

// PagedGrid(groups_, {{"GRUP_KOD", 543}, {"GRUP_ISIM", 544}}).Name("Grup_Grid")
GridNode<TKavrelGrid> PagedGrid(TXQuery& query, GridColumns columns);
// For a statement that is given later: grid->SetSQL(...); grid->SetActive(true); Without columns it shows
// every field.
GridNode<TKavrelGrid> PagedGrid(GridColumns columns = {});
