// The base form's side of the record buttons, the record services and the import.

#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/form_internals.h"
#include "forms/form_navigator.h"
#include "forms/import/import_row.h"
#include "forms/main_menu_module.h"
#include "forms/records/form_filling.h"
#include "forms/records/record_services.h"
#include "forms/window_messages.h"

void TBasisKavForm::UseRecords(TXQuery& query, RecordMode mode) {
  SetEnableDbNavigationMenu(true);
  internals_->records.Use(query, mode);
}

void TBasisKavForm::UseRecordCommands(const ButtonStates& states) {
  SetEnableDbNavigationMenu(true);
  internals_->records.UseCommands(states);
}

// Drops the binding only; the bar's flag, which UseRecords and UseRecordCommands set, is not reset
// here.
void TBasisKavForm::ReleaseRecords() { internals_->records.Release(); }

bool TBasisKavForm::IsButtonEnabled(RecordButton button) const {
  // The answer comes from the module's buttons, not from this form's bar, and is false outside a
  // module session, where GetMainForm gives null.
  return GetMainForm() && GetMainForm()->Buttons().GetButton(button).Enabled();
}

void TBasisKavForm::KavDSMes(TKavDS command, bool is_self) {
  SendMessage(is_self ? this : ActiveKavForm(), form_message::kRecordCommand, command);
}

// A form that called UseRecordCommands must override this, because the base does nothing with the
// command.
void TBasisKavForm::RecordCommand(TKavDS) {}

TKavrelFormNavigator* TBasisKavForm::FormNavigator() const { return internals_->navigator; }

bool TBasisKavForm::EnableDbNavigationMenu() const { return internals_->navigator_enabled; }

void TBasisKavForm::SetEnableDbNavigationMenu(bool enable) {
  internals_->navigator_enabled = enable;
  UpdateNavigatorVisibility(*this);
}

// The bar shows only when both flags allow it: after the user has hidden it,
// SetEnableDbNavigationMenu(true) leaves it hidden. A form without a bar just keeps the flags.
void UpdateNavigatorVisibility(TBasisKavForm& form) {
  const FormInternals& internals = form.Internals();
  if (internals.navigator)
    internals.navigator->setVisible(internals.navigator_enabled && !internals.navigator_hidden_by_user);
}

// One empty key rather than an empty list, so a caller that reads the first entry finds one.
QStringList TBasisKavForm::GetLogKeyData() { return {QString()}; }

bool TBasisKavForm::ValidateLogKeyData() { return true; }

// The session's current numbers, which can differ from the form's own KavMdlNo and KavPrgNo that
// GetTagMasterTableData uses.
int TBasisKavForm::GetLogModulNo() { return Session().Kavrel_Modul; }

int TBasisKavForm::GetLogProgramNo() { return Session().Kavrel_Program; }

QList<std::pair<QString, QString>> TBasisKavForm::GetTagMasterTableData() {
  return TagTablesOf(KavMdlNo(), KavPrgNo());
}

bool TBasisKavForm::CheckLockBtnEnable() { return MayChangeLock(*this); }

bool TBasisKavForm::BasimListesi(QString&, QString&) { return false; }

void TBasisKavForm::SetControlValues(const QString& json, bool stop_at_empty) {
  TypeControlValues(*this, json, stop_at_empty);
}

// An override that does not call this one leaves isOnAfterLinkExecute as it was.
void TBasisKavForm::AfterLinkExecute(const QMap<QString, QString>&) { isOnAfterLinkExecute = true; }

bool TBasisKavForm::ImportDataFlag() const { return FormData.GetData(form_value::kImportDataFlag).toBool(); }

void TBasisKavForm::SetImportDataFlag(bool importing) {
  FormData.SetData(form_value::kImportDataFlag, importing);
  // The form's own query comes first: under the wizard another one may be bound.
  TXQuery* query = internals_->records.Query();
  // Without a bound query the module's GlobInQ is marked instead; with neither, only the form's
  // value changes.
  if (!query && GetMainForm()) query = GetMainForm()->Buttons().GlobInQ();
  if (query) query->isDataImporting = importing;
}

bool TBasisKavForm::EnableDragDropExcelImport() const { return internals_->accepts_import; }

void TBasisKavForm::SetEnableDragDropExcelImport(bool enable) {
  // The version check can turn a true into false, so what is stored, and what
  // EnableDragDropExcelImport returns, may differ from the argument.
  internals_->accepts_import = enable && IsVersionAtLeast(9, 0, 20);
  setAcceptDrops(internals_->accepts_import);
  if (FormNavigator())
    FormNavigator()->SetButtonEnable(RecordButton::kDataImport, internals_->accepts_import);
}

void TBasisKavForm::DataImportWizardShow(const QString&) {}

void TBasisKavForm::BeforeDataImportProgress(ImportRows&, const ImportProgress&, TDataImportPolicyFlags) {}

void TBasisKavForm::ImportData(ImportRows&, const ImportProgress&) {}

void TBasisKavForm::LocateImportControl(const QString&, TKavFieldProperties& field) {
  if (field.RefControlName.isEmpty()) return;
  // A name that finds nothing, or a component that is not a widget, sets Control to null and
  // leaves Title as it was.
  field.Control = dynamic_cast<QWidget*>(GetComponentByNameEx(field.RefControlName));
  if (const QString title = field.Control ? ImportTitleOf(*field.Control) : QString(); !title.isEmpty())
    field.Title = title;
}

void TBasisKavForm::ResetImportRowStatus(TBaseExcel& row) { row.SetStatusWithMessage(dsInitial); }
