/*
 * Puts the rows of stock counts that tests start from straight into the company's tables: count
 * lines by warehouse or by cell, their processing, the counters and the cells. Lines and
 * processing are tied together by the count code, so a test passes the same code to both. Each
 * function that returns an int reads the highest INCKEYNO after its insert, which is the new row
 * as long as keys grow and nothing else inserts into that table in between. CountEntryLine stands
 * apart: it fills an object in memory and touches no table.
 */
#include "tests/support/counts.h"

#include "platform/base/date_time.h"

int AddCountLine(Company& company, const QString& code, const QString& stock, int warehouse, double quantity,
                 const Cells& cells) {
  company.Insert("TBLSAYIM",
                 {{"SUBE_KODU", 1},
                  {"SAYIM_KODU", code},
                  {"SAYIM_ACIKLAMA", "Yıl sonu sayımı"},
                  {"TARIH", "2026-12-31"},
                  {"STOK_KODU", stock},
                  {"DEPO_KODU", warehouse},
                  {"MIKTAR", quantity}},
                 cells);
  return company.Int("SELECT MAX(INCKEYNO) FROM TBLSAYIM");
}

int AddCellCountLine(Company& company, const QString& code, const QString& stock, const QString& cell,
                     double quantity, const Cells& cells) {
  company.Insert("TBLDEPSAYIM",
                 {{"SUBE_KODU", 1},
                  {"SAYIM_KODU", code},
                  {"SAYIM_ACIKLAMA", "Yıl sonu sayımı"},
                  {"TARIH", "2026-12-31"},
                  {"STOK_KODU", stock},
                  {"HUCREKODU", cell},
                  {"NETMIKTAR", quantity}},
                 cells);
  return company.Int("SELECT MAX(INCKEYNO) FROM TBLDEPSAYIM");
}

// The code fills both ISLEM_NO and SAYIM_KODU, so the processing and the count it belongs to are
// found by one text.
int AddProcessing(Company& company, const QString& code, const Cells& cells) {
  company.Insert("TBLSAYIMISLEM",
                 {{"ISLEM_NO", code},
                  {"SAYIM_KODU", code},
                  {"HAREKET_TARIHI", "2026-12-31"},
                  {"MALIYET_SINIRTARIHI", "2026-12-31"},
                  {"BAKIYE_SINIRTARIHI", "2026-12-31"},
                  {"MALIYET_TIPI", 7},
                  {"NEGATIF_STOK", "E"},
                  {"MAHSUP", "H"},
                  {"ACIKLAMA", "Sayım farkı"}},
                 cells);
  return company.Int("SELECT MAX(INCKEYNO) FROM TBLSAYIMISLEM");
}

int AddCounter(Company& company, const QString& registration, const QString& name) {
  // Without a name the counter is called after the registration: "101" gives "Sayıcı 101".
  company.Insert("TBLMRPISCI", {{"ISYERI", "1"},
                                {"SICILNO", registration},
                                {"ISIM", name.isEmpty() ? "Sayıcı " + registration : name},
                                {"KAYNAK_TIPI", "P"}});
  return company.Int("SELECT MAX(INCKEYNO) FROM TBLMRPISCI");
}

// AddCellCountLine sets no DEPO_KODU of its own; this row is what ties a cell to its warehouse.
void AddCell(Company& company, const QString& cell, int warehouse) {
  company.Insert("TBLDEPMAS", {{"HUCREKODU", cell}, {"DEPO_KODU", warehouse}, {"SUBE_KODU", 1}});
}

TSayimGirisEkr CountEntryLine(const QString& code, const QString& stock, double quantity) {
  TSayimGirisEkr line;
  line.SayimKodu = code;
  line.SayimKoduAciklama = "Yıl sonu";
  line.Tarih = EncodeDate(2026, 12, 31);
  line.SayimPersonelSicilNo = "101";
  line.StokKodu = stock;
  line.DepoKodu = 1;
  // Both quantities start equal, so the line shows no change against MiktarOnDB until a test makes
  // one.
  line.Miktar = line.MiktarOnDB = quantity;
  return line;
}
