/*
 * Loads the columns that users have defined for one grid and merges them into the grid's SQL.
 * FillGridExtColumns has to run before UpdateSQLText, which works on Entries and returns the
 * statement untouched while they are empty. Problems with the columns go to the callbacks, so that
 * a grid can still open with its own statement.
 */
#include "controls/sql_grid/user_columns.h"

#include "controls/sql_grid/user_columns_wizard.h"
#include "core/baselib/warning.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/select_text.h"
#include "database/dataset/xquery.h"
#include "database/driver/driver_query.h"
#include "platform/base/text.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"

namespace {

constexpr int kColumnsRejected = -7153;
constexpr int kInvalidFieldName = -90131;
constexpr int kWizardModule = 22;
constexpr int kWizardProgram = 85;

// Opening the query is the test: a statement that the database rejects throws here. The rows are
// dropped with the local query.
void RunOnSessionConnection(const QString& sql) {
  TKavrelADOQuery trial(SessionConnection());
  trial.SetKavrelSQL(sql);
  trial.Open();
}

}  // namespace

// With the field name TOTAL and the query SELECT 1, the item is "(SELECT 1)  KCF_TOTAL". Column()
// binds to the same KCF_ name, so the two must stay in step.
QString TGridColumnExt::ColSQL() const {
  if (!IsIdentifier(DataFieldName())) RaiseWarning(kInvalidFieldName, FieldName);
  RequireReadOnlySelect(Query);
  return '(' + Query + ")  " + DataFieldName();
}

GridColumn TGridColumnExt::Column() const {
  return {.DataField = DataFieldName(), .Title = Caption, .KDSType = KdsType, .Width = ColWidth};
}

TGridColumnExtManager::TGridColumnExtManager(QWidget* grid) : grid_(grid) {
  const TForm* form = ParentForm(grid);
  control_name_ = (form ? ClassNameOf(*form) : QString()) + '.' + (grid ? grid->objectName() : QString());
}

void TGridColumnExtManager::FillGridExtColumns() {
  // Emptied before the read, so that a failed one does not leave the columns of an earlier call.
  // Pointers from FindbyInckeyno are invalid from here on.
  Entries.clear();
  try {
    TXQuery rows("SELECT * FROM GRIDCUSTOMCOLUMN WHERE CONTROLNAME=$0 AND #1 in (-1,#2) ORDER BY INCKEYNO",
                 control_name_, Session().GetTblWhrFN(), Session().GetValueState());
    for (const TDataSet& row : rows) {
      // A stored number outside the enum is moved to its nearest end before the cast.
      const int kind = std::clamp<int>(row["KDS"].AsInteger(), kdstNone, kdstDovFiyat);
      Entries.push_back({row["INCKEYNO"].AsInteger(), row["COLUMNCAPTION"].AsString(),
                         row["FIELDNAME"].AsString(), row["COLUMNQUERY"].AsString(),
                         row["COLUMNWIDTH"].AsInteger(), static_cast<TKDSType>(kind)});
    }
  } catch (const EKavDataBaseError&) {
    // A company that lacks the table has no such columns, and its grids must still open.
  }
  if (!Entries.empty() && OnCustomColumnsCreate) OnCustomColumnsCreate();
}

TGridColumnExt* TGridColumnExtManager::FindbyInckeyno(int key) {
  const auto found = std::ranges::find(Entries, key, &TGridColumnExt::Inckeyno);
  return found == Entries.end() ? nullptr : &*found;
}

// Deletes the database row only; Entries keeps the column until the next fill.
void TGridColumnExtManager::DeleteByIncKeyno(int key) {
  ExecuteSQL("DELETE FROM GRIDCUSTOMCOLUMN WHERE INCKEYNO=#0", key);
}

QString TGridColumnExtManager::UpdateSQLText(const QString& grid_sql,
                                             const std::function<void(const QString&)>& run) const {
  if (Entries.empty()) return grid_sql;
  try {
    QStringList items;
    // The columns are accepted or refused together: one bad name or query throws, and the grid
    // then gets none of them.
    for (const TGridColumnExt& entry : Entries) items << entry.ColSQL();
    QString merged = AddSelectItems(grid_sql, items);
    // The handler may change the statement, and what it leaves is both tried and returned.
    if (OnBeforeValidateSQL) OnBeforeValidateSQL(merged);
    (run ? run : RunOnSessionConnection)(merged);
    return merged;
  } catch (const Exception& error) {
    if (OnCustomColumnsException)
      OnCustomColumnsException(GetMessageText(kColumnsRejected) + kLineBreak + error.Message());
    return grid_sql;
  }
}

void TGridColumnExtManager::ShowWizard(const QString& grid_sql) const {
  TGridCustomColWizard(grid_, grid_sql).ShowModal();
}

bool CanCustomizeGridColumns() {
  return CheckDateLock(kWizardModule, kWizardProgram, LockOperation::kView, {.show = false});
}
