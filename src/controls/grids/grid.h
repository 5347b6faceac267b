#pragma once

#include <QFrame>
#include <memory>
#include <optional>

#include "controls/grids/grid_cells.h"
#include "controls/grids/grid_rows.h"
#include "controls/grids/text_widths.h"
#include "platform/ui/control.h"
#include "platform/ui/messages.h"

class GridBars;
class GridTable;
class QPainter;
class QTableView;
class TPopupMenu;

// What a handler may change about the look of one cell; an invalid colour leaves the usual one.
struct CellStyle {
  QColor background;
  QColor text;
  bool bold = false;
};

// The form's field security tells a grid about one of its columns; the message's Data is a ColumnSecurity.
inline constexpr int WM_COLUMNSECURITY = 1101;
struct ColumnSecurity {
  int column = 0;
  bool enabled = true;
  bool visible = true;
};

// The one grid, on which every grid class stands: columns over a GridSource, with sorting, filters, groups,
// summaries, editing, export and a layout for each user.
//
// A *record* is an index in the source and a *column* an index in the declaration, whatever the user has
// sorted or moved; a *row* is a line on the screen. Changes are gathered and shown together, so filling a
// grid cell by cell needs no bracket.
class TGrid : public QFrame, public TControl, public MessageTarget {
 public:
  explicit TGrid(QWidget* parent = nullptr);
  ~TGrid() override;

  // Columns.
  void SetColumns(GridColumns columns);
  int AddColumn(GridColumn column);
  void DeleteColumn(int column);
  int ColumnCount() const { return cells_.ColumnCount(); }
  const GridColumn& ColumnAt(int column) const;
  // For changing at once: grid.EditColumn("PROJE_KODU").ColVisible = false. Throws when there is none.
  GridColumn& EditColumn(int column);
  GridColumn& EditColumn(const QString& data_field);
  // -1 when no column shows the field; case and a table prefix are ignored.
  int ColumnIndex(const QString& data_field) const;
  // Changes whenever columns are set, added or handed out for a change, so that what was found among them
  // can be kept until then.
  int ColumnsVersion() const { return columns_version_; }
  // From left to right.
  std::vector<int> VisibleColumns() const;
  void MoveColumn(int column, int position);
  // As the user does; see also GridColumn::ColVisible.
  void HideColumn(int column, bool hidden = true);
  int ColumnWidth(int column) const;
  void FitColumn(int column);
  void ApplyBestFit();
  void SetFooterKind(int column, TGridColumnFooterKind kind);
  // Reads the decimals of the number kinds from the form again.
  void RefreshColumnsKDSValues();
  // Holding Ctrl while the grid asks this turns the user's own columns off for good: the way past a bad one.
  bool CustomColumnsEnabled();
  void SetCustomColumnsEnabled(bool enabled) { custom_columns_ = enabled; }

  // Records.
  void SetSource(std::unique_ptr<GridSource> source);
  // The same records read again, where `earlier` gives for each new record the one that it repeats
  // unchanged, or -1. The rows keep their focus, selection and scrolling, and only the rows that changed are
  // painted again; where that cannot be, this is SetSource.
  void UpdateSource(std::unique_ptr<GridSource> source, const std::vector<int>& earlier);
  int RecordCount() const { return cells_.RecordCount(); }
  QVariant Value(int record, int column) const;
  QVariant Value(int record, const QString& data_field) const;
  // As it is shown.
  QString CellText(int record, int column) const;
  void SetValue(int record, int column, const QVariant& value);
  // Stores a value as if the user had entered it: through OnValidate and OnCellEdited.
  void EnterValue(int record, int column, QVariant value);
  // Stores what is being typed in a cell; aborts when that is refused.
  void PostEditor();
  void DeleteRecord(int record);
  // The source has changed behind the grid's back.
  void RecordsChanged();
  // Sets a check column in the records that pass the filters and can be edited.
  void CheckAll(int column, bool checked);
  std::vector<int> CheckedRecords(int column) const;

  // Rows, focus and selection; -1 is none.
  int ViewRowCount() const;
  int RecordAt(int row) const;
  int RowOf(int record) const;
  int FocusedRow() const;
  int FocusedRecord() const;
  int FocusedColumn() const;
  // These make it the only selected one, and scroll to it.
  void FocusRow(int row);
  void FocusRecord(int record);
  void FocusColumn(int column);
  void SetRowSelected(int row, bool selected);
  void ClearSelection();
  // From top to bottom.
  std::vector<int> SelectedRecords() const;
  // The records that pass the filters, in their order, and those of them that are on the screen.
  std::vector<int> FilteredRecords() const;
  std::vector<int> RecordsInView() const;

