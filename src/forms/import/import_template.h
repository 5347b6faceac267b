#pragma once

#include <optional>

#include "forms/import/import_columns.h"

struct TSettingsGridRow {
  // The column's title, with its "(*)".
  QString ColumnName;
  QString ExcelColumnName;
  bool Selected = false;
  QString DefValue;
};

// The wizard's settings page, saved under a name for one row class and one source.
struct TImportTemplate {
  QString Serialize() const;
  // Empty for a text that is no JSON object.
  static std::optional<TImportTemplate> DeSerialize(const QString& json);

  void TakeColumns(const ImportColumns& columns, const QStringList& headings);
  // Columns that the template does not name stay as they are.
  void ApplyTo(ImportColumns& columns, const QStringList& headings) const;

  QString Name;
  TImportSource Source = isExcel;
  bool HasHeader = false;
  QString Sheet;
  int InCorrectRecordsPolicy = 0;
  bool OnlyNewRecords = false;
  QString ClassName;
  std::vector<TSettingsGridRow> SettingsGridRows;
};

// Each save adds a record, also under a name that is in use.
void SaveImportTemplate(const TImportTemplate& settings);
std::optional<TImportTemplate> LoadImportTemplate(int key);
// The condition on IMPORTTEMPLATE for the templates that fit a wizard.
QString ImportTemplateCondition(const QString& class_name, TImportSource source);
