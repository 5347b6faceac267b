/*
 * Shows the quantity and amount each stock sold in a range of dates and branches, in total and in
 * a pair of columns for each branch. FormReady attaches checks to the date and branch edits; the
 * button checks them again, fills Options and starts the thread. There SetUpColumns comes before
 * the lines, since it sets the two flags by which AddBranches places its cells. Each stock's
 * figures come from BranchTotalsSql, are kept by branch code and are added to totals, which
 * AddBranches lays out in the same way for the last line.
 */
#include "stock/reports/branch_sales_analysis.h"

#include <map>
#include <set>
#include <utility>

#include "controls/edits/radio_group.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "platform/ui/focus.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/variant_sql.h"

namespace {

constexpr int kProgram = 332;

namespace msg {
constexpr int kNet = 1973;
constexpr int kGross = 1974;
constexpr int kHeadOffice = 1976;
constexpr int kBranch = 1967;
constexpr int kQuantity = 1968;
constexpr int kAmount = 1969;
constexpr int kFieldNeeded = -97991;
constexpr int kNotANumber = -93602;
}  // namespace msg

struct Options {
  TDateTime first = 0, last = 0;
  int first_branch = 0, last_branch = 0;
  bool gross = false;
  // Leaves out a stock for which the sales query gives no row; one whose sales sum to 0 still has
  // a row and stays.
  bool sold_only = false;
  QString variants;  // a restriction of the variant frame
};

struct Sold {
  double quantity = 0;
  double amount = 0;
};

// The movement's amount in net: at its price in currency where the line was priced in currency.
const QString kNetAmount =
    "SUM( CASE WHEN ( (STHAR_NF = STHAR_BF) AND ((STHAR_DOVTIP = 0) AND (STHAR_DOVFIAT > 0)) OR "
    "((STHAR_DOVTIP "
    "= 0) And (STHAR_MALFISK > 0) And (STHAR_GCMIK=STHAR_MALFISK)) OR ((STHAR_BF = STHAR_NF) And "
    "(STHAR_SATISK = "
    "STHAR_BF) And(STHAR_DOVFIAT = 0)) ) THEN STHAR_GCMIK*STHAR_DOVFIAT ELSE STHAR_GCMIK*STHAR_NF END ) "
    "NETTUTAR";

class BranchSalesThread : public StockReportThread {
 public:
  BranchSalesThread(TRaporForm& form, const Options& options) : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    // Where no variant restriction is active, 1 = 1 lets every row through and keeps the condition
    // from being empty.
    OpenStocks(stocks, "SELECT STOKANA.* FROM " + StockViewName(variants_),
               EsnekYapAktifMi(options_.variants) ? YapKodKisitYap(options_.variants, "STOKANA.YAPKOD", false)
                                                  : QString("1 = 1"));
    SetUpColumns();
    WriteHeadings();
    // The stock view has a row for each warehouse: each stock, or configuration code, is listed and summed
    // once.
    std::set<std::pair<QString, QString>> listed;
    std::map<int, Sold> totals;
    double total_quantity = 0, total_amount = 0;
    for (const auto& stock : stocks) {
      if (GetTerminated()) break;
      const QString code = stock["STOK_KODU"].AsString();
      // The insertion fails for a pair already seen, so a stock in three warehouses is queried
      // once instead of having its sales counted three times. The set finds repeats even if such
      // rows do not stand together.
      if (!listed.emplace(code, variants_ ? stock["YAPKOD"].AsString() : QString()).second) continue;
      ShowStockProgress(code, stocks);
      std::map<int, Sold> branches;
      Sold all;
      // The query groups by branch, so each branch comes once and its entry can simply be
      // assigned. Every row goes into the stock's total, whichever columns AddBranches fills
      // later.
      for (const auto& row : TXQuery(SQLWithNoLock(BranchTotalsSql(stock)))) {
        const Sold sold{row["MIKTAR"].AsFloat(), row[options_.gross ? "BRUTTUTAR" : "NETTUTAR"].AsFloat()};
        const int branch = row["SUBE_KODU"].AsInteger();
        branches[branch] = sold;
        totals[branch].quantity += sold.quantity;
        totals[branch].amount += sold.amount;
        all.quantity += sold.quantity;
        all.amount += sold.amount;
      }
      if (branches.empty() && options_.sold_only) continue;
      total_quantity += all.quantity;
      total_amount += all.amount;
      ReportValues values = Describe(stock);
      values.insert(values.end(), {{all.quantity, kdstMiktar}, {all.amount, kdstTutar}});
      AddBranches(values, branches);
      WriteLine(stock, std::move(values));
    }
    if (!Selection().GetOrderSum(0) && !Selection().GetOrderSum(1) && !Selection().GetOrderSum(2)) {
      // Eleven empty cells bring the totals under the quantity column. The number has to match the
      // columns before it in SetUpColumns and the values of Describe.
      ReportValues values(DescriptiveColumns());
      values.insert(values.end(), {{total_quantity, kdstMiktar}, {total_amount, kdstTutar}});
      AddBranches(values, totals);
      WriteLine(std::move(values), kTotalStyle);
    }
  }

