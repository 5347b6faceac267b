/*
 * Shows a draft's archived results in a grid, and opens or deletes the selected ones.
 * ShowResults() creates the archive that the other actions read. A record number of the grid is an
 * index into archive_->RaporList, so the two have to be kept in step, and FillGrid() runs again
 * after a deletion.
 */
#include "reporting/prequery/history_page.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/warning.h"
#include "reporting/archive/result_archive.h"

namespace {

enum GridColumnIndex { kDescription, kDate };

}  // namespace

HistoryPage::HistoryPage() {
  Fill(*this,
       Column{
           ListGrid({{.Title = Msg(12, 2667), .TakesSpareRoom = true, .Name = "clAck"},
                     {.Title = -6608, .Name = "clTarih"}})
               .Name("grdGecmis")
               .As(grid_)
               .OnDblClick([this] { OpenSelected(); }),
           Buttons{
               Button("btnRGSec", -90352, kbtnSelectAll).OnClick([this] { SelectAll(); }),
               Button("btnRGSecKaldir", -90351, kbtnUnselectAll).OnClick([this] { grid_->ClearSelection(); }),
               Spacer(),
               Button("btnRGSecSil", -90350, kbtnDelete).As(delete_).OnClick([this] { DeleteSelected(); }),
               Button("btnRGSecAc", -90349, kbtnShowReport).As(open_).OnClick([this] { OpenSelected(); }),
           },
       });
  grid_->SetMultiSelect(true);
  grid_->OnSelectionChanged = [this] { UpdateControls(); };
}

// The grid is destroyed after this body has run. Without the reset, a selection change during that
// time would call UpdateControls() on a page that is already gone.
HistoryPage::~HistoryPage() { grid_->OnSelectionChanged = nullptr; }

void HistoryPage::ShowResults(int draft_number) {
  archive_ = std::make_unique<TRaporSonucEng>(nullptr, draft_number);
  FillGrid();
}

void HistoryPage::FillGrid() {
  grid_->ClearItems();
  for (int record = 0; const TRaporSonuc& result : archive_->RaporList) {
    grid_->SetCells(kDescription, record, result.RAPOR_ACIKLAMA);
    grid_->SetCells(kDate, record++, VarFromDateTime(result.RAPOR_TARIHI));
  }
  UpdateControls();
}

void HistoryPage::SelectAll() {
  SetFocus(grid_);
  for (int row = 0; row < grid_->RowCount(); ++row) grid_->SetRowSelected(row, true);
}

void HistoryPage::OpenSelected() {
  const std::vector<int> records = grid_->SelectedRecords();
  // A double click comes here whatever the state of the button, so the count is checked again. The
  // handler gets a copy, which does not depend on the list.
  if (records.size() == 1) OnOpen(TRaporSonuc(archive_->RaporList[records.front()]));
}

void HistoryPage::DeleteSelected() {
  QStringList ids;
  // Records become ids before the first removal, since removing a result may shift the indices of
  // the others.
  for (const int record : grid_->SelectedRecords()) ids.append(archive_->RaporList[record].RAPOR_GUID);
  QString error;
  for (const QString& id : ids)
    if (!archive_->RemoveRapor(id)) error = archive_->LastError;
  // One failed removal does not stop the others. The grid is refilled before the warning, so it
  // shows what is left.
  FillGrid();
  if (!error.isEmpty()) RaiseWarning(error);
}

void HistoryPage::UpdateControls() {
  const size_t selected = grid_->SelectedRecords().size();
  open_->setEnabled(selected == 1);
  delete_->setEnabled(selected > 0);
}
