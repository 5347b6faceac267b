/*
 * Connects a SQL grid to what the user has set up for it: extra columns, menu items for these, and
 * a stored switch that stops the list from loading. User columns are added once, before the base
 * class runs its own Loaded step, and are hidden again when they fail. The switch is written with
 * the layout, and also by itself when the user flips it.
 */
#include <QJsonObject>

#include "controls/grids/query_json.h"
#include "controls/grids/sql_grid.h"
#include "controls/sql_grid/user_columns.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/select_text.h"
#include "database/driver/statement_text.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"
#include "scripting/bridge/settings_registry.h"

namespace {

constexpr int kStartLoading = -7250;
constexpr int kStopLoading = -7251;
constexpr int kUserColumns = -7132;

bool FamilyHasUserColumns() { return CurrentBasisClass && CurrentBasisClass->KavrelPrg == npDazid; }

}  // namespace

QString TKavrelGrid2::OriginalQuerySQL() const {
  return WithoutRowCountAndLockHints(IsOracle() ? SQL() : UpperOutsideQuotes(SQL()));
}

QString TKavrelGrid2::GridUniqName() const {
  return "KCXGRIDVIEW_" + TGridColumnExtManager(const_cast<TKavrelGrid2*>(this)).GridControlName();
}

// A saved layout is of all the columns, so these come first.
void TKavrelGrid2::Loaded() {
  AddKeyColumns();
  AddUserColumns();
  TStrGrid2::Loaded();
}

// Works once for a grid: the manager is created before the other checks, so a second call returns
// even when the first added no columns.
void TKavrelGrid2::AddUserColumns() {
  if (user_columns_) return;
  user_columns_ = std::make_unique<TGridColumnExtManager>(this);
  if (!FamilyHasUserColumns() || !CustomColumnsEnabled()) return;
  // Set before the fill, so that a failure reported during it already finds its handler.
  user_columns_->OnCustomColumnsException = [this](const QString&) { DropUserColumns(); };
  user_columns_->FillGridExtColumns();
  for (const TGridColumnExt& entry : user_columns_->Entries) AddColumn(entry.Column());
}

// A layout saved without them would lose their places.
void TKavrelGrid2::DropUserColumns() {
  // The columns are hidden, not removed, and emptying Entries keeps a second failure from going
  // through them again.
  for (const TGridColumnExt& entry : std::exchange(user_columns_->Entries, {}))
    EditColumn(entry.DataFieldName()).ColVisible = false;
  LayoutFromRegistry = false;
  DisableLayoutOptionsOnPopupMenu();
}

void TKavrelGrid2::AddStandardItems(TPopupMenu& menu) {
  TStrGrid2::AddStandardItems(menu);
  for (QAction* send : menu.actions())
    if (send->objectName() == "mnInternalGonderItem")
      Connect(&menu, &QMenu::aboutToShow, send, [this, send] { send->setEnabled(activated_); });
  if (!CurrentBasisClass) return;
  menu.addSeparator();
  QAction* loading = menu.Add("mnInternalCanDataLoadItem", {}, [this] { ToggleDataLoad(); });
  QAction* columns = menu.Add("mnInternalCustomizationItem", GetMessageText(kUserColumns),
                              [this] { TGridColumnExtManager(this).ShowWizard(OriginalQuerySQL()); });
  // Text and visibility are worked out at each opening, because what they depend on can change
  // after the menu was built.
  Connect(&menu, &QMenu::aboutToShow, this, [=, this] {
    loading->setVisible(ShowDataLoadMenu);
    if (ShowDataLoadMenu) loading->setText(GetMessageText(DataLoadEnable ? kStopLoading : kStartLoading));
    columns->setVisible(FamilyHasUserColumns() && !SQL().trimmed().isEmpty() && CustomColumnsEnabled());
    columns->setEnabled(columns->isVisible() && CanCustomizeGridColumns());
  });
}

void TKavrelGrid2::ToggleDataLoad() {
  DataLoadEnable = !DataLoadEnable;
  // Stores the switch alone, not the layout, and only for a grid that keeps its layout.
  if (LayoutFromRegistry) AfterSaveLayout();
  // Turned off, the list keeps the rows it shows, only no longer reads them again.
  if (DataLoadEnable) RetrieveData();
}

QString TKavrelGrid2::InfoKey() const { return "KCXGRIDVIEW_INFO_" + SessionKey(); }

void TKavrelGrid2::AfterSaveLayout() {
  KavrelRegistry registry;
  registry.OpenKey(InfoKey());
  registry.WriteString(InfoKey(), ToAsciiJson({{"DataLoadEnable", DataLoadEnable}}));
}

void TKavrelGrid2::AfterLoadLayout() {
  // A stored switch counts only where the menu can turn it back on.
  if (!ShowDataLoadMenu) return;
  KavrelRegistry registry;
  registry.OpenKey(InfoKey());
  // Without a readable object the switch keeps its value; an object that lacks the field gives
  // true.
  if (const std::optional<QJsonObject> info = TJsonUtilGenerics::Parse(registry.ReadString(InfoKey())))
    DataLoadEnable = (*info)["DataLoadEnable"].toBool(true);
}

void TKavrelGrid2::AfterDeleteLayout() { DeleteSetting(InfoKey()); }
