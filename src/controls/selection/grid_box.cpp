/*
 * Shows rows from a query or a list in a grid and hands the picked ones back through the caller's
 * parameters. KavGridBoxGoster checks that there is something to list and opens the form, which
 * works on its own copy of the parameters. Without filters the rows load as the screen is built;
 * with filters, the Next button first stores the typed texts and then loads. Confirm gathers the
 * chosen rows into the copy and closes, and DoClose marks other endings as cancelled. Grid columns
 * are one ahead of columns_ when there are check boxes, so indexes are converted through
 * FirstDataColumn and ColumnOf.
 */
#include "controls/selection/grid_box.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTableView>
#include <map>

#include "controls/edits/screen.h"
#include "controls/grids/grid.h"
#include "controls/grids/grid_export.h"
#include "controls/selection/grid_box_rows.h"
#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/sql_dialect.h"
#include "core/support/module_numbers.h"
#include "forms/kav_form.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/wait_cursor.h"

namespace {

constexpr int kNothingToList = -7033;
constexpr int kNothingChosen = -7331;
constexpr int kSelectAll = -97449;  // "Tümünü &Seç", as Alt+T is "&Tamam"
constexpr int kCancel = -97450;     // "&Vazgeç"
constexpr int kCheckColumn = 0;
// Above this many rows SendToExcel shows a message first.
constexpr int kLongExport = 64000;
constexpr int kMarkedView = -9999;
constexpr int kMostLinesPerRow = 6;
// The room that the buttons need.
constexpr int kNarrowestSingle = 237;
constexpr int kNarrowestMultiple = 467;
// A row that cannot be chosen is greyed.
const QColor kUnselectable(0x80, 0x80, 0x80);

// The array is indexed by the value of TPropType, so its order must follow the enum: ptDate is 1
// and gives CtypeDate. A new enumerator needs an entry here too, because the index is not checked.
TKavrel_GridColumType EditorOf(TPropType type) {
  return std::array{CtypeNone, CtypeDate, CtypeInt, CtypeDouble, CtypeString}[type];
}

class TfrmKavGridBox : public TKavForm {
 public:
  explicit TfrmKavGridBox(const TKavGridBoxParams& params)
      : TKavForm({.program = params.KavrelProgramNo, .caption = params.Caption}), params_(params) {
    CanDoSaveFormLayout = false;
    // Clears an outcome left from an earlier use of the same parameters. With an old kConfirmed
    // still in place, DoClose would take a cancelled box for a confirmed one.
    params_.ReturnValue = 0;
  }

  // With the outcome, once the box has closed.
  const TKavGridBoxParams& Params() const { return params_; }

  QSize sizeHint() const override {
    // A requested width below what the buttons need is raised: 200 becomes 467 with check boxes
    // and 237 without. With the buttons hidden the width is taken as given.
    const int least = !params_.ShowButtons ? 0 : Multiple() ? kNarrowestMultiple : kNarrowestSingle;
    return {std::max(params_.Width, least), params_.Height};
  }

 protected:
  // The content is set before Load, which works on grid_. With filters the table page starts
  // hidden and nothing is loaded until ApplyFilters.
  void BuildScreen() override {
    if (params_.Filters.empty()) {
      SetContent(TablePage());
      Load();
    } else {
      SetContent(Tabs{Page(-90201, FilterPage()).Name("tsKisit"),
                      Page(-90202, TablePage()).Name("tsTablo").Visible(false).As(table_page_)}
                     .Name("pgcKavGridBox"));
    }
    resize(sizeHint());
    if (params_.FormBorderStyle == bsSingle) setFixedSize(sizeHint());
  }

  bool UseFormNavigator() const override { return false; }

  // Enter confirms only while the focus is inside the grid and the buttons are shown, so in a
  // filter edit or on a button it goes to the base form. Escape closes without Confirm, which
  // DoClose records as cancelled.
  bool KeyDown(const QKeyEvent& key) override {
    if (IsKey(key, Qt::Key_Escape))
      Close();
    else if (IsKey(key, Qt::Key_Return) && params_.ShowButtons && grid_->isAncestorOf(focusWidget()))
      Confirm();
    else
      return TKavForm::KeyDown(key);
    return true;
  }

