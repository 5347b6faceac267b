/*
 * Puts warehouses and stock movements into a test company and reads balances back. Receipts and
 * issues share AddMovement and differ only in the direction code. Balance reads TBLSTOKPH, which
 * the functions here do not write themselves, so it shows what became of the movements.
 */
#include "tests/support/movements.h"

#include "platform/base/date_time.h"
#include "platform/base/variant.h"

namespace {

int AddMovement(Company& company, const char* direction, const QString& stock, int warehouse, double quantity,
                const Cells& cells) {
  // With {"STHAR_NF", 2.5} in the cells STHAR_BF is 2.5 too; without a net price it is 0.
  const auto net_price = std::ranges::find(cells, "STHAR_NF", &Cells::value_type::first);
  company.Insert("TBLSTHAR",
                 {{"SUBE_KODU", 1},
                  {"STOK_KODU", stock},
                  {"DEPO_KODU", warehouse},
                  {"STHAR_TARIH", VarFromDateTime(Today())},
                  {"STHAR_HTUR", "D"},
                  {"STHAR_GCKOD", direction},
                  {"STHAR_GCMIK", quantity},
                  {"STHAR_BF", net_price == cells.end() ? QVariant(0) : net_price->second}},
                 cells);
  // Takes the highest key for the new row's, so nothing else may insert movements in between.
  return company.Int("SELECT MAX(INCKEYNO) FROM TBLSTHAR");
}

}  // namespace

void AddWarehouse(Company& company, int warehouse, const Cells& cells) {
  company.Insert(
      "TBLSTOKDP",
      {{"DEPO_KODU", warehouse}, {"SUBE_KODU", 1}, {"DEPO_ISMI", QString("Depo %1").arg(warehouse)}}, cells);
  // This second row takes none of the `cells`.
  company.Insert("TBLSTOKDPEK", {{"DEPO_KODUEK", warehouse}});
}

int AddReceipt(Company& company, const QString& stock, int warehouse, double quantity, const Cells& cells) {
  return AddMovement(company, "G", stock, warehouse, quantity, cells);
}

int AddIssue(Company& company, const QString& stock, int warehouse, double quantity, const Cells& cells) {
  return AddMovement(company, "C", stock, warehouse, quantity, cells);
}

void StopOnNegativeBalance(Company& company) {
  company.Set(
      "TBLSTOKPARAM",
      {{"EKSI_BAKIYE_KONTROL", "E"}, {"EKSI_BAKIYE_DURDUR", "E"}, {"GIR_IPT_EKSIBAKIYEKONTROL", "E"}});
}

double Balance(const Company& company, const QString& stock, int warehouse, const QString& variant) {
  // All three values go in by one arg call, so a "%2" inside a stock code is left as it is.
  return company.Number(QString("SELECT SUM(TOP_GIRIS_MIK - TOP_CIKIS_MIK) FROM TBLSTOKPH "
                                "WHERE STOK_KODU = '%1' AND DEPO_KODU = %2 AND ISNULL(YAPKOD, '') = '%3'")
                            .arg(stock, QString::number(warehouse), variant));
}
