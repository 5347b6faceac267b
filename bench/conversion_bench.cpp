#include "bench/bench.h"
#include "bench/big_company.h"
#include "bench/invoice_fixture.h"
#include "controls/dialogs/error_list.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "suite/tsql/engine.h"
#include "trade/conversions/waybill_to_invoice.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/lines/document_lines.h"

namespace {

constexpr int kLines = 50;
constexpr const char* kCustomer = kInvoiceCustomer;
constexpr char kWaybill[] = "IRS000000000001";
constexpr char kInvoice[] = "INV000000000010";

// A 50-line sales waybill of one customer, its stocks received in warehouse 1.
void WaybillCompany(Company& company) {
  AddInvoiceCustomer(company);
  AddInvoiceStocks(company, kLines);
  company.Insert("TBLFATUIRS", {{"SUBE_KODU", 1},
                                {"FTIRSIP", "3"},
                                {"FATIRS_NO", kWaybill},
                                {"CARI_KODU", kCustomer},
                                {"TIPI", "2"},
                                {"TARIH", "2026-03-01"},
                                {"KAYITYAPANKUL", "ADMIN"}});
  for (int n = 0; n < kLines; ++n)
    company.Insert("TBLSTHAR", {{"SUBE_KODU", 1},
                                {"STOK_KODU", BigStockCode(n)},
                                {"DEPO_KODU", 1},
                                {"FISNO", kWaybill},
                                {"STHAR_ACIKLAMA", kCustomer},
                                {"STHAR_FTIRSIP", "3"},
                                {"STHAR_TARIH", "2026-03-01"},
                                {"STHAR_HTUR", "H"},
                                {"STHAR_GCKOD", "C"},
                                {"STHAR_BGTIP", "I"},
                                {"STHAR_GCMIK", 2 + n % 3},
                                {"STHAR_NF", 50 + n},
                                {"STHAR_BF", 50 + n},
                                {"STHAR_KDV", 18},
                                {"STRA_IRSKONT", n + 1},
                                {"SIRA", n + 1},
                                {"IRSALIYE_NO", kWaybill}});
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
  for (const auto& [table, condition] :
       std::vector<std::pair<QString, QString>>{{"TBLFATUIRS", "FATIRS_NO = 'INV000000000010'"},
                                                {"TBLSTHAR", "FISNO = 'INV000000000010'"},
                                                {"TBLCAHAR", "1 = 1"}})
    written.push_back(ReadWrittenRows(table, condition, {"INCKEYNO"}));
  return written;
}

// The invoice's rows inserted, and the waybill's header and rows marked kept, with SQLite's own interface,
// after the invoice's number is reserved and committed as the conversion does.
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

// Ours: a 50-line sales waybill invoiced in keep mode, posting included. The floor: the same invoice rows
// inserted and the waybill's rows updated with SQLite's own interface, and triggers that keep the stock and
// account totals as the company's do.
BENCH_CASE(WaybillToInvoice, "waybill-to-invoice") {
  Company company("waybill-to-invoice", WaybillCompany);
  WrittenRows reservation;
  const std::vector<WrittenRows> written = RowsOfOneConversion(reservation);
  if (written[1].rows.size() != kLines) throw Exception("The invoice has not every line.");
  SqliteCopy copy(company);
  copy.Run(kBigFloorTrigger);
  copy.Run(kDocumentFloorTriggers);
  // The first conversion above prepared the statements; the timed ones do not.
  return InTurn(15, SecondsToInvoice, FloorTiming(copy, reservation, written));
}
