/*
 * Reads what the bank module needs to know of an account (accounting code, currency type), hands
 * out transfer references and opens the bank lookups. Both account lookups go through
 * AccountLookup, so they share columns and the lock condition and differ only in the view.
 * BankaReferansNoAl builds on ReferansOnEki and ReferansNoArttir, and its answer depends on the
 * log table's rows at that moment.
 */
#include "finance/accounts/bank_data.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kBankModule = 37;
constexpr int kReferenceLength = 15;
constexpr int kPrefixTooLong = 776;
constexpr int kCharactersAtMost = 777;
constexpr int kReferencesUsedUp = 778;

// The order is that of the BankView enumerators, which BankViewName uses as plain indexes:
// kBankAccounts is 3 and gives BNKHESSABITOTR. A view added to one list needs its place in the
// other.
constexpr const char* kBankViews[] = {
    "TCMBSUBESABITOTR",  "BNKSABITOTR",   "BNKSUBESABITOTR", "BNKHESSABITOTR",
    "BNKHESSABITOTRALL", "BNKHESTRAOTR",  "BNKATEMSABITOTR", "BNKVTEMSABITOTR",
    "BNKTEMTRAOTR",      "CABNKSABITOTR", "BNKSUBELIMITOTR", "BNKGKSSABITOTR",
};

LookupRequest AccountLookup(BankView view, const QString& filter) {
  const QString name = BankViewName(view);
  const QString unlocked = "(" + name + ".KILIT <> 'E')";
  LookupRequest request{name,
                        {{"KavHesKodu", {kBankModule, 201}},
                         {"KavBankaIsmi", {kBankModule, 131}},
                         {"KavSubeIsmi", {kBankModule, 161}},
                         {"BankaHesNo", {kBankModule, 198}},
                         {"IBANNo", -4390}},
                        {kBankModule, 201}};
  // The caller's filter is raw SQL, so it gets parentheses of its own. Without them a filter such
  // as "A OR B" would bind as A OR (B AND unlocked) and let locked accounts through.
  request.restriction = filter.trimmed().isEmpty() ? unlocked : "(" + filter + ") AND " + unlocked;
  return request;
}

}  // namespace

QString BankViewName(BankView view) { return kBankViews[view]; }

QString TransferDescriptionPrefix(bool reverse) { return reverse ? "TERS/" : ""; }

void BankaMuhKoduGetir(const QString& account, QString& code) {
  code.clear();
  const QString own =
      QueryString(SQLWithNoLock("Select KavMuhKodu From TblBnkHesSabit Where KavHesKodu=$0"), account);
  // The account's own code counts only if the chart has it with AGM 'M'; otherwise the code stays
  // as cleared above.
  if (!own.isEmpty() &&
      QueryExists(SQLWithNoLock("Select * From MuPlan Where AGM='M' And Hesap_Kodu=$0"), own))
    code = own;
}

void BankaMuhKoduDetayli(const QString& account, const TDataSet& row, bool check, bool& blocked,
                         QString& code) {
  blocked = false;
  BankaMuhKoduGetir(account, code);
  // Without a code or without `check` the answer is the code alone, and `blocked` stays false.
  if (code.isEmpty() || !check) return;
  const QString block =
      QueryString(SQLWithNoLock("Select HS_BLKZ From MuPlan Where AGM='M' And Hesap_Kodu=$0"), code);
  QString references;
  // A row may lack some of the five columns; a missing one adds nothing.
  for (const char* column : {"CREF1", "CREF2", "CREF3", "CREF4", "CREF5"})
    if (const TField* field = row.FindField(column)) references += field->AsString();
  // The test for an empty block code is needed because QString::contains finds an empty string in
  // every text, which would block each account that has none.
  blocked = !block.isEmpty() && references.contains(block);
}

int BankaDovizTipiGetir(const QString& account) {
  return QueryInt(SQLWithNoLock("Select DovizTipi From TblBnkHesSabit Where KavHesKodu=$0"), account);
}

QString ReferansOnEki(const QString& text) {
  // Stops at the first digit, so "TR12A3" gives "TR". Text without digits comes back whole, text
  // that begins with one gives an empty string.
  qsizetype end = 0;
  while (end < text.size() && !text.at(end).isDigit()) ++end;
  return text.left(end);
}

// Only the digits at the end are counted up, and their width is kept by zeros: "AB0099" becomes
// "AB0100". A run of nines grows by a character, "AB99" to "AB100". Text without digits at its end
// comes back unchanged, cut to 20 characters like the rest.
QString ReferansNoArttir(const QString& text) {
  const QString number = text.left(20);
  qsizetype start = number.size();
  while (start > 0 && number.at(start - 1).isDigit()) --start;
  if (start == number.size()) return number;
  const QString digits = number.mid(start);
  return number.left(start) + QString::number(digits.toULongLong() + 1).rightJustified(digits.size(), '0');
}

void BankaReferansNoAl(const QString& prefix, QString& echoed, const QString& company, QString& reference) {
  if (prefix.size() > kReferenceLength)
    RaiseWarning(GetModulMessageText(kPrefixTooLong, kBankModule) + " 15 " +
                 GetModulMessageText(kCharactersAtMost, kBankModule));
  echoed = prefix;
  // Digits in the prefix don't narrow the range: "TR" and "TR12" both search from TR0000000000000
  // to TR9999999999999. If the log has nothing there, the first reference is TR0000000000001.
  const QString letters = ReferansOnEki(prefix);
  const QString lowest = (letters + QString(kReferenceLength, '0')).left(kReferenceLength);
  const QString highest = (letters + QString(kReferenceLength, '9')).left(kReferenceLength);
  const QString table = company.isEmpty() ? "TblBnkLogTra" : SQLTableName(company, "TblBnkLogTra");
  const QString last =
      QueryString("Select Max(ReferansNo) From " + table + " Where ReferansNo >= $0 And ReferansNo <= $1",
                  lowest, highest);
  // A range whose every number is taken has no next one within the fifteen characters.
  if (last == highest) RaiseWarning(GetModulMessageText(kReferencesUsedUp, kBankModule));
  // Nothing is reserved here. A number counts as taken once a row of the log holds it, so a second
  // call before that gets the same one.
  reference = ReferansNoArttir(last.isEmpty() ? lowest : last.rightJustified(kReferenceLength, '0'));
}

LookupChoice BankaHesapRehberi(const QString& filter, int) {
  return OpenLookup(AccountLookup(kBankAccounts, filter));
}

LookupChoice BankaHesapRehberiTum(const QString& filter) {
  return OpenLookup(AccountLookup(kAllBankAccounts, filter));
}

LookupChoice TCMBSubeRehberi(const QString& filter) {
  LookupRequest request{BankViewName(kTcmbBranches),
                        {{"BankaKodu", {kBankModule, 130}},
                         {"BankaAdi", {kBankModule, 131}},
                         {"SubeKodu", {kBankModule, 134}},
                         {"SubeAdi", {kBankModule, 161}},
                         {"DurumAcik", {kBankModule, 137}}},
                        {kBankModule, 130}};
  request.restriction = filter;
  return OpenLookup(request);
}
