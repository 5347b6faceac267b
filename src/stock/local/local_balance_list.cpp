/*
 * Lists stocks with one balance column for each warehouse, computed from the movements of a date
 * range. The form copies its controls into Options, and the report thread works from that copy
 * alone. The thread reads the warehouses first, because their order fixes the columns of the
 * heading, the balances and the written lines. Each stock then passes through BalancesOf,
 * ConvertUnit and Write, where the options decide whether its line appears.
 */
#include "stock/local/local_balance_list.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "reporting/book/report_book.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/project_range.h"
#include "stock/local/warehouse_range.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/code_frame.h"
#include "stock/variants/query_frame.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kUnitOfMeasure = 757;
constexpr int kWarehouse = 755;
constexpr int kNoWarehouse = 1127;
constexpr int kTooManyWarehouses = 3374;
constexpr int kFirstUnit = 580;
constexpr int kBalance = 559;
constexpr int kUnit = 757;
constexpr int kDateRange = 16301;
constexpr int kZeroBalances = 16563;
constexpr int kWithoutMovements = 16564;
}  // namespace msg

// The classic book has room for so many warehouse columns beside the fixed ones.
constexpr int kClassicLimit = 252;
// Two fewer than above, because variants put two more fixed columns in front; WriteHeader leaves
// two extra blanks for them.
constexpr int kClassicLimitWithVariants = 250;

struct Options {
  int first_warehouse = 0;
  int last_warehouse = 0;
  TDateTime first = 0;
  TDateTime last = 0;
  bool with_zeros = true;
  int lowest = 0;  // both 0: no balance range
  int highest = 0;
  QString projects;  // a condition on PROJE_KODU, or empty
  QString variants;  // a restriction of the variant frame
  bool unmoved = true;
  bool all_branches = false;
  // Counts from 1, so kStockUnits is read at unit - 1.
  int unit = 1;
};

struct Warehouse {
  int code = 0;
  QString name;
};

class LocalBalanceThread : public StockReportThread {
 public:
  LocalBalanceThread(TRaporForm& form, const Options& options) : StockReportThread(form), options_(options) {}

 private:
  // Writes one line for each stock, or for each stock and variant when variants are on.
  // Termination is checked before each stock, and a terminated run ends without totals.
  void KavrelExecute() override {
    ReadWarehouses();
    if (warehouses_.empty()) return ShowProgress(GetMessageText(msg::kNoWarehouse));

    // Picks the stock rows that belong to no particular warehouse; the quantities come from STHAR
    // in BalancesOf.
    QString condition =
        "(" + Session().WhereXValue() +
        " OR (STOKANA.SUBE_KODU = -1)) AND ((STOKANA.DEPO_KODU = 0) OR (STOKANA.DEPO_KODU IS NULL))";
    if (EsnekYapAktifMi(options_.variants))
      condition += " AND " + YapKodKisitYap(options_.variants, "STOKANA.YAPKOD", false);
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks, "SELECT STOKANA.* FROM " + StockViewName(variants_), condition);
    WriteHeader();

