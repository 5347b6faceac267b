#pragma once

#include "controls/sql_grid/user_columns.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"

class TSubeIsletme;

// The dialog in which the user keeps the columns of one grid. A column is saved only when the grid's
// statement still runs with it.
class TGridCustomColWizard : public TKavForm {
 public:
  TGridCustomColWizard(QWidget* grid, const QString& grid_sql);

 private:
  void BuildScreen() override;
  Node Editor();
  void OpenColumns();
  void Require(bool given, const QString& control);
  void BeforePost();
  void CheckAgainstTheGrid();

  QPointer<QWidget> grid_;
  QString grid_sql_;
  QString control_name_;
  TXQuery columns_{this};
  TSubeIsletme* branch_ = nullptr;
};
