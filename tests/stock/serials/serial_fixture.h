/*
 * Fills a company with stock A, warehouse 1 and four dated serial movements, which leave 3 of S2,
 * 4 of S1 and 6 of S3. NewIssue writes a further stock movement and answers its key, under which
 * serials are saved, while IssueLine just describes one for a SerialEntry.
 */
#pragma once

#include "stock/serials/serial_entry.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/serials.h"
#include "tests/support/stock_cards.h"

inline constexpr int kExpiryField = 2;

inline TSeri_Rec Issued(const QString& serial, double quantity) {
  return {.SeriNo = serial, .Miktar = quantity, .GcKodu = u'C', .SeriBak = true};
}

// On successive days: S2 5 in, expiring on 31 December; S1 4 in, expiring on 30 June; S3 6 in without a date;
// S2 2 out. Stock A keeps serials on receipt and checks their balance.
class Serials : public CompanyTest {
 protected:
  Serials() {
    company.Set("TBLPARAM", {{"YEDEK12", "E"}}).Set("SERIPARAM", {{"OPSIYONEL_SAHALAR", kExpiryField}});
    AddStock(company, "A", {{"GIRIS_SERI", "E"}, {"CIKIS_SERI", "E"}, {"SERI_BAK", "E"}});
    AddWarehouse(company, 1);
    AddSerialMovement(company, "G", "A", 1, "2025-03-01", {{"S2", 5, "2025-12-31"}});
    AddSerialMovement(company, "G", "A", 1, "2025-03-02", {{"S1", 4, "2025-06-30"}});
    AddSerialMovement(company, "G", "A", 1, "2025-03-03", {{"S3", 6}});
    AddSerialMovement(company, "C", "A", 1, "2025-03-04", {{"S2", 2}});
  }

  int NewIssue(double quantity) {
    return AddIssue(company, "A", 1, quantity, {{"STHAR_TARIH", "2025-03-05"}});
  }

  // A SerialEntry keeps the line it was given, so callers hold this in a variable that outlives
  // the entry.
  SerialLine IssueLine(double quantity) const {
    return {.stock = "A",
            .quantity = quantity,
            .direction = u'C',
            .date = EncodeDate(2025, 3, 5),
            .warehouse = 1};
  }

  static QStringList Chosen(SerialEntry& entry) {
    QStringList rows;
    // A row not filled yet, such as the blank one after the last serial, is left out; a filled one
    // reads "S2 3".
    for (const SerialRow& row : entry.Rows())
      if (entry.IsFilled(row)) rows.append(row.serial + " " + QString::number(row.quantity));
    return rows;
  }
};