  // Sorting, grouping and filters.
  const GridArrangement& Arrangement() const { return arrangement_; }
  void SortBy(std::vector<SortKey> keys);
  void GroupBy(std::vector<int> columns);
  void SetGrouped(int column, bool grouped);
  void ExpandGroups(bool expanded);
  ColumnFilter FilterOf(int column) const;
  void SetFilter(int column, ColumnFilter filter);
  // Keeps the records that hold every word of the text in some visible column.
  void SetFindText(const QString& text);
  void ClearFilter();
  // The filters in words, as the bar under the grid shows them; empty without a filter.
  QString FilterText() const;
  QVariant FooterValue(int column) const;

  void ShowFilterRow(bool shown);
  bool FilterRowShown() const;
  void ShowGroupBox(bool shown);
  bool GroupBoxShown() const;
  void SetMultiSelect(bool multiple);
  void SetLinesPerRow(int lines);
  int LinesPerRow() const;

  // The menu, which holds the standard items; a screen adds its own with PopupMenu().Add(...), or hands over
  // a menu to which the standard items are then appended.
  TPopupMenu& PopupMenu();
  void SetPopupMenu(TPopupMenu& menu);
  void DisableLayoutOptionsOnPopupMenu();

  // The user's layout in the settings table. It is loaded when the grid is first shown.
  virtual QString GetRegKey() const;
  bool LoadLayoutGrid();
  bool LayoutLoaded() const { return layout_loaded_; }
  void SaveLayoutGrid();
  void DeleteLayoutGrid();
  QString LayoutText() const;
  // False, with nothing changed, for the layout of other columns.
  bool ApplyLayoutText(const QString& text);

  // Tells the user and answers false when he may not export.
  bool CheckExportRight();
  // Checks the right, writes a temporary workbook and opens it.
  void SendToExcel();

  // Opens the search edit over a column; leaving it runs OnKavEditExit, which by default moves to the first
  // record whose cell is the text.
  void ShowSearchEdit(int column, const QString& text = {});
  std::function<void(int column, const QString& text)> OnKavEditExit;

  // What a double click on a record does.
  virtual void DblClick();

  // Settings, read when they are needed.
  bool LayoutFromRegistry = true;
  bool GonderEnable = true;  // the menu offers the exports
  bool ShowDefaultPopUp = true;
  bool CanArrange = true;       // the user can sort, filter, group and move
  bool ColumnAutoWidth = true;  // the widest text column takes the spare room
  QColor OddRowColor;
  // Shown over an empty grid in place of the usual text.
  QString NoDataText;

  TNotifyEvent OnFocusRowChanged;
  TNotifyEvent OnSelectionChanged;
  TNotifyEvent OnSortingChanged;
  TNotifyEvent OnFilterChanged;
  TNotifyEvent OnBeforeExport;
  // Answers in place of the user's rights.
  std::function<bool()> OnExcelExportRightCheck;
  std::function<bool(int record, int column)> OnCanEdit;
  // A cell's hint; an empty answer leaves the usual one, the whole text of a cut cell.
  std::function<QString(int record, int column)> OnCellHint;
  std::function<void(int record, int column)> OnCellEdited;
  // Lets Ctrl+Delete remove the selected records; answering false keeps one.
  std::function<bool(int record)> OnDeleting;
  // Dragging the indicator asks for the focused record to change places with its neighbour, and take the
  // focus.
  std::function<void(int record, int neighbour)> OnRowDragged;
  // These four run while painting: they must be quick, and what they throw is dropped.
  std::function<void(int record, int column, CellStyle& style)> OnGetContentStyle;
  // The face of a labelled record's indicator; an invalid colour leaves the heading's own.
  std::function<QColor(int record)> OnGetRowLabelColor;
  std::function<void(QPainter& painter, const QRect& cell, int record, int column)> OnCustomDrawCell;
  virtual void SetOnGetDisplayText(std::function<void(int record, int column, QString& text)> handler);
  // Gives each record a "+" that unfolds the widget, usually another grid, which this makes for it.
  std::function<QWidget*(int record)> OnCreateDetail;
  void ShowDetail(int record, bool shown);

  // For the grid's own parts, exports and tests.
  const GridCells& CellData() const;
  const GridRows& RowData() const;
  QTableView& Table() const;
  QRect CellRect(int record, int column) const;  // in the table's viewport
  bool CanEdit(int record, int column) const;
  virtual CellStyle StyleOf(int record, int column) const;
  // What the indicator at the left shows for the record.
  virtual QString RowLabel(int record) const;
  // Whether any record may have a label.
  virtual bool HasRowLabels() const { return false; }

