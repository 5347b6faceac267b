/*
 * Rebuilds average usage inside one transaction: selected rows are set to 0, then the movements of
 * each stock are summed per branch and warehouse and added to them. Run drives this and calls
 * AddUsage once for the current movements and, when a previous database is named, once more for
 * that one. As AddUsage only ever adds to MAD, the reset has to come first. The private helpers
 * turn the same options into the conditions of the reset, the stock list and the movement query.
 */
#include "stock/planning/usage_run.h"

#include <QRegularExpression>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "stock/variants/variant_sql.h"

namespace {

constexpr int kBadDatabase = -95700;

class UsageRun {
 public:
  UsageRun(const UsageRunOptions& options, const UsageParameters& parameters)
      : options_(options), parameters_(parameters), variants_(GV().EsnekYapVarMi) {}

  void Run(const std::function<void(const QString&)>& progress) {
    const QString previous = parameters_.previous_database.trimmed();
    // The name goes into the statements as it stands, so it must be one.
    static const QRegularExpression kDatabaseName("^[A-Za-z_][A-Za-z0-9_]*$");
    // An empty name means there is no previous database. "FIRM_1" passes, while "FIRM.X" or
    // "1FIRM" is refused before the transaction starts, so nothing has been changed by then.
    if (!previous.isEmpty() && !kDatabaseName.match(previous).hasMatch())
      RaiseWarning(kBadDatabase, previous);
    Transaction transaction;
    // Not limited by the options: rows whose stock has no card go, whatever branch or warehouse
    // they belong to.
    ExecuteSQL("DELETE FROM STOK_MADABC WHERE STOK_KODU NOT IN (SELECT STOK_KODU FROM STSABIT)");
    ExecuteSQL("UPDATE STOK_MADABC SET MAD = 0 WHERE STOK_KODU IN (" + Selection() + ")" + ResetCondition());
    TXQuery stocks;
    stocks.SetSQL(StockQuery());
    stocks.Open();
    // Read once, so that a run passing midnight measures every card's age against the same day.
    const TDateTime today = Today();
    for (const auto& stock : stocks) {
      const QString code = stock["STOK_KODU"].AsString();
      if (progress) progress(code);
      const TField& made = stock["KAYITTARIHI"];
      // Cards that are too new are skipped, and their rows stay at the 0 set above. With
      // min_age_days 30, a card made 10 days ago is skipped and one made 30 days ago is computed.
      // A null date, or a value of 2 or less, does not count as a date and never skips the stock.
      if (!made.IsNull() && made.AsDateTime() > 2 && today - made.AsDateTime() < parameters_.min_age_days)
        continue;
      const QString variant = variants_ ? stock["YAPKOD"].AsString().trimmed() : QString();
      AddUsage(code, variant, "STHAR");
      // SQL Server takes the default schema between the two dots; elsewhere the name is used as
      // the schema itself.
      if (!previous.isEmpty()) AddUsage(code, variant, previous + (IsMsSQL() ? ".." : ".") + "STHAR");
    }
    transaction.Commit();
  }

 private:
  bool VariantFilter() const { return variants_ && EsnekYapAktifMi(options_.variants); }

  // The stock condition either is blank or already begins with WHERE, so the variant restriction
  // has to open the clause in the first case and extend it in the second.
  QString StockCondition(const QString& variant_column) const {
    QString condition = options_.stock_condition;
    if (VariantFilter())
      condition += (condition.trimmed().isEmpty() ? " WHERE " : " AND ") +
                   YapKodKisitYap(options_.variants, variant_column, false);
    return condition;
  }

  // Both views get the alias StSabit, which the conditions are written against. The spaces around
  // it separate it from the SQL joined on either side.
  QString StockView() const { return variants_ ? " STOKANAESNEK StSabit " : " STOKANA StSabit "; }

  QString Selection() const {
    return "SELECT StSabit.STOK_KODU FROM" + StockView() + StockCondition("StSabit.YAPKOD");
  }

  int HeadOffice() const { return GV().MerkezKodu; }

  // Every part begins with AND because it is appended to a WHERE. For warehouses 1 to 3, the rows
  // of 1 to 3 are reset when kept apart, otherwise only that of warehouse 0, where AddUsage puts
  // their sum.
  QString ResetCondition() const {
    QString condition;
    if (!options_.branches)
      condition += " AND " + Session().WhereXValue();
    else if (!options_.per_branch)
      condition += FormatSQL(" AND SUBE_KODU = #0", HeadOffice());
    else
      condition +=
          FormatSQL(" AND SUBE_KODU BETWEEN #0 AND #1", options_.branches->first, options_.branches->second);
    if (options_.warehouses) {
      condition += options_.per_warehouse ? FormatSQL(" AND DEPO_KODU BETWEEN #0 AND #1",
                                                      options_.warehouses->first, options_.warehouses->second)
                                          : QString(" AND DEPO_KODU = 0");
    }
    if (VariantFilter()) condition += " AND " + YapKodKisitYap(options_.variants, "YAPKOD", false);
    return condition;
  }

  // The grouping with MAX gives one row per stock, or per stock and variant, even if the join
  // finds several; a repeated row would add the same usage twice.
  QString StockQuery() const {
    return "SELECT StSabit.STOK_KODU, MAX(E.KAYITTARIHI) KAYITTARIHI" +
           QString(variants_ ? ", StSabit.YAPKOD" : "") + " FROM" + StockView() +
           "INNER JOIN STSABITEK E ON E.STOK_KODU = StSabit.STOK_KODU" + StockCondition("StSabit.YAPKOD") +
           " GROUP BY StSabit.STOK_KODU" + (variants_ ? ", StSabit.YAPKOD" : "");
  }

