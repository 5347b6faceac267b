/*
 * Works out how much of each stock to order and stores one suggestion per usage row. Run joins the
 * usage rows to their stock cards, Write gathers the figures of a row, SuggestOrder does the
 * arithmetic without touching the database, and Write then replaces the suggestion of the same
 * key. The ABC codes must already be on the usage rows, since the coefficient is looked up by
 * them.
 */
#include "stock/planning/order_suggestion.h"

#include <cmath>

#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "stock/cards/card_figures.h"
#include "stock/planning/usage_run.h"
#include "stock/variants/variant_sql.h"

namespace {

class OrderSuggestionRun {
 public:
  explicit OrderSuggestionRun(const OrderSuggestionOptions& options)
      : options_(options), variants_(GV().EsnekYapVarMi) {}

  // Each row is written in its own transaction, so one that fails is reported and the others still
  // go through. An error in the usage query itself is not caught here.
  void Run(const std::function<void(const QString&)>& progress,
           const std::function<void(const QString&, const QString&)>& failed) {
    for (const auto& row : TXQuery(SQLWithNoLock(UsageQuery()))) {
      const QString code = row["STOK_KODU"].AsString();
      if (progress) progress(code);
      try {
        Write(row);
      } catch (const Exception& error) {
        if (failed) failed(code, error.Message());
      }
    }
  }

 private:
  QString UsageQuery() const {
    // Both tables have ASGARI_STOK and YAPKOD, so aliases keep the card's minimum and the usage
    // row's variant apart.
    QString sql =
        "SELECT Stok_MadABC.STOK_KODU, ABC_KODU, MAD, Stok_MadABC.DEPO_KODU, Stok_MadABC.SUBE_KODU, "
        "SATICI_KODU, "
        "GRUP_KODU, KOD_1, KOD_2, FIYATKODU, StSabit.ASGARI_STOK KART_ASGARI, Stok_MadABC.ASGARI_STOK, "
        "SIP_POLITIKASI, MIN_SIP_MIKTAR, LOT_SIZE" +
        QString(variants_ ? ", StSabit.YAPKOD, Stok_MadABC.YAPKOD USAGE_YAPKOD" : "") +
        " FROM STOK_MADABC Stok_MadABC, STSABIT StSabit WHERE StSabit.STOK_KODU = Stok_MadABC.STOK_KODU";
    // A range with per_branch takes each branch in it, a range without it the cumulative branch,
    // and no range the session's branch.
    if (options_.branches && options_.per_branch)
      sql += FormatSQL(" AND Stok_MadABC.SUBE_KODU BETWEEN #0 AND #1", options_.branches->first,
                       options_.branches->second);
    else
      sql += FormatSQL(" AND Stok_MadABC.SUBE_KODU = #0",
                       options_.branches ? CumulativeUsageBranch() : GV().Kavrel_Sube());
    if (options_.warehouses) {
      sql += options_.per_warehouse ? FormatSQL(" AND Stok_MadABC.DEPO_KODU BETWEEN #0 AND #1",
                                                options_.warehouses->first, options_.warehouses->second)
                                    : QString(" AND Stok_MadABC.DEPO_KODU = 0");
    }
    // Joined to an existing WHERE clause, so it must continue with AND, unlike the condition of
    // the ABC analysis.
    sql += options_.stock_condition;
    if (variants_ && EsnekYapAktifMi(options_.variants))
      sql += " AND " + YapKodKisitYap(options_.variants, "StSabit.YAPKOD", false) +
             " AND StSabit.YAPKOD = Stok_MadABC.YAPKOD";
    return sql;
  }

