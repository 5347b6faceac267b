/*
 * Times the older price screen listing purchase and sales prices for 20,000 cards, before scaling,
 * from the click to the painted form. The floor has SQLite answer one query for the same listing
 * and puts the rows into a plain item model, unpainted. Fill makes the data for both, and each
 * side must account for every card before its time counts.
 */
#include <sqlite3.h>

#include <QStandardItemModel>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "controls/grids/composite_grid.h"
#include "core/modules/module_object.h"
#include "platform/base/exception.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "stock/pricing/older/older_price_form.h"
#include "suite/tsql/calendar.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr int kBothSides = 336;

QString Card(int number) { return QString("P%1").arg(number, 6, 10, QChar('0')); }

// Every card has a purchase and a sales price from the start of the year, and an older one of each.
void Fill(Company& company, int cards) {
  company.Set("TBLPARAM", {{"FIAT_SISTEMI", "E"}, {"DETAYLI_FIAT_LISTESI", "H"}});
  InsertRows(
      company, "INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, GRUP_KODU, SUBE_KODU, ISLETME_KODU) VALUES ",
      cards,
      [](int n) { return QString("('%1', 'Kart %2', 'G%3', -1, -1)").arg(Card(n)).arg(n).arg(n % 20); });
  // Two sides and two start dates make four price rows a card, so 20,000 cards have 80,000; FIYAT1
  // runs from 20 to 69.
  for (const char* side : {"A", "S"})
    for (const char* start : {"2025-07-01", "2026-01-01"})
      InsertRows(
          company,
          "INSERT INTO TBLSTOKFIAT (STOKKODU, A_S, BASTAR, FIYAT1, FIYAT2, FIYATDOVIZTIPI, SUBE_KODU) "
          "VALUES ",
          cards, [side, start](int n) {
            return QString("('%1', '%2', '%3', %4, -10, 0, -1)").arg(Card(n), side, start).arg(20 + n % 50);
          });
}

// Gives the day as a bare number, ready to stand beside BASTAR in the query.
QString Day(int year, int month, int day) { return QString::number(*tsql::MomentOfDate(year, month, day)); }

// The listing of both sides, as the screen asks for it, in SQLite's words.
QString FloorSql() {
  QString sql = "SELECT S.STOK_ADI, S.GRUP_KODU, S.STOK_KODU";
  QString joins;
  // For side A, alias AM finds each card's latest start before 1 January 2026, A is the price
  // starting on that day and AE the one that AM found. In Fill's data AM.M is thus 1 July 2025.
  // The left joins keep a card that lacks a price.
  for (const QString p : {"A", "S"}) {
    sql += "," + p + ".A_S," + p + ".FIYAT1," + p + ".FIYAT2," + p + ".FIYAT3," + p + ".FIYAT4," + p +
           ".BITTAR," + p + ".FIYATDOVIZTIPI," + p + ".FIYATGRUBU," + p + ".KAYITKULLID," + p +
           ".DEGISIKLIKKULLID," + p + "E.FIYAT1," + p + "E.FIYAT2," + p + "E.FIYAT3," + p + "E.FIYAT4," + p +
           "E.FIYATDOVIZTIPI";
    const QString side = "'" + p + "'";
    joins += " LEFT JOIN (SELECT STOKKODU K, MAX(BASTAR) M FROM TBLSTOKFIAT WHERE A_S = " + side +
             " AND BASTAR < " + Day(2026, 1, 1) + " AND FIYATGRUBU IS NULL GROUP BY STOKKODU) " + p +
             "M ON " + p + "M.K = S.STOK_KODU LEFT JOIN TBLSTOKFIAT " + p + " ON " + p +
             ".STOKKODU = S.STOK_KODU AND " + p + ".A_S = " + side + " AND " + p +
             ".BASTAR = " + Day(2026, 1, 1) + " AND " + p + ".FIYATGRUBU IS NULL LEFT JOIN TBLSTOKFIAT " + p +
             "E ON " + p + "E.STOKKODU = S.STOK_KODU AND " + p + "E.A_S = " + side + " AND " + p +
             "E.BASTAR = " + p + "M.M AND " + p + "E.FIYATGRUBU IS NULL";
  }
  return sql + ",1 FROM TBLSTSABIT S" + joins;
}

// Runs the listing through SQLite and puts its texts into a plain model, a cell each.
int FillModel(SqliteCopy& copy, QStandardItemModel& model) {
  const SqliteCopy::Statement statement = copy.Prepare(FloorSql());
  const int columns = sqlite3_column_count(statement.get());
  // clear also drops the columns, so their number is set after it.
  model.clear();
  model.setColumnCount(columns);
  int row = 0;
  while (sqlite3_step(statement.get()) == SQLITE_ROW) {
    QList<QStandardItem*> items;
    items.reserve(columns);
    for (int column = 0; column < columns; ++column) {
      const int type = sqlite3_column_type(statement.get(), column);
      QString text;
      // Numbers become text with two decimals, 20 as 20.00; a null stays an empty cell, so each
      // row has every column.
      if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
        text = QString::number(sqlite3_column_double(statement.get(), column), 'f', 2);
      else if (type == SQLITE_TEXT)
        text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column)));
      items.push_back(new QStandardItem(text));
    }
    // The model takes ownership of the items.
    model.appendRow(items);
    ++row;
  }
  return row;
}

}  // namespace

BENCH_CASE(OlderPriceListBench, "older-price-list") {
  const int cards = Scaled(20'000);
  Company company("older-price-list" + QString::number(cards), [cards](Company& c) { Fill(c, cards); });
  company.Set("TBLPARAM", {{"FIAT_SISTEMI", "E"}, {"DETAYLI_FIAT_LISTESI", "H"}});
  company.RunProgram(kBothSides);
  auto* form = dynamic_cast<TfrmStokFiy*>(OpenForms().back());
  if (!form) throw Exception("The older price screen did not open.");
  ScreenDriver screen(*form);
  screen.Click("tsFiySec");
  screen.Fill("BasTar", DateToStr(EncodeDate(2026, 1, 1)));
  const double ours = Seconds([&] {
    screen.Click("tsFiyatGir");
    // The click may return while the listing still runs, so events are handled until it ends; only
    // then does grab paint the form with the full list.
    ProcessMessagesUntil([form] { return !form->Listing(); });
    form->grab();
  });
  // The grid has one row beyond the cards, 20,001 for 20,000.
  if (form->Grid().RowCount() != cards + 1) throw Exception("The grid is not full.");
  // Made outside the timed part, so that the floor pays only for the query and the model.
  SqliteCopy copy(company);
  QStandardItemModel model;
  const double floor = Seconds([&] {
    if (FillModel(copy, model) != cards) throw Exception("The floor did not list every card.");
  });
  return {ours, floor};
}
