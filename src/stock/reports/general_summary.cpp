/*
 * Sums the stock movements of a range of kinds into twelve months of received and issued
 * quantities and amounts. The form turns blank kinds into defaults and passes them with an
 * optional project condition to GeneralSummaryThread. Read fills months_ from a grouped query and,
 * if the range includes kind E, from a second one for the cost movements. WriteMonths then prints
 * the months and their total, and it runs whether or not Read succeeded.
 */
#include "stock/reports/general_summary.h"

#include <QStatusBar>
#include <array>

#include "controls/edits/combo_box.h"
#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/project_range.h"
#include "reporting/prequery/report_thread.h"
#include "stock/costing/last_cost.h"
#include "stock/reports/report_controls.h"

namespace {

namespace msg {
constexpr int kMonth = 740;
constexpr int kInQuantity = 557;
constexpr int kInAmount = 818;
constexpr int kOutQuantity = 558;
constexpr int kOutAmount = 561;
// The other months are reached by adding 0 to 11, so the messages 901 to 912 must stay consecutive
// and in calendar order.
constexpr int kJanuary = 901;
constexpr int kTotal = 822;
constexpr int kFormatting = 816;
}  // namespace msg

struct Options {
  QChar first = 'A';
  QChar last = 'M';
  QString projects;  // a condition on STHAR, or empty
};

// Received quantity and amount, issued quantity and amount.
using MonthTotals = std::array<double, 4>;

class GeneralSummaryThread : public TRaporThread {
 public:
  GeneralSummaryThread(TRaporForm& form, const Options& options) : TRaporThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    const bool read = Read();
    // After a stop months_ may be half filled; passing false prints zeros instead of partial sums.
    WriteMonths(read && !GetTerminated());
  }

  // False when nothing was read.
  bool Read() {
    SetColumns({{msg::kMonth},
                {msg::kInQuantity, kdstMiktar},
                {msg::kInAmount, kdstTutar},
                {msg::kOutQuantity, kdstMiktar},
                {msg::kOutAmount, kdstTutar}});
    WriteHeadings();
    // The fields are read by position below: 3 is the quantity, 4 the amount by price, 5 the
    // amount by cost. A change to the select list must be carried over to those numbers.
    QString sql = FormatSQL(
        " SELECT STHAR_TARIH, STHAR_GCKOD, STHAR_HTUR, SUM(STHAR_GCMIK), SUM(STHAR_GCMIK * STHAR_NF),  "
        "SUM(STHAR_GCMIK "
        "* STHAR_IAF) FROM  sthar  where STHAR_HTUR BETWEEN $0 AND $1 and ",
        QString(options_.first), QString(options_.last));
    // Kind E is left out here because its amounts are added by the query further down; otherwise
    // they would count twice.
    sql += Session().WhereXValue() + FormatSQL(" and  sthar_htur <> $0", QString("E"));
    if (!options_.projects.isEmpty()) sql += " AND " + options_.projects;
    sql += " GROUP BY STHAR_TARIH, STHAR_GCKOD, STHAR_HTUR ";
    TXQuery rows(SQLWithNoLock(sql));
    if (!rows.Found()) return false;
    for (const auto& row : rows) {
      if (GetTerminated()) return false;
      MonthTotals* month = MonthOf(row.Field(0).AsDateTime());
      if (!month) continue;
      const QString direction_text = row.Field(1).AsString();
      const QString kind_text = row.Field(2).AsString();
      // Calling front() on an empty string is not allowed, so an empty code becomes a null
      // character. As that is not G, such a row falls on the issued side.
      const QChar direction = direction_text.isEmpty() ? QChar() : direction_text.front();
      const QChar kind = kind_text.isEmpty() ? QChar() : kind_text.front();
      const double amount =
          OzelMaliyetFiyatiSec(direction, kind, row.Field(4).AsFloat(), row.Field(5).AsFloat());
      // Received figures sit at 0 and 1, issued ones at 2 and 3. An issue of 10 worth 250 adds 10
      // to index 2 and 250 to index 3.
      const int first = direction == 'G' ? 0 : 2;
      (*month)[first] += row.Field(3).AsFloat();
      (*month)[first + 1] += amount;
    }
    // The cost movements add to what came in, whatever their direction.
    if (options_.first <= 'E' && options_.last >= 'E') {
      QString costs = " SELECT STHAR_TARIH, STHAR_GCKOD, STHAR_NF  FROM  sthar  Where " +
                      Session().WhereXValue() + FormatSQL(" and  sthar_htur = $0", QString("E"));
      if (!options_.projects.isEmpty()) costs += " AND " + options_.projects;
      for (const auto& row : TXQuery(costs)) {
        if (GetTerminated()) return false;
        // The amount is STHAR_NF itself, not multiplied by a quantity, and it is added with its
        // sign. The received quantity stays unchanged.
        if (MonthTotals* month = MonthOf(row.Field(0).AsDateTime())) (*month)[1] += row.Field(2).AsFloat();
      }
    }
    return true;
  }

