/*
 * Sums the movements of the chosen stocks by kind and writes them as blocks of ins and outs. The
 * button handler copies the form's choices into Options for the thread, whose KavrelExecute opens
 * the stocks, settles the projects and lets Compute fill one InOut per kind. In the detailed
 * report each stock gets its own blocks at once; in a summary the figures of all stocks gather by
 * project and are written after the last stock. Either way the blocks add up to the grand total at
 * the end.
 */
#include "stock/reports/movement_summary.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "reporting/prequery/project_range.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/summary_block.h"

namespace {

namespace msg {
constexpr int kKind = 601;
constexpr int kProject = 1154;
constexpr int kBalance = 559;
constexpr int kLastNetPrice = 754;
constexpr int kLastGrossPrice = 568;
constexpr int kEmptyKind = 2201;
constexpr int kSummary = 16310;
}  // namespace msg

// The number of lines that each block has at least; a line beyond it stands for a letter after
// kLastKind.
constexpr int kKinds = kLastKind - kFirstKind + 1;

struct Options {
  bool summary = true;
  // Values some kinds at STHAR_IAF instead of STHAR_NF; Compute decides which, and the choice
  // differs for ins and outs.
  bool special_cost = false;
  bool by_project = false;
  QString project_range;  // on PROJE_KODU
  QString variants;       // a condition on ESNYAPMASOTR
};

class MovementSummaryThread : public SummaryBlockThread {
 public:
  MovementSummaryThread(TRaporForm& form, const Options& options)
      : SummaryBlockThread(form, options.summary, options.variants), options_(options) {}

 private:
  void KavrelExecute() override {
    TXQuery stocks;
    OpenStocks(stocks, StockSelect(),
               Session().WhereXValue() + " AND STOKANA.DEPO_KODU = 0" + StockVariantClause());
    // No stock: an empty book, and the status bar says the report is done.
    if (stocks.IsEmpty()) return;
    // Must come before the loop, since Projects may answer from the list that this fills.
    ReadProjects(stocks);
    // The AND is added only to a range that exists, as the clause goes straight into the middle of
    // Compute's condition.
    const QString range = options_.project_range.isEmpty() ? QString() : " AND " + options_.project_range;
    InOut grand_total;
    // The map writes its blocks in the order of the project codes. Without a break all stocks add
    // into a single entry.
    std::map<QString, std::vector<InOut>> summary;  // by project
    for (const auto& stock : stocks) {
      // A stop leaves at once, without the grand total, so that no partial sum stands as the end
      // of the book.
      if (GetTerminated()) return;
      const QString code = stock["STOK_KODU"].AsString();
      ShowStockProgress(code, stocks);
      const QString variant = VariantOf(stock);
      if (options_.summary) {
        for (const QString& project : Projects(code))
          Compute(code, variant, BlockClause(project, range), summary[project]);
        continue;
      }
      WriteStockHeading(stock);
      for (const QString& project : Projects(code)) {
        if (GetTerminated()) return;
        // A new vector for each block, because Compute adds to what it is given.
        std::vector<InOut> kinds;
        Compute(code, variant, BlockClause(project, range), kinds);
        if (options_.by_project) WriteTitle({GetMessageText(msg::kProject), project});
        const InOut block = WriteBlock(msg::kKind, KindNames(kinds), kinds);
        grand_total += block;
        // Each project's block ends with what came and went in it.
        if (options_.by_project)
          WriteTitle({GetMessageText(msg::kBalance), block.in_quantity - block.out_quantity,
                      stock["OLCU_BR1"].AsString()});
      }
      // Without a break the balance comes from the totals kept with the stock and not from the
      // block, which a project range may have narrowed: 100 in and 30 out give 70.
      if (!options_.by_project)
        WriteTitle({GetMessageText(msg::kBalance),
                    stock["TOP_GIRIS_MIK"].AsFloat() - stock["TOP_CIKIS_MIK"].AsFloat(),
                    stock["OLCU_BR1"].AsString()});
      WriteTitle({GetMessageText(msg::kLastNetPrice),
                  {stock["SON_GIR_NET_FIAT"].AsFloat(), kdstFiyat},
                  GetMessageText(msg::kLastGrossPrice),
                  {stock["SON_GIR_BR_FIAT"].AsFloat(), kdstFiyat}});
      WriteTitle({});
    }
    for (auto& [project, kinds] : summary) {
      if (options_.by_project) WriteTitle({GetMessageText(msg::kProject), project});
      kinds.resize(std::max<size_t>(kinds.size(), kKinds));
      grand_total += WriteBlock(msg::kKind, KindNames(kinds), kinds);
    }
    // The book ends with the grand total, also after the single block of a summary.
    WriteTitle({});
    WriteTotal(grand_total, kHeadingStyle);
  }

  // A kind after M has a line of its own, under its letter, only when it has movements.
  static QStringList KindNames(const std::vector<InOut>& kinds) {
    // The result has one name for each entry of kinds, matched by place. If P is the only later
    // kind that moved, N and O are there too, with empty names and zero figures.
    QStringList names;
    for (char kind = kFirstKind; kind <= kLastKind; ++kind) names.append(MovementKindName(QLatin1Char(kind)));
    for (size_t line = kKinds; line < kinds.size(); ++line) {
      const InOut& figures = kinds[line];
      const bool moved = figures.in_quantity != 0 || figures.in_amount != 0 || figures.out_quantity != 0 ||
                         figures.out_amount != 0;
      names.append(moved ? QString(QChar(kFirstKind + static_cast<int>(line))) : QString());
    }
    return names;
  }

