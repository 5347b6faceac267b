#pragma once

#include <QString>
#include <functional>

class QObject;

// An IBAN edit hands over the parts of the IBAN that it holds: the control, and the part.
using TOnIBANPart = std::function<void(QObject* sender, const QString& part_data)>;

// What the IBAN routines need of a control that holds an IBAN.
class IIBANControl {
 public:
  virtual ~IIBANControl() = default;

  virtual void SetOnBankPart(TOnIBANPart handler) = 0;
  virtual void SetOnBranchPart(TOnIBANPart handler) = 0;
  virtual void SetOnAccountPart(TOnIBANPart handler) = 0;
  virtual const TOnIBANPart& OnBankPart() const = 0;
  virtual const TOnIBANPart& OnBranchPart() const = 0;
  virtual const TOnIBANPart& OnAccountPart() const = 0;
  virtual QString IBANText() const = 0;
  // Characters 5 to 9 and 11 to 26 of the text, as far as it reaches.
  virtual QString IBANBnkCode() const = 0;
  virtual QString IBANAccountNo() const = 0;
  virtual void FocusIt() = 0;
  virtual QObject* AsObject() = 0;
};

// The longest text an IBAN edit takes.
inline constexpr int kIBANMaxLength = 30;
// What MatchIBANBankCode answers for a bank that the central bank's list does not know.
inline constexpr char kIBANBankNotFound[] = "IBAN_TCMB_NOT_FOUND";

// A letter's value in the check-digit arithmetic: A is "10", Z is "35".
QString IBANLetterValue(QChar letter);
bool IsAllLetters(const QString& text);
// Each tells the user what is wrong.
bool IBANCharsValid(const QString& iban);
bool IBANMod97Valid(const QString& iban);
// Blanks around the text are ignored; an empty text is valid.
bool IsValidIBAN(const QString& iban);

// Refuse silently, with the focus in the control.
void CheckTRIBAN(IIBANControl& control);
void CheckIBANLength(IIBANControl& control);
// Bank code, an empty branch (a Turkish IBAN carries none) and account number, to whichever events are set.
void FireIBANParts(IIBANControl& control);

// The bank code that a record should carry for an IBAN: the current one while it names the IBAN's bank, else
// the IBAN's five-character code; kIBANBankNotFound for a bank the list does not know.
QString MatchIBANBankCode(const QString& iban_code, const QString& current_code);
// The central bank's four-character form of a five-character code; any other code as it is.
QString ShortBankCode(const QString& bank_code);
// Whether an account number names the account of an IBAN's sixteen-digit account part. Banks write there
// their own number of the account padded with zeros, mostly after the branch code and a filler of their own
// ("0410000006299001" is account 6299001 of branch 410), while the account number is kept as the bank gives
// it, without them. The two agree when they are the same number, or when the part ends in the account number
// padded with at least one zero.
bool SameAccountNumber(const QString& iban_account, const QString& account_no);
QString RemoveSpaces(const QString& text);
