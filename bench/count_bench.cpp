/*
 * Measures two jobs of stock counting: turning a finished count into difference movements, and
 * saving new lines into a count that is already large. Each repetition has to start from the same
 * data, so every one undoes its work: the processing is cancelled, the raw inserts are rolled back
 * and the entered lines are deleted. The undoing of the processing and of the entered lines is
 * kept out of the measured time.
 */
#include <sqlite3.h>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "core/modules/module_object.h"
#include "platform/base/date_time.h"
#include "platform/base/exception.h"
#include "stock/counts/entry/entry_engine.h"
#include "stock/counts/processing/processing_engine.h"
#include "tests/support/counts.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"

namespace {

const QString kCount = "000000000000001";

QString Stock(int number) { return QString("SAY-%1").arg(number, 5, 10, QChar(u'0')); }

// So many stocks with 10 in warehouse 1, each counted by two counters: 5 and 5, or 5 and 4 for every second
// stock, which so has a difference of 1.
void FillCount(Company& company, int stocks) {
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}}).Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "E"}});
  AddWarehouse(company, 1);
  // The keys returned here tie each count line to its counter, so the counters come before the
  // lines.
  const int first = AddCounter(company, "101");
  const int second = AddCounter(company, "102");
  for (int number = 0; number < stocks; ++number) {
    AddStock(company, Stock(number), {{"ALIS_FIAT1", 2.5}});
    AddReceipt(company, Stock(number), 1, 10, {{"STHAR_TARIH", "2026-12-30"}});
    AddCountLine(company, kCount, Stock(number), 1, 5, {{"PERSONEL_ID", first}});
    // Stock 1 is counted as 5 + 4 = 9 against 10 received, stock 2 as 5 + 5 = 10.
    AddCountLine(company, kCount, Stock(number), 1, number % 2 == 0 ? 5 : 4, {{"PERSONEL_ID", second}});
  }
  AddProcessing(company, kCount);
}

// Reads the list afresh and takes its first entry, which must exist; FillCount adds exactly one.
// It is called for every repetition, so the record reflects the cancelling before it.
TSayimIsleme Processing() {
  TSayimIslemeEngine engine;
  engine.RefreshSayimIslemeList();
  return engine.SayimIslemeList().at(0);
}

}  // namespace