  // The projects of the run, each a block of every stock: those of the range, or else those in which any of
  // the chosen stocks moved.
  void ReadProjects(const TXQuery& stocks) {
    // A summary takes each stock's own projects: they add up to the same blocks.
    if (!options_.by_project || (options_.summary && options_.project_range.isEmpty())) return;
    QString sql = "SELECT PROJE_KODU FROM PROJE WHERE " + options_.project_range;
    if (options_.project_range.isEmpty()) {
      // The stocks' own query becomes a subquery that must give one column and, on SQL Server, may
      // not be ordered: the sorting is cut off and the nine characters of "STOKANA.*" give way to
      // the code alone.
      QString chosen = stocks.SQL();
      if (const int order = chosen.lastIndexOf("ORDER BY"); order >= 0) chosen.truncate(order);
      if (const int all = chosen.indexOf("STOKANA.*"); all >= 0) chosen.replace(all, 9, "STOKANA.STOK_KODU");
      sql = "SELECT DISTINCT(PROJE_KODU) FROM STHAR WHERE STOK_KODU IN (" + chosen + ")";
    }
    for (const auto& row : TXQuery(sql)) projects_.append(row["PROJE_KODU"].AsString());
  }

  // Without a break, one block for all projects, which the range may narrow.
  QStringList Projects(const QString& code) const {
    // One nameless entry makes the callers' loops run once; BlockClause then uses the range and
    // not the name.
    if (!options_.by_project) return {QString()};
    if (!options_.summary || !options_.project_range.isEmpty()) return projects_;
    QStringList projects;
    for (const auto& row : TXQuery("SELECT DISTINCT(PROJE_KODU) FROM STHAR WHERE STOK_KODU = $0", code))
      projects.append(row["PROJE_KODU"].AsString());
    return projects;
  }

  // A block is of one project with a break, and otherwise of the projects of the range.
  QString BlockClause(const QString& project, const QString& range) const {
    return options_.by_project ? ProjectClause(project) : range;
  }

  // Adds one stock's sums to the lines in kinds, so a summary can pass the same vector for stock
  // after stock.
  void Compute(const QString& code, const QString& variant, const QString& project,
               std::vector<InOut>& kinds) {
    // Never shrinks: an earlier stock may already have added lines for later letters.
    kinds.resize(std::max<size_t>(kinds.size(), kKinds));
    // Price and quantity are multiplied for each movement before summing: 2 at 5 and 3 at 4 give
    // 22. COST_ROWS sums STHAR_NF alone, without the quantity.
    const QString sql =
        "SELECT STHAR_HTUR, STHAR_GCKOD, SUM(STHAR_GCMIK) QUANTITY, SUM(STHAR_GCMIK * STHAR_NF) PRICE_SUM, "
        "SUM(STHAR_GCMIK * STHAR_IAF) COST_SUM, SUM(STHAR_NF) COST_ROWS FROM STHAR" +
        NoLockHint() + "WHERE STOK_KODU = " + SQLQuotedStr(code) + " AND " + Session().WhereXValue() +
        MovementVariantClause(variant) + project + " GROUP BY STHAR_HTUR, STHAR_GCKOD";
    for (const auto& row : TXQuery(sql)) {
      const QString letter = row["STHAR_HTUR"].AsString().trimmed();
      // A movement without a kind has no line to go to, and front() below needs at least one
      // character.
      if (letter.isEmpty()) RaiseWarning(msg::kEmptyKind);
      const QChar kind = letter.front();
      // Holds the place between the first kind and Z, so a letter before the first kind falls on
      // the first line and the index is never negative.
      const size_t index = std::clamp(kind.unicode() - kFirstKind, 0, 'Z' - kFirstKind);
      if (index >= kinds.size()) kinds.resize(index + 1);
      // Taken only after the resize, which may move the lines and would leave an earlier reference
      // dangling.
      InOut& line = kinds[index];
      const double quantity = row["QUANTITY"].AsFloat();
      if (row["STHAR_GCKOD"].AsString() == "G") {
        line.in_quantity += quantity;
        // Here the amount stands in STHAR_NF itself: a movement of quantity 0 and an STHAR_NF of
        // 50 adds 50, where the product would add nothing.
        if (kind == QChar(kCostKind))
          line.in_amount += row["COST_ROWS"].AsFloat();
        else if (options_.special_cost && (kind == u'L' || kind == u'M'))
          line.in_amount += row["COST_SUM"].AsFloat();
        else
          line.in_amount += row["PRICE_SUM"].AsFloat();
      } else {
        // Any direction other than G counts as out. Under special_cost the kinds G to M go at
        // STHAR_IAF, so 4 pieces of kind J with an STHAR_IAF of 10 and an STHAR_NF of 15 give 40
        // instead of 60.
        line.out_quantity += quantity;
        line.out_amount += options_.special_cost && kind >= u'G' && kind <= u'M' ? row["COST_SUM"].AsFloat()
                                                                                 : row["PRICE_SUM"].AsFloat();
      }
    }
  }

  const Options options_;
  QStringList projects_;
};

}  // namespace

Node TstokHareketicmali::GeneralPage() {
  return Column{Fields({{Check("icmal", msg::kSummary).Checked().As(icmal)}, ProjectRange(PrjRhb)}),
                Spacer()};
}

void TstokHareketicmali::RaporBtn1Click() {
  // The cost setting comes from the stock report parameters and is read anew at each start, while
  // the other choices come from the form.
  RunReport<MovementSummaryThread>(Options{.summary = icmal->Checked(),
                                           .special_cost = ReadStockReportParameters().special_cost,
                                           .by_project = PrjRhb->GetKirilimYap(),
                                           .project_range = PrjRhb->GetSqlKisit(),
                                           .variants = YapKodKisit()});
}
