/*
 * Values usage rows in money and writes the ABC code of that value back to each of them. Run reads
 * the price basis once, walks the chosen stocks and, within each, its usage rows; UnitPrice
 * supplies the price and AbcCodeOf turns the value into a code. The options shape both queries:
 * the stock condition and the variants narrow the stocks, while the branches and warehouses narrow
 * the usage rows.
 */
#include "stock/planning/abc_analysis.h"

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "stock/planning/usage_run.h"
#include "stock/pricing/price_lookup.h"
#include "stock/variants/variant_sql.h"

namespace {

class AbcAnalysis {
 public:
  explicit AbcAnalysis(const AbcAnalysisOptions& options)
      : options_(options), variants_(GV().EsnekYapVarMi) {}

  AbcClassCounts Run(const std::function<void(const QString&)>& progress) {
    AbcClassCounts counts;
    const TXQuery parameters(SQLWithNoLock("SELECT * FROM REPPARAM"));
    // Without a REPPARAM row the basis is 0, the detailed sales price.
    basis_ = parameters.Found() ? parameters["FIYAT"].AsInteger() : 0;
    // One transaction spans all the stocks, so an exception at any of them leaves before Commit.
    Transaction transaction;
    TXQuery stocks(SQLWithNoLock(StockQuery()));
    for (const auto& stock : stocks) {
      const QString code = stock["STOK_KODU"].AsString();
      if (progress) progress(code);
      const QString variant = variants_ ? stock["YAPKOD"].AsString() : QString();
      for (const auto& row : TXQuery(SQLWithNoLock(UsageQuery(code, variant)))) {
        const int warehouse = row["DEPO_KODU"].AsInteger();
        const int branch = row["SUBE_KODU"].AsInteger();
        // An average usage of 20 at a price of 15 gives 300, and AbcCodeOf(300) then picks the
        // class. A missing price makes the value 0.
        const double value = row["MAD"].AsFloat() * UnitPrice(stock, code, warehouse, branch, variant);
        const QString abc_code = AbcCodeOf(value);
        // The empty code is counted, and written, like the others, so a row that falls below every
        // threshold loses its earlier class.
        ++counts[abc_code];
        QString sql = FormatSQL(
            "UPDATE STOK_MADABC SET ABC_KODU = $0 WHERE STOK_KODU = $1 AND DEPO_KODU = #2 "
            "AND SUBE_KODU = #3",
            abc_code, code, warehouse, branch);
        // Each usage row takes its own class, also where the card names no variant and its usage rows do.
        if (variants_) {
          const QString own = row["YAPKOD"].AsString();
          // In SQL an equals test never matches NULL, so a row without a variant needs its own
          // condition.
          sql += own.isEmpty() ? QString(" AND YAPKOD IS NULL") : FormatSQL(" AND YAPKOD = $0", own);
        }
        ExecuteSQL(sql);
      }
    }
    transaction.Commit();
    return counts;
  }

 private:
  QString StockQuery() const {
    QString sql =
        "SELECT STOK_KODU, SATIS_FIAT1, SATIS_FIAT2, SATIS_FIAT3, SATIS_FIAT4, ALIS_FIAT1, ALIS_FIAT2, "
        "ALIS_FIAT3, ALIS_FIAT4, DOV_SATIS_FIAT, DOV_ALIS_FIAT" +
        QString(variants_ ? ", YAPKOD" : "") + " FROM STSABIT StSabit";
    // Joined directly to the alias, so a condition that is not empty must begin with a blank. The
    // variant restriction continues it with AND, or opens the WHERE itself.
    QString condition = options_.stock_condition;
    if (variants_ && EsnekYapAktifMi(options_.variants))
      condition += (condition.trimmed().isEmpty() ? " WHERE " : " AND ") +
                   YapKodKisitYap(options_.variants, "StSabit.YAPKOD", false);
    return sql + condition;
  }