    QString previous;
    for (const auto& stock : stocks) {
      if (GetTerminated()) return;
      const QString code = stock["STOK_KODU"].AsString();
      // Without variants a code is listed once. Only neighbouring repeats are caught, so the rows
      // of one code have to arrive together.
      if (!variants_ && code == previous) continue;
      previous = code;
      ShowStockProgress(code, stocks);

      const QString variant = variants_ ? stock["YAPKOD"].AsString() : QString();
      std::optional<std::vector<double>> balances = BalancesOf(code, variant);
      // No result means no movement at all, which is not the same as a zero balance. A stock with
      // 5 in and 5 out has a result of zeros and falls under with_zeros, while one that never
      // moved in the period falls under unmoved. Its line of zeros still has to pass the balance
      // range in Write.
      if (!balances) {
        if (options_.unmoved) Write(stock, std::vector<double>(warehouses_.size()));
        continue;
      }
      // Converted before the tests, so the balance range applies to the quantities as printed.
      ConvertUnit(*balances, stock);
      if (options_.with_zeros || std::ranges::any_of(*balances, [](double balance) { return balance != 0; }))
        Write(stock, *balances);
    }
    WriteTotals();
  }

  // Sorting by code matters beyond the look of the report: BalancesOf takes the first and last
  // entries as the bounds of its query.
  void ReadWarehouses() {
    QString sql = FormatSQL(
        "SELECT DEPO_KODU, DEPO_ISMI FROM STOKDP" + NoLockHint() + "WHERE DEPO_KODU BETWEEN #0 AND #1",
        options_.first_warehouse, options_.last_warehouse);
    if (!options_.all_branches) sql += " AND " + Session().WhereXValue();
    for (const auto& row : TXQuery(sql + " ORDER BY DEPO_KODU"))
      warehouses_.push_back({row["DEPO_KODU"].AsInteger(), row["DEPO_ISMI"].AsString()});

    bool classic = false;
    // The book belongs to the form, so the thread asks for its kind through Synchronize.
    Synchronize([&] { classic = RapFrm().RaporBook->IsClassic(); });
    const int limit = variants_ ? kClassicLimitWithVariants : kClassicLimit;
    if (!classic || static_cast<int>(warehouses_.size()) <= limit) return;
    Synchronize([limit] { ShowError(msg::kTooManyWarehouses, QString::number(limit)); });
    // The report goes on after the message with the lowest codes. The last entry is now a smaller
    // code, which also narrows the range that BalancesOf queries.
    warehouses_.resize(limit);
  }

  // Sets the columns, then writes the unit line, an empty line, the headings and a line of
  // warehouse names.
  void WriteHeader() {
    std::vector<ReportColumn> columns = StockColumns();
    columns.emplace_back(msg::kUnitOfMeasure);
    // Blanks stand over the fixed columns so that each name falls under its own warehouse: two for
    // the stock, two more with variants, one for the unit. A fixed column added elsewhere needs a
    // blank here too.
    ReportValues names{{}, {}};
    if (variants_) names.insert(names.end(), {{}, {}});
    names.emplace_back();
    for (const Warehouse& warehouse : warehouses_) {
      columns.emplace_back(QString::number(warehouse.code) + '.' + GetMessageText(msg::kWarehouse),
                           kdstMiktar, ReportColumn::kSummed);
      names.emplace_back("(" + warehouse.name + ")");
    }
    SetColumns(std::move(columns));
    WriteTitle({GetMessageText(msg::kUnitOfMeasure) + " : " + QString::number(options_.unit)});
    WriteTitle({});
    WriteHeadings();
    WriteTitle(std::move(names));
  }

  // One balance a warehouse column; none when the stock has not moved there.
  std::optional<std::vector<double>> BalancesOf(const QString& code, const QString& variant) const {
    // Sums the movements between both dates, inclusive, so the result is the net change of the
    // period with no opening balance. The first and last listed warehouses bound the query, which
    // is why the list must not be empty.
    QString sql =
        FormatSQL("SELECT STHAR.DEPO_KODU, STHAR_GCKOD, SUM(STHAR_GCMIK) FROM STOKDP" + NoLockHint() +
                      ", STHAR" + NoLockHint() + "WHERE STOK_KODU = $0 AND STHAR.DEPO_KODU BETWEEN #1 AND #2",
                  code, warehouses_.front().code, warehouses_.back().code);
    if (!options_.all_branches) sql += FormatSQL(" AND STHAR.SUBE_KODU = #0", GV().Kavrel_Sube());
    sql +=
        FormatSQL(" AND (STHAR_TARIH >= $0) AND (STHAR_TARIH <= $1) AND (STHAR.DEPO_KODU = STOKDP.DEPO_KODU)",
                  SqlDate(options_.first), SqlDate(options_.last));
    if (!options_.projects.isEmpty()) sql += " AND " + options_.projects;
    sql += RowVariantCondition("STHAR.YAPKOD", variants_, variant);
    sql += " GROUP BY STHAR.DEPO_KODU, STHAR_GCKOD";

    TXQuery sums(sql);
    if (sums.IsEmpty()) return std::nullopt;
    std::vector<double> balances(warehouses_.size());
    for (const auto& row : sums) {
      const auto column = std::ranges::find(warehouses_, row.Field(0).AsInteger(), &Warehouse::code);
      // The range can cover codes that are not in the list; they have no column and are dropped.
      if (column == warehouses_.end()) continue;
      const double quantity = row.Field(2).AsFloat();
      // A warehouse can return one row for each direction, so the values accumulate: "G" with 12
      // and another code with 5 give 7.
      balances[column - warehouses_.begin()] += row.Field(1).AsString() == "G" ? quantity : -quantity;
    }
    return balances;
  }

  // Multiplies by the stock's numerator and divides by its denominator: 24 pieces at 1 to 12
  // become 2. A unit without a numerator field, or a denominator of zero or less, leaves the
  // balances as they are, which also rules out a division by zero.
  void ConvertUnit(std::vector<double>& balances, const TDataSet& stock) const {
    const StockUnit& unit = kStockUnits[options_.unit - 1];
    if (!unit.numerator) return;
    const double denominator = stock[unit.denominator].AsFloat();
    if (denominator <= 0) return;
    for (double& balance : balances) balance = balance * stock[unit.numerator].AsFloat() / denominator;
  }

  // One warehouse within the limits, ends included, is enough to print the whole line: for 5 to
  // 10, balances of 3 and 7 pass. With both limits at 0 the test is off, so 0 to 0 does not select
  // zero balances.
  bool InBalanceRange(const std::vector<double>& balances) const {
    if (options_.lowest == 0 && options_.highest == 0) return true;
    return std::ranges::any_of(
        balances, [&](double balance) { return options_.lowest <= balance && balance <= options_.highest; });
  }

  // The last filter for every line, moved or not. The values follow the column order of
  // WriteHeader: stock, unit, then warehouses. If the stock row lacks the unit field, the cell
  // stays empty but is still added, so the balances don't shift.
  void Write(const TDataSet& stock, const std::vector<double>& balances) {
    if (!InBalanceRange(balances)) return;
    const TField* unit = stock.FindField(kStockUnits[options_.unit - 1].name);
    ReportValues values = StockValues(stock);
    values.emplace_back(unit ? unit->AsString() : QString());
    for (const double balance : balances) values.emplace_back(balance, kdstMiktar);
    WriteLine(stock, std::move(values));
  }

  const Options options_;
  // The position in this list is the index into every balances vector, so it has to stay unchanged
  // once the header is written.
  std::vector<Warehouse> warehouses_;
};

}  // namespace

