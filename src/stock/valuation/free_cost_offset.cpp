/*
 * Posts the cost of goods sold from a finished free cost report to the accounting staging table.
 * PostFreeCostOffset reads the detail code totals from the report book, asks the user and lets
 * Offset write the entries. For each code, Offset marks the lines of an earlier run as replaced,
 * compares the report's value with the ledger balance of the stock account and adds two opposite
 * lines for the difference. The provider gathers these lines, and they are processed once, before
 * the commit.
 */
#include "stock/valuation/free_cost_offset.h"

#include <QPointer>
#include <QStatusBar>
#include <cmath>
#include <deque>

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/legacy_provider.h"
#include "finance/accounting/provider_factory.h"
#include "reporting/book/report_book.h"
#include "reporting/output/report_form.h"

namespace {

namespace msg {
constexpr int kDetailCode = 769;
constexpr int kFormatting = 816;
constexpr int kQuestion1 = 1431, kQuestion2 = 1432, kQuestion3 = 1433;
constexpr int kPosting = 1434;
}  // namespace msg

constexpr char kDescription[] = "Satılan Malın Maliyeti Mahsubu";
constexpr char kCostOfSales[] = "620-621";
// A replaced line of the staging table.
constexpr int kReplaced = 3;

int Month(TDateTime day) { return LocalizationConvert::GetLocalMonthFromDateTime(day).toInt(); }
int Year(TDateTime day) { return LocalizationConvert::GetLocalYearFromDateTime(day).toInt(); }

// The balance of an account from the first month of the accounting year to the month of the day.
double LedgerBalance(const QString& account, TDateTime last) {
  const TXQuery start("select Basay from muhaprm");
  // A missing or zero Basay means that the year starts in January.
  int month = start.Found() && start.Field(0).AsInteger() > 0 ? start.Field(0).AsInteger() : 1;
  QStringList debit, credit;
  // Walks from the first month to the month of the day and wraps after December: a year starting
  // in April with a day in February adds the columns 4 to 12, 1 and 2. The guard ends the loop
  // after twelve months even if no month matches.
  for (int guard = 0; guard < 12; ++guard) {
    debit << "BOAY_TUT" + QString::number(month);
    credit << "ALAY_TUT" + QString::number(month);
    if (month == Month(last)) break;
    month = month % 12 + 1;
  }
  const TXQuery balance("Select ((" + debit.join('+') + ") -(" + credit.join('+') +
                            ") ) BAKIYE From MuPlanSUBE Where HESAP_KODU=$0",
                        account);
  return balance.Found() ? balance["BAKIYE"].AsFloat() : 0;
}

// The account's balance in the company's currency up to the month.
double LedgerCurrencyBalance(const QString& account, TDateTime last) {
  const auto sum = [&](const char* side) {
    return TXQuery(
               "Select Sum(FIRMADOVTUT) From MUHFIS Where HES_KOD=$0 And YIL_KODU=#1 And AY_KODU<=#2 And "
               "BA=$3",
               account, Year(last), Month(last), side)
        .Field(0)
        .AsFloat();
  };
  return sum("1") - sum("2");
}

// A detail code's total as the report wrote it.
struct GroupTotal {
  QString code;
  double value = 0;
};

// The totals of the first order level, which the offset adds the report breaks by: the detail code.
std::vector<GroupTotal> DetailCodeTotals(TRaporForm& form, int value_column) {
  std::vector<GroupTotal> totals;
  IRaporBook& book = *form.RaporBook;
  // Reading a total switches the book's current sheet, so the sheet is remembered and set back at
  // the end.
  const int sheet = book.Sheet();
  for (const TRaporForm::GroupTotalRow& total : form.GroupTotalRows()) {
    if (total.level != 0) continue;
    book.SetSheet(total.sheet);
    totals.push_back({total.value.trimmed(), book.NumberRC(total.row, value_column)});
  }
  book.SetSheet(sheet);
  return totals;
}

// The form may close while the user answers, once it has printed or written its files.
class Offset {
 public:
  Offset(TRaporForm& form, const FreeCostOffsetRun& run)
      : form_(&form),
        run_(run),
        decimals_(form.ReportKDSVal()[kdstTutar]),
        local_values_(run.local_values.begin(), run.local_values.end()) {}

  void Post(const std::vector<GroupTotal>& totals) {
    // The condition matches no row; the query is there to give the transaction its object.
    TXQuery query("Select MUH_DETAYKOD from STMUHDETAY where 1=2");
    Transaction transaction(query);
    TLegacyProvider provider(EntegrasyonAyarKaydiOlustur(), true, true, true, false);
    Status(GetMessageText(msg::kPosting));
    for (const GroupTotal& total : totals) Group(provider, total.code, total.value);
    provider.ProcessNewRecord(Session().GetValue());
    transaction.Commit();
    Status(GetMessageText(msg::kFormatting));
  }

 private:
  void Status(const QString& text) {
    // form_ turns null when the form is destroyed, and the posting then goes on without status
    // texts.
    if (form_) form_->RaporStatus->showMessage(text);
  }

