/*
 * Adds up a year's received and issued quantities and amounts by month, for each stock, for each
 * project of a stock, or as one block over all the selected stocks. The click handler packs the
 * form's controls into an Options value, and the thread turns the year into a date range, walks
 * the stock rows and has Compute add each stock's movements to twelve month slots. Whether figures
 * stay apart or pile up depends on the vector the caller passes: a new one per stock or project,
 * or one shared by the whole summary. SetYear has to run before the first Compute, because Clauses
 * builds its date condition from first_ and last_.
 */
#include "stock/reports/monthly_summary.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "reporting/prequery/project_range.h"
#include "stock/costing/last_cost.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/summary_block.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kMonth = 740;
// The first of twelve consecutive messages: MonthNames reads 901 for the first month up to 912 for
// the last.
constexpr int kFirstMonth = 901;
constexpr int kProject = 1154;
constexpr int kYear = 16309;
constexpr int kSummary = 16310;
constexpr int kCode2Range = 16311;
}  // namespace msg

constexpr int kMonths = 12;
constexpr int kEarliestYear = 1900;
constexpr int kEarliestPersianYear = 1300;

struct Options {
  // Stays 0 when the box holds no readable number, which SetYear turns into the current year.
  int year = 0;
  bool summary = true;
  QString first_code2, last_code2;
  QChar first_kind = 'A', last_kind = 'M';
  QChar first_excluded = ' ', last_excluded = ' ';
  bool all_branches = false;
  bool by_project = false;
  QString project_range;  // on PROJE_KODU
  QString variants;       // a condition on ESNYAPMASOTR
};

class MonthlySummaryThread : public SummaryBlockThread {
 public:
  MonthlySummaryThread(TRaporForm& form, const Options& options)
      : SummaryBlockThread(form, options.summary, options.variants), options_(options) {}

 private:
  void KavrelExecute() override {
    SetYear();
    // Compute sums a stock's movements over all warehouses, so a second stock row for another
    // warehouse would add the same movements again. Warehouse 0 alone is read to prevent that.
    QString condition = "STOKANA.DEPO_KODU = 0";
    if (!options_.all_branches) condition += " AND " + Session().WhereXValue();
    TXQuery stocks;
    OpenStocks(stocks, StockSelect() + NoLockHint(), condition + StockVariantClause());
    const QString range = options_.project_range.isEmpty() ? QString() : " AND " + options_.project_range;
    std::vector<InOut> summary(kMonths);
    for (const auto& stock : stocks) {
      // Leaves the method itself, so a cancelled summary writes no block at all instead of totals
      // over part of the stocks.
      if (GetTerminated()) return;
      const QString code = stock["STOK_KODU"].AsString();
      ShowStockProgress(code, stocks);
      const QString variant = VariantOf(stock);
      if (options_.summary) {
        // The same vector goes in for each stock, so the months accumulate. The result is ignored
        // because nothing is written until the loop has ended.
        Compute(code, variant, range, summary);
      } else if (!options_.by_project) {
        std::vector<InOut> months(kMonths);
        // A stock without movements in the year gets neither heading nor block.
        if (Compute(code, variant, range, months)) {
          WriteStockHeading(stock);
          WriteBlock(msg::kMonth, MonthNames(), months);
          WriteTitle({});
        }
      } else {
        WriteProjects(stock, code, variant);
      }
    }
    // The summary's block ends with its total and then the grand total, as a block broken by projects does.
    if (options_.summary) WriteTotal(WriteBlock(msg::kMonth, MonthNames(), summary), kHeadingStyle);
  }

  // A year below 1900, or below 1300 in the Persian calendar, is replaced by the current local
  // year. So 24 typed in the box does not mean 2024 but this year, just as 0 does. The range runs
  // from the first day of month 1 to the last day of month 12 in the local calendar, whose length
  // is asked for since it can vary.
  void SetYear() {
    const bool iran = IsIranCulture();
    year_ = options_.year;
    if (year_ < (iran ? kEarliestPersianYear : kEarliestYear))
      year_ = LocalizationConvert::GetLocalYearFromDateTime(Today()).toInt();
    const QString year = QString::number(year_);
    first_ = LocalizationConvert::EnCodeToLocalDate(year, "1", "1");
    last_ = LocalizationConvert::EnCodeToLocalDate(
        year, "12", QString::number(LocalizationConvert::GetLastDayOfMonth(year, "12")));
  }

