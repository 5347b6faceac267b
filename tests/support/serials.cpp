/*
 * Writes a stock movement with its serial rows into a test company and reads them back. The
 * movement is inserted first, because its key goes into STRA_INC of each serial row, the column by
 * which SerialsOf finds them.
 */
#include "tests/support/serials.h"

#include "tests/support/movements.h"

int AddSerialMovement(Company& company, const char* direction, const QString& stock, int warehouse,
                      const QString& day, const std::vector<SerialQuantity>& serials) {
  // The movement carries the sum of its serials: quantities 2 and 3 give 5. An empty list gives a
  // movement of 0 without serial rows.
  double total = 0;
  for (const SerialQuantity& serial : serials) total += serial.quantity;
  const Cells cells{{"STHAR_TARIH", day}, {"FISNO", "S" + day}};
  // Only "G" makes a receipt; any other direction makes an issue.
  const int key = QString(direction) == "G" ? AddReceipt(company, stock, warehouse, total, cells)
                                            : AddIssue(company, stock, warehouse, total, cells);
  for (const SerialQuantity& serial : serials)
    company.Insert("TBLSERITRA",
                   {{"KAYIT_TIPI", "A"},
                    {"SUBE_KODU", 1},
                    {"STOK_KODU", stock},
                    {"SERI_NO", serial.serial},
                    {"STRA_INC", key},
                    {"TARIH", day},
                    {"GCKOD", direction},
                    {"MIKTAR", serial.quantity},
                    {"DEPOKOD", warehouse},
                    {"BELGETIP", "D"},
                    {"SON_KULLANMA_TARIHI", serial.expiry.isEmpty() ? QVariant() : serial.expiry}});
  return key;
}

QStringList SerialsOf(const Company& company, int movement) {
  return company.Rows(
      QString("SELECT SERI_NO, GCKOD, MIKTAR FROM TBLSERITRA WHERE STRA_INC = %1 ORDER BY SERI_NO")
          .arg(movement));
}
