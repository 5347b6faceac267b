/*
 * Builds the grid's popup menus and runs its export. The general menu lives as long as it is set
 * and may come from outside, so its switches read the grid's state each time it opens. The column
 * menu is made anew for each click and can therefore hold the state of that moment. Items are
 * recognised later by their object names, which makes the name prefixes part of the logic. An
 * export passes the right check first, then prepares, writes and opens the file.
 */
#include "controls/grids/grid.h"
#include "controls/grids/grid_bars.h"
#include "controls/grids/grid_export.h"
#include "controls/grids/grid_texts.h"
#include "core/baselib/messages.h"
#include "core/baselib/siblings.h"
#include "core/rights/program_rights.h"
#include "core/session/session.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/wait_cursor.h"

namespace {

constexpr int kNoExportRight = -7032;
constexpr char kLayoutMenu[] = "mnInternalSetLayout";

// Searches the menu's own entries but not its submenus, and returns nullptr if no entry has the
// name.
QAction* FindItem(const QMenu& menu, const QString& name) {
  for (QAction* item : menu.actions())
    if (item->objectName() == name) return item;
  return nullptr;
}

TPopupMenu& AddNamedSubMenu(TPopupMenu& menu, const QString& name, const QString& caption) {
  TPopupMenu& added = *menu.AddSubMenu(name, caption);
  // A submenu appears among its parent's actions as its menuAction. The name has to be on that
  // action for FindItem and the clean-up in SetPopupMenu to recognise it.
  added.menuAction()->setObjectName(name);
  return added;
}

QAction* AddChoice(TPopupMenu& menu, const QString& name, const QString& caption, bool chosen,
                   TNotifyEvent on_click) {
  QAction* item = menu.Add(name, caption, std::move(on_click));
  item->setCheckable(true);
  item->setChecked(chosen);
  return item;
}

// A check item whose mark is brought up to date whenever the menu opens.
void AddSwitch(TPopupMenu& menu, const QString& name, const QString& caption, TGrid& grid,
               bool (TGrid::*shown)() const, void (TGrid::*show)(bool)) {
  // The click reads the state when it happens, not when the menu was built, because the grid may
  // have been switched by other means since.
  QAction* item =
      AddChoice(menu, name, caption, (grid.*shown)(), [=, &grid] { (grid.*show)(!(grid.*shown)()); });
  // With the grid as context, the connection ends when the grid is destroyed, even if the menu
  // lives on.
  QObject::connect(&menu, &QMenu::aboutToShow, &grid, [=, &grid] { item->setChecked((grid.*shown)()); });
}

void AddSummaryMenu(TPopupMenu& menu, TGrid& grid, int column) {
  static constexpr std::pair<TGridColumnFooterKind, const char*> kKinds[] = {
      {fkSum, "Sum"},     {fkMin, "Min"},         {fkMax, "Max"},
      {fkCount, "Count"}, {fkAvarage, "Average"}, {fkNone, "None"},
  };
  TPopupMenu& kinds = AddNamedSubMenu(menu, "mnSummary", GridText("Footer"));
  for (const auto& [kind, text] : kKinds) {
    // Count and None fit every column and numeric columns take all kinds. A date column also gets
    // Min and Max, but neither Sum nor Average.
    const bool extreme = kind == fkMin || kind == fkMax;
    const bool fits = kind == fkCount || kind == fkNone || grid.CellData().IsNumber(column) ||
                      (extreme && grid.CellData().Type(column) == CtypeDate);
    if (!fits) continue;
    AddChoice(kinds, QString("mn") + text, GridText(text), grid.ColumnAt(column).FooterKind == kind,
              [&grid, column, kind] { grid.SetFooterKind(column, kind); });
  }
}

void AddColumnChooser(TPopupMenu& menu, TGrid& grid) {
  TPopupMenu& chooser = AddNamedSubMenu(menu, "mnColumns", GridText("Columns"));
  const std::vector<int> visible = grid.VisibleColumns();
  for (int column = 0; column < grid.ColumnCount(); ++column) {
    // Columns with ColVisible off are left out altogether, so the user cannot bring them back from
    // here.
    if (!grid.ColumnAt(column).ColVisible) continue;
    const bool shown = std::ranges::count(visible, column) > 0;
    // An ampersand is doubled, or Qt would take it as a shortcut mark: R&D becomes R&&D and shows
    // as R&D. The captured flag doubles as the wish to hide, so a click hides a shown column and
    // shows a hidden one. The last visible column cannot be switched off.
    AddChoice(chooser, "mnColumn" + QString::number(column),
              QString(grid.ColumnAt(column).Title).replace('&', "&&"), shown,
              [&grid, column, shown] { grid.HideColumn(column, shown); })
        ->setEnabled(!shown || visible.size() > 1);
  }
}

}  // namespace

