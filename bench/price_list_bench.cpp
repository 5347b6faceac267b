/*
 * Times the loading and the saving of a detailed sales price list against plain SQLite statements
 * that do comparable reads and writes. Fill makes the cards and their two existing lists, and
 * PriceList wires up the objects that the engine's manager works from. The load is timed once on
 * each side and both row counts are checked. The save is repeated in turn, with each side deleting
 * its own list after the clock has stopped.
 */
#include <sqlite3.h>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "core/modules/module_object.h"
#include "platform/base/exception.h"
#include "stock/pricing/lists/branch_choice.h"
#include "stock/pricing/lists/price_list_manager.h"
#include "suite/tsql/calendar.h"

namespace {

// Pads the number to six digits, so 42 becomes P000042 and the codes sort as text in the order of
// their numbers up to 999,999. Fill, the key list and both floors must build codes through it to
// meet the same cards.
QString Card(int number) { return QString("P%1").arg(number, 6, 10, QChar('0')); }

// Cards with two units, a detailed sales list of this year and the one before it.
void Fill(Company& company, int cards) {
  company.Branch(2);
  company.Set("TBLPARAM", {{"FIAT_SISTEMI", "E"}, {"DETAYLI_FIAT_LISTESI", "E"}});
  InsertRows(company,
             "INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, OLCU_BR1, OLCU_BR2, PAY_1, PAYDA_1, SUBE_KODU, "
             "ISLETME_KODU) VALUES ",
             cards, [](int n) {
               return QString("('%1', 'Kart %2', 'AD', 'KL', 12, 1, -1, -1)").arg(Card(n)).arg(n);
             });
  // The floor's load joins this table with an inner join, so a card without a row here would drop
  // out of its result.
  InsertRows(company, "INSERT INTO TBLSTSABITEK (STOK_KODU) VALUES ", cards,
             [](int n) { return QString("('%1')").arg(Card(n)); });
  // FL0 starts a year before FL1, which gives the load an earlier list to find beside the current
  // one.
  for (const auto& [list, from] : {std::pair{"FL0", "2025-01-01"}, {"FL1", "2026-01-01"}})
    InsertRows(company,
               "INSERT INTO TBLSTOKFIAT (STOKKODU, A_S, FIYATLISTEKODU, BASTAR, FIYAT1, FIYAT2, OLCUBR, "
               "FIYATDOVIZTIPI, SUBE_KODU, ISLETME_KODU) VALUES ",
               cards * 2, [list, from](int n) {
                 // Two successive numbers make one card's two units: n = 5 is card P000002, unit
                 // 2, at a price of 15. The prices are all in currency 0.
                 return QString("('%1', 'S', '%2', '%3', %4, -90, %5, 0, -1, 1)")
                     .arg(Card(n / 2), list, from)
                     .arg(10 + n % 50)
                     .arg(1 + n % 2);
               });
}

// Holds the whole web of objects for one list. The order of members matters: the manager is built
// from the filter and the branches, and the branches from their parameters, so each must be
// declared after what it uses. The object has to stay where it was made, since its parts keep the
// addresses of one another.
struct PriceList {
  std::unique_ptr<TStokFiyatMas> header = CreateStokFiyatMas(true);
  TStokFiyatFilterData filter;
  QStringList currencies{"0=TL", "1=USD"};
  QStringList stocks;
  TSubeSecimParams branch_params;
  TSubeDataManager branches{branch_params};
  TStokFiyatDataManager manager{filter, &branches};

  // The state decides the use: the load case passes lftDurumBrowse for an existing list, the save
  // case lftDurumInsert for a new code.
  PriceList(int cards, TListeFiyatDurumu state, const QString& code) {
    // This sets global state that outlives the object, and nothing here puts it back.
    GV().MerkezMi = true;
    header->FiyatListeKodu = code;
    header->ListeFiyatTipi = lftSatis;
    header->BasTar = EncodeDate(2026, 1, 1);
    header->RecState = state;
    // The filter and the branch parameters point at the same header, so both see one code, start
    // date and state. The header stays owned by this struct.
    filter.CurrStokFiyatMas = header.get();
    branch_params.CurrStokFiyatMas = header.get();
    TStokFiyatParamData& p = *filter.ParamData;
    p.DetayliFiyatListe = true;
    // Two units and two currencies make four combinations a card, the factor that the load's row
    // check relies on.
    for (int unit : {1, 2}) p.AddOlcuBrmItem(std::make_unique<TCBListItem>(0, unit));
    for (int currency : {0, 1}) p.AddDovizBrmItem(std::make_unique<TCBListItem>(1, currency));
    p.DovizBirimStrList = &currencies;
    for (int n = 0; n < cards; ++n) stocks << StokAnahtari(Card(n), "");
    p.StokKoduList = &stocks;
  }
};

}  // namespace