// Processing a count of 2,000 lines into its 500 differences and their links, against inserting the same
// movements, with the trigger of the stock totals, and links through SQLite's own interface in one
// transaction.
BENCH_CASE(CountProcess, "count-process") {
  const int stocks = Scaled(1'000);
  Company company(QString("count-process-%1").arg(stocks), [&](Company& fill) { FillCount(fill, stocks); });
  Session().SetEnt_Kayit_Tar(EncodeDate(2026, 12, 31));
  // One for each odd stock number: 1,000 stocks give 500. The raw loop below starts at 1 and steps
  // by 2, and so inserts as many.
  const int differences = stocks / 2;

  const auto ours = [&] {
    TSayimIsleme record = Processing();
    TSayimIslemeEngine engine;
    const double seconds = Seconds([&] {
      if (!engine.SayimiIsle(record).Ok()) throw Exception("The count was not processed.");
    });
    // Has to come before the cancelling. It also proves that the last repetition was undone, since
    // movements left behind would make the count too high.
    if (company.Count("TBLSTHAR", "STHAR_HTUR = 'A'") != differences)
      throw Exception("A difference is missing.");
    if (!engine.SayimIptali(record.Inckeyno, record.EntegrasyonTarihi).Ok())
      throw Exception("The processing was not cancelled.");
    return seconds;
  };
  // The first processing prepares the statements, as a clerk's first of the day does.
  ours();

  SqliteCopy floor(company);
  floor.Run(kBigFloorTrigger);
  const auto movement = floor.Prepare(
      "INSERT INTO TBLSTHAR (SUBE_KODU, STOK_KODU, DEPO_KODU, PROJE_KODU, FISNO, CEVRIM, STHAR_NF, "
      "STHAR_HTUR, "
      "STHAR_GCMIK, STHAR_GCKOD, STHAR_ACIKLAMA, STHAR_TARIH, STHAR_BF, STHAR_IAF, DUZELTMETARIHI) VALUES "
      "(1, ?, 1, "
      "NULL, NULL, 0, 2.5, 'A', 1, 'C', 'Sayım farkı', 46387, 2.5, 2.5, 46385)");
  const auto link = floor.Prepare(
      "INSERT INTO TBLSAYIMISLEMHAREKETBAG (SAYIMISLEM_ID, REF_TIP, REF_INCKEYNO, KAYITYAPANKUL, "
      "KAYITTARIHI) "
      "VALUES (1, 0, ?, 'ADMIN', 46385.5)");
  const auto raw = [&] {
    return Seconds([&] {
      floor.Run("BEGIN");
      // Walks the stocks that have a difference, writing a movement and its link for each, both in
      // the one transaction.
      for (int number = 1; number < stocks; number += 2) {
        const QByteArray code = Stock(number).toUtf8();
        sqlite3_bind_text(movement.get(), 1, code.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(movement.get()) != SQLITE_DONE) throw Exception("SQLite refused a movement.");
        sqlite3_reset(movement.get());
        sqlite3_bind_int(link.get(), 1, number);
        if (sqlite3_step(link.get()) != SQLITE_DONE) throw Exception("SQLite refused a link.");
        sqlite3_reset(link.get());
      }
      // Leaves the copy as it was for the next repetition; the time therefore includes a rollback
      // and no commit.
      floor.Run("ROLLBACK");
    });
  };
  return InTurn(9, ours, raw);
}

namespace {

// Saving 200 lines one by one into a count that holds so many: a line for each stock and day.
double SecondsToEnter(int lines) {
  constexpr int kStocks = 100;
  constexpr int kSaves = 200;
  Company company(QString("count-entry-%1").arg(lines), [&](Company& fill) {
    fill.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}});
    AddWarehouse(fill, 1);
    AddCounter(fill, "101");
    for (int number = 0; number < kStocks; ++number) AddStock(fill, Stock(number));
    // Lines run through the 100 stocks and then move on a day: 2,000 lines fill 20 days and 20,000
    // fill 200, up to July 2020. These dates stay clear of the ones saved and deleted below.
    for (int line = 0; line < lines; ++line)
      AddCountLine(fill, kCount, Stock(line % kStocks), 1, 1,
                   {{"TARIH", QDate(2020, 1, 1).addDays(line / kStocks).toString(Qt::ISODate)}});
  });
  // Starts at the largest value, so the first run always replaces it.
  double best = std::numeric_limits<double>::max();
  for (int run = 0; run < 3; ++run) {
    TSayimGirisEngine engine;
    // Loads the existing lines into a new engine before the clock starts, so only the saving is
    // measured.
    engine.RefreshSayimGirisList(kCount, true);
    const double seconds = Seconds([&] {
      for (int save = 0; save < kSaves; ++save) {
        TSayimGirisEkr line;
        line.SayimKodu = kCount;
        line.SayimKoduAciklama = "Yıl sonu sayımı";
        line.Tarih = EncodeDate(2026, 12, 31);
        line.SayimPersonelSicilNo = "101";
        line.StokKodu = Stock(save % kStocks);
        line.DepoKodu = 1;
        line.Miktar = line.MiktarOnDB = 1 + save / kStocks;
        line.Cevrim = 0;
        // The second hundred saves use the next day, so no stock and day comes twice in a run:
        // save 5 is stock 5 on 31 December, save 105 the same stock on 1 January with quantity 2.
        if (save >= kStocks) line.Tarih = EncodeDate(2027, 1, 1);
        if (!engine.SayimGirisiKaydet(line).Ok()) throw Exception("A count line was not saved.");
      }
    });
    // Removes just what this run saved, so the next one meets a count of the same size. The date
    // has to stay at the earliest one used above.
    company.Execute("DELETE FROM TBLSAYIM WHERE TARIH >= '2026-12-31'");
    best = std::min(best, seconds);
  }
  return best;
}

}  // namespace

GROWTH_CASE(
    CountEntryGrowth, "count-entry-growth", 3, [] { return SecondsToEnter(Scaled(2'000)); },
    [] { return SecondsToEnter(Scaled(20'000)); });
