/*
 * Books the inflation of a period's last month as 'E' movements in STHAR, per branch, stock and
 * direction. RaporBtn1Click validates the fields, derives a Period and a rate from the inflation
 * index, and hands both to InflationRun. Under the 'I' accounting setting, Discount first reduces
 * the month's amounts by their payment term. Valuation and Returns then each build a grouping
 * SELECT, which Write turns into inserted rows. All three steps share one transaction.
 */
#include "stock/valuation/inflation_valuation.h"

#include <QDate>

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/company_queries.h"
#include "core/business/exchange_rates.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kMonths = -94102;
constexpr int kYear = -94101;
constexpr int kBranchesIncluded = 956;
constexpr int kAdjustment = -94103;
constexpr int kConversion = -94104;
constexpr int kValuedAlready = 1903;
constexpr int kDone = 1904;
constexpr int kWorking = 1486;
}  // namespace msg

constexpr int kProgram = 200;

// Days since 30 December 1899, the day zero of TDateTime: 1 January 1900 gives 2.
TDateTime Serial(const QDate& date) { return QDate(1899, 12, 30).daysTo(date); }
QString Day(const QDate& date) { return SQLQuotedStr(DateToSQLStr(Serial(date))); }

// Months 11 to 2 of 2024 give first = 1 November 2023, valuation = 1 February 2024, last = 29
// February and before = 31 January. With a single month, before falls ahead of first, so the range
// from first to before is empty and one_month has to select other conditions.
struct Period {
  QDate first;      // of the first month, a year back when the last month comes before it
  QDate last;       // the last month's last day
  QDate valuation;  // the last month's first day
  QDate before;     // the last day of the month before the last
  bool one_month = false;
};

class InflationRun {
 public:
  // The rate is a fraction, 0.05 for 5 percent. The ranges are either empty or a condition on
  // STSABIT that starts with AND, because they are appended behind an existing WHERE.
  InflationRun(const Period& period, double rate, bool all_branches, QString ranges)
      : period_(period), rate_(rate), all_branches_(all_branches), ranges_(std::move(ranges)) {}

  // Takes the interest as a fraction and divides FIRMA_DOVTUT by one plus the interest for the
  // term. By month, 1000 at 0.03 with 60 days becomes 1000 / (1 + 0.03 * 60 / 30) = 943.40; by
  // year, 0.36 over a 360-day year gives the same. A setting other than A or Y changes nothing,
  // and the lower bound of 1 on YILGUNSAY prevents a division by zero.
  void Discount(double interest, const TDataSet& settings) {
    const QString rate = FloatToSQLStr(interest);
    QString expression;
    if (settings["AYLIKYILLIK"].AsString() == "A")
      expression = "(FIRMA_DOVTUT/(1+(" + rate + "*STHAR_ODEGUN)/30))";
    else if (settings["AYLIKYILLIK"].AsString() == "Y")
      expression = "(FIRMA_DOVTUT/(1+(" + rate + "*STHAR_ODEGUN/" +
                   QString::number(std::max(1, settings["YILGUNSAY"].AsInteger())) + ")))";
    else
      return;
    QString sql = "UPDATE STHAR SET FIRMA_DOVTUT = " + expression +
                  " WHERE (STHAR_TARIH >= " + Day(period_.valuation) +
                  ") AND (STHAR_TARIH <= " + Day(period_.last) + ")";
    if (!all_branches_) sql += " AND sthar.Sube_Kodu=" + QString::number(GV().Kavrel_Sube());
    if (!ranges_.isEmpty())
      sql += " AND STOK_KODU IN (SELECT STOK_KODU FROM STSABIT WHERE STHAR.STOK_KODU = STSABIT.STOK_KODU " +
             ranges_ + ")";
    // Strictly greater: a term equal to MINGUN is not discounted.
    ExecuteSQL(sql + " AND STHAR_ODEGUN>" + QString::number(settings["MINGUN"].AsInteger()));
  }

