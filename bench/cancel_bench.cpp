#include <limits>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "bench/invoice_fixture.h"
#include "controls/dialogs/error_list.h"
#include "core/business/current_account.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "suite/tsql/engine.h"
#include "trade/documents/document_cancel.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/posting_run.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kLines = 50;
constexpr const char* kCustomer = kInvoiceCustomer;
constexpr char kWaybill[] = "IRS000000000001";
constexpr char kInvoice[] = "INV000000000001";

PARAM Parameters() {
  PARAM prm;
  prm.CariEditSilme = u'E';
  prm.IrsSaklansin = u'E';
  return prm;
}

void Post(TAltFat kind, const QString& number, const QString& waybill) {
  THataForm errors(true);
  TGnlFat fat(&errors, Parameters(), kind);
  FillInvoiceDocument(fat, number, EncodeDate(2026, 3, 10), kLines, 20, waybill);
  ToplamOlustur(fat, true, false);
  ToplamOlustur(fat, false, false);
  TFaturaDocNumber numbers(&errors);
  if (!HesaplaraIsle(fat, &numbers, true))
    throw Exception("The document was not posted: " + errors.HatalariGetir(true).join("\n"));
}

// A 50-line sales waybill kept whole under the 50-line invoice that was made from it.
void KeptWaybillCompany(Company& company) {
  AddInvoiceCustomer(company);
  AddInvoiceStocks(company, kLines);
  Post(afSIrs, kWaybill, {});
  company.Execute(QString("UPDATE TBLFATUIRS SET FTIRSIP = 'A', S_YEDEK1 = '%1' WHERE FATIRS_NO = '%2'")
                      .arg(kInvoice, kWaybill));
  company.Execute(
      QString("UPDATE TBLSTHAR SET STHAR_FTIRSIP = 'A', STHAR_HTUR = 'N', F_YEDEK3 = STHAR_GCMIK, "
              "F_YEDEK4 = STHAR_MALFISK, STHAR_GCMIK = 0, STHAR_MALFISK = 0, IRSALIYE_NO = '%1' "
              "WHERE FISNO = '%2'")
          .arg(kInvoice, kWaybill));
  Post(afSFat, kInvoice, kWaybill);
}

// The cancel of the invoice, in a transaction that is rolled back so that each run finds the same company.
double SecondsToCancel() {
  THataForm errors(true);
  TGnlFat fat(&errors, Parameters(), afSFat);
  if (!BulVeGetir(fat, afSFat, kInvoice, kCustomer) || !fat.KalemleriGetir(false))
    throw Exception("The invoice was not loaded.");
  const Transaction transaction;
  return Seconds([&] {
    TFaturaDocNumber numbers(&errors);
    if (!Iptal(fat, &numbers, true, false, false, fiFromkavApi))
      throw Exception("The invoice was not cancelled: " + errors.HatalariGetir(true).join("\n"));
  });
}

// The same removals and the waybill's restore, as statements of SQLite's own interface.
std::function<void()> FloorWork(SqliteCopy& copy) {
  const QString invoice = QString("'%1'").arg(kInvoice), waybill = QString("'%1'").arg(kWaybill);
  const QStringList statements{
      "DELETE FROM TBLFATUIRS WHERE FTIRSIP = '1' AND FATIRS_NO = " + invoice + " AND CARI_KODU = 'C001'",
      "DELETE FROM TBLFATUEK WHERE FKOD = '1' AND FATIRSNO = " + invoice,
      "DELETE FROM TBLFATUVADE WHERE FKOD = '1' AND FATIRSNO = " + invoice,
      "UPDATE TBLSTHAR SET STHAR_MALFISK = F_YEDEK4, F_YEDEK4 = 0, STHAR_GCMIK = F_YEDEK3, F_YEDEK3 = 0, "
      "STHAR_HTUR = 'H', IRSALIYE_NO = FISNO, STHAR_FTIRSIP = '3' WHERE STHAR_FTIRSIP = 'A' AND FISNO = " +
          waybill,
      "UPDATE TBLFATUIRS SET S_YEDEK1 = '', FTIRSIP = '3' WHERE FTIRSIP = 'A' AND S_YEDEK1 = " + invoice,
      "DELETE FROM TBLBELGEBAGLANTI WHERE HEDEF_BELGE_NO = " + invoice,
      "DELETE FROM TBLSTHAR WHERE STHAR_FTIRSIP = '1' AND FISNO = " + invoice,
      "DELETE FROM TBLCAHAR WHERE ENT_REF_KEY = '011" + QString(kInvoice) + "C001'",
  };
  return [&copy, statements] {
    copy.Run("BEGIN");
    for (const QString& statement : statements) copy.Run(statement);
    copy.Run("ROLLBACK");
  };
}

}  // namespace

// Ours: cancelling a 50-line sales invoice whose waybill comes back. The floor: the same deletes and updates
// with SQLite's own interface, and triggers that keep the stock and account totals as the company's do.
BENCH_CASE(Cancel, "cancel") {
  Company company("cancel", KeptWaybillCompany);
  SqliteCopy copy(company);
  copy.Run(kBigFloorTrigger);
  copy.Run(kDocumentFloorTriggers);
  // The first cancel prepares the statements.
  SecondsToCancel();
  return InTurn(9, SecondsToCancel, [work = FloorWork(copy)] { return Seconds(work); });
}
