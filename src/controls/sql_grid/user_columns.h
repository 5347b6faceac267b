#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "controls/grids/grid_column.h"

// A column that a user has added to a grid: an SQL expression, usually a sub-select of one value.
struct TGridColumnExt {
  int Inckeyno = -1;
  QString Caption;
  QString FieldName;
  QString Query;
  int ColWidth = 0;
  TKDSType KdsType = kdstNone;

  QString DataFieldName() const { return "KCF_" + FieldName; }
  // The item of the select list. Refuses a name that is no identifier and a query that does more than read.
  QString ColSQL() const;
  GridColumn Column() const;
};

// The user-defined columns of one grid, from GRIDCUSTOMCOLUMN.
class TGridColumnExtManager {
 public:
  explicit TGridColumnExtManager(QWidget* grid);

  // The form's class and the grid's name.
  const QString& GridControlName() const { return control_name_; }

  // Reads the columns of the session's branch and those common to all.
  void FillGridExtColumns();
  std::vector<TGridColumnExt> Entries;
  TGridColumnExt* FindbyInckeyno(int key);
  static void DeleteByIncKeyno(int key);

  // The statement with the columns added, once the database has accepted it; else the statement as it is.
  // `run` tries it in place of a query of the manager's own, so that the caller need not run it again.
  QString UpdateSQLText(const QString& grid_sql, const std::function<void(const QString&)>& run = {}) const;

  void ShowWizard(const QString& grid_sql) const;

  std::function<void()> OnCustomColumnsCreate;
  std::function<void(const QString& error)> OnCustomColumnsException;
  std::function<void(QString& sql)> OnBeforeValidateSQL;

 private:
  QPointer<QWidget> grid_;
  QString control_name_;
};

// Whether the user may open the wizard.
bool CanCustomizeGridColumns();