TLokalDepoBakiyeLst::TLokalDepoBakiyeLst(const FormOrigin& origin)
    : TStokRap_OnSorguForm(origin, GV().EsnekYapVarMi ? kVariants : kStocks) {}

Node TLokalDepoBakiyeLst::GeneralPage() {
  // Runs on leaving the upper limit and returns the focus to the lower one when the range is
  // reversed. It reads the controls at that moment, by which time As() has set the pointers.
  const auto balance_range_left = [this] {
    if (bakson->AsInteger() < Bakbas->AsInteger()) KavFormFocus(Bakbas);
  };
  return Column{
      Fields({
          WarehouseRange("depo__1", "depo__2", depo__1, depo__2),
          DateRange(msg::kDateRange, "tarih__1", "tarih__2", tarih__1, tarih__2),
          {Label(msg::kUnit), Radio("OlcuBr", {msg::kFirstUnit, msg::kFirstUnit + 1, msg::kFirstUnit + 2})
                                  .Columns(3)
                                  .As(OlcuBr)},
          {Check("sifirBakiye", msg::kZeroBalances).Checked().As(sifirBakiye)},
          {Label(msg::kBalance),
           FromTo(Integer("Bakbas").Value(0).Width(10).As(Bakbas),
                  Integer("bakson").Value(0).Width(10).As(bakson).OnExit(balance_range_left))},
          ProjectRange(PrjRhb),
          {Check("hrkGormemisStok", msg::kWithoutMovements).Checked().As(hrkGormemisStok)},
          BranchesBox("cbSubeDahilmi", cbSubeDahilmi, GV().MerkezMi),
          {VariantLabel(),
           Use(new TFrYapKodSorgula(false)).Name("FrYapKod").As(FrYapKod).Visible(GV().EsnekYapVarMi)},
      }),
      Spacer(),
  };
}

void TLokalDepoBakiyeLst::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  PrjRhb->SetKirilimEnable(false);
}

// Takes all settings at once, so later changes on the form don't reach the running report. All
// branches are included only if the box is ticked and MerkezMi holds. With no unit selected an
// item index of -1 is raised to 0 and gives unit 1; the third choice, index 2, gives unit 3.
void TLokalDepoBakiyeLst::RaporBtn1Click() {
  const Options options{.first_warehouse = WarehouseCodeOf(*depo__1),
                        .last_warehouse = WarehouseCodeOf(*depo__2),
                        .first = tarih__1->AsDate(),
                        .last = tarih__2->AsDate(),
                        .with_zeros = sifirBakiye->Checked(),
                        .lowest = Bakbas->AsInteger(),
                        .highest = bakson->AsInteger(),
                        .projects = PrjRhb->GetKisitVar() ? PrjRhb->SqlTableNameKisit("STHAR") : QString(),
                        .variants = GV().EsnekYapVarMi ? FrYapKod->YapKodKisit() : QString(),
                        .unmoved = hrkGormemisStok->Checked(),
                        .all_branches = cbSubeDahilmi->Checked() && GV().MerkezMi,
                        .unit = std::max(0, OlcuBr->ItemIndex()) + 1};
  RunReport<LocalBalanceThread>(options);
}
