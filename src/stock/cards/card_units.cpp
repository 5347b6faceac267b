/*
 * Keeps the unit rows of a stock in STBIRIM: finds them, writes them from the card's fixed units
 * and copies them between stocks. A row is identified by stock code and unit name, and a card
 * refers to its selectable units by row key. After WriteFixedUnits has written rows, the card's
 * change stamp is renewed in the same transaction. The writes go through ExecuteLogged, which
 * turns logging on before the statement runs.
 */
#include "stock/cards/card_units.h"

#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/rights_table.h"
#include "database/dataset/transaction.h"
#include "database/dataset/write_checks.h"
#include "database/dataset/xquery.h"
#include "database/driver/database_errors.h"
#include "stock/cards/card_messages.h"
#include "stock/cards/card_rules.h"
#include "stock/cards/stock_card.h"

namespace {

void ExecuteLogged(const QString& sql, SqlParams values) {
  TXQuery query;
  query.SetLog(true);
  query.Execute(sql, values);
}

std::optional<UnitRow> FindUnitRowWhere(const QString& condition) {
  const TXQuery row("SELECT INCKEYNO,OLCUBIRIMI,ACIKLAMA FROM STBIRIM" + NoLockHint() + "WHERE " + condition);
  if (!row.Found()) return std::nullopt;
  return UnitRow{row["INCKEYNO"].AsInteger(), row["OLCUBIRIMI"].AsString(), row["ACIKLAMA"].AsString()};
}

// Updates the unit if the stock already has one of that name and inserts it otherwise. The right
// required follows from that lookup and is demanded before anything is written.
void StBirimSatiriYaz(const QString& code, const StockUnit& unit, int business_unit) {
  const std::optional<UnitRow> row = FindUnitRow(code, unit.name);
  RequireRight(row ? kRightUpdate : kRightInsert);
  if (row)
    ExecuteLogged(
        "UPDATE STBIRIM SET PAY = #0, PAYDA = #1, DUZELTMEYAPANKUL = $2, DUZELTMETARIHI = $3 WHERE INCKEYNO "
        "= #4",
        {unit.pay, unit.payda, GV().Kavrel_User_Name, SqlDate(Today()), row->key});
  else
    ExecuteLogged(
        "INSERT INTO STBIRIM (ISLETME_KODU,TIP,KOD,OLCUBIRIMI,PAY,PAYDA,KAYITYAPANKUL,KAYITTARIHI) "
        "VALUES (#0,'S',$1,$2,#3,#4,$5,$6)",
        {business_unit, code, unit.name, unit.pay, unit.payda, GV().Kavrel_User_Name, SqlDate(Today())});
}

// Units that the target already has by name keep their own ratios. If the source has BOX and
// PALLET and the target has BOX, only PALLET is added.
void CopyUnitRows(const QString& source, const QString& code) {
  try {
    ExecuteLogged(
        "INSERT INTO STBIRIM (ISLETME_KODU,TIP,KOD,OLCUBIRIMI,PAY,PAYDA,KAYITYAPANKUL,KAYITTARIHI,ACIKLAMA,"
        "NETAGIRLIK,BRUTAGIRLIK,EN,BOY,YUKSEKLIK) "
        "SELECT #0,'S',$1,OLCUBIRIMI,PAY,PAYDA,$2,$3,ACIKLAMA,NETAGIRLIK,BRUTAGIRLIK,EN,BOY,YUKSEKLIK "
        "FROM STBIRIM A WHERE TIP = 'S' AND KOD = $4 AND NOT EXISTS "
        "(SELECT KOD FROM STBIRIM B WHERE B.TIP = 'S' AND B.KOD = $1 AND A.OLCUBIRIMI = B.OLCUBIRIMI)",
        {GV().Isletme_Kodu, code, GV().Kavrel_User_Name, SqlDate(Today()), source});
  } catch (const EKavDataBaseError& error) {
    RaiseWarning(GetMessageText(card_msg::kUnitsNotCopied) + kLineBreak + error.Message());
  }
}

}  // namespace

QString UnitRowsCondition(const QString& code) { return FormatSQL("TIP = 'S' AND KOD = $0", code); }

std::optional<UnitRow> FindUnitRow(const QString& code, const QString& name) {
  return FindUnitRowWhere(UnitRowsCondition(code) + FormatSQL(" AND OLCUBIRIMI = $0", name));
}

std::optional<UnitRow> FindUnitRow(int key) {
  // A key of zero or below means that no unit is chosen, so no query is made.
  return key > 0 ? FindUnitRowWhere(FormatSQL("INCKEYNO = #0", key)) : std::nullopt;
}

bool WriteFixedUnits(const TDataSet& card) {
  const StockCard stock = ReadStockCard(card);
  if (stock.code.isEmpty()) return false;
  Transaction transaction;
  bool written = false;
  for (const StockUnit& unit : stock.units) {
    // A unit without a name or with a zero in its ratio is skipped, not refused, and the remaining
    // ones are still written.
    if (unit.name.isEmpty() || unit.pay == 0 || unit.payda == 0) continue;
    StBirimSatiriYaz(stock.code, unit, card["ISLETME_KODU"].AsInteger());
    written = true;
  }
  // Comes before the commit, so the rows and the new stamp become visible together.
  if (written) BirimDegisiklikDamgasi(stock.code);
  transaction.Commit();
  return written;
}

void OlcuBirimleriniKopyala(const QString& source, TDataSet& card) {
  const QString code = card["STOK_KODU"].AsString();
  // The rows have to be there before the loop, which looks up the card's own keys.
  CopyUnitRows(source, code);
  for (const char* field : kSelectableUnitFields) {
    // The field still holds the source's row key, so the way leads from key to name and back to a
    // key. If key 40 is BOX at the source and the card's own BOX has key 75, the field changes
    // from 40 to 75; if no row is found it becomes 0.
    const QString name = FindUnitRow(card[field].AsInteger()).value_or(UnitRow{}).name;
    card[field] = FindUnitRow(code, name).value_or(UnitRow{}).key;
  }
}

void BirimDegisiklikDamgasi(const QString& code) {
  // Writes straight to the table, so a card already loaded in a dataset keeps the old stamp until
  // it is read again.
  ExecuteLogged("UPDATE STSABIT SET S_YEDEK3 = $0 WHERE STOK_KODU = $1", {NewChangeStamp(), code});
}