TPopupMenu& TGrid::PopupMenu() {
  // The menu is made on first use with the grid as its parent, which is how SetPopupMenu later
  // tells it from a menu that someone else owns.
  if (!popup_) SetPopupMenu(*new TPopupMenu(this));
  return static_cast<TPopupMenu&>(*popup_);
}

void TGrid::SetPopupMenu(TPopupMenu& menu) {
  if (popup_ == &menu) return;
  // Only a menu whose parent is this grid is deleted; one passed in from outside stays with its
  // owner.
  if (popup_ && popup_->parent() == this) delete popup_;
  popup_ = &menu;
  // As actions of the widget too, the items can be triggered by their shortcuts without the menu
  // being open.
  addActions(menu.actions());
  if (!ShowDefaultPopUp) return;
  // The menu may have served another grid.
  for (QAction* item : menu.actions())
    if (item->objectName().startsWith("mnInternal") || item->objectName().startsWith("mnAuto"))
      menu.removeAction(item);
  if (!AddsItemsTo(menu)) return;
  if (!menu.isEmpty()) menu.addSeparator();
  AddStandardItems(menu);
}

TPopupMenu& TGrid::AddSendMenu(TPopupMenu& menu) {
  return AddNamedSubMenu(menu, "mnInternalGonderItem", MenuCaption(-1466));
}

// Each entry added directly to the menu here needs a name starting with mnInternal or mnAuto.
// SetPopupMenu removes by these prefixes, and an entry named otherwise would stay behind, still
// acting on the former grid, when the menu moves to another.
void TGrid::AddStandardItems(TPopupMenu& menu) {
  if (GonderEnable)
    AddSendMenu(menu).Add(
        "mnInternalExcel", MenuCaption(-5420, "Excel"), [this] { SendToExcel(); }, "x-office-spreadsheet");
  if (CanArrange) {
    // The part after the tab is just shown in the shortcut column; it does not bind the key.
    menu.Add("mnInternalFind", GridText("Find") + "\tCtrl+F", [this] { bars_->OpenFind(); }, "edit-find");
    AddSwitch(menu, "mnInternalSetGrouping", MenuCaption(-5421, "Gruplama"), *this, &TGrid::GroupBoxShown,
              &TGrid::ShowGroupBox);
    AddSwitch(menu, "mnAutoFilterRow", MenuCaption(-7246, "Filtre Satırı"), *this, &TGrid::FilterRowShown,
              &TGrid::ShowFilterRow);
  }
  menu.Add("mnAutosizeColumns", MenuCaption(-5650, "Kolonları Sığdır"), [this] { ApplyBestFit(); });
  if (!LayoutFromRegistry) return;
  menu.addSeparator();
  TPopupMenu& layout = AddNamedSubMenu(menu, kLayoutMenu, MenuCaption(-5651, "Görünüm Ayarları "));
  layout.Add(
      "mnInternalSaveLayOut", MenuCaption(-5652, "Görünümü Sakla"), [this] { SaveLayoutGrid(); },
      "document-save");
  layout.Add("mnInternaldeleteLayOut", MenuCaption(-5653, "Standart Görünüm"),
             [this] { DeleteLayoutGrid(); });
}

