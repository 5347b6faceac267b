/*
 * Carries a spreadsheet import through the card screen itself, so that each row is saved by the
 * same dataset as a card typed by hand. The steps hand their results on through the row's status:
 * checking marks faulty rows as failed, the policy step may mark rows of existing cards as
 * ignored, and the import takes only rows that still can be imported. For each of these it fills
 * the controls, then sets the values that need a condition or special handling, and finally posts
 * card_. Controls are found by object name, so renaming one on a page changes what is imported.
 */
#include "controls/edits/custom_edit.h"
#include "controls/edits/label.h"
#include "controls/edits/memo.h"
#include "controls/grids/query_json.h"
#include "controls/grids/sql_grid.h"
#include "controls/lookups/branch_panel.h"
#include "controls/user_fields/user_field_panel.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/support/profiler.h"
#include "forms/import/excel_import.h"
#include "forms/records/form_filling.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/ui/components.h"
#include "platform/ui/guard.h"
#include "stock/cards/card_form.h"
#include "stock/cards/card_import.h"

namespace {

// A control that is not on the screen counts as disabled, so its column is hidden and its value is
// not written.
bool IsEnabledControl(const QObject& form, const QString& name) {
  const auto* control = ::FindComponent<QWidget>(form, name);
  return control && control->isEnabled();
}

// The panel of the company's own fields, wherever its page put it.
const TPnlCRMKulAlan* UserFieldPanel(const QObject& form) {
  // Searches all descendants by type, not by name, and returns null when no page has such a panel;
  // every caller has to allow for that.
  for (QWidget* child : form.findChildren<QWidget*>())
    if (const auto* panel = dynamic_cast<const TPnlCRMKulAlan*>(child)) return panel;
  return nullptr;
}

// The excise value edit holds a code for excise by code, and a rate or amount otherwise.
QString ControlValuesOf(const TStokExcelData& row) {
  // Only choice 2 needs a change: the "OtvTut" entry then gets the code from FOtvTut2 instead of
  // the number. Rows with choice 0 or 1 pass on their values untouched.
  if (row.fOtvOranTutarInd != 2) return row.JsonData();
  QJsonObject values = ParseJSONText(row.JsonData());
  QJsonArray controls = values["Controls"].toArray();
  // Iterating a non-const QJsonArray yields reference objects, so assigning to `entry` changes the
  // array. The array itself is a copy, which is why it is put back into `values` afterwards.
  for (auto entry : controls) {
    QJsonObject control = entry.toObject();
    if (control["Name"].toString() != u"OtvTut") continue;
    control["Value"] = row.FOtvTut2;
    entry = control;
  }
  values["Controls"] = controls;
  return ToAsciiJson(values);
}

}  // namespace

void TStokPageForm::DataImportWizardShow(const QString& file_name) {
  TFormChild::DataImportWizardShow(file_name);
  const TPnlCRMKulAlan* fields = UserFieldPanel(*this);
  ShowExcelImport(*this, StockImportRowClass(), file_name, fields ? fields->Serialize() : QString());
}

void TStokPageForm::LocateImportControl(const QString& field_name, TKavFieldProperties& field) {
  TFormChild::LocateImportControl(field_name, field);
  // The code column takes its title from the label on the screen, so the sheet and the card show
  // the same word.
  if (SameText(field_name, "FStok_Kodu")) {
    if (const auto* label = ::FindComponent<TKavLabel>(*this, "STOK_KODUDB_L"))
      field.Title = label->Caption();
  }
  DescribeStockImportField(field_name, field,
                           [this](const QString& control) { return IsEnabledControl(*this, control); });
}

void TStokPageForm::ResetImportRowStatus(TBaseExcel& excel_row) {
  auto& row = static_cast<TStokExcelData&>(excel_row);
  CheckStockImportRow(row, {.branch_enabled = IsEnabledControl(*this, "SubeKodu"),
                            .business_unit_enabled = IsEnabledControl(*this, "IsletmeKodu")});
  // The company's panel only sees rows that passed the card's own check, so a failure found there
  // keeps its message.
  if (row.Status() == dsFail || (!row.fYapilandirmaKodu.isEmpty() && row.fBagliStok.isEmpty())) return;
  // The company's own fields of the row.
  if (const TPnlCRMKulAlan* fields = UserFieldPanel(*this)) fields->DataImportValidation(row);
}