  void WndProc(TMessage& message) override;
  bool WantsKey(const QKeyEvent& key) const override;
  QSize sizeHint() const override;
  // The width of a text in a font, as the grid's cells measure it.
  int TextWidth(const QFont& font, const QString& text) const { return text_widths_.Of(font, text); }
  // The texts measured, laid out as the cells draw them.
  const TextLayouts& MeasuredLayouts() const { return text_widths_.Layouts(); }

 protected:
  GridSource& Source() const { return *cells_.source; }

  // The grid is about to be seen for the first time.
  virtual void Loaded();
  // A key in the table, before the table's own handling; true when it was used.
  virtual bool TableKeyDown(const QKeyEvent& key);
  // A character that starts no editing; by default it finds the next cell that begins with what was typed.
  virtual void TextTyped(const QString& text);
  virtual void FocusedCellChanged() {}
  // Other records may have come into view.
  virtual void ViewChanged() {}
  virtual void ColumnResized() {}
  virtual QString HintOf(int record, int column) const;
  virtual void AddStandardItems(TPopupMenu& menu);
  // Whether the grid adds its items to a menu that the form gave it.
  virtual bool AddsItemsTo(const TPopupMenu& /*menu*/) const { return true; }
  // Writes a temporary file with this ending and opens it, if the user may export.
  void SendAs(const QString& extension, void (*write)(const TGrid&, const QString& path));
  TPopupMenu& AddSendMenu(TPopupMenu& menu);
  virtual void AfterSaveLayout() {}
  virtual void AfterLoadLayout() {}
  virtual void AfterDeleteLayout() {}

  virtual void PrepareExport();

  // The end of a layout key: database, grid, user, program code, module and program.
  QString SessionKey() const;
  static void DeleteSetting(const QString& key);
  void SetIndicatorSample(const QString& text);
  bool TextIsCut(int record, int column) const;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class GridHeader;
  friend class GridTable;

  // What the user, or fitting, has made of a column.
  struct ColumnState {
    int width = 0;
    int least = 0;  // room kept for values that are not there yet
    bool sized_by_user = false;
    bool hidden = false;
  };

  enum Stale { kRows = 1, kColumns = 2 };

  void Invalidate(int what);
  void Sync() const;
  void Rebuild(int what);
  void Bind() const;
  void ResetTable(const std::function<void()>& change);
  bool IsShown(int column) const;
  // The wanted column if the cursor can rest on it, else the first such one.
  int UsableColumn(int wanted) const;
  void StepColumn(int column, int direction);
  bool FitsItself(int column) const;
  int LargestWidth(int column) const;
  // The font in which a column's texts are measured: the one that its widest may be painted in.
  QFont MeasuringFont(int column) const;
  int CellWidth(int record, int column) const;
  int CellWidth(int record, int column, const QFont& cell_font) const;
  void Widen(int record, int column);
  void RepaintRecord(int record);
  void FilterChanged();
  int ContentWidth(int column, int sample) const;
  int SummaryWidth(int column) const;
  void FitRecords(std::span<const int> records);
  void LayOutColumns();
  void ShareSpareWidth();
  void ToggleRow(int row, std::optional<bool> open = {});
  void ToggleSort(int column, bool add);
  void DeleteSelected();
  void NoteFocus();
  void ShowPopupMenu(const QPoint& at);
  void ShowColumnMenu(int column, const QPoint& at);
  void ShowFilterPopup(int column);
  bool ArrangingKey(const QKeyEvent& key);
  void FollowFocusControl(const QWidget* focused);

  GridCells cells_;
  GridRows rows_{cells_};
  GridArrangement arrangement_;
  std::vector<ColumnState> states_;
  QPointer<QWidget> popup_;
  mutable int stale_ = 0;
  mutable bool bound_ = false;
  int columns_version_ = 0;
  TextWidths text_widths_;
  // The font that MeasuringFont last made, and the font and boldness that it made it of.
  struct MeasuringFonts {
    QFont of;
    bool bold = false;
    QFont font;
  };
  mutable std::optional<MeasuringFonts> measuring_;
  // The table's notices mean nothing while it is made, filled anew or destroyed.
  bool rebuilding_ = true;
  bool custom_columns_ = true;
  bool loaded_ = false;
  bool layout_loaded_ = false;
  bool new_source_ = false;
  int noted_record_ = -1;
  QString typed_;
  qint64 typed_at_ = 0;
  // Last, because they look at the rest while they are made.
  GridTable* table_;
  std::unique_ptr<GridBars> bars_;
};