void TGrid::DisableLayoutOptionsOnPopupMenu() {
  // Asking for PopupMenu creates the menu if there is none yet. The item is hidden, not removed,
  // and nothing happens if the layout entry was not added.
  if (QAction* item = FindItem(PopupMenu(), kLayoutMenu)) item->setVisible(false);
}

void TGrid::ShowPopupMenu(const QPoint& at) {
  if (!PopupMenu().isEmpty()) PopupMenu().popup(at);
}

// A click beside the titles, or a grid that may not be arranged, gets the general menu instead.
void TGrid::ShowColumnMenu(int column, const QPoint& at) {
  if (column < 0 || !CanArrange) return ShowPopupMenu(at);
  auto& menu = *new TPopupMenu(this, "ColumnMenu");
  // popup returns at once, so the menu has to outlive this call and deletes itself when it closes.
  // For the same reason its handlers capture the column by value.
  menu.setAttribute(Qt::WA_DeleteOnClose);
  if (ColumnAt(column).Sortable) {
    menu.Add(
        "mnSortUp", GridText("Sort Ascending") + "\tCtrl+Shift+S", [=, this] { SortBy({{column}}); },
        "view-sort-ascending");
    menu.Add(
        "mnSortDown", GridText("Sort Descending"), [=, this] { SortBy({{column, true}}); },
        "view-sort-descending");
  }
  if (!arrangement_.sort.empty())
    menu.Add("mnUnsort", GridText("Remove All Sorting"), [this] { SortBy({}); });
  menu.addSeparator();
  if (ColumnAt(column).Filterable)
    menu.Add(
        "mnFilter", GridText("Filter") + "\tAlt+↓", [=, this] { ShowFilterPopup(column); }, "view-filter");
  if (arrangement_.Filters()) menu.Add("mnUnfilter", GridText("Clear &All"), [this] { ClearFilter(); });
  menu.addSeparator();
  // Taken once for both the check mark and the click, which asks for the opposite state.
  const bool grouped = std::ranges::count(arrangement_.groups, column) > 0;
  AddChoice(menu, "mnGroup", GridText("Group By This Field"), grouped,
            [=, this] { SetGrouped(column, !grouped); });
  if (!arrangement_.groups.empty()) {
    menu.Add("mnExpand", GridText("Expand All"), [this] { ExpandGroups(true); });
    menu.Add("mnCollapse", GridText("Collapse All"), [this] { ExpandGroups(false); });
  }
  AddSummaryMenu(menu, *this, column);
  menu.addSeparator();
  menu.Add("mnMoveLeft", GridText("Move to Left"), [=, this] { StepColumn(column, -1); });
  menu.Add("mnMoveRight", GridText("Move to Right"), [=, this] { StepColumn(column, 1); });
  menu.Add("mnHide", GridText("Hide"), [=, this] { HideColumn(column); })
      ->setEnabled(VisibleColumns().size() > 1);
  AddColumnChooser(menu, *this);
  menu.popup(at);
}

bool TGrid::CheckExportRight() {
  // A handler replaces the standard check and is not combined with it. The refusal is reported
  // here, so callers just stop.
  const bool allowed = OnExcelExportRightCheck
                           ? OnExcelExportRightCheck()
                           : HasExcelExportRight(Session().Kavrel_Modul, Session().Kavrel_Program);
  if (!allowed) ShowError(kNoExportRight);
  return allowed;
}

void TGrid::SendToExcel() { SendAs(".xlsx", ExportGridToXlsx); }

void TGrid::SendAs(const QString& extension, void (*write)(const TGrid&, const QString&)) {
  if (!CheckExportRight()) return;
  const QString path = NewExportFileName(extension);
  {
    // The block restores the cursor before the file is opened, and also if preparing or writing
    // throws.
    const WaitCursor cursor(ShowsWaitCursor());
    PrepareExport();
    write(*this, path);
  }
  OpenExportedFile(path);
}

// Runs before anything is written, so a handler can still change what the export will contain.
void TGrid::PrepareExport() {
  if (OnBeforeExport) OnBeforeExport();
}