  QString UsageQuery(const QString& code, const QString& variant) const {
    QString sql = FormatSQL("SELECT MAD, DEPO_KODU, SUBE_KODU" + QString(variants_ ? ", YAPKOD" : "") +
                                " FROM STOK_MADABC WHERE STOK_KODU = $0",
                            code);
    // Without per_branch the range serves only as a switch to the cumulative branch; its bounds
    // are not used. Without a range per_branch has no effect.
    if (!options_.branches)
      sql += " AND " + Session().WhereXValue();
    else if (!options_.per_branch)
      sql += FormatSQL(" AND SUBE_KODU = #0", CumulativeUsageBranch());
    else
      sql +=
          FormatSQL(" AND SUBE_KODU BETWEEN #0 AND #1", options_.branches->first, options_.branches->second);
    // With no range given, the warehouse is not restricted at all.
    if (options_.warehouses) {
      sql += options_.per_warehouse ? FormatSQL(" AND DEPO_KODU BETWEEN #0 AND #1",
                                                options_.warehouses->first, options_.warehouses->second)
                                    : QString(" AND DEPO_KODU = 0");
    }
    if (variants_ && !variant.isEmpty()) sql += FormatSQL(" AND STOK_MADABC.YAPKOD = $0", variant);
    return sql;
  }

  // The price for one usage row under the chosen basis; 0 when none is found or the basis is
  // unknown.
  double UnitPrice(const TDataSet& stock, const QString& code, int warehouse, int branch,
                   const QString& variant) const {
    switch (basis_) {
      case static_cast<int>(AbcPriceBasis::kListSale):
      case static_cast<int>(AbcPriceBasis::kListPurchase): {
        // Only bases 0 and 1 reach this, so whatever is not 0 is the purchase side.
        const auto price = DetayliFiyatGetir(
            {.side = basis_ == 0 ? PriceSide::kSale : PriceSide::kPurchase, .stock = code, .date = Today()});
        return price ? price->Fiyat : 0;
      }
      case static_cast<int>(AbcPriceBasis::kLastNetReceipt): {
        // The row of no variant when none is named.
        QString sql = FormatSQL(
            "SELECT SON_GIR_NET_FIAT FROM STOKPH WHERE STOK_KODU = $0 AND DEPO_KODU = #1 AND SUBE_KODU = #2",
            code, warehouse, branch);
        sql +=
            variants_ && !variant.isEmpty() ? FormatSQL(" AND YAPKOD = $0", variant) : " AND YAPKOD IS NULL";
        const TXQuery balance(SQLWithNoLock(sql));
        return balance.Found() ? balance.Field(0).AsFloat() : 0;
      }
      default:
        break;
    }
    // In the order of AbcPriceBasis from kCardSale1 on; StockQuery must select each of these
    // columns.
    static const char* const kCardPrices[] = {"SATIS_FIAT1",    "SATIS_FIAT2",  "SATIS_FIAT3", "SATIS_FIAT4",
                                              "ALIS_FIAT1",     "ALIS_FIAT2",   "ALIS_FIAT3",  "ALIS_FIAT4",
                                              "DOV_SATIS_FIAT", "DOV_ALIS_FIAT"};
    // Basis 3 gives index 0, SATIS_FIAT1; 7 gives 4, ALIS_FIAT1; 12 gives 9, DOV_ALIS_FIAT.
    // Numbers outside 3 to 12 fall out of the range and give 0.
    const int index = basis_ - static_cast<int>(AbcPriceBasis::kCardSale1);
    return index >= 0 && index < 10 ? stock[kCardPrices[index]].AsFloat() : 0;
  }

  const AbcAnalysisOptions options_;
  // Read once, so that all queries of a run agree on whether YAPKOD is selected.
  const bool variants_;
  int basis_ = 0;
};

}  // namespace

QString AbcCodeOf(double value) {
  // With thresholds A 1000, B 500 and C 0, a value of 700 leaves B and C, and the highest comes
  // first: B.
  const TXQuery code(SQLWithNoLock(
      FormatSQL("SELECT ABCKODU FROM STOKABC WHERE TUTAR <= #0 ORDER BY TUTAR DESC, ABCKODU", value)));
  return code.Found() ? code.Field(0).AsString() : QString();
}

AbcClassCounts RunAbcAnalysis(const AbcAnalysisOptions& options,
                              const std::function<void(const QString&)>& progress) {
  return AbcAnalysis(options).Run(progress);
}