  // With HideSelection the focused row is shown selected only while the focus is in the grid.
  // Focus can move before the table page exists, hence the test of grid_.
  void FocusChanged(QWidget* from, QWidget* to) override {
    TKavForm::FocusChanged(from, to);
    if (!params_.HideSelection || !grid_) return;
    grid_->SetRowSelected(grid_->FocusedRow(), to == grid_ || grid_->isAncestorOf(to));
  }

  // Confirm sets its result before it closes, so whatever else closes the box ends up here as
  // kCancelled. The size is kept in both cases.
  void DoClose(TCloseAction& action) override {
    if (!params_.Confirmed()) params_.ReturnValue = TKavGridBoxParams::kCancelled;
    params_.Width = width();
    params_.Height = height();
    TKavForm::DoClose(action);
  }

 private:
  bool Multiple() const { return params_.SelectionField; }
  int FirstDataColumn() const { return Multiple() ? kCheckColumn + 1 : 0; }
  QString TextAt(int record, int column) const { return VarToStr(grid_->Value(record, column)); }

  QStringList TextsOf(int record) const {
    QStringList texts;
    for (int column = FirstDataColumn(); column < grid_->ColumnCount(); ++column)
      texts << TextAt(record, column);
    return texts;
  }

  int ColumnOf(const QString& field) const {
    const int column = GridBoxColumnOf(columns_, field);
    // A missing field must stay -1; adding the offset to it would give 0, which is the check
    // column.
    return column < 0 ? -1 : column + FirstDataColumn();
  }

  Node FilterPage() {
    std::vector<FieldEntry> fields;
    for (const TGridFilter& filter : params_.Filters) {
      // A filter whose field is not among the declared columns gets no edit, and ApplyFilters then
      // gives it an empty value. The declared columns are used because columns_ is not filled
      // before Load.
      if (GridBoxColumnOf(params_.Columns, filter.FieldName) < 0) continue;
      TCustomEdit*& edit = filter_edits_[filter.FieldName];
      EditNode node = Edit("txt" + filter.FieldName).As(edit).Stretch();
      // The handler keeps references to the filter and to the map's entry. Entries of a std::map
      // stay where they are as others are added, but params_.Filters must not grow or shrink while
      // the page exists.
      if (filter.OnRehberCall) node.Button("rhb" + filter.FieldName, [&] { filter.OnRehberCall(*edit); });
      fields.push_back({Label(filter.Caption), node});
    }
    return Column{Fields(fields), Spacer(),
                  Buttons{Button("btnNextToTable", -90203, kbtnNext).OnClick([this] { ApplyFilters(); })}};
  }

  Node TablePage() {
    // Checking or clearing all rows makes no sense when at most one may be chosen, so both buttons
    // are hidden then.
    const bool several = Multiple() && params_.MaxAllowedSelection != 1;
    return Column{
        Use(new TGrid).Name("GrdT").As(grid_).With([this](TGrid&) { SetUpGrid(); }),
        Buttons{
            Button("btnTumunuSec", kSelectAll, kbtnSelectAll).Visible(several).OnClick([this] {
              CheckAll(true);
            }),
            Button("btnTumunuKaldir", -5953, kbtnUnselectAll).Visible(several).OnClick([this] {
              CheckAll(false);
            }),
            Spacer(),
            Button("btnTamam", -44, kbtnOk).OnClick([this] { Confirm(); }),
            Button("btnVazgec", kCancel, kbtnCancel).OnClick([this] { Close(); }),
        }
            .Name("pnlBottom")
            .Visible(params_.ShowButtons),
    };
  }

  void SetUpGrid() {
    grid_->ShowDefaultPopUp = grid_->LayoutFromRegistry = params_.ShowDefaultPopUp;
    grid_->GonderEnable = false;
    grid_->ColumnAutoWidth = params_.ColumnAutoWidth;
    if (params_.ViewTag == kMarkedView) grid_->Tag = kMarkedView;
    grid_->SetMultiSelect(false);
    grid_->ShowFilterRow(params_.FilterRow);
    ShowGrouping(params_.GroupByBox);
    // Selectable guards only the check column; whether a data column can be edited is declared by
    // its EnableEditing.
    grid_->OnCanEdit = [this](int record, int column) {
      return column >= FirstDataColumn() || Selectable(record);
    };
    grid_->OnGetContentStyle = std::bind_front(&TfrmKavGridBox::StyleCell, this);
    grid_->OnDblClick = [this] {
      if (!Multiple() && params_.DblClkOk) Confirm();
    };
    if (params_.ShowDefaultPopUp) BuildMenu();
  }

