/*
 * Prices 500 document lines through a sales condition with two extra conditions, and compares that
 * with the bare SQLite reads behind it. Fill writes the cards, prices and conditions; Ours prices
 * the lines with the condition engine, and Floor runs prepared statements on a copy of the same
 * company. Both derive their stocks from the same line number arithmetic, so they must be changed
 * together. Either side throws if it found nothing, because its time would then mean nothing.
 */
#include <sqlite3.h>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "controls/dialogs/error_list.h"
#include "platform/base/exception.h"
#include "sales_conditions/condition_engine.h"
#include "trade/engine/document.h"

namespace {

constexpr int kCards = 5'000;
constexpr int kPricesPerCard = 4;
constexpr int kGroups = 10;
constexpr int kLines = 500;
constexpr char kFrom[] = "2026-01-01";

QString Card(int number) { return QString("K%1").arg(number, 6, 10, QChar('0')); }
// Takes a card's number and wraps it to ten groups: card 4207 is K004207 in group G7. The
// condition details pass 0 to 9 and so cover each group once.
QString Group(int number) { return QString("G%1").arg(number % kGroups); }

// A main condition of group details with quantity ranges, and two extra conditions, one on the customer and
// one on its group, that add their own ranges.
void Fill(Company& company) {
  company.Set("TBLPARAM", {{"FIAT_SISTEMI", "E"}, {"DETAYLI_FIAT_LISTESI", "E"}});
  company.Account("C1", {{"GRUP_KODU", "CG"}});
  InsertRows(
      company, "INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, GRUP_KODU, SUBE_KODU, ISLETME_KODU) VALUES ",
      kCards,
      [](int n) { return QString("('%1', 'Kart %2', '%3', -1, -1)").arg(Card(n)).arg(n).arg(Group(n)); });
  InsertRows(company, "INSERT INTO TBLSTSABITKOSILISKI (STOK_KODU, KOD1) VALUES ", kCards,
             [](int n) { return QString("('%1', '%2')").arg(Card(n), Group(n)); });
  // Four prices a card, starting on the first of January to April: rows 4 to 7 belong to card 1.
  // On the pricing date, 15 March, three of them have started and the April one has not.
  InsertRows(company, "INSERT INTO TBLSTOKFIAT (STOKKODU, A_S, SUBE_KODU, BASTAR, FIYAT1) VALUES ",
             kCards * kPricesPerCard, [](int n) {
               return QString("('%1', 'S', -1, '2026-0%2-01', %3)")
                   .arg(Card(n / kPricesPerCard))
                   .arg(1 + n % 4)
                   .arg(10 + n % 97);
             });
  company.Execute(
      "INSERT INTO TBLKOSULMAS (KOSUL_KOD, EKKOSULTOPLA, VADEISKVEYAFAIZ, KOSRAPORKODU) VALUES "
      "('ANA', 'E', 'H', 1), ('EK1', 'H', 'H', 1), ('EK2', 'H', 'H', 1)");
  // Each condition gets one detail for each group, 30 rows in all, so every line finds a detail in
  // the main condition and in both extra ones.
  for (const char* code : {"ANA", "EK1", "EK2"})
    InsertRows(
        company,
        "INSERT INTO TBLKOSDETAY (KOSUL_KOD, BASLANGICTARIHI, RAPORKODU, DEGERI, RANGEISK, MIKTUT, DEGER1, "
        "DEGER2, DEGER3, ISK1, ISK2, ISK3, HANGIISK) VALUES ",
        kGroups, [code](int n) {
          return QString("('%1', '%2', '%3', %4, 'E', 'M', 10, 20, 50, 2, 4, 6, 2)")
              .arg(code, kFrom, Group(n))
              .arg(n);
        });
  // EK1 hangs on the customer C1 and EK2 on the group CG. The header in Ours carries the same two
  // codes; with others the extra conditions would not match.
  company.Execute(QString("INSERT INTO TBLKOSULEK (KOSUL_KOD, KODTURU, KOD, BASLANGICTAR, HANGIBILGILER, "
                          "ILAVESEKLI, ISKTOPLAMSEKLI) VALUES ('EK1', 1, 'C1', '") +
                  kFrom + "', 2, 4, 1), ('EK2', 2, 'CG', '" + kFrom + "', 2, 4, 2)");
}

double Ours() {
  THataForm errors{true};
  TGnlFat fat(&errors, PARAM{}, afSFat);
  // The header is filled by hand, with a date that lies after kFrom, so that the condition rows
  // are in force.
  fat.Ust.Tarih = EncodeDate(2026, 3, 15);
  fat.Ust.Cari.Kod = "C1";
  fat.Ust.Cari.Grup_Kodu = "CG";
  std::vector<TGnlKalem> lines(kLines);
  for (int n = 0; n < kLines; ++n) {
    // Steps of seven give 500 different cards, from 0 to 3493, without wrapping, and their last
    // digits run through all ten groups.
    lines[n].STra_KOD = Card(n * 7 % kCards);
    lines[n].STOK_GRKOD = Group(n * 7 % kCards);
    // Quantities go from 5 to 44, so they fall on both sides of the limits 10 and 20 and stay
    // below 50.
    lines[n].STra_GCMIK = 5 + n % 40;
    lines[n].ST_BRAGIR = 1;
  }
  double priced = 0;
  const double seconds = BestSeconds(3, [&] {
    // Built anew in each pass, so preparing the condition is part of the time and this object
    // carries nothing from one pass to the next.
    TKosul kosul(&fat);
    kosul.Hazirla("ANA", fat);
    priced = 0;
    for (TGnlKalem& line : lines) {
      const TKosulDetay detay =
          kosul.DetayVer({.Kalem = &line, .KosulTarihi = fat.Ust.Tarih, .FiyatTarihi = fat.Ust.Tarih});
      // The price goes into the line first, because IskontolariVer is given only the line to work
      // from.
      line.STra_BF = detay.KalemBrutFiyat;
      priced += detay.KalemBrutFiyat + kosul.IskontolariVer(line)[1];
    }
  });
  if (priced <= 0) throw Exception("The condition priced nothing.");
  return seconds;
}

// The same reads, prepared once: the line's detail, each extra condition's master, detail and relation, and
// the price.
double Floor(const Company& company) {
  SqliteCopy copy(company);
  const auto master = copy.Prepare("SELECT * FROM TBLKOSULMAS WHERE KOSUL_KOD = ?1");
  // The parameters are condition, stock, day and group, in that order; the callers list their
  // values the same way. The day and the stock have one number each, so a value used twice is
  // bound once.
  const auto detail = copy.Prepare(
      "SELECT * FROM TBLKOSDETAY WHERE BASLANGICTARIHI <= ?3 AND (BITISTARIHI IS NULL OR BITISTARIHI >= ?3) "
      "AND KOSUL_KOD = ?1 AND ((STOKKODU = ?2 AND RAPORKODU IS NULL) OR (RAPORKODU = ?4 AND STOKKODU IS "
      "NULL)) "
      "AND KAPATILMIS = 'H' ORDER BY STOKKODU DESC, BASLANGICTARIHI DESC");
  const auto relation = copy.Prepare("SELECT STOK_KODU FROM TBLSTSABITKOSILISKI WHERE STOK_KODU = ?1");
  const auto card = copy.Prepare("SELECT GRUP_KODU FROM TBLSTSABIT WHERE STOK_KODU = ?1");
  const auto price = copy.Prepare(
      "SELECT * FROM TBLSTOKFIAT WHERE STOKKODU = ?1 AND A_S = 'S' AND FIYATGRUBU IS NULL AND BASTAR <= ?2 "
      "AND "
      "(BITTAR IS NULL OR BITTAR >= ?2) AND SUBE_KODU IN (1, -1) ORDER BY BASTAR DESC");
  // Binds the values to ?1, ?2 and so on, steps through all rows and returns how many there were.
  // Every column is fetched as text, so that the cost of reading the values counts as well. The
  // reset at the end makes the statement ready for its next use.
  const auto run = [](sqlite3_stmt* statement, std::initializer_list<QByteArray> values) {
    int slot = 1;
    for (const QByteArray& value : values)
      sqlite3_bind_text(statement, slot++, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int column = 0; column < sqlite3_column_count(statement); ++column)
        sqlite3_column_text(statement, column);
      ++rows;
    }
    sqlite3_reset(statement);
    return rows;
  };
  const QByteArray day = "2026-03-15";
  int rows = 0;
  const double seconds = BestSeconds(3, [&] {
    rows = 0;
    for (int n = 0; n < kLines; ++n) {
      const QByteArray stock = Card(n * 7 % kCards).toUtf8(), group = Group(n * 7 % kCards).toUtf8();
      rows += run(detail.get(), {"ANA", stock, day, group});
      // With the detail before and the price after, a line costs ten statements: 1 + 2 * 4 + 1, or
      // 5,000 in a pass.
      for (const char* extra : {"EK1", "EK2"}) {
        rows += run(master.get(), {extra});
        rows += run(card.get(), {stock});
        rows += run(detail.get(), {extra, stock, day, group});
        rows += run(relation.get(), {stock});
      }
      rows += run(price.get(), {stock, day});
    }
  });
  if (rows == 0) throw Exception("The floor read nothing.");
  return seconds;
}

}  // namespace

BENCH_CASE(ConditionLines, "condition-lines") {
  const Company company("condition-lines", Fill);
  const double ours = Ours();
  return {ours, Floor(company)};
}