  // Sums the base values in one of three ways. Several months take the movements from first to
  // before, a single month takes its carry-over rows, and a single month without carry-over is
  // rebuilt from everything earlier than its first day.
  void Valuation(bool without_carry_over, int warehouse) {
    const QString firm = QString::number(GV().Firma_Dov_Tipi);
    const bool rebuilt = without_carry_over && period_.one_month;
    QString sql = "SELECT STHAR.STOK_KODU,STHAR.STHAR_GCKOD, ";
    if (rebuilt) {
      // A movement already in the firm's currency uses its own STHAR_DOVFIAT, which for the listed
      // kinds is scaled by STHAR_NF/STHAR_BF: 10 with 90 and 100 counts as 9. Other movements use
      // STHAR_NF. The kind 'E' holds a whole amount instead of a unit price, so it is multiplied
      // by 1 and not by the quantity.
      sql += "SUM((CASE WHEN STHAR_DOVTIP = " + firm +
             " THEN (CASE WHEN STHAR_HTUR IN ('H','I','J','K','L','M') AND STHAR_DOVFIAT > 0 AND STHAR_BF > "
             "0 THEN "
             "STHAR_DOVFIAT*STHAR_NF/STHAR_BF ELSE STHAR_DOVFIAT END) ELSE STHAR_NF END) * (CASE WHEN "
             "STHAR_HTUR <> "
             "'E' THEN STHAR_GCMIK ELSE 1 END)) ToplamTeslimMik, SUM((CASE WHEN STHAR_GCKOD = 'C' OR "
             "((STHAR_HTUR IN "
             "('L','M') OR STHAR_ACIKLAMA = 'IADE DEGERLEME') AND STHAR_IAF > 1 AND FIRMA_DOVMAL = 0) THEN "
             "STHAR_IAF "
             "ELSE FIRMA_DOVMAL END) * (CASE WHEN STHAR_HTUR <> 'E' THEN STHAR_GCMIK ELSE 1 END)) "
             "ToplamTeslimMalf, ";
    } else {
      sql +=
          "SUM(CASE WHEN STHAR_HTUR <> 'E' THEN STHAR_GCMIK*FIRMA_DOVTUT ELSE FIRMA_DOVTUT END) "
          "ToplamTeslimMik, "
          "SUM(CASE WHEN STHAR_HTUR <> 'E' THEN STHAR_GCMIK*FIRMA_DOVMAL ELSE FIRMA_DOVMAL END) "
          "ToplamTeslimMalf, ";
    }
    // STSABIT joins the FROM only when there are ranges, and its join condition comes from Tail. A
    // statement that names the table without Tail would pair each movement with every stock card.
    sql +=
        " STHAR.SUBE_KODU FROM STHAR" + NoLockHint() + (ranges_.isEmpty() ? "" : ",STSABIT") + " WHERE (1=1)";
    if (!rebuilt) sql += " AND (STHAR_TARIH >= " + Day(period_.first) + ")";
    if (rebuilt) {
      sql += " AND (STHAR_TARIH < " + Day(period_.first) + ")";
    } else if (period_.one_month) {
      // The pattern DEV% picks the carry-over rows and passes over this run's own descriptions,
      // which begin with DEG and IADE.
      sql += " AND (STHAR_TARIH <= " + Day(period_.last) +
             ") AND (STHAR_HTUR='A' OR STHAR_HTUR='E') AND (STHAR_ACIKLAMA LIKE 'DEV%')";
    } else {
      // Earlier DEGERLEME rows in the range stay in the base, so the adjustments compound: 1000
      // with 50 booked for an earlier month is valued as 1050. Returns, kinds L and M and their
      // valuation rows, are left to Returns, which would otherwise count them twice.
      sql += " AND (STHAR_TARIH <= " + Day(period_.before) + ")" + OpenStock() +
             " AND (STHAR_HTUR <> 'L') AND (STHAR_HTUR <> 'M') AND ((STHAR_HTUR <> 'B') OR (STHAR_HTUR='B' "
             "AND " +
             SQLIsNull("STHAR.C_YEDEK6", ftString) + "='X')) AND " + SQLIsNull("STHAR_ACIKLAMA", ftString) +
             " <> 'IADE DEGERLEME'";
    }
    Write(sql + Tail(), "DEGERLEME", false, warehouse);
  }

