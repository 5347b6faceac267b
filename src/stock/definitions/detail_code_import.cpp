// Detail codes from an Excel file dropped on the entry screen: each row is checked against the chart of
// accounts, then typed into the screen and saved as the user would save it.
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/account_names.h"
#include "forms/import/excel_import.h"
#include "forms/records/form_filling.h"
#include "platform/base/scope_exit.h"
#include "stock/definitions/detail_code_form.h"

namespace {

constexpr int kNotAPostingAccount = 3406;
// Number 216 is looked up within this module through GetModulMessageText, while the other two
// numbers go through GetMessageText.
constexpr int kAccountingModule = 11;
constexpr int kAccountNotOpen = 216;
constexpr int kRecordExists = -6831;

// The order in which the accounts of a row are checked is that of their kinds.
const std::array<const char*, kDetailAccountCount> kAccountFields{
    "AlisHesKod",        "AlisIade",          "SatisHesKod",       "SatisIade",
    "SatisDigerHesKod1", "SatisDigerHesKod2", "SatisDigerHesKod3", "SatisDigerHesKod4",
    "SatisDigerHesKod5", "SatisDigerHesKod6", "SatisDigerHesKod7", "SatisDigerHesKod8"};

// The title is a message number of the nmStok module, and the control is named by text, so
// renaming a control on the screen means changing its field here too. A field is not optional
// unless the caller says so; the description is the one that does.
TKavFieldProperties Described(int title, const QString& control, bool optional = false) {
  return {.TitleDilKodu = title, .Optional = optional, .RefControlName = control, .TitleDilModul = nmStok};
}

// Why an account of an import row cannot be used; empty when it can. A fault of its form has no reason text.
std::optional<QString> AccountFault(QString code) {
  // An optional that holds an empty string still counts as a fault, unlike the nullopt at the end.
  // With Hes_Sev_Sab off, a code such as 120 is refused here for want of a hyphen, while 120-01
  // goes on to the next check.
  if (!Session().Muh_Ozel.Hes_Sev_Sab && !code.contains(u'-')) return QString();
  if (!HesapKoduSeviyeDuzenle(code)) return QString();
  // Because of AGM ='M', a code that stands in MUPLAN with another AGM gets the same answer as one
  // that is not there at all.
  const TXQuery account(
      TXQuery::SQLWithNoLock("SELECT HS_ADI,AGM,CALIS_BAG FROM MUPLAN Where AGM ='M' AND HESAP_KODU = $0"),
      code);
  if (!account.Found()) return GetMessageText(kNotAPostingAccount);
  if (account["CALIS_BAG"].AsString() != "E") return GetModulMessageText(kAccountNotOpen, kAccountingModule);
  return std::nullopt;
}

}  // namespace

// Pointers to members let an account be picked by its kind at run time: row.*Accounts()[0] is
// AlisHesKod and [3] is SatisIade. The order must stay that of kAccountFields, since the same
// index is used for both.
const std::array<QString TMuhDetayExcelData::*, kDetailAccountCount>& TMuhDetayExcelData::Accounts() {
  using Row = TMuhDetayExcelData;
  static const std::array<QString Row::*, kDetailAccountCount> accounts{
      &Row::AlisHesKod,        &Row::AlisIade,          &Row::SatisHesKod,       &Row::SatisIade,
      &Row::SatisDigerHesKod1, &Row::SatisDigerHesKod2, &Row::SatisDigerHesKod3, &Row::SatisDigerHesKod4,
      &Row::SatisDigerHesKod5, &Row::SatisDigerHesKod6, &Row::SatisDigerHesKod7, &Row::SatisDigerHesKod8};
  return accounts;
}

ImportRowClass DetailCodeRowClass() {
  using Row = TMuhDetayExcelData;
  std::vector<ImportField> fields{
      {"MuhDetayKod", &Row::MuhDetayKod, Described(769, "MUH_DETAYKOD")},
      {"MuhDetayAciklama", &Row::MuhDetayAciklama, Described(1403, "DetIsim", true)},
  };
  // One index picks the field name, the member, the caption and the column that serves as control
  // name. The four lists must keep the same order, or an account would land in the wrong field
  // without any error.
  for (int kind = 0; kind < kDetailAccountCount; ++kind)
    fields.emplace_back(kAccountFields[kind], Row::Accounts()[kind],
                        Described(kDetailAccountCaptions[kind], DetailAccountColumns()[kind]));
  return MakeRowClass<Row>("TMuhDetayExcelData", std::move(fields));
}