BENCH_CASE(PriceListLoad, "price-list-load") {
  const int cards = Scaled(10'000);
  // The number of cards is part of the name, so companies of different sizes do not share one.
  const Company company("price-list-load" + QString::number(cards), [cards](Company& c) { Fill(c, cards); });
  PriceList list(cards, lftDurumBrowse, "FL1");
  size_t rows = 0;
  const double ours = Seconds([&] {
    list.manager.Calistir();
    rows = list.manager.StokFiyatList().size();
  });
  // Combinations without a price count too: 10,000 cards must give 40,000 rows, though the prices
  // cover one currency only.
  if (rows != size_t(cards) * 4) throw Exception("The list loaded " + QString::number(rows) + " rows.");

  SqliteCopy copy(company);
  // The temporary tables stand for the chosen cards, units and currencies. They are created before
  // the clock starts, but filling them is part of the floor's time.
  copy.Run("CREATE TEMP TABLE K (STRINGVALUE VARCHAR(35))");
  copy.Run("CREATE TEMP TABLE U (OLCUBR SMALLINT)");
  copy.Run("CREATE TEMP TABLE C (SIRA INT, ISIM VARCHAR(30))");
  int read = 0;
  const double floor = Seconds([&] {
    copy.Run("BEGIN");
    {
      const auto key = copy.Prepare("INSERT INTO K VALUES (?1)");
      for (int n = 0; n < cards; ++n) {
        const QByteArray code = Card(n).toUtf8();
        sqlite3_bind_text(key.get(), 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_step(key.get());
        sqlite3_reset(key.get());
      }
    }
    copy.Run("INSERT INTO U VALUES (1), (2)");
    copy.Run("INSERT INTO C VALUES (0, 'TL'), (1, 'USD')");
    copy.Run("COMMIT");
    // The cross joins give each card its four rows, and the left joins keep those without a price.
    // P is the price in FL1; M finds the latest start before 2026, which is that of FL0, and E is
    // the price from that date.
    read = copy.ReadAll(
        "SELECT S.STOK_ADI, S.STOK_KODU, S.OLCU_BR1, S.OLCU_BR2, S.OLCU_BR3, S.PAY_1, S.PAYDA_1, P.FIYAT1, "
        "P.FIYAT2, "
        "P.FIYAT3, P.FIYAT4, P.BITTAR, P.FIYATGRUBU, E.FIYAT1, E.FIYAT2, E.FIYAT3, E.FIYAT4, U.OLCUBR, "
        "C.SIRA, C.ISIM "
        "FROM TBLSTSABIT S JOIN TBLSTSABITEK X ON X.STOK_KODU = S.STOK_KODU CROSS JOIN U CROSS JOIN C "
        "JOIN K ON K.STRINGVALUE = S.STOK_KODU "
        "LEFT JOIN (SELECT STOKKODU MK, MAX(BASTAR) MB FROM TBLSTOKFIAT WHERE A_S = 'S' AND BASTAR < " +
        // Dates are compared as the engine stores them, so that the earlier list is the one found.
        QString::number(*tsql::MomentOfDate(2026, 1, 1)) +
        " AND FIYATGRUBU IS NULL GROUP BY STOKKODU) M ON M.MK = S.STOK_KODU "
        "LEFT JOIN TBLSTOKFIAT P ON P.STOKKODU = S.STOK_KODU AND U.OLCUBR = P.OLCUBR AND C.SIRA = "
        "P.FIYATDOVIZTIPI "
        "AND IFNULL(P.YAPKOD, '') = '' AND P.A_S = 'S' AND P.FIYATLISTEKODU = 'FL1' AND P.FIYATGRUBU IS NULL "
        "LEFT JOIN TBLSTOKFIAT E ON E.STOKKODU = S.STOK_KODU AND U.OLCUBR = E.OLCUBR AND C.SIRA = "
        "E.FIYATDOVIZTIPI "
        "AND IFNULL(E.YAPKOD, '') = '' AND E.A_S = 'S' AND E.BASTAR = M.MB AND E.FIYATGRUBU IS NULL "
        "ORDER BY S.STOK_KODU");
  });
  if (read != cards * 4) throw Exception("The floor read " + QString::number(read) + " rows.");
  return {ours, floor};
}

BENCH_CASE(PriceListSave, "price-list-save") {
  const int cards = Scaled(12'500);
  Company company("price-list-save" + QString::number(cards), [cards](Company& c) { Fill(c, cards); });
  PriceList list(cards, lftDurumInsert, "FL2");
  // The branches are loaded and the list of branch codes built once, outside the time. The floor
  // reads that list further down, so these calls must come before it.
  list.branches.Calistir();
  list.manager.BuildIsletmeSubeKodList();
  // The list is for both branches of the business unit, which is one row a price.
  const int rows = cards * 2;
  // Each save writes the list anew: the rows of the one before are deleted outside the time.
  const auto ours = [&] {
    // The time covers gathering the batch as well as running it. For n = 33 the row is card
    // P000016, unit 2, price 23.
    const double seconds = Seconds([&] {
      list.manager.InitializeBatch();
      for (int n = 0; n < rows; ++n)
        list.manager.AddToBatchQuery(u'S', Card(n / 2), 0, 1 + n % 2, 20 + n % 30, 18, 0, 0, "");
      list.manager.BatchQueryCalistir();
    });
    if (company.Count("TBLSTOKFIAT", "FIYATLISTEKODU = 'FL2'") == 0)
      throw Exception("The list was not saved.");
    company.Execute("DELETE FROM TBLSTOKFIAT WHERE FIYATLISTEKODU = 'FL2'");
    return seconds;
  };
  std::vector<int> branches;
  // Each entry is a pair split by an equals sign, and the part after it is the branch number.
  for (const QString& pair : list.manager.IsletmeSubeKodList())
    branches.push_back(pair.section('=', 1).toInt());
  // Without a branch the floor's inner loop would do nothing, and its time would be that of an
  // empty transaction.
  if (branches.empty()) throw Exception("The list has no branch to be written for.");

  SqliteCopy copy(company);
  const auto floor = [&] {
    const double seconds = Seconds([&] {
      copy.Run("BEGIN");
      // The floor writes under its own code, FL3, and looks for a row before each write. As its
      // rows are deleted after every run, the lookup normally misses and the insert follows.
      const auto find = copy.Prepare(
          "SELECT INCKEYNO FROM TBLSTOKFIAT WHERE STOKKODU = ?1 AND A_S = 'S' AND FIYATDOVIZTIPI = 0 AND "
          "FIYATLISTEKODU = 'FL3' AND OLCUBR = ?2 AND YAPKOD IS NULL AND ISLETME_KODU = 1 AND SUBE_KODU = "
          "?3");
      const auto update = copy.Prepare("UPDATE TBLSTOKFIAT SET FIYAT1 = ?2, FIYAT2 = 18 WHERE INCKEYNO = ?1");
      const auto insert = copy.Prepare(
          "INSERT INTO TBLSTOKFIAT (A_S, STOKKODU, FIYAT1, FIYAT2, FIYATDOVIZTIPI, BASTAR, SUBE_KODU, "
          "ISLETME_KODU, "
          "FIYATLISTEKODU, OLCUBR) VALUES ('S', ?1, ?2, 18, 0, '2026-01-01', ?3, 1, 'FL3', ?4)");
      for (int n = 0; n < rows; ++n)
        for (const int branch : branches) {
          const QByteArray code = Card(n / 2).toUtf8();
          sqlite3_bind_text(find.get(), 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
          sqlite3_bind_int(find.get(), 2, 1 + n % 2);
          sqlite3_bind_int(find.get(), 3, branch);
          if (sqlite3_step(find.get()) == SQLITE_ROW) {
            // The key is read from the lookup while that still stands on its row; resetting it
            // first would lose the value.
            sqlite3_bind_int64(update.get(), 1, sqlite3_column_int64(find.get(), 0));
            sqlite3_bind_double(update.get(), 2, 20 + n % 30);
            sqlite3_step(update.get());
            sqlite3_reset(update.get());
          } else {
            sqlite3_bind_text(insert.get(), 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert.get(), 2, 20 + n % 30);
            sqlite3_bind_int(insert.get(), 3, branch);
            sqlite3_bind_int(insert.get(), 4, 1 + n % 2);
            sqlite3_step(insert.get());
            sqlite3_reset(insert.get());
          }
          // The reset comes after either branch, so that the next round can bind the lookup again.
          sqlite3_reset(find.get());
        }
      copy.Run("COMMIT");
    });
    // Done after the clock has stopped, so that the next run inserts afresh instead of updating.
    copy.Run("DELETE FROM TBLSTOKFIAT WHERE FIYATLISTEKODU = 'FL3'");
    return seconds;
  };
  return InTurn(5, ours, floor);
}
