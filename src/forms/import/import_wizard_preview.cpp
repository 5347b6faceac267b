// The import wizard: the grid of rows, and the import run.

#include <QClipboard>
#include <QProgressBar>

#include "controls/dialogs/input_box.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "forms/import/import_wizard.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/focus.h"
#include "platform/ui/wait_cursor.h"

namespace {

// Shows the rows that are to be imported, lets the user correct, add, paste and delete them, and
// runs the import through the owner form. The rows live in preview_; PreviewSource only passes the
// grid's reads and writes on to it, with the status in grid column 0 and the data columns moved up
// by one. Code that changes rows behind the grid's back has to call RowsChanged, which refreshes
// both the grid and the Next button. During a run the owner reports each position to
// ImportProgressDone.
constexpr int kStatusTitle = -5195;
constexpr int kAskRowCount = -6318;
constexpr int kMostRowsAtOnce = 50;
constexpr int kStatusWidth = 230;
// The status comes first.
constexpr int kFirstDataColumn = 1;

constexpr QColor kPink(255, 213, 214);
const CellStyle kFaultyCell{kPink, kPink};
const CellStyle kFailedRow{kPink, QColor(254, 101, 101)};
const CellStyle kGoodRow{QColor(212, 241, 195), QColor(73, 139, 33)};
const CellStyle kRunningRow{QColor(255, 255, 200), QColor(254, 101, 101)};
const CellStyle kIgnoredRow{QColor(240, 199, 94), Qt::black};

// Without form data nothing is imported here, so a row is simply good or failed. For form data the
// status is the index into the array, so a new status needs its entry at the same place.
CellStyle StatusStyle(TImportDataStatus status, bool form_data) {
  if (!form_data) return status == dsInitial || status == dsSuccess ? kGoodRow : kFailedRow;
  // In the order of TImportDataStatus.
  return std::array{
      CellStyle(), kFailedRow, kGoodRow, kRunningRow, kGoodRow, kFailedRow, kIgnoredRow}[status];
}

TKavrel_GridColumType GridTypeOf(ImportKind kind) {
  if (kind == ImportKind::kInteger) return CtypeInt;
  if (kind == ImportKind::kNumber) return CtypeDouble;
  return kind == ImportKind::kDateTime ? CtypeDate : CtypeString;
}

GridColumns PreviewColumns(const ImportPreview& preview) {
  GridColumns columns{
      {.Title = kStatusTitle, .GridColumnType = CtypeString, .ColEnabled = false, .Width = kStatusWidth}};
  // The size is read before the new column is added: at the first data column it is 1, which minus
  // kFirstDataColumn gives preview column 0.
  for (const ImportColumn& column : preview.Columns())
    columns.push_back({.Title = column.Title(),
                       .KDSType = column.number_kind,
                       .GridColumnType = GridTypeOf(column.kind),
                       .EnableEditing = true,
                       .ColVisible = preview.IsShown(static_cast<int>(columns.size()) - kFirstDataColumn)});
  return columns;
}

// Adapts preview_ to the grid without owning it. Nothing is copied, so the grid sees every change
// to the rows at once, and the preview must outlive the source.
class PreviewSource : public GridSource {
 public:
  explicit PreviewSource(ImportPreview& preview) : preview_(preview) {}

  int RecordCount() const override { return static_cast<int>(preview_.Rows().size()); }
  QVariant Value(int record, int column) const override {
    if (column < kFirstDataColumn) return preview_.Rows()[record]->StatusMessage;
    // Grid column 3 is preview column 2.
    return preview_.Cell(record, column - kFirstDataColumn);
  }
  void SetValue(int record, int column, const QVariant& value) override {
    preview_.EditCell(record, column - kFirstDataColumn, value);
  }
  void DeleteRecord(int record) override { preview_.DeleteRow(record); }

