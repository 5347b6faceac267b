/*
 * Works out the instalments of a payment plan and looks up exchange rates, VAT rates and extra
 * fields of a customer. OdemePlaniVadeListesi switches the due date window off while Instalments
 * walks the plan rows, carrying a running date and a running sum from row to row. The other
 * functions keep no state, and those that return numbers answer 0 when no row is found.
 */
#include "trade/library/payment_plans.h"

#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/due_dates.h"
#include "core/business/exchange_rates.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/base/scope_exit.h"
#include "stock/common/customer_stock.h"
#include "trade/engine/document_header.h"
#include "trade/totals/document_parameters.h"

namespace {

// The kinds of due date of a plan row (CAODETRA.VADETIPI).
enum DueKind {
  kOnDocumentDay = 0,
  kDaysLater = 1,
  kDayOfMonth = 2,
  kMonthEnd = 3,
  kMonthEndThenDays = 4,
  kEndOfPaymentMonth = 5
};

// Keeps the day inside the month: 31 in April gives the 30th, and 0 gives the 1st.
TDateTime DayOfMonth(TDateTime month, int day) {
  const QDate date = ToQDate(month);
  return EncodeDate(date.year(), date.month(), std::clamp(day, 1, date.daysInMonth()));
}

TDateTime EndOfMonthAfter(TDateTime date, int months) { return LastDayOfTheMonth(IncMonth(date, months)); }

// The taxes come off only when one of the document's two codes equals the special code, each under
// its own switch. A total of 1200 with 200 KDV then leaves 1000 to be divided.
double BaseOf(const TUstBilgiler& header, const PARAM& parameters) {
  double base = header.GenelToplam;
  if (parameters.KDV_OZEL_KODU == header.Kod1 || parameters.KDV_OZEL_KODU == header.Kod2) {
    if (parameters.KDV_AYRILSIN == u'E') base -= header.KDV;
    if (parameters.Otv_Ayrilsin == u'E') base -= header.OTV;
  }
  return base;
}

std::vector<TOdemePlaniVade> Instalments(const TUstBilgiler& header, const PARAM& parameters, int decimals) {
  const double base = BaseOf(header, parameters);
  std::vector<TOdemePlaniVade> list;
  // The date that the next row starts from. It moves on one month after each row, on top of what
  // the row itself did to it.
  TDateTime running = header.Tarih;
  double sum = 0;
  for (const auto& row :
       TXQuery(SQLWithNoLock("Select * from CaOdeTra\r\nWhere OdeKod = $0\r\nOrder by SiraNo"),
               QString(header.OdeKod))) {
    const int days = row["GUN"].AsInteger();
    std::optional<TDateTime> due;
    switch (row["VADETIPI"].AsInteger()) {
      case kOnDocumentDay:
        // The day comes from the document, not from the running date, which a short month may have
        // cut. From 31 January the running date becomes 28 February and then 28 March, yet the
        // third instalment still falls on 31 March.
        due = row["SIRANO"].AsInteger() == 1 ? running : DayOfMonth(running, ToQDate(header.Tarih).day());
        break;
      case kDaysLater:
        // Counts from the previous due date as adjusted for the customer, which also undoes the
        // monthly step at the end of the loop.
        if (!list.empty()) running = list.back().Vade;
        due = running = running + days;
        break;
      case kDayOfMonth:
        due = running = DayOfMonth(running, days);
        break;
      case kMonthEnd:
        due = running = EndOfMonthAfter(running, row["I_YEDEK1"].AsInteger());
        break;
      case kMonthEndThenDays:
        // The jump to the month end happens while the running date is still the document date,
        // normally on the first row; later rows only add their days.
        if (running == header.Tarih) running = EndOfMonthAfter(running, row["I_YEDEK1"].AsInteger());
        due = running = running + days;
        break;
      case kEndOfPaymentMonth:
        // Ignores the running date, so all rows of this kind start from the same month end.
        due = running = LastDayOfTheMonth(header.Tarih + header.OdemeGunu);
        break;
      default:
        break;
    }
    TOdemePlaniVade instalment{.Gun = days, .Oran = row["ORAN"].AsFloat()};
    // A row of an unknown kind gets no due date, but its share still counts in the sum.
    if (due) {
      instalment.Vade = CariVadeTarihi(header.Cari.Kod, *due);
      instalment.VadeTarihi = DateToStr(instalment.Vade).left(10);
    }
    instalment.Tutar = RoundDecimal(decimals, instalment.Oran / 100 * base);
    sum += instalment.Tutar;
    list.push_back(instalment);
    running = IncMonth(running, 1);
  }
  // Rounding and shares that do not add up to 100 are settled on the last instalment. Three rows
  // of 33.33 percent of 100 give 99.99, so the last becomes 33.34 and the sum equals the base.
  const double left_over = RoundDecimal(decimals, base - sum);
  if (!list.empty() && left_over != 0)
    list.back().Tutar = RoundDecimal(decimals, list.back().Tutar + left_over);
  return list;
}

}  // namespace

std::vector<TOdemePlaniVade> OdemePlaniVadeListesi(const TUstBilgiler& header, const PARAM& parameters,
                                                   const TKDSVal& decimals) {
  ShowVadePenceresi(0);
  // Switches the window back on when the function is left by an exception too.
  const ScopeExit shown([] { ShowVadePenceresi(1); });
  try {
    return Instalments(header, parameters, decimals[kdstTutar]);
  } catch (const Exception& error) {
    // The document must not be saved without its instalments: the user hears why, and the engine stops.
    ShowMesaj(QString::fromUtf8(error.what()), mkFailure);
    throw;
  }
}