void TStokMuhDetayForm::DataImportWizardShow(const QString& file_name) {
  ShowExcelImport(*this, DetailCodeRowClass(), file_name);
}

void TStokMuhDetayForm::LocateImportControl(const QString& field_name, TKavFieldProperties& field) {
  TFormChild::LocateImportControl(field_name, field);
}

// Stops at the first fault, so a row with two bad accounts reports the one of the lower kind.
// Blank accounts are passed over. For a fault of form nothing follows the comma, because
// AccountFault gives an empty text.
void TStokMuhDetayForm::ResetImportRowStatus(TBaseExcel& excel) {
  TFormChild::ResetImportRowStatus(excel);
  auto& row = static_cast<TMuhDetayExcelData&>(excel);
  for (int kind = 0; kind < kDetailAccountCount; ++kind) {
    const QString& code = row.*TMuhDetayExcelData::Accounts()[kind];
    if (code.trimmed().isEmpty()) continue;
    if (const std::optional<QString> fault = AccountFault(code.trimmed()))
      return row.SetStatusWithMessage(dsFail, AccountCaption(kind) + "," + *fault);
  }
}

void TStokMuhDetayForm::BeforeDataImportProgress(ImportRows& rows, const ImportProgress& progress,
                                                 TDataImportPolicyFlags policy) {
  TFormChild::BeforeDataImportProgress(rows, progress, policy);
  // Without this flag the rows are not compared with STMUHDETAY here, and a code that already
  // exists keeps its status.
  if (!policy.testFlag(fgOnlyNewRecord)) return;
  for (int index = 0; index < std::ssize(rows); ++index) {
    auto& row = static_cast<TMuhDetayExcelData&>(*rows[index]);
    if (!QueryExists(
            TXQuery::SQLWithNoLock("SELECT MUH_DETAYKOD FROM STMUHDETAY WHERE MUH_DETAYKOD = #0 AND ") +
                Session().WhereXValue(),
            row.MuhDetayKod))
      continue;
    row.SetStatusWithMessage(dsIgnore, GetMessageText(kRecordExists));
    row.Ignore = true;
    if (progress) progress(index);
  }
}

void TStokMuhDetayForm::ImportData(ImportRows& rows, const ImportProgress& progress) {
  TFormChild::ImportData(rows, progress);
  // Walking through the screen must not save a half-typed record on the way.
  auto_post_ = false;
  // Runs on every way out, the break below included, so automatic saving comes back and the query
  // is read again even after a failed row.
  const ScopeExit done([this] {
    auto_post_ = true;
    stmuhdetay_InQ.ReFresh();
    SetImportDataFlag(false);
  });
  const auto report = [&](int index) {
    if (progress) progress(index);
  };
  // The flag is read again before each row, so clearing it ends the import between two rows and
  // not halfway through one.
  for (int index = 0; index < std::ssize(rows) && ImportDataFlag(); ++index) {
    auto& row = static_cast<TMuhDetayExcelData&>(*rows[index]);
    if (!row.CanImport()) continue;
    row.SetStatus(dsImporting);
    report(index);
    try {
      SetControlValues(row.JsonData(), false);
      stmuhdetay_InQ.Post();
      row.SetStatus(dsImportSuccess);
      report(index);
    } catch (const Exception& refused) {
      // A refused value or a refused save ends the import at its row.
      const bool silent = dynamic_cast<const EAbort*>(&refused) != nullptr;
      // An EAbort is a silent refusal, so its row fails with an empty message; other exceptions
      // hand over their own text.
      row.SetStatusWithMessage(dsImportFail, silent ? QString() : refused.Message());
      report(index);
      // The unsaved record has to be dropped before the query is refreshed on the way out. Rows
      // after this one keep the status they had.
      if (stmuhdetay_InQ.State() == dsInsert || stmuhdetay_InQ.State() == dsEdit) stmuhdetay_InQ.Cancel();
      break;
    }
  }
}
