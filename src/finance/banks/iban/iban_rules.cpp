/*
 * Checks IBANs and compares their parts with stored bank data. IsValidIBAN chains the letter,
 * character and check-digit tests; the control checks turn a failure into focus and Abort, which
 * ends the caller's work. The matching functions work on the bank code and account part that a
 * control cuts out of the text.
 */
#include "finance/banks/iban/iban_rules.h"

#include <algorithm>

#include "core/baselib/messages.h"
#include "finance/banks/iban/bank_names.h"
#include "platform/base/exception.h"

namespace {

constexpr int kBankTexts = 37;
constexpr int kInvalidCharacter = 772;
constexpr int kWrongCheckDigits = 2263;

bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// The remainder of a long decimal number by 97, taken in pieces that a 64-bit integer holds.
int Mod97(const QString& digits) {
  constexpr int kPiece = 9;
  qint64 remainder = 0;
  for (qsizetype at = 0; at < digits.size(); at += kPiece) {
    // The remainder has at most two digits, so a piece has at most eleven and fits a qint64.
    // Putting it in front of the next digits carries it over as in long division, also when the
    // last piece is shorter.
    const QString piece = QString::number(remainder) + digits.mid(at, kPiece);
    remainder = piece.toLongLong() % 97;
  }
  return static_cast<int>(remainder);
}

}  // namespace

QString IBANLetterValue(QChar letter) { return QString::number(letter.unicode() - u'A' + 10); }

bool IsAllLetters(const QString& text) { return std::ranges::all_of(text, IsAsciiLetter); }

bool IBANCharsValid(const QString& iban) {
  for (const QChar c : iban) {
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) continue;
    ShowMesaj(GetModulMessageText(kInvalidCharacter, kBankTexts) + '"' + c + '"', mkError);
    return false;
  }
  return true;
}

bool IBANMod97Valid(const QString& iban) {
  // The country and check digits go to the end before letters become numbers: a leading "TR33"
  // ends up as "292733", since T is 29 and R is 27.
  const QString moved = iban.mid(4) + iban.left(4);
  QString digits;
  for (const QChar c : moved) digits += c.isDigit() ? QString(c) : IBANLetterValue(c);
  if (Mod97(digits) == 1) return true;
  ShowMesaj(GetModulMessageText(kWrongCheckDigits, kBankTexts), mkError);
  return false;
}

bool IsValidIBAN(const QString& iban) {
  const QString text = iban.trimmed();
  if (text.isEmpty()) return true;
  // The order matters: IBANLetterValue is meaningful only for A to Z, which IBANCharsValid ensures
  // first. Lower-case country letters pass the first test but fail the second. Stopping at the
  // first failure also means that one message at most is shown.
  return IsAllLetters(text.left(2)) && IBANCharsValid(text) && IBANMod97Valid(text);
}

void CheckIBANLength(IIBANControl& control) {
  if (control.IBANText().size() <= kIBANMaxLength) return;
  control.FocusIt();
  Abort();
}

void CheckTRIBAN(IIBANControl& control) {
  const QString text = control.IBANText();
  if (!text.startsWith(u"TR") || IsValidIBAN(text)) return;
  control.FocusIt();
  Abort();
}

void FireIBANParts(IIBANControl& control) {
  if (control.IBANText().trimmed().isEmpty()) return;
  if (control.OnBankPart()) control.OnBankPart()(control.AsObject(), control.IBANBnkCode());
  if (control.OnBranchPart()) control.OnBranchPart()(control.AsObject(), QString());
  if (control.OnAccountPart()) control.OnAccountPart()(control.AsObject(), control.IBANAccountNo());
}

QString ShortBankCode(const QString& bank_code) {
  // "00010" becomes "0010".
  return bank_code.size() == 5 ? bank_code.mid(1) : bank_code;
}

QString MatchIBANBankCode(const QString& iban_code, const QString& current_code) {
  TBankaAdiEngine& names = TBankaAdiEngine::Instance();
  const QString short_code = ShortBankCode(iban_code);
  if (!names.Knows(short_code) && !names.Knows(iban_code)) return kIBANBankNotFound;
  // With "00010" in the IBAN, a current code of "0010" is kept, while "0012" is replaced by
  // "00010".
  return short_code != current_code ? iban_code : current_code;
}

bool SameAccountNumber(const QString& iban_account, const QString& account_no) {
  const QString stored = account_no.trimmed();
  if (iban_account == stored) return true;
  const auto digits = [](const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
  };
  if (!digits(iban_account) || !digits(stored)) return false;
  const auto bare = [](const QString& number) {
    qsizetype zeros = 0;
    while (zeros < number.size() && number[zeros] == u'0') ++zeros;
    return number.mid(zeros);
  };
  const QString number = bare(stored);
  if (number == bare(iban_account)) return true;
  // For the part "0410000006299001" the stored number 6299001 matches through "06299001", but
  // 99001 does not, as a 2 stands before it. An account of zeros alone is bare of digits and is
  // refused here, or it would match any part ending in 0.
  return !number.isEmpty() && iban_account.endsWith(QChar(u'0') + number);
}

// Inside the text only the plain space is removed; trimmed also takes tabs and line breaks from
// the ends.
QString RemoveSpaces(const QString& text) { return QString(text).remove(u' ').trimmed(); }
