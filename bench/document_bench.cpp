/*
 * Measures the loading of one invoice through TGnlFat against plain SQL reads of the same invoice
 * in a SQLite copy. Fill writes the customer, the stock cards, the other movements and then the
 * invoice itself. Load and the function that FloorWork returns both insist on kLines lines, so a
 * run that finds too few or too many throws instead of giving a time. One document object and one
 * copy serve all the rounds.
 */
#include <sqlite3.h>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "controls/dialogs/error_list.h"
#include "platform/base/exception.h"
#include "suite/tsql/engine.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

// Also the number of stock cards: line n takes BigStockCode(n), so there must be at least as many
// cards as lines.
constexpr int kLines = 200;
constexpr int kOtherMovements = 20'000;
constexpr char kInvoice[] = "INV000000000001";
constexpr char kCustomer[] = "120-001";

// A sales invoice of 200 lines, each of another stock, among the movements of a year.
void Fill(Company& company) {
  company.Account(kCustomer, {{"CARI_ISIM", "Deniz Market"}});
  company.Database().BulkInsert("TBLSTSABIT",
                                {"STOK_KODU", "STOK_ADI", "ISLETME_KODU", "SUBE_KODU", "OLCU_BR1"},
                                [n = 0](std::vector<QVariant>& cells) mutable {
                                  // The counter lives in the lambda and false ends the rows: n
                                  // runs from 0 to 199, and the call that finds 200 adds nothing.
                                  if (n == kLines) return false;
                                  cells = {BigStockCode(n), QString("Çelik vida %1").arg(n), 1, -1, "AD"};
                                  ++n;
                                  return true;
                                });
  // Selects from the cards, so it has to follow their insert.
  company.Execute("INSERT INTO TBLSTSABITEK (STOK_KODU) SELECT STOK_KODU FROM TBLSTSABIT");
  company.Database().BulkInsert("TBLSTHAR", kBigMovementColumns,
                                [n = 0](std::vector<QVariant>& cells) mutable {
                                  if (n == kOtherMovements) return false;
                                  cells = BigMovement(n++, kOtherMovements, kLines);
                                  return true;
                                });
  company.Insert("TBLFATUIRS", {{"SUBE_KODU", 1},
                                {"FTIRSIP", "1"},
                                {"FATIRS_NO", kInvoice},
                                {"CARI_KODU", kCustomer},
                                {"TARIH", "2026-03-02"},
                                {"TIPI", "2"}});
  // The seventeen cells follow the seventeen columns by position. Quantities go from 1 to 7 and
  // begin again: n = 6 gives 7, n = 7 gives 1. SIRA runs from 1 to 200, and the floor sorts by it.
  company.Database().BulkInsert(
      "TBLSTHAR",
      {"SUBE_KODU", "DEPO_KODU", "STOK_KODU", "STHAR_TARIH", "FISNO", "STHAR_HTUR", "STHAR_GCKOD",
       "STHAR_GCMIK", "STHAR_NF", "STHAR_BF", "STHAR_KDV", "STHAR_ACIKLAMA", "STHAR_CARIKOD", "STHAR_FTIRSIP",
       "STHAR_BGTIP", "SIRA", "OLCUBR"},
      [n = 0](std::vector<QVariant>& cells) mutable {
        if (n == kLines) return false;
        cells = {1,    1,  BigStockCode(n), "2026-03-02", kInvoice, "J", "C",   1 + n % 7, 10.5,
                 10.5, 20, kCustomer,       kCustomer,    "1",      "F", n + 1, 1};
        ++n;
        return true;
      });
}

// The checks run from left to right and stop at the first failure, so lines are only fetched for a
// header that was found. As the same object is loaded again in every round, lines left over from
// the round before would show in the count.
void Load(TGnlFat& fat) {
  if (!BulVeGetir(fat, afSFat, kInvoice, kCustomer) || !fat.KalemleriGetir(false) ||
      fat.Kalemler().KalemAdedi() != kLines)
    throw Exception("The invoice was not loaded.");
}

// The returned function holds the copy by reference, so the copy must outlive it.
std::function<void()> FloorWork(SqliteCopy& floor) {
  return [&floor] {
    floor.ReadAll(
        QString("SELECT * FROM TBLFATUIRS WHERE FTIRSIP = '1' AND FATIRS_NO = '%1' AND CARI_KODU = '%2' "
                "AND SUBE_KODU = 1")
            .arg(kInvoice, kCustomer));
    floor.ReadAll(QString("SELECT * FROM TBLCASABIT WHERE CARI_KOD = '%1'").arg(kCustomer));
    // The inner join drops a line whose stock has no card, which the count below would show; a
    // missing row of extra columns drops nothing.
    const int rows = floor.ReadAll(
        QString("SELECT H.*, S.*, E.* FROM TBLSTHAR H INNER JOIN TBLSTSABIT S ON S.STOK_KODU = H.STOK_KODU "
                "LEFT JOIN TBLSTSABITEK E ON E.STOK_KODU = S.STOK_KODU WHERE H.STHAR_FTIRSIP = '1' AND "
                "H.STHAR_GCKOD = 'C' AND H.FISNO = '%1' AND H.STHAR_ACIKLAMA = '%2' AND H.SUBE_KODU = 1 "
                "ORDER BY H.SIRA")
            .arg(kInvoice, kCustomer));
    if (rows != kLines) throw Exception("The floor did not read the invoice's lines.");
  };
}

}  // namespace

BENCH_CASE(DocumentLoad, "document-load") {
  const Company company("document-load", Fill);
  SqliteCopy floor(company);
  // Declared before the document, which is given its address, and so destroyed after it.
  THataForm errors(true);
  TGnlFat fat(&errors, PARAM{}, afSFat);
  return TimedInTurn(9, [&] { Load(fat); }, FloorWork(floor));
}