  void Group(TBaseARProvider& provider, const QString& code_text, double cell) {
    bool number = false;
    const int code = code_text.toInt(&number);
    const double local_value = run_.in_currency && !local_values_.empty() ? local_values_.front() : 0;
    // The value is taken off before the code is checked, because the list runs parallel to the
    // totals. With codes 12, blank and 15 and values 100, 20 and 300, the blank one must use up
    // the 20 for 15 to get 300.
    if (run_.in_currency && !local_values_.empty()) local_values_.pop_front();
    if (!number) return;
    const QString key = FreeCostOffsetKey(code, run_.last);
    Status(GetMessageText(msg::kDetailCode) + " =" + code_text);

    // This is a whole condition, not a value, so the statements below insert it with # instead of
    // $.
    const QString branch = Session().WhereXValue();
    TXQuery old;
    const bool replaced =
        old.RecSQL("Select * From muhagec Where MGECDK='DD' And ENTEGREFKEY=$0 And #1", {key, branch});
    if (replaced)
      old.Execute("Update TBLMUHAGEC Set KAYITTIPI=#0 Where MGECDK='DD' And ENTEGREFKEY=$1 And #2",
                  {kReplaced, key, branch});

    const double value = run_.in_currency ? local_value : cell;
    const double currency_value = run_.in_currency ? cell : 0;
    // "620-621" is a choice of the list and not a column; for it the sales account is read, and
    // the cost account is derived from that further down.
    const bool cost_of_sales = run_.sales_column == kCostOfSales;
    const QString second = cost_of_sales ? QString("SATIS_HESABI") : run_.sales_column;
    const TXQuery accounts(TXQuery::SQLWithNoLock("Select " + run_.purchase_column + ", " + second +
                                                  " from STMUHDETAY where MUH_DETAYKOD=#0 And #1"),
                           code, branch);
    if (!accounts.Found()) return;
    const QString stock_account = accounts.Field(0).AsString().trimmed();
    const QString other = accounts.Field(1).AsString().trimmed();

    Enteg_rec line;
    line.Kod = stock_account;
    line.Aciklama = QString(kDescription);
    line.Kull_Id = Session().Kavrel_User;
    line.EntegrefKey = key;
    line.KayitTipi = replaced ? 2 : 1;
    // What the stock account must gain to show the report's value: its debit when positive.
    line.Tutar = RoundDecimal(decimals_, value - LedgerBalance(stock_account, run_.last));
    if (run_.in_currency) {
      // The currency amount has no sign, and both lines carry the same one; only Tutar is turned
      // round for the second line.
      line.DovTut = std::abs(currency_value - std::abs(LedgerCurrencyBalance(stock_account, run_.last)));
      line.Doviz_Tipi = GV().Firma_Dov_Tipi;
    } else if (GV().Dovizli_Muhasebe == u'F' || GV().Dovizli_Muhasebe == u'I') {
      line.Doviz_Tipi = GV().Firma_Dov_Tipi;
    }
    Add(provider, line);
    line.Kod = cost_of_sales ? CostOfSalesAccount(stock_account, other) : other;
    line.Tutar = -line.Tutar;
    Add(provider, line);
  }

  // Takes the line by value, so the fields filled in here do not reach the caller, which uses its
  // own line again for the second account. A line without any amount is left out.
  void Add(TBaseARProvider& provider, Enteg_rec line) {
    if (line.Tutar == 0 && line.DovTut == 0) return;
    MarkApiRecordE(line);
    // Must stay equal to the MGECDK value that Group searches for, or a later run would not find
    // these lines.
    line.MGecDK = QString("DD");
    line.Ks_Kod = QString("00");
    line.Tarih = run_.last;
    line.EvrakTarihi = Today();
    line.yontem = u'E';
    provider.AddToAccList(line);
  }

  QPointer<TRaporForm> form_;
  const FreeCostOffsetRun& run_;
  const int decimals_;
  std::deque<double> local_values_;
};

}  // namespace

// The same code and month give the same key, by which a repeated run finds its earlier lines. Code
// 7 in March gives "00703" between the module number and the closing text; a code of more than
// three digits is not cut.
QString FreeCostOffsetKey(int detail_code, TDateTime last) {
  return QString::number(kStockModule).rightJustified(2, u' ') +
         QString::number(detail_code).rightJustified(3, '0') +
         QString::number(Month(last)).rightJustified(2, '0') + "SAT.MAL.MAL";
}

// Keeps the sales account's text from the fourth character on. Sales account 600-01 becomes 620-01
// for stock account 152-01, whose third character is 2, and 621-01 for 153-01.
QString CostOfSalesAccount(const QString& stock_account, const QString& sales_account) {
  QString account = "621" + sales_account.mid(3);
  if (stock_account.size() > 2 && (stock_account[2] == u'1' || stock_account[2] == u'2')) account[2] = u'0';
  return account;
}

void PostFreeCostOffset(TRaporForm& form, const FreeCostOffsetRun& run) {
  const QString question = GetMessageText(msg::kQuestion1) + "\r\n" + GetMessageText(msg::kQuestion2) +
                           "\r\n" + GetMessageText(msg::kQuestion3);
  Offset offset(form, run);
  // The totals are copied before the question is shown, since the form and its book may be gone
  // when the user has answered.
  const std::vector<GroupTotal> totals = DetailCodeTotals(form, run.value_column);
  if (ShowMesaj(question, mkQuestion) != maYes) return;
  offset.Post(totals);
}