  void BuildMenu() {
    auto& menu = *new TPopupMenu(this, "PopupMenu1");
    TPopupMenu& send = *menu.AddSubMenu("pGonder", GetMessageText(-1466));
    send.Add("pExceleGoner", GetMessageText(-5420), [this] { SendToExcel(); }, "x-office-spreadsheet");
    send.Add("pHtmlGonder", "HTML", [this] { SendToHtml(); }, "text-html");
    QAction* grouping = menu.Add("mniGruplama", GetModulMessageText(872, 4),
                                 [this] { ShowGrouping(!grid_->GroupBoxShown()); });
    grouping->setCheckable(true);
    grouping->setVisible(params_.GroupByBox);
    // The tick is taken from the grid each time the menu opens, so it also follows a group box
    // that was shown or hidden by other means.
    menu.OnPopup = [=, this] { grouping->setChecked(grid_->GroupBoxShown()); };
    menu.Add(
            "pPasteFromClipBorad", GetMessageText(-90204), [this] { PasteChoices(); }, "edit-paste")
        ->setVisible(Multiple());
    grid_->SetPopupMenu(menu);
    // Exactly one of the two grouping items is visible: the one added above with GroupByBox, the
    // internal one without it.
    for (QAction* item : menu.actions())
      if (item->objectName() == "mnInternalSetGrouping") item->setVisible(!params_.GroupByBox);
  }

  void ShowGrouping(bool shown) {
    grid_->ShowGroupBox(shown);
    // While the group box is shown the headers can be moved even if ColumnMoving is off.
    grid_->Table().horizontalHeader()->setSectionsMovable(shown || params_.ColumnMoving);
  }

  // The texts are stored in params_ before Load, since LoadGridBoxRows reads them from there. They
  // also return to a modal caller.
  void ApplyFilters() {
    for (TGridFilter& filter : params_.Filters) {
      const auto edit = filter_edits_.find(filter.FieldName);
      filter.FilterValue = edit == filter_edits_.end() ? QString() : edit->second->Text();
    }
    Load();
    table_page_->SetTabVisible(true);
    table_page_->PageControl()->SetActivePage(table_page_);
    SetFocus(grid_);
  }

  void Load() {
    const WaitCursor cursor;
    GridBoxRows rows = LoadGridBoxRows(params_);
    // Replaces the elements that the click handlers of the previous load refer to, so SetColumns
    // must follow before the grid is used again. ColumnOf, Declarations and Group also depend on
    // the new columns.
    columns_ = std::move(rows.columns);
    // -1 lets every row be chosen. It results when either parameter is empty, and also when the
    // field is not among the columns.
    selectable_column_ =
        params_.SelectableInfoTrueValue.isEmpty() || params_.SelectableInfoFieldName.isEmpty()
            ? -1
            : ColumnOf(params_.SelectableInfoFieldName);
    grid_->SetColumns(Declarations());
    grid_->SetSource(std::move(rows.source));
    Group();
    if (params_.CellAutoHeight) FitRowHeight();
    if (Multiple()) Preselect();
  }

  GridColumns Declarations() {
    GridColumns declared;
    // The check column has to come first, because kCheckColumn is 0 and FirstDataColumn counts on
    // it.
    if (Multiple())
      declared.push_back({.Title = GetModulMessageText(5589, 0),
                          .GridColumnType = CtypeBoolean,
                          .EnableEditing = true,
                          .Width = params_.SelectionFieldWidth,
                          .Sortable = false,
                          .Filterable = params_.FilterSelectionField});
    // The click handler holds a reference to the element, so this must loop over columns_ itself
    // and not over a copy.
    for (const TGridColumn& column : columns_)
      declared.push_back({.DataField = column.FieldName,
                          .Title = column.Caption.isEmpty() ? ColumnTitle(column.FieldName) : column.Caption,
                          .KDSType = column.KDSType,
                          .GridColumnType = EditorOf(column.PropertiesType),
                          .FooterKind = column.FooterKind,
                          .EnableEditing = column.Edit,
                          .ColVisible = column.Visible,
                          .Width = params_.ApplyBestFit ? 0 : column.Width,
                          .Alignment = column.Alignment,
                          .OnCellClick = [this, &column](int record) { CellClicked(column, record); }});
    return declared;
  }

