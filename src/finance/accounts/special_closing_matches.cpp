/*
 * Pairs chosen debits with chosen credits and records each pair in OZELHESAP. Both matching
 * routines work out the amounts in memory, compare projects and currencies, and hand each part to
 * WriteMatch, which adds to the pair's row or inserts it. With option days switched on, the
 * amount-weighted due date of an item's partners is held against the item's own due date. The
 * routines return 0 or a refusal's message number and begin no transaction themselves.
 */
#include "finance/accounts/special_closing_matches.h"

#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"

namespace {

constexpr int kProjectsDiffer = 2149;
constexpr int kCurrenciesDiffer = 2150;
constexpr int kBeyondOptionDays = 2241;
constexpr int kOptionDaysUnreadable = 2889;
constexpr int kAccountsModule = 5;
constexpr TDateTime kEmptyDate = 2.0;

// A column name cannot be bound as a parameter and goes into the SQL text as it stands, so only
// ASCII letters, digits and underscores pass, 30 at most and no digit first.
bool IsIdentifier(const QString& name) {
  if (name.isEmpty() || name.size() > 30 || !(name.at(0).isLetter() || name.at(0) == '_')) return false;
  return std::ranges::all_of(name,
                             [](QChar c) { return (c.isLetterOrNumber() && c.unicode() < 128) || c == '_'; });
}

// The column that holds an account's option days must be one of the account table's own.
int DaysFromColumn(const QString& column, const QString& account) {
  const QString name = AsciiUpper(column.trimmed());
  // The condition 1=2 fetches no rows; the query serves only for its list of fields.
  const TXQuery columns("SELECT * FROM CASABITEK WHERE 1=2");
  if (!IsIdentifier(name) || !columns.FindField(name))
    RaiseWarning(GetModulMessageText(kOptionDaysUnreadable, kAccountsModule) + " (" + column + ")");
  const TXQuery row(SQLWithNoLock("SELECT " + name + " FROM CASABITEK WHERE CARI_KOD = $0"), account);
  // An account without a CASABITEK row gets 0 days, as does one whose column is NULL. Any other
  // content that is not a whole number raises the warning.
  if (!row.Found()) return 0;
  bool number = false;
  const int days = row.Field(0).AsString().trimmed().toInt(&number);
  if (!number && !row.Field(0).IsNull())
    RaiseWarning(GetModulMessageText(kOptionDaysUnreadable, kAccountsModule) + " (" + column + ")");
  return days;
}

bool Exists(int debit_key, int credit_key) {
  const QString condition = QString("(BORCNO = %1) AND (ALACAKNO = %2)").arg(debit_key).arg(credit_key);
  TXQuery query;
  return query.RecSQLLocked("SELECT BORCNO FROM OZELHESAP WHERE " + condition, "TBLOZELHESAP", condition);
}

// The amount-weighted due date of what was matched, against a due date of the item itself.
struct Weighting {
  double sum = 0;
  double weight = 0;

  void Add(double amount, TDateTime due) {
    sum += amount * due;
    weight += amount;
  }
  // Debit first: the credits may fall due at most `days` after it.
  bool Breaks(TDateTime debit_due, TDateTime credit_due, int days) const {
    // Exactly `days` later still passes: with a debit due on day 100 and 10 days, a credit due on
    // day 110 is accepted and one due on day 111 is not.
    return credit_due - debit_due - days > 0;
  }
};

}  // namespace

void WriteMatch(int debit_key, int credit_key, double debit_amount, double credit_amount,
                const PairRates* rates) {
  const QString now = DateTimeToSQLLiteral(true, Now());
  const QString debit = FloatToSQLStr(debit_amount);
  const QString credit = FloatToSQLStr(credit_amount);
  const QString pair = QString("(BORCNO = %1) AND (ALACAKNO = %2)").arg(debit_key).arg(credit_key);
  TXQuery writer;
  // Amounts add up over several saves: 40 and later 60 for the same pair leave one row with 100.
  // Rates are replaced, not added, and an update without rates leaves the stored ones alone.
  if (Exists(debit_key, credit_key)) {
    writer.Execute(
        "UPDATE OZELHESAP SET TUTAR = TUTAR + " + debit + ",TUTAR_ALACAK = TUTAR_ALACAK + " + credit +
        (rates ? ",KURBORC=" + FloatToSQLStr(rates->debit) + ",KURALACAK=" + FloatToSQLStr(rates->credit)
               : QString()) +
        ",KAYITTARIHI=" + now + " WHERE " + pair);
  } else if (rates) {
    writer.Execute(
        QString("INSERT INTO OZELHESAP (BORCNO,ALACAKNO,TUTAR,TUTAR_ALACAK,KURBORC,KURALACAK,KAYITTARIHI) "
                "VALUES(%1,%2,")
            .arg(debit_key)
            .arg(credit_key) +
        debit + "," + credit + "," + FloatToSQLStr(rates->debit) + "," + FloatToSQLStr(rates->credit) + "," +
        now + ")");
  } else {
    writer.Execute(
        QString("INSERT INTO OZELHESAP (BORCNO,ALACAKNO,TUTAR,TUTAR_ALACAK,KAYITTARIHI) VALUES(%1,%2,")
            .arg(debit_key)
            .arg(credit_key) +
        debit + "," + credit + "," + now + ")");
  }
}

