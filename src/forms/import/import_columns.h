#pragma once

#include <QJsonObject>
#include <QStringList>
#include <vector>

#include "forms/import/import_row.h"
#include "platform/office/workbook_reader.h"

enum TImportSource { isExcel, isFastEntry };

// One value that the wizard offers: a field of the row class or an entry of the controls document, with the
// user's choices for it.
struct ImportColumn {
  // With "(*)" when the value is required.
  QString Title() const;

  QString title;
  QString matching_name;
  bool optional = false;
  ImportKind kind = ImportKind::kText;
  TKDSType number_kind = kdstNone;
  bool with_time = true;
  // The place among the row class's fields, or else among the controls.
  int field = -1;
  int control = -1;

  // The sheet's column that feeds it; -1 for none.
  int sheet_column = -1;
  // For fast entry.
  bool selected = false;
  QString default_value;
};
using ImportColumns = std::vector<ImportColumn>;

// The fields that are not hidden, then the controls.
ImportColumns OfferedColumns(const ImportRowClass& row_class, const QJsonObject& controls_document);

// A sheet as the wizard shows it.
struct ImportSheet {
  ImportSheet() = default;
  ImportSheet(SheetRows cells, bool has_heading_row);

  QStringList headings;
  SheetRows rows;
};

// Gives each column the sheet's column of the same title; failing that, a required one takes the column at
// its own position.
void MatchExcelFields(ImportColumns& columns, const QStringList& headings);

// Whether there are columns, and every required one is fed.
bool CheckColumnAssignments(const ImportColumns& columns);
// Tells the user and aborts unless every required column is fed.
void ValidateColumnAssignments(const ImportColumns& columns);