  // The multimap sorts by GroupIndex and keeps columns with the same index in their own order.
  // Without check boxes, three columns with the indexes 1, 0 and -1 give GroupBy the list 1, 0;
  // the third is not grouped.
  void Group() {
    std::multimap<int, int> by_position;
    for (const TGridColumn& column : columns_)
      if (column.GroupIndex >= 0) by_position.emplace(column.GroupIndex, ColumnOf(column.FieldName));
    if (by_position.empty()) return;
    std::vector<int> grouped;
    for (const auto& entry : by_position) grouped.push_back(entry.second);
    grid_->GroupBy(grouped);
    grid_->ExpandGroups(true);
  }

  // All rows of a grid are equally high, so they take the height of the longest text.
  void FitRowHeight() {
    int lines = 1;
    const QFontMetrics metrics = grid_->fontMetrics();
    for (const int column : grid_->VisibleColumns()) {
      const QRect room(0, 0, grid_->ColumnWidth(column), 0);
      for (int record = 0; record < grid_->RecordCount() && lines < kMostLinesPerRow; ++record) {
        const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, grid_->CellText(record, column));
        // The wrapped height is turned into lines: 45 pixels at a line spacing of 15 make 3. A
        // very long text may give more than the limit, which ends the search and is cut to 6
        // below.
        lines = std::max(lines, qRound(double(needed.height()) / metrics.lineSpacing()));
      }
    }
    grid_->SetLinesPerRow(std::min(lines, kMostLinesPerRow));
  }

  // A given list decides alone, whatever SelectionFieldDefaultValueForAll says; that flag checks
  // all rows only when the list is empty. Both sides are put in Turkish upper case, so case does
  // not matter.
  void Preselect() {
    QSet<QString> wanted;
    for (const QString& value : params_.PreSelectedList) wanted << TurkishUpper(value);
    if (wanted.isEmpty() && !params_.SelectionFieldDefaultValueForAll) return;
    const int column = ColumnOf(params_.ReturnField);
    for (int record = 0; record < grid_->RecordCount(); ++record)
      if (wanted.isEmpty() || wanted.contains(TurkishUpper(TextAt(record, column))))
        grid_->SetValue(record, kCheckColumn, true);
  }

  bool Selectable(int record) const {
    return selectable_column_ < 0 ||
           GridBoxTextsMatch(TextAt(record, selectable_column_), params_.SelectableInfoTrueValue);
  }

  void StyleCell(int record, int column, CellStyle& style) const {
    if (column >= FirstDataColumn()) {
      // Grid column 3 is columns_[2] when there are check boxes and columns_[3] when there are
      // none.
      const TGridColumn& declared = columns_[column - FirstDataColumn()];
      if (declared.PropertiesType == ptLink) style.text = palette().color(QPalette::Link);
      if (declared.DrawCell) declared.DrawCell(TextsOf(record), style);
    }
    // Comes after DrawCell so that the grey replaces a background set there.
    if (!Selectable(record)) style.background = kUnselectable;
  }

  void CellClicked(const TGridColumn& column, int record) const {
    if (column.CellClick) return column.CellClick(TextsOf(record));
    const QString address = TextAt(record, ColumnOf(column.FieldName));
    if (column.PropertiesType == ptLink && (address.startsWith("http://") || address.startsWith("https://")))
      ShellOpen(address);
  }

  void CheckAll(bool checked) {
    for (int record = 0; record < grid_->RecordCount(); ++record)
      if (Selectable(record)) grid_->SetValue(record, kCheckColumn, checked);
  }

  // Checks the rows whose text is one of the clipboard's lines. It only adds checks; rows that are
  // already checked stay so.
  void PasteChoices() {
    QSet<QString> lines;
    for (const QString& line : SplitLines(QApplication::clipboard()->text()))
      lines << DBUpperCase(line.trimmed());
    // A blank line would otherwise match rows whose text is empty.
    lines.remove({});
    // The texts are compared with the column after the selectable one, or with the first data
    // column if there is none: -1 gives column 1, and 2 gives column 3.
    const int column = std::max(selectable_column_, kCheckColumn) + 1;
    for (int record = 0; record < grid_->RecordCount(); ++record) {
      QString text = DBUpperCase(TextAt(record, column));
      if (Selectable(record) &&
          (lines.contains(text.trimmed()) || lines.contains(text.remove('_').trimmed())))
        grid_->SetValue(record, kCheckColumn, true);
    }
  }

