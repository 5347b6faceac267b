#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "controls/grids/grid_column.h"

struct CellStyle;
class TCustomEdit;

// The general dialog for picking rows from a list or a query.
//
//   TKavGridBoxParams box{.Caption = title, .Columns = {{"DEPO_KODU", 556}, {"DEPO_ISMI", 492}},
//                         .SQL = "SELECT DEPO_KODU, DEPO_ISMI FROM STOKDP", .ReturnField = "DEPO_KODU",
//                         .SelectionField = true};
//   if (KavGridBoxGoster(box) && box.Confirmed()) Use(box.ResultValues());

enum TPropType { ptString, ptDate, ptInteger, ptDouble, ptLink };
enum TFormBorderStyle { bsSingle, bsSizeable };

struct TGridColumn {
  QString FieldName;
  ColumnTitle Caption = {};  // empty shows the field's name
  TPropType PropertiesType = ptString;
  TKDSType KDSType = kdstNone;
  bool Visible = true;
  int Width = 0;  // counts only without ApplyBestFit
  Qt::Alignment Alignment = {};
  bool Edit = false;
  TGridColumnFooterKind FooterKind = fkNone;
  int GroupIndex = -1;
  // Both get the texts of the row, in column order.
  std::function<void(const QStringList& row, CellStyle& style)> DrawCell = {};
  std::function<void(const QStringList& row)> CellClick = {};
};

// A field of the first page, which narrows the rows to those that hold the typed value.
struct TGridFilter {
  QString FieldName;
  QString Caption;
  // Gives the edit a lookup button.
  std::function<void(TCustomEdit& edit)> OnRehberCall = {};
  QString FilterValue = {};
};

// One returned cell.
struct TGridRow {
  QString name;
  QString value;
};

// With ReturnRow, the cells of a multiple choice begin with the check column, which has no name.
struct GridBoxRow {
  // Empty for a field that was not returned.
  QString operator[](const QString& field) const;

  std::vector<TGridRow> cells;
};

struct TKavGridBoxParams {
  static constexpr int kConfirmed = 1;
  static constexpr int kCancelled = -1;

  bool Confirmed() const { return ReturnValue == kConfirmed; }
  // The return field of each chosen row.
  QStringList ResultValues() const;

  QString Caption = {};
  std::vector<TGridColumn> Columns = {};
  // The rows: a query, or else texts in column order.
  QString SQL = {};
  std::vector<QStringList> ListSource = {};
  QString ReturnField = {};
  // Check boxes, for choosing several rows.
  bool SelectionField = false;
  // Every column of a chosen row is returned.
  bool ReturnRow = false;
  // The return-field texts of the rows that start checked.
  QStringList PreSelectedList = {};
  bool SelectionFieldDefaultValueForAll = false;
  int MaxAllowedSelection = -1;
  bool NotCloseWithoutSelection = false;
  // With both set, only the rows whose field holds the value can be checked.
  QString SelectableInfoFieldName = {};
  QString SelectableInfoTrueValue = {};
  std::vector<TGridFilter> Filters = {};

  // Written back when the box closes.
  int Width = 460;
  int Height = 500;
  int SelectionFieldWidth = 0;
  bool FilterSelectionField = false;
  bool ShowButtons = true;
  bool FilterRow = false;
  bool DblClkOk = true;
  bool ApplyBestFit = true;
  bool ColumnAutoWidth = true;
  bool GroupByBox = false;
  bool CellAutoHeight = false;
  bool ShowDefaultPopUp = true;
  bool ColumnMoving = false;
  bool HideSelection = false;
  TFormBorderStyle FormBorderStyle = bsSingle;
  int ViewTag = 0;
  // A column for every field of the query; a field named "#497,4" is captioned by that message.
  bool AutoCreateColumns = false;
  // Without it the box works on a copy of these parameters, and returns nothing.
  bool ShowModal = true;
  // The session's program while the box is active; -1 is the current one.
  int KavrelProgramNo = -1;
  // The caller's own export.
  std::function<void()> SentToExcel = {};

  int ReturnValue = 0;
  // In the order of the data, however the user sorted it.
  std::vector<GridBoxRow> ResultList = {};
};

// False, after telling the user, when there is nothing to show.
bool KavGridBoxGoster(TKavGridBoxParams& params);