  // Only the month counts, not the year. An invalid date has month 0 in Qt and gives a null
  // pointer, which callers must test before adding.
  MonthTotals* MonthOf(TDateTime date) {
    const int month = ToQDate(date).month();
    return month >= 1 && month <= 12 ? &months_[month - 1] : nullptr;
  }

  // The twelve months stand with zeros when nothing was read, and the total line under them in every case.
  void WriteMonths(bool with_values) {
    MonthTotals totals{};
    for (int month = 0; month < 12; ++month) {
      // The conditional yields a temporary copy, and binding it to the const reference keeps it
      // alive for the whole loop pass.
      const MonthTotals& values = with_values ? months_[month] : MonthTotals{};
      WriteLine({GetMessageText(msg::kJanuary + month),
                 {values[0], kdstMiktar},
                 {values[1], kdstTutar},
                 {values[2], kdstMiktar},
                 {values[3], kdstTutar}});
      for (int index = 0; index < 4; ++index) totals[index] += values[index];
    }
    WriteLine({GetMessageText(msg::kTotal),
               {totals[0], kdstMiktar},
               {totals[1], kdstTutar},
               {totals[2], kdstMiktar},
               {totals[3], kdstTutar}},
              kTotalStyle);
  }

  void RaporFormatla() override {
    RapFrm().RaporStatus->showMessage(GetMessageText(msg::kFormatting));
    TRaporThread::RaporFormatla();
  }

  const Options options_;
  // Must start at zero, since Read only ever adds to it.
  std::array<MonthTotals, 12> months_ = {};
};

}  // namespace

TGenelStokIcmali::TGenelStokIcmali(const FormOrigin& origin) : TOnSorguForm(origin) {}

Node TGenelStokIcmali::GeneralPage() {
  return Column{
      Fields({
          KindRange(-97893, "Tip__1", "Tip__2", Tip__1, Tip__2),
          ProjectRange(PrjRhb),
      }),
      Spacer(),
  };
}

void TGenelStokIcmali::FormReady() {
  TOnSorguForm::FormReady();
  // The tab may not exist on this form, hence the test.
  if (tsOlcek) tsOlcek->SetTabVisible(false);
  PrjRhb->SetKirilimEnable(false);
}

void TGenelStokIcmali::RaporBtn1Click() {
  const QChar first = KindOf(*Tip__1);
  const QChar last = KindOf(*Tip__2);
  // A blank kind opens its end of the range: blank and C become A to C, and two blanks A to M. The
  // project condition is asked for under the table name STHAR, which both queries read from.
  RunReport<GeneralSummaryThread>(
      Options{.first = first == ' ' ? QChar('A') : first,
              .last = last == ' ' ? QChar('M') : last,
              .projects = PrjRhb->GetKisitVar() ? PrjRhb->SqlTableNameKisit("STHAR") : QString()});
}