  int TargetBranch(int row_branch) const {
    if (options_.branches && options_.per_branch) return row_branch;
    return CumulativeUsageBranch();
  }

  // The movements of `movements`, this company's or a previous company database's.
  void AddUsage(const QString& code, const QString& variant, const QString& movements) {
    const QString kinds = options_.production ? "'C','D','H','I','J','K'" : "'D','H','I','J','K'";
    // Rows marked C count as plus and those marked G as minus. Issues of 130 less 10 in G rows,
    // with divisor 12, add (130 - 10) / 12 = 10 to MAD.
    QString sql = FormatSQL(
        "SELECT SUM(CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END), SUBE_KODU, DEPO_KODU"
        " FROM " +
            movements + " WHERE STOK_KODU = $0 AND (((STHAR_GCKOD = 'C') AND (STHAR_HTUR IN (" + kinds +
            "))) OR ((STHAR_GCKOD = 'G') AND (STHAR_HTUR IN ('L','M')))) AND STHAR_TARIH >= $1",
        code, SqlDate(options_.start));
    sql += options_.branches ? FormatSQL(" AND SUBE_KODU BETWEEN #0 AND #1", options_.branches->first,
                                         options_.branches->second)
                             : " AND " + Session().WhereXValue();
    if (options_.warehouses)
      sql += FormatSQL(" AND DEPO_KODU BETWEEN #0 AND #1", options_.warehouses->first,
                       options_.warehouses->second);
    sql += RowVariantCondition("STHAR.YAPKOD", variants_, variant);
    sql += " GROUP BY SUBE_KODU, DEPO_KODU";
    TXQuery groups(SQLWithNoLock(sql));
    // Without movements the existing row keeps its 0 and no new one is made.
    if (!groups.Found()) return;
    std::optional<std::pair<double, double>> levels;
    for (const auto& group : groups) {
      // Several groups can share one target row. With warehouses added together and divisor 12, 60
      // from the first inserts 5 and 24 from the second updates it to 7.
      const int warehouse = options_.per_warehouse ? group.Field(2).AsInteger() : 0;
      const int branch = TargetBranch(group.Field(1).AsInteger());
      const double quantity = group.Field(0).AsFloat() / parameters_.divisor;
      QString key =
          FormatSQL(" WHERE STOK_KODU = $0 AND DEPO_KODU = #1 AND SUBE_KODU = #2", code, warehouse, branch);
      const bool with_variant = variants_ && !variant.isEmpty();
      // In SQL a comparison with NULL is not true, so rows without a variant need IS NULL to be
      // found.
      key += with_variant ? FormatSQL(" AND YAPKOD = $0", variant) : QString(" AND YAPKOD IS NULL");
      TXQuery update;
      update.Execute("UPDATE STOK_MADABC SET MAD = MAD + " + FloatToSQLStr(quantity) + key);
      if (update.RowsAffected() > 0) continue;
      // The card is read on the first insert only and its levels are reused for the remaining
      // groups of this call.
      if (!levels) {
        const TXQuery card("SELECT ASGARI_STOK, AZAMI_STOK FROM STSABIT WHERE STOK_KODU = $0", code);
        levels = {card["ASGARI_STOK"].AsFloat(), card["AZAMI_STOK"].AsFloat()};
      }
      ExecuteSQL(
          FormatSQL("INSERT INTO STOK_MADABC (STOK_KODU, SUBE_KODU, DEPO_KODU, MAD, ASGARI_STOK, AZAMI_STOK" +
                        QString(with_variant ? ", YAPKOD" : "") + ") VALUES ($0, #1, #2, " +
                        FloatToSQLStr(quantity) + ", " + FloatToSQLStr(levels->first) + ", " +
                        FloatToSQLStr(levels->second) + (with_variant ? ", $3" : "") + ")",
                    code, branch, warehouse, variant));
    }
  }

  // Held by reference: the caller's options and parameters must outlive the object, as they do in
  // RunUsage, where it is a temporary.
  const UsageRunOptions& options_;
  const UsageParameters& parameters_;
  const bool variants_;
};

}  // namespace

int CumulativeUsageBranch() {
  return GV().HoldingMi() || GV().MerkezMi ? GV().MerkezKodu : GV().Kavrel_Sube();
}

std::optional<UsageParameters> ReadUsageParameters() {
  const TXQuery row(SQLWithNoLock("SELECT * FROM REPPARAM"));
  if (!row.Found()) return std::nullopt;
  return UsageParameters{.min_age_days = row["YAR_GERI_GUN"].AsInteger(),
                         .days_back = row["HES_GERI_GUN"].AsInteger(),
                         .divisor = row["BOLEN"].AsFloat(),
                         .previous_database = row["ONCEKI_DATABASE"].AsString()};
}

// The divisor must not be 0, as AddUsage divides by it unchecked; ReadUsageParameters returns it
// just as stored.
void RunUsage(const UsageRunOptions& options, const UsageParameters& parameters,
              const std::function<void(const QString&)>& progress) {
  UsageRun(options, parameters).Run(progress);
}
