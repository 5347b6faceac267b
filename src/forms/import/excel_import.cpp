#include "forms/import/excel_import.h"

#include <QWindow>

#include "forms/import/import_wizard.h"

std::optional<ImportRows> ShowExcelImport(ExcelImport request) {
  if (TfrmKavExcelImport::IsAnyOpen()) return {};
  TBasisKavForm* owner = request.owner;
  auto wizard = std::make_unique<TfrmKavExcelImport>(std::move(request));
  if (wizard->IsFormDataImport()) {
    // A modal owner keeps the user from every window but its own, so the wizard becomes one of its windows.
    if (owner && owner->IsModal()) {
      wizard->winId();
      owner->winId();
      wizard->windowHandle()->setTransientParent(owner->windowHandle());
    }
    ShowModeless(std::move(wizard));
    return {};
  }
  if (wizard->ShowModal() != mrOk) return {};
  return wizard->TakeAcceptedRows();
}

void ShowExcelImport(TBasisKavForm& form, ImportRowClass row_class, const QString& file_name,
                     const QString& controls_document) {
  ShowExcelImport({
      .row_class = std::move(row_class),
      .file_name = file_name,
      .owner = &form,
      .OnExcelValidationRequired = std::bind_front(&TBasisKavForm::ResetImportRowStatus, &form),
      .OnFieldChangeAttribute = std::bind_front(&TBasisKavForm::LocateImportControl, &form),
      .OnImportPrgress = std::bind_front(&TBasisKavForm::ImportData, &form),
      .ExJSonData = controls_document,
  });
}