  // Covers the movements that the branch of Valuation for several months leaves out. It runs only
  // for such periods, since its date range is empty for a single month.
  void Returns(int warehouse) {
    const QString sql =
        "SELECT STHAR.STOK_KODU,STHAR.STHAR_GCKOD,SUM(CASE WHEN STHAR_HTUR <> 'E' THEN "
        "STHAR_GCMIK*FIRMA_DOVTUT ELSE "
        "FIRMA_DOVTUT END) ToplamTeslimMik, SUM(CASE WHEN STHAR_HTUR <> 'E' THEN STHAR_GCMIK*FIRMA_DOVMAL "
        "ELSE "
        "FIRMA_DOVMAL END) ToplamTeslimMalf,  STHAR.SUBE_KODU FROM STHAR" +
        NoLockHint() + (ranges_.isEmpty() ? "" : ",STSABIT") +
        " WHERE (STHAR_TARIH >= " + Day(period_.first) + ") AND (STHAR_TARIH <= " + Day(period_.before) +
        ") AND ((STHAR_HTUR IN ('L', 'M')) OR STHAR_ACIKLAMA = 'IADE DEGERLEME')" + OpenStock();
    Write(sql + Tail(), "IADE DEGERLEME", true, warehouse);
  }

 private:
  // The stock's net quantity over the period before its last month is not 0.
  QString OpenStock() const {
    // Receipts of 10 and issues of 10 net to 0 and drop the stock from the run. The quantity is
    // taken per stock, with no branch condition, even when the run itself is limited to one
    // branch.
    return " And (0 <> (SELECT SUM(CASE WHEN A.STHAR_GCKOD = 'G' THEN A.STHAR_GCMIK ELSE -1*A.STHAR_GCMIK "
           "END) FROM "
           "STHAR A WHERE (STHAR.STOK_KODU = A.STOK_KODU) AND (A.STHAR_TARIH  >= " +
           Day(period_.first) + ") AND (A.STHAR_TARIH <= " + Day(period_.before) + ")))";
  }

  // Has to close every SELECT that Write reads. Grouping by STHAR_GCKOD keeps receipts and issues
  // apart, so a stock can get one row for each direction in each branch.
  QString Tail() const {
    QString sql;
    if (!all_branches_) sql += " AND sthar.sube_kodu=" + QString::number(GV().Kavrel_Sube());
    if (!ranges_.isEmpty()) sql += " " + ranges_ + " AND (STHAR.STOK_KODU = STSABIT.STOK_KODU)";
    return sql +
           " GROUP BY STHAR.SUBE_KODU,STHAR.STOK_KODU,STHAR.STHAR_GCKOD ORDER BY "
           "STHAR.SUBE_KODU,STHAR.STOK_KODU,STHAR.STHAR_GCKOD";
  }

