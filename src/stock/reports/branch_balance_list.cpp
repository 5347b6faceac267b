/*
 * Lists each stock, or each of its variant codes, with the balance in the head office and in each
 * branch found in the range, then the total, a price and the total's value. The form's button
 * copies the page into Options and starts the thread. There ReadBranches has to run first, because
 * it fixes the order of balances_, which the headings, the lines and totals_ share by index. For
 * each stock a second query sums the movements by branch, AddBalance puts the sums in their
 * places, and WriteStock writes the line and adds it to the totals.
 */
#include "stock/reports/branch_balance_list.h"

#include "controls/edits/radio_group.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "database/dataset/xquery.h"
#include "reporting/output/report_form.h"
#include "stock/pricing/price_lookup.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kSales1 = 707;
constexpr int kSales2 = 893;
constexpr int kSales3 = 709;
constexpr int kSales4 = 710;
constexpr int kPurchase = 540;
constexpr int kUnit = 744;
constexpr int kHeadOffice = 841;
constexpr int kBranch = 842;
constexpr int kTotal = 843;
constexpr int kPrice = 591;
constexpr int kValue = 844;
constexpr int kTotalLine = 822;
constexpr int kDateRange = 16301;
}  // namespace msg

struct Options {
  // Only its year matters to the sums: they start at that year's first day, not at this date.
  TDateTime first = 0;
  TDateTime last = 0;
  int first_branch = 1;
  int last_branch = 1;
  int price = 0;  // 0 to 3 the sales prices, 4 the purchase price
  bool with_zeros = true;
  bool unmoved = true;
  bool order_has_stock_code = false;
  QString variants;
};

class BranchBalanceThread : public StockReportThread {
 public:
  BranchBalanceThread(TRaporForm& form, const Options& options)
      : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    const int head_office = GV().MerkezKodu;
    // The head office is read even when its code lies outside the range. The outer brackets keep
    // the OR together, since both queries join this text to other conditions with AND.
    const QString branches = FormatSQL(" ( (Sube_kodu = #0 ) or ( Sube_kodu between #1 And #2 )) ",
                                       head_office, options_.first_branch, options_.last_branch);
    ReadBranches(head_office);
    WriteHeader();

    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    stocks.SetSQL(" SELECT stokana.*  FROM stokana");
    SetFieldTableMatchInnerJoin(stocks, {"STOKANA.STOK_KODU"});
    // A stock that never moved has only its card's row, which belongs to no branch.
    stocks.AddSQL(" WHERE (" + branches + " or Sube_kodu = -1) and Depo_kodu = 0 ");
    SetWhereClause(stocks);
    SetOrderByClause(stocks);
    // Each stock's rows of all branches stand together.
    if (Selection().order.empty())
      stocks.AddSQL("order by stokana.Stok_kodu ");
    else if (!options_.order_has_stock_code)
      stocks.AddSQL(" ,stokana.Stok_kodu");
    stocks.ReportQuery = true;
    stocks.Open();

