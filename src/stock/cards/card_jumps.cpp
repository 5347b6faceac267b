/*
 * Opens other screens and reports for the stock code of a card, and runs a customer's own library
 * for it. Most of the functions do nothing when the code is empty, so menus can call them with no
 * card on the screen. Jumps that carry a program number also have to pass the date lock of that
 * program.
 */
#include "stock/cards/card_jumps.h"

#include <QFileInfo>

#include "controls/user_fields/record_routines.h"
#include "core/baselib/messages.h"
#include "core/baselib/not_available.h"
#include "core/baselib/siblings.h"
#include "core/baselib/switches.h"
#include "core/rights/date_locks.h"
#include "core/session/data_global.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "forms/links/link_factory.h"
#include "stock/definitions/code_history_form.h"
#include "stock/definitions/movement_check_form.h"
#include "stock/definitions/serial_balance_form.h"
#include "stock/reports/monthly_summary.h"
#include "stock/reports/movement_summary.h"
#include "stock/variants/profile_codes_form.h"

namespace {

namespace msg {
constexpr int kLibraryMissing = 16705;
}  // namespace msg

constexpr int kBarcodesProgram = 28;
constexpr int kMovementReportProgram = 158;
constexpr int kFreeCostReportProgram = 164;
constexpr int kMovementCheckProgram = 351;

constexpr int kStockCardTexts = 0;

constexpr char kCustomerSwitch[] = "VEDORIRUREDI";
constexpr Export<void(const IDataGlobal&, const QString& code)> kCustomerEntry{"StokKartAc"};

// The empty code is tested first, so the date lock is not even asked when there is nothing to
// show.
bool MayRun(int program, const QString& code) {
  return !code.isEmpty() && CheckDateLock(kStockModule, program, LockOperation::kView);
}

void FollowLink(int program, TKavLinkAction action, const QString& code) {
  if (MayRun(program, code)) TKavFormlinkFactory::GetKavLink(action, {code}).LinkExecute();
}

}  // namespace

void ShowBarcodeRecords(const QString& code) { FollowLink(kBarcodesProgram, ActStokBarkodKayitlari, code); }

void ShowMovementReport(const QString& code) { FollowLink(kMovementReportProgram, ActStokHarDok, code); }

void ShowFreeCostReport(const QString& code) {
  FollowLink(kFreeCostReportProgram, ActSerbestMalAmbRap, code);
}

void ShowMovementCheck(const QString& code) {
  // Passes the same test as the links, but opens its form directly instead of through the link
  // factory.
  if (MayRun(kMovementCheckProgram, code)) ShowMovementCheckFor(code);
}

void ShowCodeHistory(const QString& code) {
  if (!code.isEmpty()) StokKoduTarihcesiGoster(code);
}

void ShowSerialBalances(const QString& code) {
  if (!code.isEmpty()) SeriBakiyeGoster(code);
}

void ShowProductProfile(const QString& code) {
  if (!code.isEmpty()) OpenForm<TfrmEsnProfYapKod>(FormOrigin{.modul = kStockModule, .program = 338}, code);
}

void EditForeignNames(const QString& code) {
  if (!code.isEmpty()) CokDilliVeriGirisiAc(code, kStockCardTexts);
}

void RunMonthlySummary(const QString& code) {
  if (code.isEmpty()) return;
  auto& report = OpenForm<Tstaylikicmal>(FormOrigin{.report_id = kMonthlyCardReport});
  // The report window is minimized before the run starts, so it does not cover the card.
  report.showMinimized();
  report.RunForStock(code);
}

void RunMovementSummary(const QString& code) {
  if (code.isEmpty()) return;
  auto& report = OpenForm<TstokHareketicmali>(FormOrigin{.report_id = kMovementCardReport});
  report.showMinimized();
  report.RunForStock(code);
}

// One setting serves two purposes: read as a boolean it tells whether there is a library, and read
// as text in RunCustomerLibrary it gives the file name.
bool HasCustomerLibrary() { return GetPrgParamBool("STOK", kCustomerSwitch); }

void RunCustomerLibrary(const QString& code) {
  // Only the last part of the setting is used: "a/b.dll" becomes Prog_Dir followed by "b.dll". No
  // separator is inserted, so Prog_Dir has to end with one.
  const QString path = Session().Prog_Dir + QFileInfo(ReadPrgParam("STOK", kCustomerSwitch)).fileName();
  // When no callable entry comes back, the user gets a message with the path that was tried, and
  // nothing is run.
  if (const auto run = GuardedExport(LoadDLL(path), kCustomerEntry))
    run(CreateDataGlobal(), code);
  else
    ShowError(GetMessageText(msg::kLibraryMissing, path, ENOENT));
}
