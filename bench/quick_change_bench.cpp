/*
 * Times two bulk price changes on a stock of cards, each against a single SQL statement: working
 * out sales prices from purchase prices, and copying a price list to a new start date. The first
 * puts the cards back before each of its runs and is repeated in turn. The second adds rows and is
 * timed once on each side, with a count of the floor's copies at the end.
 */
#include "bench/bench.h"
#include "bench/big_company.h"
#include "platform/base/exception.h"
#include "stock/pricing/screens/card_quick_change.h"
#include "stock/pricing/screens/price_list_copy.h"
#include "suite/tsql/calendar.h"

namespace {

QString Card(int number) { return QString("Q%1").arg(number, 6, 10, QChar('0')); }

// Cards with purchase prices, and an older sales list of every card.
void Fill(Company& company, int cards) {
  // Purchase prices run from 10 to 79 and repeat every 70 cards, so n = 75 costs 15.
  InsertRows(
      company, "INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, ALIS_FIAT1, SUBE_KODU, ISLETME_KODU) VALUES ",
      cards,
      [](int n) { return QString("('%1', 'Kart %2', %3, -1, -1)").arg(Card(n)).arg(n).arg(10 + n % 70); });
  InsertRows(
      company, "INSERT INTO TBLSTOKFIAT (STOKKODU, A_S, BASTAR, FIYAT1, FIYATDOVIZTIPI, SUBE_KODU) VALUES ",
      cards,
      [](int n) { return QString("('%1', 'S', '2026-01-01', %2, 0, -1)").arg(Card(n)).arg(20 + n % 50); });
}

// Gives the position of a field by name, whatever its case. Positions belong to the list that was
// searched, so they are valid only for that list. A missing name throws instead of returning an
// index out of range.
int FieldOf(const std::vector<QuickField>& fields, const QString& name) {
  for (int i = 0; i < int(fields.size()); ++i)
    if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  throw Exception("No field " + name);
}

BENCH_CASE(QuickChangeBench, "quick-change") {
  const int cards = Scaled(50'000);
  Company company("quick-change" + QString::number(cards), [cards](Company& c) { Fill(c, cards); });
  QuickChange change = StockQuickChange(0);
  // Adds 30 percent to the purchase price; the floor multiplies by 1.3 and rounds to one decimal,
  // so 17 becomes 22.1.
  change.changes.push_back({.field = FieldOf(change.change_fields, "SATIS_FIAT1"),
                            .based_on = FieldOf(change.change_fields, "ALIS_FIAT1"),
                            .calculation = qkPercent,
                            .constant = "30",
                            .step = "C-0.1"});
  SqliteCopy copy(company);
  // Each run finds the prices that the cards were made with, and changes every one of them.
  const QString reset = "UPDATE TBLSTSABIT SET SATIS_FIAT1 = 0, UPDATE_KODU = NULL";
  return InTurn(
      5,
      [&] {
        // The reset stays outside Seconds on both sides, so only the change itself is timed.
        company.Execute(reset);
        return Seconds([&] { change.Change(); });
      },
      [&] {
        copy.Run(reset);
        return Seconds([&] {
          copy.Run("BEGIN");
          copy.Run("UPDATE TBLSTSABIT SET SATIS_FIAT1 = ROUND(ALIS_FIAT1 * 1.3, 1), UPDATE_KODU = 'X'");
          copy.Run("COMMIT");
        });
      });
}

BENCH_CASE(PriceCopyBench, "price-copy") {
  const int cards = Scaled(50'000);
  const Company company("price-copy" + QString::number(cards), [cards](Company& c) { Fill(c, cards); });
  QuickChange change = PriceListQuickChange();
  // The price is its own base here. In the floor the same factor turns 25 into 27.
  change.changes.push_back(
      {.field = 0, .based_on = 0, .calculation = qkMultiply, .constant = "1.08", .step = "B-0.01"});
  const double ours = Seconds([&] {
    HizliFiyatListesiDegistir(change, {.old_side = u'S',
                                       .old_start = EncodeDate(2026, 1, 1),
                                       .new_side = u'S',
                                       .new_start = EncodeDate(2026, 4, 1)});
  });
  SqliteCopy copy(company);
  // Dates are stored as the engine keeps them, so that the floor finds and writes the same rows.
  const auto day = [](int year, int month, int number) {
    return QString::number(*tsql::MomentOfDate(year, month, number));
  };
  const double floor = Seconds([&] {
    copy.Run("BEGIN");
    // The select reads the table it inserts into; the condition on the old start date picks the
    // source rows.
    copy.Run(
        "INSERT INTO TBLSTOKFIAT (FIYATDOVIZTIPI, KAYITKULLID, KAYITTAR, STOKKODU, A_S, BASTAR, FIYAT1) "
        "SELECT FIYATDOVIZTIPI, 1, " +
        day(2026, 12, 29) + ", STOKKODU, 'S', " + day(2026, 5, 1) +
        ", ROUND(FIYAT1 * 1.08, 2) FROM TBLSTOKFIAT WHERE A_S = 'S' AND FIYATGRUBU IS NULL AND BASTAR = " +
        day(2026, 1, 1));
    copy.Run("COMMIT");
  });
  // Fill gave each card one price, so a full copy has as many rows as there are cards.
  if (copy.ReadAll("SELECT 1 FROM TBLSTOKFIAT WHERE BASTAR = " + day(2026, 5, 1)) != cards)
    throw Exception("The floor did not copy every price.");
  return {ours, floor};
}

}  // namespace