    // The balances run from the first day of the start's year.
    const TDateTime from = LocalizationConvert::GetFirstDayDateofYear(options_.first);
    // The query can give several rows for one stock. As these stand together, comparing with the
    // code before is enough to take each stock once.
    QString previous;
    for (const auto& stock : stocks) {
      if (GetTerminated()) break;
      const QString code = stock["STOK_KODU"].AsString();
      if (code == previous) continue;
      previous = code;
      const double price = PriceOf(stock);
      ShowStockProgress(code, stocks);
      ResetBalances();
      // Quantities with the code G are added and the rest taken off: 10 with G and 4 without give
      // 6.
      QString sql = FormatSQL(
          " select  sube_kodu, sum(case when sthar_gckod=$0 then sthar_gcmik else -sthar_gcmik end)",
          QString("G"));
      if (variants_) sql += ",STHAR.YAPKOD, CLC_YAPACIK";
      sql += " from STHAR";
      if (variants_) sql += YapKodAciklamaJoinYap(options_.variants, "STHAR.YAPKOD");
      sql += FormatSQL(" where stok_kodu = $0 and  sthar_tarih  between $1 and  $2 and ", code, SqlDate(from),
                       SqlDate(options_.last)) +
             branches;
      if (EsnekYapAktifMi(options_.variants))
        sql += " AND " + YapKodKisitYap(options_.variants, "STHAR.YAPKOD", variants_);
      // The sort keeps all rows of one variant code together, which the change of code in the loop
      // below depends on.
      sql += " Group by Sube_kodu  ";
      if (variants_) sql += ",STHAR.YAPKOD, CLC_YAPACIK ORDER BY STHAR.YAPKOD";
      bool found = false;
      QString variant, variant_name;
      for (const auto& row : TXQuery(sql)) {
        if (GetTerminated()) return;
        // A new code means the line before is complete. Rows A/branch 1, A/branch 2, B/branch 1
        // write A when B arrives, and B after the loop. The found flag holds this back on the
        // first row, when nothing has been gathered yet.
        if (variants_ && found && row.Field(2).AsString() != variant) {
          WriteStock(stock, variant, variant_name, price, true);
          ResetBalances();
        }
        found = true;
        if (variants_) {
          variant = row.Field(2).AsString();
          variant_name = row.Field(3).AsString();
        }
        AddBalance(row.Field(0).AsInteger(), row.Field(1).AsFloat());
      }
      // Writes the last variant code, or the single line of a stock read without variants. If the
      // query gave no row, found is false and the balances are still 0.
      WriteStock(stock, variant, variant_name, price, found);
    }
    WriteTotalLine();
  }

  void ReadBranches(int head_office) {
    // The head office takes index 0 whether or not it is in the range, and is skipped below so
    // that it gets no second column.
    balances_ = {{head_office, 0}};
    // The dates play no part here, so a branch without movements in the period still has its
    // column.
    TXQuery found(
        SQLWithNoLock(FormatSQL(" select distinct(sube_kodu) from StHar Where ( Sube_kodu between #0 "
                                "And #1 ) ",
                                options_.first_branch, options_.last_branch)));
    for (const auto& row : found) {
      const int branch = row.Field(0).AsInteger();
      if (branch != head_office) balances_.push_back({branch, 0});
    }
    // Three more places than balances: with the head office and two branches, 0 to 2 hold the
    // balances, 3 the total, 4 the price and 5 the value.
    totals_.assign(balances_.size() + 3, 0);
  }

  void ResetBalances() {
    for (auto& [branch, balance] : balances_) balance = 0;
  }

  void AddBalance(int branch, double quantity) {
    for (auto& [code, balance] : balances_)
      if (code == branch) balance += quantity;
  }

  // The detailed price lists' price at the end date where the price system is on, else the card's.
  double PriceOf(const TDataSet& stock) const {
    // Choice 0 gives price number 1 and SATIS_FIAT1, choice 3 number 4 and SATIS_FIAT4. Choice 4
    // gives number 5 of the purchase side, but ALIS_FIAT1 on the card.
    const bool purchase = options_.price == 4;
    if (GV().Fiat_Sistemi) {
      const auto listed = DetayliFiyatGetir({.side = purchase ? PriceSide::kPurchase : PriceSide::kSale,
                                             .stock = stock["STOK_KODU"].AsString(),
                                             .date = options_.last,
                                             .price_number = purchase ? 5 : options_.price + 1});
      // A listed price of 0 counts as none, and the card's price is used instead.
      if (listed && listed->Fiyat != 0) return listed->Fiyat;
    }
    return stock[purchase ? QString("ALIS_FIAT1") : "SATIS_FIAT" + QString::number(options_.price + 1)]
        .AsFloat();
  }

  void WriteHeader() {
    std::vector<ReportColumn> columns = StockColumns();
    columns.emplace_back(msg::kUnit);
    // The head office is known by its place, not its code: the address is compared with that of
    // the first entry, which works because the loop binds by reference.
    for (const auto& [branch, balance] : balances_)
      columns.emplace_back(&branch == &balances_.front().first
                               ? GetMessageText(msg::kHeadOffice)
                               : GetMessageText(msg::kBranch) + " " + QString::number(branch),
                           kdstMiktar, ReportColumn::kSummed);
    columns.emplace_back(msg::kTotal, kdstMiktar, ReportColumn::kSummed);
    columns.emplace_back(msg::kPrice, kdstFiyat, ReportColumn::kSummed);
    columns.emplace_back(msg::kValue, kdstTutar, ReportColumn::kSummed);
    SetColumns(std::move(columns));
    WriteHeadings();
  }

  // A line stands when its total is not 0, or zeros are asked for; a stock without balance rows only when
  // stocks without movements are.
  void WriteStock(const TDataSet& stock, const QString& variant, const QString& variant_name, double price,
                  bool found) {
    double total = 0;
    for (const auto& [branch, balance] : balances_) total += balance;
    // Balances of 5 and -5 total 0, so such a stock is left out unless zeros are wanted. A stock
    // without rows is judged by unmoved alone, even when zeros are off.
    if (!found ? !options_.unmoved : (total == 0 && !options_.with_zeros)) return;
    ReportValues values{stock["STOK_KODU"].AsString(),
                        stock["STOK_ADI"].AsString(),
                        {variant, variant.isEmpty() ? CellLink() : CellLink{ActYapilandirma, variant}},
                        variant_name,
                        stock["OLCU_BR1"].AsString()};
    // Reached only for lines that are written, so the total line agrees with the lines above it.
    for (int index = 0; index < std::ssize(balances_); ++index) {
      values.emplace_back(balances_[index].second, kdstMiktar);
      totals_[index] += balances_[index].second;
    }
    values.emplace_back(total, kdstMiktar);
    values.emplace_back(price, kdstFiyat);
    values.emplace_back(total * price, kdstTutar);
    const int last = static_cast<int>(balances_.size());
    totals_[last] += total;
    totals_[last + 1] += price;
    totals_[last + 2] += total * price;
    WriteLine(stock, std::move(values));
  }

  // The sums of the order's groups, where the user asked for them, bring their own totals.
  void WriteTotalLine() {
    if (Selection().HasSubtotals()) return;
    // The four empty cells stand for name, variant code, variant name and unit, so the sums begin
    // under the head office.
    ReportValues values{GetMessageText(msg::kTotalLine), {}, {}, {}, {}};
    const int last = static_cast<int>(balances_.size());
    for (int index = 0; index < last + 3; ++index)
      values.emplace_back(totals_[index], index == last + 1   ? kdstFiyat
                                          : index == last + 2 ? kdstTutar
                                                              : kdstMiktar);
    WriteLine(std::move(values), kTotalStyle);
  }

  const Options options_;
  std::vector<std::pair<int, double>> balances_;  // the head office first, then the branches as found
  std::vector<double> totals_;                    // each branch, then total, price and value
};

}  // namespace