// With either switch off every pair of projects passes; otherwise the codes are compared without
// regard to case, and an empty code matches only another empty one.
bool ProjeUyumlu(const QString& first, const QString& second) {
  if (!Session().Proje_Uygulamasi || !GV().OzelHesapProjeKont) return true;
  return TurkishUpper(first) == TurkishUpper(second);
}

bool OzelHesapOpsiyonKontrol() {
  const QString option = GetCachedQuery(PRM_CARI).Text("OZHES_OPSIYON").trimmed();
  return GetPrgParamBool("CARI", "OZELHESAP_OPSIYONGUNU") || (!option.isEmpty() && option != "0");
}

// OZHES_OPSIYON decides first: "1" takes the fixed days of OZHES_SABITGUN, and any other value but
// empty or "0" names a CASABITEK column. Failing that, the program parameter names the column. A
// result of 0 does not switch the check off; it means that the credit may not fall due after the
// debit.
int OzelHesOpsGunAl(const QString& account) {
  const ParameterRow parameters = GetCachedQuery(PRM_CARI);
  const QString option = parameters.Text("OZHES_OPSIYON").trimmed();
  if (option == "1") return parameters.Integer("OZHES_SABITGUN");
  if (!option.isEmpty() && option != "0") return DaysFromColumn(option, account);
  const QString column = ReadPrgParam("CARI", "OZELHESAP_OPSIYONGUNU").trimmed();
  return column.isEmpty() ? 0 : DaysFromColumn(column, account);
}

// Both lists are copies because their amounts are used up along the way. Debits of 100 and 50
// against credits of 80 and 70 give the pairs 80, 20 and 50. A refusal can come after earlier
// pairs were written, so on a result other than 0 the caller must roll back.
int CokluEslestir(bool debits_first, std::vector<SelectionItem> debits, std::vector<SelectionItem> credits,
                  const QString& account) {
  std::vector<SelectionItem>& first = debits_first ? debits : credits;
  std::vector<SelectionItem>& second = debits_first ? credits : debits;
  const bool option_days = OzelHesapOpsiyonKontrol();
  for (SelectionItem& f : first) {
    Weighting matched;
    for (SelectionItem& l : second) {
      if (f.amount <= 0) break;
      // Used-up items are passed over before the project and currency tests, so only pairs that
      // would really be written can be refused.
      if (l.amount <= 0) continue;
      if (!ProjeUyumlu(f.project, l.project)) return kProjectsDiffer;
      if (f.currency != l.currency) return kCurrenciesDiffer;
      const double taken = std::min(f.amount, l.amount);
      const SelectionItem& debit = debits_first ? f : l;
      const SelectionItem& credit = debits_first ? l : f;
      WriteMatch(debit.key, credit.key, taken, taken);
      if (option_days) matched.Add(taken, l.due);
      l.amount = l.amount > taken ? l.amount - taken : 0;
      f.amount = f.amount > taken ? f.amount - taken : 0;
    }
    // An item that found no partner has a weight of 0 and must not reach the division. For one
    // matched with 60 due on day 110 and 40 due on day 120, the average is day 114.
    if (option_days && matched.sum > kEmptyDate && matched.weight > 0) {
      const TDateTime average = matched.sum / matched.weight;
      const int days = OzelHesOpsGunAl(account);
      const bool breaks =
          debits_first ? matched.Breaks(f.due, average, days) : matched.Breaks(average, f.due, days);
      if (breaks) return kBeyondOptionDays;
    }
  }
  return 0;
}

// With a single amount of 100 and items of 60, 30 and 50, the parts are 60, 30 and 10. An item
// after those has 140 before it, and the negative rest becomes 0.
double KapatilacakKismiTutar(double amount, double taken_before, double single, int decimals) {
  if (taken_before + amount <= single) return amount;
  return std::max(0.0, RoundDecimal(decimals, single - taken_before));
}

// The first loop checks the whole list and the second writes, so a refusal here leaves nothing
// written. Projects and currencies must agree even for items that end up with no part.
int SingleItemMatch(const SelectionItem& single, bool single_is_debit, const std::vector<SelectionItem>& list,
                    const QString& account, int amount_decimals) {
  std::vector<double> capped;
  Weighting weighting;
  double taken = 0;
  for (const SelectionItem& item : list) {
    const double part = KapatilacakKismiTutar(item.amount, taken, single.amount, amount_decimals);
    // Adds the full amount, not the capped part, as KapatilacakKismiTutar expects the uncapped sum
    // of the items before.
    taken += item.amount;
    if (!ProjeUyumlu(single.project, item.project)) return kProjectsDiffer;
    if (single.currency != item.currency) return kCurrenciesDiffer;
    capped.push_back(part);
    weighting.Add(part, item.due);
  }
  if (OzelHesapOpsiyonKontrol() && weighting.weight > 0) {
    const TDateTime average = weighting.sum / weighting.weight;
    const int days = OzelHesOpsGunAl(account);
    if (single_is_debit ? weighting.Breaks(single.due, average, days)
                        : weighting.Breaks(average, single.due, days))
      return kBeyondOptionDays;
  }
  double left = single.amount;
  for (size_t i = 0; i < list.size(); ++i) {
    // The parts were rounded, so what is really left caps them once more and the pairs cannot add
    // up to more than the single item.
    const double amount = std::min(capped[i], left);
    if (amount <= 0) continue;
    left -= amount;
    if (single_is_debit)
      WriteMatch(single.key, list[i].key, amount, amount);
    else
      WriteMatch(list[i].key, single.key, amount, amount);
  }
  return 0;
}
