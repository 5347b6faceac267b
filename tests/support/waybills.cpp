/*
 * Inserts headers and lines of waybills and orders as separate rows, tied by the document number
 * and the account: FATIRS_NO and CARI_KODU of a header come again as FISNO and STHAR_ACIKLAMA of
 * its lines. The helpers neither check that a header exists nor carry a line's amounts into it.
 */
#include "tests/support/waybills.h"

void AddDocumentHeader(Company& company, const QString& letter, const QString& number, const QString& account,
                       const QString& date, const Cells& cells) {
  company.Insert("TBLFATUIRS",
                 {{"SUBE_KODU", 1},
                  {"FTIRSIP", letter},
                  {"FATIRS_NO", number},
                  {"CARI_KODU", account},
                  {"TIPI", "2"},
                  {"TARIH", date},
                  {"KAYITYAPANKUL", "AYSE"}},
                 cells);
}

int AddWaybillLine(Company& company, const QString& number, const QString& account, int place,
                   const QString& stock, double quantity, double free_goods, const Cells& cells) {
  // The line's date is fixed, whatever date its header was given. With quantity 24 and free goods
  // 4, the row holds 24 and 4, of which 20 are not free. `place` goes into both STRA_IRSKONT and
  // SIRA.
  company.Insert("TBLSTHAR",
                 {{"SUBE_KODU", 1},
                  {"STOK_KODU", stock},
                  {"DEPO_KODU", 1},
                  {"FISNO", number},
                  {"STHAR_ACIKLAMA", account},
                  {"STHAR_FTIRSIP", "3"},
                  {"STHAR_TARIH", "2026-03-01"},
                  {"STHAR_HTUR", "H"},
                  {"STHAR_GCKOD", "C"},
                  {"STHAR_BGTIP", "I"},
                  {"STHAR_GCMIK", quantity},
                  {"STHAR_MALFISK", free_goods},
                  {"STRA_IRSKONT", place},
                  {"SIRA", place},
                  {"IRSALIYE_NO", number}},
                 cells);
  // The highest key is the new line's as long as INCKEYNO grows with each insert, which is why it
  // is read right after it.
  return company.Int("SELECT MAX(INCKEYNO) FROM TBLSTHAR");
}

void AddSalesOrder(Company& company, const QString& number, const QString& account, const QString& date) {
  // The one date fills both TARIH and SIPARIS_TEST.
  company.Insert("TBLSIPAMAS", {{"SUBE_KODU", 1},
                                {"FTIRSIP", "6"},
                                {"FATIRS_NO", number},
                                {"CARI_KODU", account},
                                {"TIPI", "2"},
                                {"TARIH", date},
                                {"SIPARIS_TEST", date}});
}

int AddOrderLine(Company& company, const QString& number, const QString& account, int place,
                 const QString& stock, double quantity, double delivered, const Cells& cells) {
  // The ordered quantity stays whole and the delivered part stands beside it in FIRMA_DOVTUT: 10
  // ordered with 4 delivered leaves 6 open.
  company.Insert("TBLSIPATRA",
                 {{"SUBE_KODU", 1},
                  {"STOK_KODU", stock},
                  {"DEPO_KODU", 1},
                  {"FISNO", number},
                  {"STHAR_ACIKLAMA", account},
                  {"STHAR_FTIRSIP", "6"},
                  {"STHAR_TARIH", "2026-03-01"},
                  {"STHAR_HTUR", "H"},
                  {"STHAR_GCKOD", "C"},
                  {"STHAR_BGTIP", "I"},
                  {"STHAR_GCMIK", quantity},
                  {"FIRMA_DOVTUT", delivered},
                  {"STRA_SIPKONT", place},
                  {"SIRA", place}},
                 cells);
  // This key counts within TBLSIPATRA, so it must not be used to find a line in TBLSTHAR.
  return company.Int("SELECT MAX(INCKEYNO) FROM TBLSIPATRA");
}
