/*
 * Reports twenty figures on the movements of each stock, or of each group and unit: carry-over,
 * receipts, issues and what remains at average cost. The form copies its controls into Options and
 * starts the thread, which reads the stocks one by one and sorts each stock's summed movements
 * into an array that alternates quantity and amount. Without grouping, an array becomes a report
 * line at once. With grouping, the arrays are added up in TMP_STORTMHR under a run number, then
 * read back, written and deleted after the stock loop.
 */
#include "stock/valuation/average_cost_movements.h"

#include <QDateTime>
#include <array>

#include "controls/edits/radio_group.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "stock/costing/average_cost.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"

namespace {

namespace msg {
constexpr int kDateRange = 16301;
constexpr int kUnit = 757;
constexpr int kGrouping = -94096;
constexpr int kWarehouse = 556;
}  // namespace msg

const LookupRequest kWarehouses{"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 492}}, 556};

struct Options {
  TDateTime first = 0;
  TDateTime last = 0;
  int unit = -1;  // none chosen counts as the first
  int grouping = 0;
  int warehouse = 0;
};

using Values = std::array<double, 20>;  // the columns 3 to 22

class AverageMovementsThread : public StockReportThread {
 public:
  // The run number is the clock in milliseconds modulo 2,000,000,000, which fits an int:
  // 1,700,000,123,456 gives 123,456. It tells this run's rows in the work table from those of
  // other runs.
  AverageMovementsThread(TRaporForm& form, const Options& options)
      : StockReportThread(form),
        options_(options),
        run_(int(QDateTime::currentMSecsSinceEpoch() % 2000000000)) {}

 private:
  bool Grouped() const { return options_.grouping > 0; }

  void KavrelExecute() override {
    // Indexed by the grouping; the clamp below keeps the index within these four entries.
    static const char* const kOrders[] = {" STOKANA.STOK_KODU ", " GRUP_KODU, STOKANA.STOK_KODU ",
                                          " KOD_1, STOKANA.STOK_KODU ", " KOD_2, STOKANA.STOK_KODU "};
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    OpenReportQuery(stocks, {.select = " SELECT STOKANA.*  FROM stokana ",
                             .condition = Session().WhereXValue() + " and Depo_kodu = 0 ",
                             .key = "STOKANA.STOK_KODU",
                             .fallback_order = kOrders[std::clamp(options_.grouping, 0, 3)]});
    const QString warehouse = QString::number(options_.warehouse);
    WriteTitle({GetMessageText(msg::kWarehouse), ReportValue(warehouse, CellLink{ActDepoKodu, warehouse})});
    // Shown counting from one: index -1 and index 0 both print 1, index 2 prints 3.
    WriteTitle({GetMessageText(msg::kUnit), QString::number(std::max(0, options_.unit) + 1)});
    std::vector<ReportColumn> columns{{Grouped() ? 521 : 506, Grouped() ? ActNone : ActStsabit},
                                      {Grouped() ? 828 : 507}};
    const int titles[] = {1246, 1247, 1259, 1260, 1261, 1262, 1263, 1264, 1265, 1266,
                          1267, 1268, 1269, 1270, 1271, 1272, 1273, 1274, 1258, 763};
    // Even positions are quantities and odd ones amounts, the same layout as Values, so titles,
    // columns and figures must keep one order.
    for (int column = 0; column < 20; ++column)
      columns.emplace_back(titles[column], column % 2 == 0 ? kdstMiktar : kdstTutar, ReportColumn::kSummed);
    SetColumns(std::move(columns));
    WriteHeadings();
    // AddGroup adds to a row it finds, so rows left under the same number would inflate the sums.
    if (Grouped()) ExecuteSQL("DELETE FROM TMP_STORTMHR WHERE RAPOR_NO = #0", run_);

    for (const auto& stock : stocks) {
      // A stop leaves the loop but not the method, so that WriteGroups still runs and deletes this
      // run's rows.
      if (GetTerminated()) break;
      ShowProgress(GetMessageText(815) + stock["STOK_KODU"].AsString(), &stocks);
      const std::optional<Values> values = Movements(stock);
      // No values means no movement that counts, or a stop during the reading; the test at the top
      // of the loop then catches the stop.
      if (!values) continue;
      if (Grouped())
        AddToGroups(stock, *values);
      else
        WriteLine(stock, Line(stock["STOK_KODU"].AsString(), stock["STOK_ADI"].AsString(), *values));
    }
    if (Grouped()) WriteGroups();
    ShowProgress(GetMessageText(816));
    WriteTotals();
  }

  // A ratio with a zero on either side counts as 1, which avoids a division by zero and leaves the
  // quantity as it is.
  static double Factor(const TDataSet& stock, const char* numerator, const char* denominator) {
    const double top = stock[numerator].AsFloat(), bottom = stock[denominator].AsFloat();
    return top == 0 || bottom == 0 ? 1 : top / bottom;
  }

  double UnitFactor(const TDataSet& stock) const {
    if (options_.unit == 1) return Factor(stock, "PAY_1", "PAYDA_1");
    if (options_.unit == 2) return Factor(stock, "PAY2", "PAYDA2");
    return 1;
  }

  // The quantities are in the chosen unit; what remains is valued by its quantity in the first unit.
  std::optional<Values> Movements(const TDataSet& stock) {
    const QString code = stock["STOK_KODU"].AsString();
    const TDateTime year_start = LocalizationConvert::GetFirstDayDateofYear(options_.first);
    const TDateTime year_end = LocalizationConvert::GetLastDayDateOfYear(options_.first);
    // The fields are read by position below: 5 is the quantity, 6 and 7 the quantity times
    // STHAR_NF and STHAR_IAF, 8 the plain sum of STHAR_NF. A column added before them would shift
    // the reading.
    QString sql = SQLWithNoLock(
        " select sthar_tarih, sthar_gckod, sthar_htur, sthar_bgtip , sthar_nf, sum(sthar_gcmik) , sum( "
        "sthar_gcmik "
        "* sthar_NF ), sum( sthar_gcmik * sthar_IAF ) , sum( sthar_NF ) , sum( Sthar_IAF )  from sthar ");
    sql +=
        FormatSQL(" where stok_kodu = $0 and  sthar_tarih  between $1 and  $2 and " + Session().WhereXValue(),
                  code, SqlDate(year_start), SqlDate(year_end));
    if (options_.warehouse != 0) sql += FormatSQL(" and depo_kodu = #0", options_.warehouse);
    sql += " group by  sthar_tarih, sthar_gckod, sthar_htur, sthar_bgtip , sthar_nf ";
    const double factor = UnitFactor(stock);
    // TDateTime counts days from 30 December 1899. A start in January takes the carry-over from
    // the opening receipts of 1 January; a later start takes it from the movements before the
    // start date.
    const bool starts_in_january = QDate(1899, 12, 30).addDays(qint64(options_.first)).month() == 1;
    const bool by_warehouse = GV().Local_Depo;
    Values t{};
    double balance = 0, balance_first_unit = 0;
    bool found = false;
    // Two balances run side by side: the one in the chosen unit is shown, the one in the first
    // unit is valued.
    const auto move = [&](double q, double q1) {
      balance += q;
      balance_first_unit += q1;
    };
    TXQuery groups(sql);
    for (const auto& row : groups) {
      if (GetTerminated()) return std::nullopt;
      const TDateTime date = row.Field(0).AsDateTime();
      const bool receipt = row.Field(1).AsString().startsWith('G');
      const bool issue = row.Field(1).AsString().startsWith('C');
      const QChar kind = row.Field(2).AsString().isEmpty() ? QChar(' ') : row.Field(2).AsString().front();
      const QChar bg = row.Field(3).AsString().isEmpty() ? QChar(' ') : row.Field(3).AsString().front();
      const double q1 = row.Field(5).AsFloat(), q = q1 * factor;
      const double tn = row.Field(6).AsFloat(), ti = row.Field(7).AsFloat(), sn = row.Field(8).AsFloat();
      const bool in_range = options_.first <= date && date <= options_.last;
      const bool opening = starts_in_january && kind == 'A' && receipt && date == year_start;
      const bool returned = kind == 'L' || kind == 'M';
      const bool sale = kind == 'I' || kind == 'J' || kind == 'K';
      const bool other = kind == 'C' || kind == 'D' || kind == 'F' || kind == 'G';
      // Tested before the date range, so that an opening receipt of 1 January is carried over and
      // not counted among the kind A receipts in t[6] as well.
      if (opening) {
        t[0] += q, t[1] += tn, move(q, q1), found = true;
      } else if (!starts_in_january && date < options_.first) {
        found = true;
        // Receipts come in at quantity times price, except kind E, whose STHAR_NF is itself the
        // amount, and L and M, which come in at cost. Issues go out at cost: 10 received at 5,
        // then 4 issued at cost 5, carry over 6 and 30.
        if (receipt) {
          t[0] += q, move(q, q1);
          t[1] += kind == 'E' ? sn : returned ? ti : tn;
        } else {
          t[0] -= q, t[1] -= ti, move(-q, -q1);
        }
      } else if (in_range) {
        if (receipt && sale) t[2] += q, t[3] += tn, move(q, q1), found = true;
        if (receipt && kind == 'B') t[4] += q, t[5] += tn, move(q, q1), found = true;
        if (receipt && kind == 'A') t[6] += q, t[7] += tn, move(q, q1), found = true;
        if (receipt && returned) t[8] += q, t[9] += ti, move(q, q1), found = true;
        // Kinds C, D, F and G have no column of their own but still change the balance, so what
        // remains can differ from the sum of the columns shown.
        if (receipt && other) move(q, q1), found = true;
        // None of the three tests inside matches kind B, so for that kind the condition decides no
        // more than whether the row is marked as found here.
        if (!by_warehouse || kind != 'B') {
          found = true;
          // An amount without a quantity: a sum of -30 raises t[11] by 30 and leaves the balance
          // alone.
          if (kind == 'E' && bg == 'F' && sn < 0) t[11] += -sn;
          if (issue && sale) t[10] += q, t[11] += ti, move(-q, -q1);
          // Returned receipts also lower the sales columns. There is no move here because the
          // balance already rose with t[8]: 10 issued and 2 returned show 8 in t[10] and leave the
          // balance at -8.
          if (!issue && returned) t[10] -= q, t[11] -= ti;
        }
        if (issue && kind == 'B') t[12] += q, t[13] += tn, move(-q, -q1), found = true;
        if (issue && kind == 'A') t[14] += q, t[15] += tn, move(-q, -q1), found = true;
        if (issue && returned) t[16] += q, t[17] += tn, move(-q, -q1), found = true;
        if (issue && other) move(-q, -q1), found = true;
      }
    }
    if (!found) return std::nullopt;
    const double unit_cost = DonemOrtalamaMaliyetVer({.stock = code,
                                                      .warehouse = options_.warehouse,
                                                      .first_day = options_.first,
                                                      .last_day = options_.last})
                                 .unit_cost;
    t[18] = balance;
    // The cost is applied to the first unit's quantity: 24 at factor 0.5 show as 12, but at a cost
    // of 3 they are worth 72. A negative balance keeps its sign in t[18] and is valued at 0.
    t[19] = std::max(0.0, balance_first_unit * unit_cost);
    return t;
  }

  ReportValues Line(const QString& code, const QString& name, Values t) const {
    // The array is a copy, so a negative carried amount becomes 0 in the line alone; grouped sums
    // keep their sign.
    if (!Grouped()) t[1] = std::max(0.0, t[1]);
    ReportValues values{code, name};
    for (int column = 0; column < 20; ++column)
      values.emplace_back(t[column], column % 2 == 0 ? kdstMiktar : kdstTutar);
    return values;
  }

  // A stock adds to one row for its first unit and one for each further unit that has a name. The
  // quantities are multiplied by that unit's factor, while the amounts are the same in each row.
  void AddToGroups(const TDataSet& stock, const Values& values) {
    const QString group = stock["GRUP_KODU"].AsString();
    AddGroup(group + "+" + stock["OLCU_BR1"].AsString(), values);
    const auto converted = [&](double factor) {
      Values other = values;
      for (int column = 0; column < 20; column += 2) other[column] = values[column] * factor;
      return other;
    };
    if (!stock["OLCU_BR2"].AsString().isEmpty())
      AddGroup(group + "+" + stock["OLCU_BR2"].AsString(), converted(Factor(stock, "PAY_1", "PAYDA_1")));
    if (!stock["OLCU_BR3"].AsString().isEmpty())
      AddGroup(group + "+" + stock["OLCU_BR3"].AsString(), converted(Factor(stock, "PAY2", "PAYDA2")));
  }

  // Updates the row of this key if the run already has one and inserts it otherwise. Position 0 of
  // the array belongs to v3 and position 19 to v22, in both statements.
  void AddGroup(const QString& key, const Values& values) {
    const int unit = GV().Isletme_Kodu;
    if (QueryExists(
            "Select Stok_Kodu From Tmp_stortmhr Where Isletme_Kodu = #0 And Rapor_No = #1 And stok_kodu = $2",
            unit, run_, key)) {
      QStringList sets;
      for (int column = 0; column < 20; ++column)
        sets << QString("v%1=v%1+%2").arg(column + 3).arg(FloatToSQLStr(values[column]));
      ExecuteSQL("Update Tmp_stortmhr Set " + sets.join(',') +
                     " where isletme_kodu = #0 and rapor_no = #1 and stok_kodu = $2",
                 unit, run_, key);
      return;
    }
    QStringList numbers;
    for (const double value : values) numbers << FloatToSQLStr(value);
    ExecuteSQL(
        " Insert into Tmp_stortmhr ( Isletme_Kodu,Rapor_no, Stok_kodu, Stok_adi,  v3, v4, v5, v6, v7, v8, "
        "v9, "
        "v10, v11, v12, v13, v14,  v15, v16, v17, v18, v19, v20, v21, v22 )  Values (#0, #1, $2, '', " +
            numbers.join(',') + ")",
        unit, run_, key);
  }

  void WriteGroups() {
    QStringList sums;
    for (int column = 3; column <= 22; ++column) sums << QString("SUM(V%1)").arg(column);
    TXQuery rows(" select Stok_kodu , stok_adi, " + sums.join(',') +
                     " from Tmp_stortmhr  where Rapor_no = #0 Group by stok_kodu, Stok_adi order by "
                     "stok_kodu, Stok_adi",
                 run_);
    for (const auto& row : rows) {
      if (GetTerminated()) break;
      Values t{};
      // The code and the name come first in the row, so the sums start at field 2.
      for (int column = 0; column < 20; ++column) t[column] = row.Field(column + 2).AsFloat();
      WriteLine(Line(row.Field(0).AsString(), row.Field(1).AsString(), t));
    }
    // Reached after a stop too, since the loop above breaks instead of returning.
    ExecuteSQL("DELETE FROM TMP_STORTMHR WHERE RAPOR_NO = #0", run_);
  }

  const Options options_;
  const int run_;
};

}  // namespace

// The unit starts with nothing chosen, which the report takes as the first unit. Warehouse 0 sets
// no warehouse condition, and the edit is enabled only when Local_Depo is set.
Node TOrtMalStokHrk::GeneralPage() {
  return Column{
      Fields({
          DateRange(msg::kDateRange, "tarih__1", "tarih__2", tarih__1, tarih__2),
          {Label(msg::kUnit), Radio("OlcuBirimi", {"1", "2", "3"}).Columns(3).Index(-1).As(OlcuBirimi)},
          {Label(msg::kGrouping), Radio("gruplama", {506, 521, 522, 523}).Columns(4).As(gruplama)},
          {Label(msg::kWarehouse), Integer("depo_kodu")
                                       .Value(0)
                                       .Width(6)
                                       .As(depo_kodu)
                                       .Enabled(GV().Local_Depo)
                                       .Lookup(kWarehouses, "deporeh")},
      }),
      Spacer(),
  };
}

// The values are read from the controls here, before the run, and the thread keeps its own copy.
// With no grouping chosen the index is -1, which becomes 0, the list by stock.
void TOrtMalStokHrk::RaporBtn1Click() {
  RunReport<AverageMovementsThread>(Options{.first = tarih__1->AsDate(),
                                            .last = tarih__2->AsDate(),
                                            .unit = OlcuBirimi->ItemIndex(),
                                            .grouping = std::max(0, gruplama->ItemIndex()),
                                            .warehouse = depo_kodu->AsInteger()});
}