 private:
  ImportPreview& preview_;
};

// What the user sees is brought up to date, but nothing that he does is taken meanwhile.
void ShowProgress() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace

Node TfrmKavExcelImport::PreviewPage() {
  const auto as_thin_bar = [](QProgressBar& bar) {
    bar.setFixedHeight(6);
    bar.setTextVisible(false);
    bar.setValue(0);
  };
  // The grid starts without columns, as they are known only when ShowPreview runs. An edited cell
  // goes through RowsChanged because it can change the number of faulty rows and so the state of
  // the Next button.
  return Column{
      ListGrid({})
          .Name("grdPreview")
          .As(rows_)
          .With([](TGrid& grid) { grid.CanArrange = grid.LayoutFromRegistry = grid.ColumnAutoWidth = false; })
          .OnKeyDown(std::bind_front(&TfrmKavExcelImport::PreviewKeyDown, this))
          .OnCellEdited([this](int, int) { RowsChanged(); })
          .OnGetContentStyle(std::bind_front(&TfrmKavExcelImport::StyleCell, this)),
      Use(new QProgressBar).Name("ProgressBar").As(progress_).Visible(IsFormDataImport()).With(as_thin_bar),
      Buttons{
          Button("btnAddRow", -9107, kbtnAddRow).OnClick([this] { AddRows(); }),
          Button("btnDelRow", -9108, kbtnDeleteRow).OnClick([this] { DeleteRow(); }),
          Button("KavBitButton1", -341, kbtnPaste).OnClick([this] { PasteFromClipboard(); }),
          Spacer(),
      },
  };
}

void TfrmKavExcelImport::LoadExcelPreview() {
  // The index is -1 if the workbook could not be opened or if a template named a sheet that it
  // does not have. The focus then goes to the list and the step ends there.
  if (sheets_->ItemIndex() < 0) {
    SetFocus(sheets_);
    Abort();
  }
  ValidateColumnAssignments(columns_);
  const WaitCursor cursor;
  StartPreview();
  preview_.AddSheetRows(sheet_.rows);
  // The caller's hook gets the rows before the grid shows them.
  if (request_.OnExcelBeforePrintPreviewEvent) request_.OnExcelBeforePrintPreviewEvent(preview_.Rows());
  ShowPreview();
}

void TfrmKavExcelImport::LoadFastEntryPreview() {
  StartPreview();
  preview_.AddFastEntryRow();
  ShowPreview();
}

void TfrmKavExcelImport::StartPreview() {
  // PreviewSource reads preview_ live, so the grid is taken off it while the columns and rows are
  // being rebuilt; ShowPreview attaches it again.
  rows_->SetSource(std::make_unique<MemorySource>());
  preview_.Start(columns_, Source(), controls_document_);
}

void TfrmKavExcelImport::ShowPreview() {
  // The columns are set before the source, so that new rows are not read through the columns of an
  // earlier preview.
  rows_->SetColumns(PreviewColumns(preview_));
  rows_->SetSource(std::make_unique<PreviewSource>(preview_));
  progress_->setValue(0);
  ShowPage(kPreviewPage);
  SetFocus(rows_);
}

void TfrmKavExcelImport::RowsChanged() {
  rows_->RecordsChanged();
  UpdateNext();
}

void TfrmKavExcelImport::StyleCell(int record, int column, CellStyle& style) {
  // The status cell is coloured by the state of its row, a data cell only if it is faulty itself;
  // otherwise the style is left as it came.
  if (column < kFirstDataColumn)
    style = StatusStyle(preview_.Rows()[record]->Status(), IsFormDataImport());
  else if (preview_.IsFaulty(record, column - kFirstDataColumn))
    style = kFaultyCell;
}

bool TfrmKavExcelImport::PreviewKeyDown(const QKeyEvent& key) {
  if (key.matches(QKeySequence::Paste)) {
    PasteFromClipboard();
    return true;
  }
  // Enter walks through the cells; left to the default button it would start the import.
  if (!key.matches(QKeySequence::InsertParagraphSeparator)) return false;
  const std::vector<int> columns = rows_->VisibleColumns();
  // Finds the next visible column, for which the list must be ascending. With columns 0, 1 and 3
  // visible, Enter in 1 goes to 3, and in 3 it goes to column 1 of the next record, past the
  // status. In the last cell of the last record the focus stays, but the key still counts as
  // handled.
  auto next = std::ranges::upper_bound(columns, rows_->FocusedColumn());
  if (next == columns.end() && rows_->FocusedRecord() + 1 < rows_->RecordCount()) {
    rows_->FocusRecord(rows_->FocusedRecord() + 1);
    next = std::ranges::lower_bound(columns, kFirstDataColumn);
  }
  if (next != columns.end()) rows_->FocusColumn(*next);
  return true;
}

void TfrmKavExcelImport::AddRows() {
  const QVariant answer = ShowInputBox({.caption = GetMessageText(-9107),
                                        .type = iInteger,
                                        .initial = "1",
                                        .warning = GetMessageText(kAskRowCount)});
  // An answer that is no number becomes 0 and adds nothing; 60 is cut to 50.
  const int count = std::min(answer.toInt(), kMostRowsAtOnce);
  if (count <= 0) return;
  // Runs on the way out even if adding a row throws, so the grid and the button agree with the
  // rows already added.
  const ScopeExit show([this] { RowsChanged(); });
  for (int i = 0; i < count; ++i) preview_.AddFastEntryRow();
  // The grid must learn of the new rows before the last of them can be focused.
  rows_->RecordsChanged();
  rows_->FocusRecord(rows_->RecordCount() - 1);
}

void TfrmKavExcelImport::DeleteRow() {
  // The grid passes the deletion to PreviewSource, so only the button is left to update.
  rows_->DeleteRecord(rows_->FocusedRecord());
  UpdateNext();
}

void TfrmKavExcelImport::PasteFromClipboard() {
  const ScopeExit show([this] { RowsChanged(); });
  preview_.Paste(QGuiApplication::clipboard()->text());
}

void TfrmKavExcelImport::RunImport() {
  auto* owner = dynamic_cast<TBasisKavForm*>(owner_.data());
  if (preview_.Rows().empty() || !request_.OnImportPrgress || !owner) return;
  {
    // The flag must be down again before Close is called below, since CloseQuery refuses while it
    // is set; this is why the run has a block of its own, with the reset in its scope exit.
    running_ = true;
    const ScopeExit finish([this] {
      running_ = false;
      rows_->RecordsChanged();
      // Rows that the form refused may be offered to it again.
      next_->setEnabled(true);
    });
    // Clears what an earlier run left in the rows, before they are offered again.
    preview_.ResetRowStatuses();
    RowsChanged();
    rows_->FocusRecord(0);
    ShowProgress();

    owner->SetImportDataFlag(true);
    const ImportProgress progress = std::bind_front(&TfrmKavExcelImport::ImportProgressDone, this);
    // The box lies on the settings page, which is not the active one now, so isVisible would be
    // false in any case. isHidden tells whether the box itself was switched off.
    const bool only_new = !only_new_->isHidden() && only_new_->Checked();
    // The owner sees all rows before the hook starts the actual import.
    owner->BeforeDataImportProgress(preview_.Rows(), progress,
                                    only_new ? fgOnlyNewRecord : TDataImportPolicyFlags());
    rows_->RecordsChanged();
    request_.OnImportPrgress(preview_.Rows(), progress);
  }
  if (IsDesktopWebStyle())
    Close();
  else
    ActivateForm();
}

void TfrmKavExcelImport::ImportProgressDone(int position) {
  const int count = static_cast<int>(preview_.Rows().size());
  // A position outside the rows is ignored, which also rules out a division by zero further down.
  if (position < 0 || position >= count) return;
  TBaseExcel& row = *preview_.Rows()[position];
  const TImportDataStatus status = row.Status();
  // A failed or ignored row keeps the message that explains it; in the other states handled here
  // the old text is not carried over.
  const bool keeps_own_text = status == dsFail || status == dsIgnore;
  if (status != dsInitial && status != dsSuccess)
    row.SetStatusWithMessage(status, keeps_own_text ? row.StatusMessage : QString());
  // The position counts from 0, so position 4 of 20 rows gives 25 percent and the last row gives
  // 100. A failed row does not move the bar.
  if (status == dsImportSuccess || status == dsIgnore) progress_->setValue((position + 1) * 100 / count);
  rows_->RecordsChanged();
  if (status == dsImporting || status == dsImportSuccess) rows_->FocusRecord(position);
  // The run holds the user interface thread, so without this the window would not be repainted
  // before the end.
  ShowProgress();
}
