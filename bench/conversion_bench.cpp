#include "bench/bench.h"
#include "bench/big_company.h"
#include "bench/invoice_fixture.h"
#include "controls/dialogs/error_list.h"
#include "core/business/current_account.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "suite/tsql/engine.h"
#include "trade/conversions/waybill_to_invoice.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/library/document_kinds.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/posting_run.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kLines = 50;
constexpr const char* kCustomer = kInvoiceCustomer;
constexpr char kWaybill[] = "IRS000000000001";
constexpr char kInvoice[] = "INV000000000010";

// A 50-line sales waybill of one customer, its stocks received in warehouse 1, saved as a clerk saves it:
// through the document's posting, which completes each line from the header.
void WaybillCompany(Company& company) {
  AddInvoiceCustomer(company);
  AddInvoiceStocks(company, kLines);
  THataForm errors(true);
  TGnlFat fat(&errors, PARAM{}, afSIrs);
  FillInvoiceDocument(fat, kWaybill, EncodeDate(2026, 3, 1), kLines, 18);
  fat.Ust.KDV_Dahilmi = false;
  ToplamOlustur(fat, true, false);
  ToplamOlustur(fat, false, false);
  TFaturaDocNumber numbers(&errors);
  if (!HesaplaraIsle(fat, &numbers, false))
    throw Exception("The waybill was not saved: " + errors.HatalariGetir(true).join("\n"));
}

PARAM KeepingParameters() {
  PARAM prm;
  prm.IrsSaklansin = u'E';
  prm.IRS_CARI = u'E';
  return prm;
}

// Loads the waybill and invoices it in keep mode; the caller holds the transaction. The number that the
// conversion reserved is read into `reservation` while it is held.
void Invoice(WrittenRows* reservation = nullptr) {
  THataForm errors(true);
  TGnlFat fat(&errors, KeepingParameters(), afSIrs, false, nullptr, 1);
  if (!BulVeGetir(fat, afSIrs, kWaybill, kCustomer) || !fat.KalemleriGetir(false) ||
      fat.Kalemler().KalemAdedi() != kLines)
    throw Exception("The waybill was not loaded.");
  TFaturaDocNumber numbers(&errors);
  if (!Irs_Fat(fat, kInvoice, afSFat, &numbers, EncodeDate(2026, 3, 10), EncodeDate(2026, 3, 10), true, 0))
    throw Exception("The waybill was not invoiced: " + errors.HatalariGetir(true).join("\n"));
  if (reservation) *reservation = ReadWrittenRows("TBLDOCNUMBER");
}

double SecondsToInvoice() {
  const Transaction transaction;
  return Seconds([] { Invoice(); });
}

// The rows of the invoice that one conversion writes, read inside its transaction before it is rolled back.
std::vector<WrittenRows> RowsOfOneConversion(WrittenRows& reservation) {
  const Transaction transaction;
  Invoice(&reservation);
  std::vector<WrittenRows> written;
  for (const auto& [table, condition] : std::vector<std::pair<QString, QString>>{
           {"TBLFATUIRS", "FATIRS_NO = 'INV000000000010'"},
           {"TBLSTHAR", "FISNO = 'INV000000000010'"},
           {"TBLKALEMDETAY",
            "REFINCKEYNO IN (SELECT INCKEYNO FROM TBLSTHAR WHERE FISNO = 'INV000000000010')"},
           {"TBLCAHAR", "1 = 1"},
           {"TBLBELGEBAGLANTI", "HEDEF_BELGE_NO = 'INV000000000010'"},
           {"TBLFATUNO", "NUMARA = 'INV000000000010'"}})
    written.push_back(ReadWrittenRows(table, condition, {"INCKEYNO"}));
  return written;
}

// The invoice's rows inserted, its lines' detail rows, its account movement, its link to the waybill and its
// number's row among them, and the waybill's header and rows marked kept, with SQLite's own interface, after
// the invoice's number is reserved and committed as the conversion does.
Timing FloorTiming(SqliteCopy& copy, const WrittenRows& reservation,
                   const std::vector<WrittenRows>& written) {
  return ReservedNumberTiming(copy, reservation, [&] {
    InsertWrittenRows(copy, written);
    copy.Run(
        "UPDATE TBLFATUIRS SET S_YEDEK1 = 'INV000000000010', FTIRSIP = 'A' WHERE FTIRSIP = '3' AND "
        "FATIRS_NO = 'IRS000000000001' AND CARI_KODU = 'C001' AND SUBE_KODU = 1");
    copy.Run(
        "UPDATE TBLSTHAR SET F_YEDEK3 = STHAR_GCMIK, F_YEDEK4 = STHAR_MALFISK, STHAR_GCMIK = 0, "
        "STHAR_MALFISK = 0, STHAR_HTUR = 'N', IRSALIYE_NO = 'INV000000000010', STHAR_FTIRSIP = 'A' WHERE "
        "STHAR_FTIRSIP = '3' AND FISNO = 'IRS000000000001' AND STHAR_ACIKLAMA = 'C001' AND SUBE_KODU = 1");
  });
}

}  // namespace

// Ours: a 50-line sales waybill invoiced in keep mode, posting included. The floor: the same rows of the
// invoice inserted and the waybill's rows updated with SQLite's own interface, and triggers that keep the
// stock and account totals as the company's do.
BENCH_CASE(WaybillToInvoice, "waybill-to-invoice") {
  Company company("waybill-to-invoice", WaybillCompany);
  WrittenRows reservation;
  const std::vector<WrittenRows> written = RowsOfOneConversion(reservation);
  if (written[1].rows.size() != kLines || written[2].rows.size() != kLines)
    throw Exception("The invoice has not every line with its detail row.");
  SqliteCopy copy(company);
  copy.Run(kBigFloorTrigger);
  copy.Run(kDocumentFloorTriggers);
  // The first conversion above prepared the statements; the timed ones do not.
  return InTurn(15, SecondsToInvoice, FloorTiming(copy, reservation, written));
}