TDateTime CariVadeTarihi(const QString& customer, TDateTime date) { return VadeBul(customer, 0, date); }

// A rate agreed with the customer for that day comes first, then the latest general rate on or
// before the date. The kind counts from 1, so 2 means DOV_SATIS; a customer's conversion counts
// from 2, so 3 means the same column.
double CariyeGoreKurGetir(int kind, int currency, TDateTime date, const QString& customer,
                          bool customer_kind_without_own_rate) {
  constexpr const char* kColumns[] = {"DOV_ALIS", "DOV_SATIS", "EFF_ALIS", "EFF_SATIS"};
  // An index outside the four columns falls back to the nearest one, so the lookup cannot leave
  // the array.
  const auto column = [&](int index) { return kColumns[std::clamp(index, 0, 3)]; };
  int conversion = 0;
  if (!customer.isEmpty()) {
    conversion = CariDovizCevrim(customer.trimmed());
    const TXQuery own(
        SQLWithNoLock("SELECT DOV_ALIS,DOV_SATIS,EFF_ALIS,EFF_SATIS FROM CARIKUR WHERE CARI_KOD = $0 "
                      "AND DOVIZ_TIPI=#1 AND $2 BETWEEN BASTARIH AND BITTARIH"),
        customer.trimmed(), currency, SqlDate(date));
    // Conversion 1 means the customer's own rates in the column the caller asked for; from 2 on
    // the customer's setting picks the column and the kind is ignored.
    if (own.Found() && conversion == 1) return own[column(kind - 1)].AsFloat();
    if (own.Found() && conversion >= 2) return own[column(conversion - 2)].AsFloat();
  }
  const TXQuery latest(
      "Select Dov_Alis, Dov_Satis, Eff_Alis, Eff_Satis, Tarih From #2\r\nWhere Tarih <= $0\r\n"
      "And Sira = #1\r\nOrder by Tarih Desc",
      SqlDate(date), currency, MapCurrencyTableName("Doviz"));
  if (!latest.Found()) return 0;
  // Without an own rate the customer's column is applied to the general table only when the caller
  // asks for it.
  if (conversion > 1 && customer_kind_without_own_rate) return latest[column(conversion - 2)].AsFloat();
  return kind > 0 ? latest[column(kind - 1)].AsFloat() : 0;
}

double CariStokKdvOraniGetir(bool sales, const QString& customer, const QString& stock, TDateTime date) {
  const QString rate = sales ? "SatisKdvOrani" : "AlisKdvOrani";
  const QString account = SQLIsNull("Cari_Kod", ftString);
  const QString code = SQLIsNull("Stok_Kodu", ftString);
  const QString empty = SQLValueLiteral({}, ftString);
  // One search level. Rows with a rate of 0 are left out, so that an entry without a rate does not
  // hide a usable one on another level.
  const auto part = [&](const char* mark, const QString& account_value, const QString& stock_value) {
    return QString("Select '%1' a ,").arg(mark) + rate + ",BasTar From TBLCariStok  Where\r\n(" + account +
           " = " + account_value + ") And (" + code + " = " + stock_value + ")\r\nAnd (" + rate + "<>0)\r\n" +
           BasTarKisitiEkle(date);
  };
  // Three levels in one query: customer with stock, customer alone, stock alone. The letter in
  // column a tells them apart for the ordering, and only the first row is used.
  const QString sql = part("a", SQLQuotedStr(customer), SQLQuotedStr(stock)) + "\r\nUnion\r\n" +
                      part("b", SQLQuotedStr(customer), empty) + "\r\nUnion\r\n" +
                      part("c", empty, SQLQuotedStr(stock)) + "\r\n" + BasTarSiralamaEkle("a");
  const TXQuery row(SQLWithNoLock(sql));
  // Field 0 is the level's letter, so the rate is field 1.
  return row.Found() ? RoundDecimal(2, row.Field(1).AsFloat()) : 0;
}

std::pair<double, double> CariEkSahaDegerleri(const QString& customer, const QString& first_column,
                                              const QString& second_column) {
  try {
    // Column names come from the program parameters: only the columns of CASABITEK go into the statement.
    const QStringList columns = QueryStrings(
        IsOracle() ? "SELECT COLUMN_NAME FROM USER_TAB_COLUMNS WHERE TABLE_NAME = 'TBLCASABITEK'"
                   : "SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'TBLCASABITEK'");
    const auto known = [&](const QString& name) {
      return columns.contains(name.trimmed(), Qt::CaseInsensitive);
    };
    // Column names cannot be bound as parameters, so both have to be found in the table's column
    // list before they enter the text. One unknown name gives 0 for both values.
    if (!known(first_column) || !known(second_column)) return {0, 0};
    const TXQuery row("SELECT " + first_column.trimmed() + ", " + second_column.trimmed() +
                          " FROM CASABITEK WHERE CARI_KOD=$0",
                      customer);
    if (!row.Found()) return {0, 0};
    return {row.Field(0).AsFloat(), row.Field(1).AsFloat()};
  } catch (const Exception&) {
    return {0, 0};
  }
}