  // The hidden variant columns take their values too.
  static int DescriptiveColumns() { return 11; }

  // The head office's pair, branch 0's, and one for each branch of the list, in the list's order.
  void SetUpColumns() {
    const int head_office = GV().MerkezKodu;
    with_head_office_ = options_.first_branch <= head_office && head_office <= options_.last_branch;
    // Branch 0 needs a range that includes it: 0 to 5 does, 1 to 5 does not.
    with_branch_zero_ = options_.first_branch < 1 && options_.last_branch >= 0;
    std::vector<ReportColumn> columns{{1956, ActStsabit},
                                      {1957},
                                      ReportColumn(2359, ActYapilandirma).If(variants_),
                                      ReportColumn(2401).If(variants_),
                                      {1958},
                                      {1959, ActStokKod1},
                                      {1960, ActStokKod2},
                                      {1961, ActStokKod3},
                                      {1962, ActStokKod4},
                                      {1963, ActStokKod5},
                                      {1964, ActStokGrupKod},
                                      {1965, kdstMiktar, ReportColumn::kSummed},
                                      {1966, kdstTutar, ReportColumn::kSummed}};
    const auto pair = [&](const QString& unit) {
      columns.emplace_back(unit + " " + GetMessageText(msg::kQuantity), kdstMiktar, ReportColumn::kSummed);
      columns.emplace_back(unit + " " + GetMessageText(msg::kAmount), kdstTutar, ReportColumn::kSummed);
    };
    if (with_head_office_) pair(GetMessageText(msg::kHeadOffice));
    if (with_branch_zero_) pair(GetMessageText(msg::kBranch) + " 0");
    // Branches of the list get their columns even outside the range, so AddBranches must walk the
    // same list in the same order.
    for (const int branch : GV().SubelerListesi)
      pair(GetMessageText(msg::kBranch) + " " + QString::number(branch));
    SetColumns(std::move(columns));
  }

  ReportValues Describe(const TDataSet& stock) const {
    // The values follow the order of the headings. Without variants the two variant cells are
    // empty but still present, or what follows would move to the left.
    ReportValues values{stock["STOK_KODU"].AsString(), stock["STOK_ADI"].AsString(),
                        variants_ ? stock["YAPKOD"].AsString() : QString(),
                        variants_ ? stock["YAPACIK"].AsString() : QString(),
                        stock["URETICI_KODU"].AsString()};
    for (const char* column : {"KOD_1", "KOD_2", "KOD_3", "KOD_4", "KOD_5", "GRUP_KODU"})
      values.emplace_back(stock[column].AsString());
    return values;
  }

  // A branch outside the range leaves its pair empty; the others keep their places.
  void AddBranches(ReportValues& values, const std::map<int, Sold>& branches) const {
    // Two cells are added in either case. A branch without sales gets empty cells, not zeros.
    const auto add = [&](int branch, bool taken) {
      const auto found = branches.find(branch);
      if (taken && found != branches.end()) {
        values.emplace_back(found->second.quantity, kdstMiktar);
        values.emplace_back(found->second.amount, kdstTutar);
      } else {
        values.emplace_back();
        values.emplace_back();
      }
    };
    const int head_office = GV().MerkezKodu;
    // The head office has its own pair, so its pair within the list stays empty and its figures
    // show once. With head office 1, the list 1, 2, 3 and the range 1 to 2, the head office is
    // filled, 1 empty, 2 filled and 3 empty. If the head office is branch 0, the separate pair of
    // branch 0 is the empty one.
    if (with_head_office_) add(head_office, true);
    if (with_branch_zero_) add(0, head_office != 0);
    for (const int branch : GV().SubelerListesi)
      add(branch, branch != head_office && branch >= options_.first_branch && branch <= options_.last_branch);
  }

