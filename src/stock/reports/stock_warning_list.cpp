/*
 * Lists the stocks that lie outside their minimum or maximum level. The form copies the user's
 * choices into Options and starts the thread, which selects the stock rows, works out level and
 * gap for each, writes those with a positive gap and closes with the grand totals. One flag,
 * excess, switches the level's column, the sign of the gap and the headings together. Levels and
 * open orders come from separate queries for each row.
 */
#include "stock/reports/stock_warning_list.h"

#include "controls/edits/radio_group.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "stock/cards/card_figures.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/query_frame.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kUnit = 744;
constexpr int kShortage = 746;
constexpr int kExcess = 747;
constexpr int kMinimum = 749;
constexpr int kShortageAmount = 750;
constexpr int kMaximum = 751;
constexpr int kExcessAmount = 752;
constexpr int kOpenOrders = 753;
constexpr int kPrice = 754;
constexpr int kBalance = 559;
}  // namespace msg

// Filled on the form and copied into the thread, which therefore doesn't read the controls while
// it runs.
struct Options {
  int warehouse = 0;  // 0: none
  bool all_branches = false;
  bool excess = false;
  QString variants;  // a restriction of the variant frame
};

class WarningListThread : public StockReportThread {
 public:
  WarningListThread(TRaporForm& form, const Options& options) : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    // Without a warehouse only the rows of warehouse 0 or of none are taken, so a stock's single
    // warehouses aren't listed beside them.
    QString condition = options_.warehouse > 0 ? FormatSQL("(Depo_kodu = #0)", options_.warehouse)
                                               : QString("((Depo_kodu = 0) or (Depo_kodu is null))");
    // Rows of branch -1 are kept along with those that the session's branch condition admits.
    if (!options_.all_branches) condition += " And (" + Session().WhereXValue() + " or Sube_kodu = -1 )";
    if (EsnekYapAktifMi(options_.variants))
      condition += " AND " + YapKodKisitYap(options_.variants, "STOKANA.YAPKOD", false);
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks, "SELECT STOKANA.* FROM " + StockViewName(variants_), condition);
    WriteHeader();

    for (const auto& stock : stocks) {
      // Stopping leaves only the loop: the grand totals are still written, for the lines listed up
      // to then.
      if (GetTerminated()) break;
      ShowStockProgress(stock["STOK_KODU"].AsString(), stocks);
      const double balance = stock["TOP_GIRIS_MIK"].AsFloat() - stock["TOP_CIKIS_MIK"].AsFloat();
      const double level = LevelOf(stock);
      // For a shortage, a minimum of 10 with 50 in and 44 out gives a balance of 6 and a gap of 4;
      // at a price of 2.5 the amount is 10. For an excess, a maximum of 100 and a balance of 130
      // give 30. A balance equal to the level gives 0 and isn't listed.
      const double gap = options_.excess ? balance - level : level - balance;
      if (gap <= 0) continue;
      const double price = stock["SON_GIR_NET_FIAT"].AsFloat();
      // Asked only after the gap test, which spares the query for stocks that aren't listed. The
      // open orders are shown for information and don't reduce the gap.
      const double open_orders = OpenPurchaseOrders(stock);
      ReportValues values = StockValues(stock);
      values.emplace_back(stock["OLCU_BR1"].AsString());
      for (const double quantity : {level, balance, gap, open_orders})
        values.emplace_back(quantity, kdstMiktar);
      values.emplace_back(price, kdstFiyat);
      values.emplace_back(price * gap, kdstTutar);
      WriteLine(stock, std::move(values));
      // The places in totals_ are level, balance, gap, open orders and amount; WriteGrandTotals
      // relies on this order.
      totals_[0] += level;
      totals_[1] += balance;
      totals_[2] += gap;
      totals_[3] += open_orders;
      totals_[4] += price * gap;
    }
    WriteGrandTotals();
  }

  // What is open on the orders to suppliers, as the stock card counts it, in the row's branch and warehouse:
  // with the branches included, each branch's row shows its own orders, and the total counts each once.
  double OpenPurchaseOrders(const TDataSet& stock) const {
    // The variant column is looked for first, because the view read without variants need not have
    // it.
    const QString variant = stock.FindField("YAPKOD") ? stock["YAPKOD"].AsString() : QString();
    const TXQuery totals(
        StockTotalsSql(stock["STOK_KODU"].AsString(), StockPlace{.branch = stock["SUBE_KODU"].AsInteger(),
                                                                 .warehouse = options_.warehouse,
                                                                 .variant = variant,
                                                                 .without_variant = variants_}));
    return totals["SAT_TOP_SIPARIS"].AsFloat() - totals["SAT_TOP_TESLIM"].AsFloat();
  }

  // The level of the stock's usage row for its branch, warehouse and variant, else the card's.
  double LevelOf(const TDataSet& stock) const {
    // The usage row and the stock row name the level alike, so one column name serves both.
    const QString column = options_.excess ? "AZAMI_STOK" : "ASGARI_STOK";
    const QString variant = stock.FindField("YAPKOD") ? stock["YAPKOD"].AsString() : QString();
    // A row without a variant has to be sought with IS NULL, since a comparison with = doesn't
    // match null in SQL.
    const TXQuery usage(
        FormatSQL("Select ASGARI_STOK,AZAMI_STOK From Stok_madabc" + NoLockHint() +
                      "Where Stok_kodu = $0 And sube_kodu = #1 and depo_kodu = #2",
                  stock["STOK_KODU"].AsString(), stock["SUBE_KODU"].AsInteger(),
                  stock["DEPO_KODU"].AsInteger()) +
        (variant.isEmpty() ? QString(" AND YAPKOD IS NULL") : FormatSQL(" AND YAPKOD=$0", variant)));
    // A usage row that exists decides even if its level is 0; the card's level counts only when
    // there is no such row.
    return usage.Found() ? usage[column].AsFloat() : stock[column].AsFloat();
  }

  // Sets eleven columns: four of the stock, the unit, four quantities, the price and the amount.
  // The lines and the grand totals fill them by position, so a new column needs a value in both.
  void WriteHeader() {
    std::vector<ReportColumn> columns = StockColumns();
    columns.emplace_back(msg::kUnit);
    columns.emplace_back(options_.excess ? msg::kMaximum : msg::kMinimum, kdstMiktar);
    columns.emplace_back(msg::kBalance, kdstMiktar);
    columns.emplace_back(options_.excess ? msg::kExcess : msg::kShortage, kdstMiktar);
    columns.emplace_back(msg::kOpenOrders, kdstMiktar);
    columns.emplace_back(msg::kPrice, kdstFiyat);
    columns.emplace_back(options_.excess ? msg::kExcessAmount : msg::kShortageAmount, kdstTutar);
    SetColumns(std::move(columns));
    WriteHeadings();
  }

  // The grand totals stand under their columns after every run, whatever sums the user chose; the price has
  // none.
  void WriteGrandTotals() {
    // The stock's four columns, of which those of the variant show only with variants, and the unit.
    ReportValues values(5);
    // Five empty cells, four quantities, an empty price and the amount make up the eleven columns.
    // The amount, at index 4, is left out of the loop because the price's cell comes before it.
    for (int index = 0; index < 4; ++index) values.emplace_back(totals_[index], kdstMiktar);
    values.emplace_back();
    values.emplace_back(totals_[4], kdstTutar);
    WriteLine(std::move(values), kTotalStyle);
  }

  const Options options_;
  std::array<double, 5> totals_ = {};
};

}  // namespace

TStokIkazListesi::TStokIkazListesi(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

// The order of the radio choices matters: shortage is index 0 and excess index 1, which
// RaporBtn1Click tests.
Node TStokIkazListesi::GeneralPage() {
  return Column{
      Fields({
          {Label(30008), Radio("stokmiktari", {msg::kShortage, msg::kExcess}).Columns(2).As(stokmiktari)},
          {Check("subeler", -97680).As(subeler).Visible(GV().MerkezMi)},
          WarehouseEdit("DepoKodu", DepoKodu),
      }),
      Spacer(),
  };
}

// The branches' check box counts only at the centre, where it is visible; elsewhere the session's
// branch condition stays in force.
void TStokIkazListesi::RaporBtn1Click() {
  const Options options{.warehouse = WarehouseOf(*DepoKodu),
                        .all_branches = GV().MerkezMi && subeler->Checked(),
                        .excess = stokmiktari->ItemIndex() == 1,
                        .variants = YapKodKisit()};
  RunReport<WarningListThread>(options);
}
