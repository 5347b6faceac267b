#pragma once

#include <optional>

#include "forms/base_form.h"
#include "forms/import/import_row.h"

// What a consumer gives the import wizard. All but the row class may be left empty.
struct ExcelImport {
  ImportRowClass row_class;
  QString file_name;
  TBasisKavForm* owner = nullptr;
  // Checks one row, and sets its status and message.
  std::function<void(TBaseExcel&)> OnExcelValidationRequired;
  // Sees all rows of a sheet before they are shown.
  std::function<void(ImportRows&)> OnExcelBeforePrintPreviewEvent;
  // Adjusts a field's descriptor before the wizard uses it.
  std::function<void(const QString& field_name, TKavFieldProperties&)> OnFieldChangeAttribute;
  // Imports the rows into the owner, reporting each change of a row's status.
  std::function<void(ImportRows&, const ImportProgress&)> OnImportPrgress;
  // The controls document: the form's user-defined fields.
  QString ExJSonData;
};

// For rows of TFormExcelData the wizard opens beside its owner and imports into it, and the result is empty.
// For other rows it is modal, and gives those that the user accepted. Only one wizard is open at a time.
std::optional<ImportRows> ShowExcelImport(ExcelImport request);

// The usual body of DataImportWizardShow: the hooks are the form's ResetImportRowStatus, LocateImportControl
// and ImportData.
void ShowExcelImport(TBasisKavForm& form, ImportRowClass row_class, const QString& file_name,
                     const QString& controls_document = {});