  void Write(const TDataSet& row) {
    const QString code = row["STOK_KODU"].AsString();
    const int branch = row["SUBE_KODU"].AsInteger();
    const int warehouse = row["DEPO_KODU"].AsInteger();
    // Each usage row is its own variant's, or of what has none.
    const QString variant = variants_ ? row["USAGE_YAPKOD"].AsString().trimmed() : QString();
    const QString supplier = row["SATICI_KODU"].AsString();
    const QString abc = row["ABC_KODU"].AsString();

    // A usage row without a known code gets coefficient 0, so its usage adds nothing to the need.
    const TXQuery coefficient(SQLWithNoLock("SELECT KATSAYI FROM STOKABC WHERE ABCKODU = $0"), abc);
    const TXQuery totals(StockTotalsSql(
        code, {.branch = branch, .warehouse = warehouse, .variant = variant, .without_variant = variants_}));
    const double usage_row_minimum = row["ASGARI_STOK"].AsFloat();
    // On order is what is ordered and not yet delivered plus YOLMIK: 100 ordered, 60 delivered and
    // a YOLMIK of 15 give 55. The minimum of the usage row goes before the card's when it is above
    // zero.
    SuggestionInputs inputs{
        .usage = row["MAD"].AsFloat(),
        .coefficient = coefficient.Found() ? coefficient.Field(0).AsFloat() : 0,
        .in_stock = totals["TOPBAK"].AsFloat(),
        .on_order = totals["SAT_TOP_SIPARIS"].AsFloat() - totals["SAT_TOP_TESLIM"].AsFloat() +
                    totals["YOLMIK"].AsFloat(),
        .customer_orders = totals["MUS_TOP_SIPARIS"].AsFloat() - totals["MUS_TOP_TESLIM"].AsFloat(),
        .safety_stock = usage_row_minimum > 0 ? usage_row_minimum : row["KART_ASGARI"].AsFloat(),
        .minimum_order = row["MIN_SIP_MIKTAR"].AsFloat(),
        .lot_size = row["LOT_SIZE"].AsFloat(),
        .fixed_lot = row["SIP_POLITIKASI"].AsString().startsWith(u'S')};
    const Suggestion suggestion = SuggestOrder(inputs);

    // The old suggestion of the key goes only when the new one is written.
    Transaction transaction;
    // Running again for the same date replaces the suggestion, since the key covers date, branch,
    // warehouse, stock, supplier and variant.
    QString key = FormatSQL(" WHERE TARIH = $0 AND SUBE_KODU = #1 AND DEPO_KODU = #2 AND STOK_KODU = $3",
                            SqlDate(options_.date), branch, warehouse, code);
    key += supplier.isEmpty() ? QString(" AND SATICI_KODU IS NULL")
                              : FormatSQL(" AND SATICI_KODU = $0", supplier);
    key += variant.isEmpty() ? QString(" AND YAPKOD IS NULL") : FormatSQL(" AND YAPKOD = $0", variant);
    ExecuteSQL("DELETE FROM REPLANISH" + key);

    TXQuery added;
    added.RightChecking = false;
    added.AfterInsertOpr = aiNone;
    added.OprTableName = "TBLREPLANISH";
    added.SequenceName = "TBLREPLANISH_SEQ";
    added.SetTable("REPLANISH", {"INCKEYNO"});
    // Opens the table without rows, just to insert into it.
    added.RecSQL("SELECT * FROM REPLANISH WHERE 1 = 2");
    added.Insert();
    added["TARIH"] = options_.date;
    added["SUBE_KODU"] = branch;
    added["DEPO_KODU"] = warehouse;
    // Left unset rather than stored as an empty text, because the delete above looks for NULL when
    // there is no supplier. The variant is treated alike.
    if (!supplier.isEmpty()) added["SATICI_KODU"] = supplier;
    added["STOK_KODU"] = code;
    if (!variant.isEmpty()) added["YAPKOD"] = variant;
    added["KAVREL_MIK"] = suggestion.suggested;
    added["SIP_MIK"] = suggestion.to_order;
    added["MAD"] = inputs.usage;
    added["ABC_KODU"] = abc;
    added["SOQ"] = inputs.coefficient;
    added["MUSBAK"] = inputs.customer_orders;
    added["SATBAK"] = inputs.on_order;
    added["STOKBAK"] = inputs.in_stock;
    added["GRKOD"] = row["GRUP_KODU"].AsString();
    added["KOD1"] = row["KOD_1"].AsString();
    added["KOD2"] = row["KOD_2"].AsString();
    added["FIATKOD"] = row["FIYATKODU"].AsString();
    added.Post();
    transaction.Commit();
  }

  // A reference, so the options must outlive the run; RunOrderSuggestion uses the object only
  // within its one call.
  const OrderSuggestionOptions& options_;
  const bool variants_;
};

}  // namespace

Suggestion SuggestOrder(const SuggestionInputs& inputs) {
  // Usage 100 at coefficient 1.5 with 40 in stock, 30 on order, 20 for customers and 10 for safety
  // gives 150 - 70 + 20 + 10 = 110.
  double quantity = inputs.usage * inputs.coefficient - (inputs.in_stock + inputs.on_order) +
                    inputs.customer_orders + inputs.safety_stock;
  // With no need the surplus is still returned as the suggested figure, zero or negative, and
  // nothing is ordered. The minimum order does not apply then.
  if (quantity <= 0) return {quantity, 0};
  // Applied before the lots, so that rounding up cannot fall below it: a need of 10 with minimum
  // 30 and lots of 25 becomes 50.
  quantity = std::max(quantity, inputs.minimum_order);
  // The test for zero also guards the division.
  if (inputs.fixed_lot && inputs.lot_size != 0) {
    const double lots = quantity / inputs.lot_size;
    // A need of 110 in lots of 25 is 4.4 lots and becomes 5, or 125; 100 is exactly 4 and stays. A
    // lot that covers the whole need is taken once.
    if (inputs.lot_size >= quantity)
      quantity = inputs.lot_size;
    else if (lots != std::floor(lots))
      quantity = inputs.lot_size * std::floor(lots + 1);
  }
  // Rounds halves up to whole units, 12.5 to 13; a need below one half, with no minimum or lot to
  // raise it, ends as 0.
  quantity = std::floor(quantity + 0.5);
  return {quantity, quantity};
}

void RunOrderSuggestion(const OrderSuggestionOptions& options,
                        const std::function<void(const QString&)>& progress,
                        const std::function<void(const QString&, const QString&)>& failed) {
  OrderSuggestionRun(options).Run(progress, failed);
}