  void Write(const QString& sql, const QString& description, bool returns, int warehouse) {
    const int firm = GV().Firma_Dov_Tipi;
    for (const auto& row : TXQuery(sql)) {
      const QString direction = row["STHAR_GCKOD"].AsString();
      const double price = row["ToplamTeslimMik"].AsFloat() * rate_;
      // Ordinary receipts carry no cost: a receipt sum of 1000 at 0.05 is booked with price 50 and
      // cost 0, while an issue or a return also gets its cost sum times the rate.
      const double cost = returns || direction == "C" ? row["ToplamTeslimMalf"].AsFloat() * rate_ : 0;
      if (price == 0 && cost == 0) continue;
      // The columns and values are two parallel lists, so a column added to one needs its value at
      // the same position in the other.
      QString columns =
          "STOK_KODU,STHAR_GCKOD,STHAR_TARIH,STHAR_ACIKLAMA,STHAR_HTUR,FIRMA_DOVTIP,FIRMA_DOVTUT,"
          "STHAR_DOVTIP,STHAR_DOVFIAT,FIRMA_DOVMAL,STHAR_IAF,DUZELTMETARIHI,SUBE_KODU";
      QString values = FormatSQL("$0,$1,$2,$3,'E',#4,", row["STOK_KODU"].AsString(), direction,
                                 SqlDate(Serial(period_.valuation)), description, firm) +
                       FloatToSQLStr(price) + "," + QString::number(firm) + "," + FloatToSQLStr(price) + "," +
                       FloatToSQLStr(cost) + "," + FloatToSQLStr(cost) + "," +
                       FormatSQL("$0,#1", SqlDate(Today()), row["SUBE_KODU"].AsInteger());
      // The comma operator keeps both appends under the one condition, so the two lists grow
      // together.
      if (GV().Local_Depo) columns += ",DEPO_KODU", values += "," + QString::number(warehouse);
      if (GV().Proje_Uygulamasi) columns += ",PROJE_KODU", values += ",'99999999'";
      ExecuteSQL("INSERT INTO STHAR (" + columns + ") VALUES (" + values + ")");
    }
  }

  const Period period_;
  const double rate_;
  const bool all_branches_;
  const QString ranges_;
};

}  // namespace

Node TStokKarZararOl_Form::GeneralPage() {
  const TXQuery settings(SQLWithNoLock("SELECT * FROM MUHAPRM"));
  int first_month = settings["BASAY"].AsInteger();
  // A starting month outside 1 to 12 in the settings, including an unset one, falls back to
  // January.
  if (first_month < 1 || first_month > 12) first_month = 1;
  const QDate today = QDate::currentDate();
  return Column{
      Fields({
          {Label(msg::kMonths),
           FromTo(Integer("AyKodu__1").Value(first_month).Width(4).As(AyKodu__1).With([](TCustomEdit& start) {
             AllowReversedRange(start, ReversedRange::kWraps);
           }),
                  Integer("AyKodu__2").Value(today.month()).Width(4).As(AyKodu__2))},
          {Label(msg::kYear), Integer("YilKodu").Value(today.year()).Width(6).As(YilKodu)},
          {Check("cbSubeDahilmi", msg::kBranchesIncluded).Visible(GV().MerkezMi).As(cbSubeDahilmi)},
          {Label(msg::kAdjustment),
           Integer("DovTip").Value(GV().Firma_Dov_Tipi).Width(4).ReadOnly().As(DovTip)},
          {Label(msg::kConversion), Combo("DovTur", {937, 938, 939, 940}).As(DovTur)},
      }),
      Spacer(),
  };
}

void TStokKarZararOl_Form::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  const int conversion = GV().Doviz_Cevrim;
  // Conversions 1 to 4 map to list positions 0 to 3, and other values show the first entry. The
  // box only displays the company setting, so it is disabled.
  DovTur->SetItemIndex(conversion >= 1 && conversion <= 4 ? conversion - 1 : 0);
  DovTur->setEnabled(false);
}