  static QStringList MonthNames() {
    QStringList names;
    for (int month = 0; month < kMonths; ++month) names.append(GetMessageText(msg::kFirstMonth + month));
    return names;
  }

  void WriteProjects(const TDataSet& stock, const QString& code, const QString& variant) {
    QString sql = "SELECT DISTINCT(PROJE_KODU) FROM STHAR WHERE STOK_KODU = " + SQLQuotedStr(code);
    sql += RowVariantCondition("YAPKOD", variants_ && !options_.summary, variant);
    // Replaces the query above instead of narrowing it: the candidates are then all projects in
    // the range, whether or not the stock moved in them. Compute returns false for those without
    // movements and the loop skips them.
    if (!options_.project_range.isEmpty())
      sql = "SELECT PROJE_KODU FROM PROJE WHERE " + options_.project_range;
    InOut stock_total;
    bool written = false;
    for (const auto& project : TXQuery(sql)) {
      if (GetTerminated()) return;
      const QString name = project["PROJE_KODU"].AsString();
      std::vector<InOut> months(kMonths);
      if (!Compute(code, variant, ProjectClause(name), months)) continue;
      // exchange returns the old value while setting the flag, so the stock's heading appears
      // once, ahead of its first project that has movements.
      if (!std::exchange(written, true)) WriteStockHeading(stock);
      WriteTitle({GetMessageText(msg::kProject), name});
      stock_total += WriteBlock(msg::kMonth, MonthNames(), months);
    }
    if (!written) return;
    WriteTotal(stock_total, kHeadingStyle);
    WriteTitle({});
  }

  // Builds the conditions that both queries of Compute share, so cost rows and ordinary rows cover
  // the same dates, stock, branch, variant and project. The second code limits the rows only when
  // both its ends are filled in. The project text is appended as it stands and must therefore be
  // empty or begin with AND.
  QString Clauses(const QString& code, const QString& variant, const QString& project) const {
    QString sql = DateRangeClause(first_, last_) + " AND STOK_KODU = " + SQLQuotedStr(code);
    if (!options_.first_code2.isEmpty() && !options_.last_code2.isEmpty())
      sql += " AND STHAR_KOD2 BETWEEN " + SQLQuotedStr(options_.first_code2) + " AND " +
             SQLQuotedStr(options_.last_code2);
    if (!options_.all_branches) sql += " AND " + Session().WhereXValue();
    return sql + MovementVariantClause(variant) + project;
  }

  // Adds the stock's year to the months; false when it has no movement in it.
  bool Compute(const QString& code, const QString& variant, const QString& project,
               std::vector<InOut>& months) {
    const QString clauses = Clauses(code, variant, project);
    bool found = false;
    // Grouping by day leaves the month to be found in the local calendar by MonthOf. Direction and
    // kind are grouped too because the choice between the price sum and the cost sum depends on
    // them.
    TXQuery sums(
        "SELECT STHAR_TARIH, STHAR_GCKOD, STHAR_HTUR, SUM(STHAR_GCMIK) QUANTITY, "
        "SUM(STHAR_GCMIK * STHAR_NF) PRICE_SUM, SUM(STHAR_GCMIK * STHAR_IAF) COST_SUM FROM STHAR "
        "WHERE 1 = 1" +
        clauses + KindRangeClause(options_.first_kind, options_.last_kind) +
        ExcludedKindsClause(options_.first_excluded, options_.last_excluded) +
        " AND STHAR_HTUR <> 'E' GROUP BY STHAR_TARIH, STHAR_GCKOD, STHAR_HTUR");
    for (const auto& row : sums) {
      found = true;
      InOut& month = MonthOf(months, row["STHAR_TARIH"].AsDateTime());
      const QChar direction = row["STHAR_GCKOD"].AsString().front();
      const double amount = OzelMaliyetFiyatiSec(direction, row["STHAR_HTUR"].AsString().front(),
                                                 row["PRICE_SUM"].AsFloat(), row["COST_SUM"].AsFloat());
      if (direction == u'G') {
        month.in_quantity += row["QUANTITY"].AsFloat();
        month.in_amount += amount;
      } else {
        month.out_quantity += row["QUANTITY"].AsFloat();
        month.out_amount += amount;
      }
    }
    if (options_.first_kind <= QChar(kCostKind) && options_.last_kind >= QChar(kCostKind)) {
      // These rows are read apart because their amount is STHAR_NF itself. In the query above it
      // would be multiplied by the quantity, and a row with quantity 0 would lose its amount.
      TXQuery costs("SELECT STHAR_TARIH, STHAR_GCKOD, STHAR_NF FROM STHAR WHERE STHAR_HTUR = 'E'" + clauses);
      for (const auto& row : costs) {
        found = true;
        MonthOf(months, row["STHAR_TARIH"].AsDateTime()).in_amount += row["STHAR_NF"].AsFloat();
      }
    }
    return found;
  }