  QString BranchTotalsSql(const TDataSet& stock) const {
    // kNetAmount becomes part of the text that FormatSQL fills in, so it must hold no $ or #
    // markers of its own. Both amounts are summed, and the caller picks one by options_.gross.
    QString sql = FormatSQL(
        "SELECT STOK_KODU, SUBE_KODU, SUM(STHAR_GCMIK) MIKTAR, SUM(STHAR_GCMIK*STHAR_BF) BRUTTUTAR, " +
            kNetAmount +
            " FROM STHAR WHERE (STHAR_TARIH BETWEEN $0 AND $1) AND (SUBE_KODU BETWEEN #2 AND #3) AND "
            "(STHAR_GCKOD = "
            "'C') AND ( (STHAR_HTUR = 'I') OR (STHAR_HTUR = 'J') OR (STHAR_HTUR = 'K') ) AND (STOK_KODU = "
            "$4)",
        SqlDate(options_.first), SqlDate(options_.last), options_.first_branch, options_.last_branch,
        stock["STOK_KODU"].AsString());
    // In SQL a comparison with = is never true for NULL, so a stock row without a code needs IS
    // NULL to find its movements.
    if (variants_) {
      const QString variant = stock["YAPKOD"].AsString();
      sql += variant.isEmpty() ? QString(" AND (STHAR.YAPKOD IS NULL)")
                               : FormatSQL(" AND (STHAR.YAPKOD = $0)", variant);
    }
    return sql + " GROUP BY STOK_KODU, SUBE_KODU ORDER BY STOK_KODU, SUBE_KODU";
  }

  const Options options_;
  bool with_head_office_ = false;
  bool with_branch_zero_ = false;
};

}  // namespace

TMerkezSubeSatAna::TMerkezSubeSatAna(const FormOrigin& origin)
    : TStokRap_OnSorguForm(origin, GV().EsnekYapVarMi ? kVariants : kStocks) {}

Node TMerkezSubeSatAna::GeneralPage() {
  // Both ends of the range start at the head office, so an unchanged page reports on it alone.
  const int head_office = GV().MerkezKodu;
  return Column{
      Fields({
          DateRange(-97855, "Tar__1", "Tar__2", Tar__1, Tar__2),
          {Label(-97851), FromTo(Integer("Sube__1").Value(head_office).Width(4).As(Sube__1),
                                 Integer("Sube__2").Value(head_office).Width(4).As(Sube__2))},
          {Label(-97513), Radio("FiyatTip", {msg::kNet, msg::kGross}).Columns(2).Index(0).As(FiyatTip)},
          {Check("HarGorCB", -97853).As(HarGorCB)},
      }),
      Spacer(),
  };
}

void TMerkezSubeSatAna::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  Session().SetKavrel_Program(kProgram);
  // A date that is no date keeps the focus in its edit.
  for (TCustomEdit* edit : {Tar__1, Tar__2})
    edit->OnExit = [edit] {
      if (!TryStrToDate(edit->Text())) Abort();
    };
  // A branch that is no number says why it keeps the focus.
  for (TCustomEdit* edit : {Sube__1, Sube__2})
    edit->OnExit = [edit] {
      // An empty text would also fail as a number, so it is tested first to get its own message.
      const QString text = edit->Text().trimmed();
      bool number = false;
      text.toInt(&number);
      if (text.isEmpty()) RaiseWarning(msg::kFieldNeeded);
      if (!number) RaiseWarning(msg::kNotANumber, text);
    };
}

void TMerkezSubeSatAna::RaporBtn1Click() {
  // The values are read again here, because an edit that has not lost the focus has not run its
  // exit check. The first bad one gets the focus and no report starts.
  Options options{
      .gross = FiyatTip->ItemIndex() == 1, .sold_only = HarGorCB->Checked(), .variants = YapKodKisit()};
  for (auto [edit, day] : {std::pair{Tar__1, &options.first}, {Tar__2, &options.last}}) {
    const auto date = TryStrToDate(edit->Text());
    if (!date) {
      SetFocus(edit);
      return;
    }
    *day = *date;
  }
  for (auto [edit, branch] : {std::pair{Sube__1, &options.first_branch}, {Sube__2, &options.last_branch}}) {
    // A failed toInt gives 0, which can also be a real branch, so the flag decides and not the
    // value.
    bool number = false;
    *branch = edit->Text().trimmed().toInt(&number);
    if (!number) {
      SetFocus(edit);
      return;
    }
  }
  RunReport<BranchSalesThread>(options);
}