TMerkezSubeBakiyeLst::TMerkezSubeBakiyeLst(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

Node TMerkezSubeBakiyeLst::GeneralPage() {
  return Column{
      Fields({
          DateRange(msg::kDateRange, "tarih__1", "tarih__2", tarih__1, tarih__2),
          {Label(-97851), FromTo(Integer("Sube__1").Value(1).Width(6).As(Sube__1),
                                 Integer("Sube__2").Value(1).Width(6).As(Sube__2))},
          {Label(-97904),
           Radio("FiyatTipi", {msg::kSales1, msg::kSales2, msg::kSales3, msg::kSales4, msg::kPurchase})
               .Columns(5)
               .As(FiyatTipi)},
          {Check("sifirBakiye", -97850).Checked().As(sifirBakiye)},
          {Check("hrkGormemisStok", -97849).Checked().As(hrkGormemisStok)},
      }),
      Spacer(),
  };
}

// An order column counts as the stock code with or without a table name before it and in any
// letter case, as in stokana.Stok_kodu.
void TMerkezSubeBakiyeLst::RaporBtn1Click() {
  bool by_code = false;
  for (const OrderEntry& entry : Data.order)
    if (Data.Field(entry.field).column.toUpper().endsWith("STOK_KODU")) by_code = true;
  RunReport<BranchBalanceThread>(Options{.first = tarih__1->AsDate(),
                                         .last = tarih__2->AsDate(),
                                         .first_branch = Sube__1->AsInteger(),
                                         .last_branch = Sube__2->AsInteger(),
                                         .price = std::clamp(FiyatTipi->ItemIndex(), 0, 4),
                                         .with_zeros = sifirBakiye->Checked(),
                                         .unmoved = hrkGormemisStok->Checked(),
                                         .order_has_stock_code = by_code,
                                         .variants = YapKodKisit()});
}