  static InOut& MonthOf(std::vector<InOut>& months, TDateTime date) {
    // Month 3 goes to slot 2. A month that cannot be read converts to 0 and is clamped into the
    // first slot, which keeps the index within the vector.
    const int month = LocalizationConvert::GetLocalMonthFromDateTime(date).toInt();
    return months[std::clamp(month, 1, kMonths) - 1];
  }

  const Options options_;
  int year_ = 0;
  TDateTime first_ = 0, last_ = 0;
};

}  // namespace

Node Tstaylikicmal::GeneralPage() {
  const TDateTime today = Today();
  return Column{
      Fields({
          {Label(msg::kYear), Integer("yil")
                                  .Value(LocalizationConvert::GetLocalYearFromDateTime(today).toInt())
                                  .MaxLength(4)
                                  .Width(6)
                                  .As(yil)},
          {Check("icmal", msg::kSummary).Checked().As(icmal).OnChange([this] {
            // Follows each change of the box, while FormReady sets the state the form opens with.
            PrjRhb->SetKirilimEnable(!icmal->Checked());
          })},
          {Label(msg::kCode2Range), FromTo(Edit("Kod2Ara__1").MaxLength(1).Width(3).As(Kod2Ara__1),
                                           Edit("Kod2Ara__2").MaxLength(1).Width(3).As(Kod2Ara__2))},
          KindRange(report_caption::kKindRange, "Tip__1", "Tip__2", Tip__1, Tip__2),
          KindRange(report_caption::kExcludedKinds, "htip__1", "htip__2", htip__1, htip__2, true),
          ProjectRange(PrjRhb),
          BranchesBox("cbSubeDahilmi", cbSubeDahilmi, GV().MerkezMi),
      }),
      Spacer(),
  };
}

// A summary is never broken by project: the break is offered only while the summary box is unticked.
void Tstaylikicmal::FormReady() {
  PrjRhb->SetKirilimEnable(!icmal->Checked());
  TStockSummaryForm::FormReady();
}

void Tstaylikicmal::RaporBtn1Click() {
  bool read = false;
  const int year = yil->Text().trimmed().toInt(&read);
  // The summary box is checked again for by_project, so a project break left ticked has no effect
  // on a summary. Likewise the branches box counts only where MerkezMi holds.
  const Options options{.year = read ? year : 0,
                        .summary = icmal->Checked(),
                        .first_code2 = Kod2Ara__1->Text().trimmed(),
                        .last_code2 = Kod2Ara__2->Text().trimmed(),
                        .first_kind = KindOf(*Tip__1),
                        .last_kind = KindOf(*Tip__2),
                        .first_excluded = KindOf(*htip__1),
                        .last_excluded = KindOf(*htip__2),
                        .all_branches = GV().MerkezMi && cbSubeDahilmi->Checked(),
                        .by_project = !icmal->Checked() && PrjRhb->GetKirilimYap(),
                        .project_range = PrjRhb->GetSqlKisit(),
                        .variants = YapKodKisit()};
  RunReport<MonthlySummaryThread>(options);
}