void TStokKarZararOl_Form::RaporBtn1Click() {
  // Without an adjustment currency or a conversion type there is nothing to value, and the button
  // does nothing.
  if (GV().Firma_Dov_Tipi == 0 || GV().Doviz_Cevrim == 0) return;
  const int first_month = AyKodu__1->AsInteger(), last_month = AyKodu__2->AsInteger(),
            year = YilKodu->AsInteger();
  for (const auto& [edit, valid] :
       {std::pair{AyKodu__1, first_month >= 1 && first_month <= 12},
        std::pair{AyKodu__2, last_month >= 1 && last_month <= 12}, std::pair{YilKodu, year > 1900}})
    if (!valid) {
      SetFocus(edit);
      return;
    }
  Period period;
  period.valuation = QDate(year, last_month, 1);
  period.last = period.valuation.addMonths(1).addDays(-1);
  period.before = period.valuation.addDays(-1);
  // A starting month later than the last one belongs to the previous year, which is why the month
  // field accepts a reversed range.
  period.first = QDate(last_month < first_month ? year - 1 : year, first_month, 1);
  period.one_month = first_month == last_month;
  if (!CheckDateLock(4, kProgram, LockOperation::kInsert, {.date = Serial(period.last)})) {
    SetFocus(AyKodu__2);
    return;
  }
  double rate = 0;
  try {
    // Compares the last month with the one before it, whatever the length of the period. An index
    // of 1.05 gives a rate of 0.05, and an index of 1 gives 0, which skips both valuation steps
    // below.
    rate = EnflasyonEndeksiBul(GV().Firma_Dov_Tipi, period.before.year(), period.before.month(),
                               period.last.year(), period.last.month()) -
           1;
  } catch (const std::exception& error) {
    ShowMesaj(QString::fromUtf8(error.what()), mkError);
    return;
  }
  QString ranges;
  if (KlasikKisitVarMi()) {
    TXQuery restriction;
    restriction.SetSQL(" ");
    KisitStokKoduGrupKoduKod1Kod2(restriction, true);
    ranges = restriction.SQL().trimmed();
  }
  QString earlier = "SELECT COUNT(*) FROM STHAR" + QString(ranges.isEmpty() ? "" : ", STSABIT") +
                    " WHERE (STHAR_TARIH=" + Day(period.valuation) +
                    ") AND (STHAR_ACIKLAMA='DEGERLEME') AND (STHAR_HTUR='E') AND FISNO IS NULL ";
  if (!ranges.isEmpty()) earlier += ranges + " AND (STHAR.STOK_KODU=STSABIT.STOK_KODU)";
  if (QueryInt(earlier) > 0) {
    // Cancel closes the form, any other answer but yes returns to the months, and yes goes on.
    const TMessageAnswer answer = ShowMesaj(GetMessageText(msg::kValuedAlready), mkYesNoCancel);
    if (answer == maCancel) {
      Close();
      return;
    }
    if (answer != maYes) {
      SetFocus(AyKodu__1);
      return;
    }
  }
  const int warehouse = GV().Local_Depo ? QueryInt("SELECT MIN(DEPO_KODU) FROM STOKDP ") : 0;
  const TXQuery settings(SQLWithNoLock("SELECT * FROM MUHAPRM"));
  const bool ias29 = GV().Dovizli_Muhasebe == u'I';
  // The interest is looked up like an exchange rate, under the currency type ORANDOVTIP on the
  // period's last day. It is a percentage, hence the division by 100 before Discount.
  const double interest = ias29 ? KurBul(settings["ORANDOVTIP"].AsInteger(), Serial(period.last)) : 0;
  WriteInternalLog("TBLSTHAR", GetMessageText(msg::kWorking));
  QString company;
  const bool without_carry_over = FindDevirsizLog(company, Serial(period.first));
  InflationRun run(period, rate, cbSubeDahilmi->Checked() && GV().MerkezMi, ranges);
  try {
    // The discount and the valuation are one piece of work.
    Transaction transaction;
    if (ias29 && interest > 0) run.Discount(interest / 100, settings);
    if (rate != 0) {
      run.Valuation(without_carry_over, warehouse);
      if (!period.one_month) run.Returns(warehouse);
    }
    transaction.Commit();
  } catch (...) {
    // Leaving the try block has already destroyed the Transaction, so this entry is written
    // outside it. The exception then goes on to the caller.
    WriteInternalLog("TBLSthar", GetMessageText(msg::kWorking) + " hata...");
    throw;
  }
  WriteInternalLog("TBLSthar", GetMessageText(msg::kWorking) + " tamamlandı");
  ShowMesaj(GetMessageText(msg::kDone), mkError);
  Close();
}