  std::vector<GridBoxRow> Choice() const {
    std::vector<int> records;
    if (Multiple())
      records = grid_->CheckedRecords(kCheckColumn);
    else if (grid_->FocusedRecord() >= 0)
      records = {grid_->FocusedRecord()};

    std::vector<GridBoxRow> rows;
    const int returned = ColumnOf(params_.ReturnField);
    // Without ReturnRow a row consists of its return field alone, so an unknown field yields no
    // rows at all.
    if (!params_.ReturnRow && returned < 0) return rows;
    for (const int record : records) {
      std::vector<TGridRow>& row = rows.emplace_back().cells;
      // Stands for the check column, so that a cell's position equals its grid column.
      if (params_.ReturnRow && Multiple()) row.push_back({{}, "True"});
      for (int column = FirstDataColumn(); column < grid_->ColumnCount(); ++column)
        if (params_.ReturnRow || column == returned)
          row.push_back({grid_->ColumnAt(column).DataField, TextAt(record, column)});
    }
    return rows;
  }

  void Confirm() {
    // Has to precede Choice, so that a check or value still in the editor is counted.
    grid_->PostEditor();
    const std::vector<GridBoxRow> rows = Choice();
    if (Multiple() && params_.NotCloseWithoutSelection && rows.empty()) return ShowError(kNothingChosen);
    const int limit = params_.MaxAllowedSelection;
    // A negative limit means no limit. With 3, three rows pass and a fourth is refused, and the
    // box stays open.
    if (limit >= 0 && std::ssize(rows) > limit)
      return ShowError(GetModulMessageText(16824, kStockModule, limit));
    // Rows are appended, so a caller that passes a filled ResultList finds the new rows after its
    // own.
    params_.ResultList.insert(params_.ResultList.end(), rows.begin(), rows.end());
    params_.ReturnValue = TKavGridBoxParams::kConfirmed;
    Close();
  }

  void SendToExcel() {
    if (!grid_->CheckExportRight()) return;
    // This only informs; the export goes on afterwards.
    if (grid_->ViewRowCount() > kLongExport) ShowError(GetModulMessageText(16825, kStockModule));
    if (params_.SentToExcel)
      params_.SentToExcel();
    else
      grid_->SendToExcel();
  }

  void SendToHtml() {
    if (!grid_->CheckExportRight()) return;
    const QString path = NewExportFileName(".html");
    ExportGridToHtml(*grid_, path);
    OpenExportedFile(path);
  }

  TKavGridBoxParams params_;
  std::vector<TGridColumn> columns_;
  std::map<QString, TCustomEdit*> filter_edits_;
  TGrid* grid_ = nullptr;
  TTabSheet* table_page_ = nullptr;
  int selectable_column_ = -1;
};

}  // namespace

// The first cell of that name counts. An empty result can also mean that the cell itself is empty.
QString GridBoxRow::operator[](const QString& field) const {
  for (const TGridRow& cell : cells)
    if (SameText(cell.name, field)) return cell.value;
  return {};
}

// Gives one value per row in the order of ResultList, with duplicates and empty texts kept, so the
// two can be read side by side.
QStringList TKavGridBoxParams::ResultValues() const {
  QStringList values;
  for (const GridBoxRow& row : ResultList) values << row[ReturnField];
  return values;
}

bool KavGridBoxGoster(TKavGridBoxParams& params) {
  if ((params.Columns.empty() && !params.AutoCreateColumns) ||
      (params.SQL.isEmpty() && params.ListSource.empty())) {
    ShowError(kNothingToList);
    return false;
  }
  // Returns while the box is still open, so true says only that it was opened, and the caller's
  // parameters stay as they were.
  if (!params.ShowModal) {
    OpenForm<TfrmKavGridBox>(params);
    return true;
  }
  TfrmKavGridBox box(params);
  box.ShowModal();
  // A modal caller gets one of these two values, never the 0 that the form starts with.
  params.ReturnValue =
      box.Params().Confirmed() ? TKavGridBoxParams::kConfirmed : TKavGridBoxParams::kCancelled;
  params.ResultList = box.Params().ResultList;
  // Filter texts and size are returned after a cancel too, so passing the same parameters again
  // reopens the box at its last size.
  params.Filters = box.Params().Filters;
  params.Width = box.Params().Width;
  params.Height = box.Params().Height;
  return true;
}