void TStokPageForm::BeforeDataImportProgress(ImportRows& rows, const ImportProgress& progress,
                                             TDataImportPolicyFlags policy) {
  TFormChild::BeforeDataImportProgress(rows, progress, policy);
  // Without this flag, rows of existing cards keep their status here and can go on to change those
  // cards.
  if (!policy.testFlag(fgOnlyNewRecord)) return;
  for (int index = 0; index < std::ssize(rows); ++index) {
    auto& row = static_cast<TStokExcelData&>(*rows[index]);
    if (!QueryExists(SQLWithNoLock("SELECT STOK_KODU FROM STSABIT WHERE STOK_KODU = $0"), row.FStok_Kodu))
      continue;
    row.SetStatusWithMessage(dsIgnore, ExistingCardMessage());
    if (progress) progress(index);
  }
}

void TStokPageForm::ImportData(ImportRows& rows, const ImportProgress& progress) {
  TFormChild::ImportData(rows, progress);
  if (rows.empty()) return;
  const ProfileScope profile("TStokPage.ExcelAktarim");
  const auto report = [&](int index) {
    if (progress) progress(index);
  };
  // The flag is asked again before each row, so an import that is called off stops between two
  // cards and not in the middle of one.
  for (int index = 0; index < std::ssize(rows) && ImportDataFlag(); ++index) {
    auto& row = static_cast<TStokExcelData&>(*rows[index]);
    if (!row.CanImport()) continue;
    row.SetStatus(dsImporting);
    report(index);
    try {
      SetControlValues(ControlValuesOf(row), false);
      // Without the Carries test, a sheet that lacks the column would write the member's initial 0
      // over the card's branch.
      if (row.Carries("FSubeKodu") && IsEnabledControl(*this, "SubeKodu")) card_["SUBE_KODU"] = row.FSubeKodu;
      if (row.Carries("FIsletmeKodu") && IsEnabledControl(*this, "IsletmeKodu")) {
        card_["ISLETME_KODU"] = row.FIsletmeKodu;
        // Unit -1 takes branch -1 with it when the sheet names no branch; a branch from the sheet,
        // set just above, is left alone.
        if (row.FIsletmeKodu == -1 && !row.Carries("FSubeKodu")) card_["SUBE_KODU"] = -1;
      }
      if (!row.fBilgiMemo.isEmpty()) ::FindComponent<TMemo>(*this, "Bilgi_Memo")->SetText(row.fBilgiMemo);
      // The withholding belongs to list 0071 alone; the box was passed by while the list was being typed.
      if (auto* withholding = ::FindComponent<QWidget>(*this, "OtvTevkifat");
          withholding && !row.Fcbotvlist.isEmpty()) {
        withholding->setEnabled(row.Fcbotvlist == "0071");
        if (withholding->isEnabled() && row.Carries("FOtvTevkifat") && !row.FOtvTevkifat.isEmpty())
          card_["OTVTEVKIFAT"] = row.FOtvTevkifat;
      }
      if (row.fOtvOranTutarInd == 2 && !row.FOtvTut2.isEmpty())
        if (auto* value = ::FindComponent<TCustomEdit>(*this, "OtvTut")) value->SetText(row.FOtvTut2);
      // Stamped on every imported row, new or changed, provided that the dataset has the field.
      if (TField* changed = card_.FindField("DUZELTMETARIHI")) changed->SetAsDateTime(Now());
      card_.Post();
      row.SetStatus(dsImportSuccess);
      report(index);
    } catch (const EDataImportException& refused) {
      row.SetStatusWithMessage(dsImportFail, refused.Message());
      report(index);
      Abort();
    } catch (const Exception& refused) {
      // A save check ends the import at its row, and names the reason there.
      const bool silent = dynamic_cast<const EAbort*>(&refused) != nullptr;
      row.SetStatusWithMessage(dsImportFail, silent ? QString() : refused.Message());
      report(index);
      // Drops the refused values so that the card is not left in editing. If row 3 of 10 is
      // refused, rows 1 and 2 are already posted and rows 4 to 10 are not tried.
      if (card_.State() != dsBrowse) card_.Cancel();
      break;
    }
  }
  if (list_) list_->Refresh();
}
