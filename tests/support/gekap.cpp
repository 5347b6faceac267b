/*
 * Adds GEKAP fees, their matches to stocks and the purchase invoices that they are counted on. A
 * fee and its match share KOD, an invoice and its lines share the number, and the match and the
 * line share the stock code. The invoice head and its lines are added separately, and neither
 * function checks that the other's row exists.
 */
#include "tests/support/gekap.h"

#include "platform/base/date_time.h"
#include "platform/base/variant.h"
#include "tests/support/movements.h"

Company& AddGekapFee(Company& company, const QString& code, double fee, const Cells& cells) {
  return company.Insert(
      "GEKAPURUNLER",
      {{"KOD", code}, {"AD", "Ücret " + code}, {"TUTAR", fee}, {"FIYATBIRIM", "TL"}, {"KAYITTIPI", "K"}},
      cells);
}

Company& MatchToGekap(Company& company, const QString& code, const QString& stock, const Cells& cells) {
  return company.Insert("GEKAPSTOK", {{"KOD", code}, {"STOK_KODU", stock}, {"OLCUBR", 1}, {"OLCUBRREP", 1}},
                        cells);
}

Company& AddInvoice(Company& company, const QString& number, const QString& account, const Cells& cells) {
  return company.Insert("TBLFATUIRS",
                        {{"SUBE_KODU", 1},
                         {"FTIRSIP", "2"},
                         {"FATIRS_NO", number},
                         {"CARI_KODU", account},
                         {"TARIH", VarFromDateTime(Today())},
                         {"TIPI", "1"}},
                        cells);
}

int AddInvoiceLine(Company& company, const QString& number, const QString& account, const QString& stock,
                   double quantity, const Cells& cells) {
  // The next line number is the count of movements with this FISNO plus one: two lines there give
  // 3. It has to be read before the receipt is added.
  const int line = company.Int(QString("SELECT COUNT(*) FROM TBLSTHAR WHERE FISNO = '%1'").arg(number)) + 1;
  Cells all{{"FISNO", number},
            {"STHAR_ACIKLAMA", account},
            {"STHAR_CARIKOD", account},
            {"STHAR_FTIRSIP", "2"},
            {"STHAR_HTUR", "J"},
            {"STHAR_BGTIP", "F"},
            {"SIRA", line},
            {"OLCUBR", 1}};
  for (const auto& cell : cells) {
    // A given cell replaces the default of the same name, so a column is not passed twice; if the
    // caller names one twice, the later value stays.
    std::erase_if(all, [&](const auto& given) { return given.first == cell.first; });
    all.push_back(cell);
  }
  return AddReceipt(company, stock, 1, quantity, all);
}
