/*
 * Composes notices about logged bank movements and sends them by e-mail, SMS or notification. A
 * movement is first copied into a BankNoticeRecord, either from BnkLogTra by reference or from a
 * data set at hand. Reversal and cancellation notices format that record through DetailLines or
 * ReverseText, and take their recipients by process kind. The transfer SMS goes its own way: it
 * looks up bank and currency names and writes to the contacts of the counter account. When the
 * record is not found, nothing is sent and no error is raised.
 */
#include "finance/banks/notices/bank_notices.h"

#include <memory>
#include <vector>

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "reporting/printing/design_print.h"
#include "services/mail/html_page.h"
#include "services/mail/mail_sending.h"
#include "services/mail/recipient_lists.h"
#include "services/notifications/notification_sending.h"

namespace {

constexpr int kBankTexts = 37;
// Current-account transfers, and the two deposit openings that have a maturity and an interest rate.
constexpr int kAccountTransfer = 0;
constexpr int kTimeDeposit = 5;
constexpr int kDemandDepositWithInterest = 6;

QString BankText(int number) { return GetModulMessageText(number, kBankTexts); }

QString Amount(double value, int decimals, bool trim) { return FloatToStrDec(decimals, trim, value); }

struct DetailLine {
  QString caption, value;
};

// What the e-mails and the cancellation notification list, in this order.
std::vector<DetailLine> DetailLines(const BankNoticeRecord& record, const QString& own_account,
                                    const QString& own_description) {
  // Captions are message numbers, so their wording lives in the message table. The currency
  // appears as its type number, not its name, and the plain amount is written without decimals.
  std::vector<DetailLine> lines{
      {BankText(354), record.reference},
      {BankText(201), own_account + " " + own_description},
      {BankText(251), DateToStr(record.effective_date)},
      {BankText(307), record.receipt},
      {BankText(217), record.description},
      {BankText(182), QString::number(record.currency)},
      {BankText(183), Amount(record.currency_amount, 2, true)},
      {BankText(708), Amount(record.amount, 0, false)},
  };
  // These two kinds get ten lines; any other kind ends after the eighth, as a maturity and a rate
  // would mean nothing there.
  if (record.kind == kTimeDeposit || record.kind == kDemandDepositWithInterest) {
    lines.push_back({BankText(255), DateToStr(record.due_date)});
    lines.push_back({BankText(257), Amount(record.interest_rate, 2, true)});
  }
  return lines;
}

// Copies the current row into plain values, so the record stays usable after the query moves on.
// HavaleSMSGonder depends on this when the same query runs its next statements.
BankNoticeRecord RecordOf(const TDataSet& row) {
  BankNoticeRecord record;
  record.reference = row["REFERANSNO"].AsString();
  record.reverse_reference = row["TERSREFERANSNO"].AsString();
  record.kind = row["ISLEMTIPI"].AsInteger();
  record.side = row["BA"].AsString();
  record.own_account = row["KAVHESKODU"].AsString();
  record.counter_account = row["KARSIHESKOD"].AsString();
  record.counter_bank = row["KARSIBANKAKODU"].AsString();
  record.counter_branch = row["KARSISUBEKODU"].AsString();
  record.counter_account_no = row["KARSIBANKAHESNO"].AsString();
  record.counter_iban = row["KARSIIBANNO"].AsString();
  record.effective_date = row["EFFEKTIFTARIH"].AsDateTime();
  record.due_date = row["VADETARIH"].AsDateTime();
  record.receipt = row["DEKONTNO"].AsString();
  record.description = row["ACIKLAMA"].AsString();
  record.currency = row["DOVIZTIPI"].AsInteger();
  record.currency_amount = row["DOVIZTUTAR"].AsFloat();
  record.amount = row["TUTAR"].AsFloat();
  record.interest_rate = row["FAIZORAN"].AsFloat();
  return record;
}

// Shared by the reversal and cancellation mails, which differ in suffix and process kind. The
// title with its bracketed suffix serves both as page heading and as subject.
void SendDetailsByMail(const BankNoticeRecord& record, const QString& title, const QString& suffix,
                       int process_kind, const QString& own_account, const QString& own_description) {
  THTML page;
  page.InitPage(title + " [" + suffix + "]");
  page.Wrt(htBreak);
  page.Wrt(htCenter);
  page.Wrt(htTable, hoStart, "Width=100%");
  for (const DetailLine& line : DetailLines(record, own_account, own_description))
    HtmlSatirYaz(page, line.caption, line.value);
  page.Wrt(htCenter, hoStop);
  page.Wrt(htTable, hoStop);
  page.Wrt(htBreak);
  page.DonePage();
  const TMailList list = KullaniciMailListesiDoldur(process_kind);
  // The main recipients decide: a list with copy addresses alone sends nothing.
  if (!list.ToAdr.isEmpty()) page.SendIt(list.ToAdr, list.CCAdr, title + " [" + suffix + "]");
}

// One wording for both the SMS and the notification of a reversal. The amount is the record's
// local one, hence the session's own currency unit behind it, even for a movement in foreign
// currency.
QString ReverseText(const BankNoticeRecord& record, const QString& own_account,
                    const QString& own_description) {
  return BankText(2072) + record.reference + ", " + own_account + " - " + own_description + ", " +
         DateToStr(record.effective_date) + Amount(record.amount, 2, false) + " " + Session().TamSayiParaBr;
}

// Put in brackets behind the caller's title, as in "title [İptal]", to tell a reversal from a
// cancellation.
const QString kReverseSuffix = QStringLiteral("Ters İşlem");
const QString kCancelSuffix = QStringLiteral("İptal");

}  // namespace

// A caller's query is borrowed and its previous result is replaced, so rows still needed from it
// must be copied beforehand. An empty reference is answered without touching the database.
std::optional<BankNoticeRecord> ReadBankNoticeRecord(const QString& reference, TXQuery* query) {
  if (reference.isEmpty()) return std::nullopt;
  // Owns the query made when the caller passes none; it has to live until RecordOf has copied the
  // row.
  std::unique_ptr<TXQuery> own;
  if (!query) query = (own = std::make_unique<TXQuery>()).get();
  if (!query->RecSQL(SQLWithNoLock("Select * From BnkLogTra Where ReferansNo=" + SQLQuotedStr(reference))))
    return std::nullopt;
  return RecordOf(*query);
}

BankNoticeRecord BankNoticeRecordOf(const TDataSet& log) {
  // The data set must be a TXKavSet: the cast is to a reference, so any other type throws
  // std::bad_cast.
  return RecordOf(dynamic_cast<const TXKavSet&>(log));
}

// Writes one table row, the caption as header cell and the value as ordinary cell. The caller must
// have opened the table already.
void HtmlSatirYaz(THTML& page, const QString& caption, const QString& value) {
  page.Wrt(htTRow);
  page.Wrt(htTHead, hoStart, "Align=LEFT");
  page.Text(caption);
  page.Wrt(htTHead, hoStop);
  page.Wrt(htTCol, hoStart, "Align=LEFT");
  page.Text(value);
  page.Wrt(htTCol, hoStop);
  page.Wrt(htTRow, hoStop);
}

void TersIslemEPostaGonder(const QString& reference, const QString& title, const QString& own_account,
                           const QString& own_description, TXQuery* query) {
  if (const auto record = ReadBankNoticeRecord(reference, query))
    SendDetailsByMail(*record, title, kReverseSuffix, icitBnkTersIslem, own_account, own_description);
}

// Needs the row to be in BnkLogTra still. A caller that has already read the movement can use the
// overload below, which does no query for it.
void IptalEPostaGonder(const QString& reference, const QString& title, const QString& own_account,
                       const QString& own_description, TXQuery* query) {
  if (const auto record = ReadBankNoticeRecord(reference, query))
    IptalEPostaGonder(*record, title, own_account, own_description);
}

void IptalEPostaGonder(const BankNoticeRecord& record, const QString& title, const QString& own_account,
                       const QString& own_description) {
  SendDetailsByMail(record, title, kCancelSuffix, icitBnkHavaleIptal, own_account, own_description);
}

void TersIslemSMSGonder(const QString& reference, const QString& own_account, const QString& own_description,
                        TXQuery* query) {
  const auto record = ReadBankNoticeRecord(reference, query);
  if (!record) return;
  const TMailList list = KullaniciMailListesiDoldur(icitBnkTersIslem);
  // The record is read before the recipients, but without a phone number no text is built and
  // nothing is sent.
  if (list.PhoneNumber.isEmpty()) return;
  SMSYolla({.numbers = list.PhoneNumber,
            .text = ReverseText(*record, own_account, own_description),
            .first_reference = reference,
            .second_reference = own_account,
            .user_name = Session().Kavrel_User_Name});
}

void TersIslemBildirimGonder(const QString& reference, const QString& own_account,
                             const QString& own_description, TXQuery* query, const QString& title) {
  const auto record = ReadBankNoticeRecord(reference, query);
  if (!record) return;
  // No recipients are fetched here, unlike in the SMS: the process kind is handed over with the
  // text.
  BildirimYollaListe(title + " [" + kReverseSuffix + "]", ReverseText(*record, own_account, own_description),
                     icitBnkTersIslem, kEventNotice);
}

void IptalBildirimGonder(const QString& reference, const QString& title, const QString& own_account,
                         const QString& own_description, TXQuery* query) {
  if (const auto record = ReadBankNoticeRecord(reference, query))
    IptalBildirimGonder(*record, title, own_account, own_description);
}

void IptalBildirimGonder(const BankNoticeRecord& record, const QString& title, const QString& own_account,
                         const QString& own_description) {
  QString text;
  // The same lines as in the e-mail, flattened to "caption:value", each ended by a line break, the
  // last one included.
  for (const DetailLine& line : DetailLines(record, own_account, own_description))
    text += line.caption + ":" + line.value + "\r\n";
  BildirimYollaListe(title + " [" + kCancelSuffix + "]", text, icitBnkHavaleIptal, kEventNotice);
}

void HavaleSMSGonder(const TDataSet& log, TXQuery* query) {
  const BankNoticeRecord record = BankNoticeRecordOf(log);
  // Three conditions keep the SMS to genuine transfers: the kind is a current-account transfer, no
  // reversal reference is set, and there is a counter account whose contacts can be told.
  if (record.kind != kAccountTransfer || !record.reverse_reference.isEmpty() ||
      record.counter_account.isEmpty())
    return;
  std::unique_ptr<TXQuery> own;
  if (!query) query = (own = std::make_unique<TXQuery>()).get();
  QString bank, branch, account, iban;
  // On side "A" the text names the counterparty's bank, found by bank and branch code, with the
  // account number and IBAN from the record. An unknown branch ends the function without an SMS.
  if (record.side == "A") {
    if (!query->RecSQL(SQLWithNoLock("Select BankaAdi,SubeAdi From TcmbSubeSabitOtr Where BankaKodu=" +
                                     SQLQuotedStr(record.counter_bank) +
                                     " And SubeKodu=" + SQLQuotedStr(record.counter_branch))))
      return;
    bank = (*query)["BANKAADI"].AsString();
    branch = (*query)["SUBEADI"].AsString();
    account = record.counter_account_no;
    iban = record.counter_iban;
  }
  // Currency types below 1 stand for the local currency.
  const bool local = record.currency < 1;
  QString currency_name;
  // The own account's row is needed for the bank details on side "B" and for the currency name of
  // a foreign amount. A local transfer on side "A" needs neither and skips the query. A foreign
  // one on side "A" takes the currency name alone and keeps the bank details read above, which
  // were copied out before the query is reused.
  if (!(local && record.side == "A")) {
    if (!query->RecSQL(SQLWithNoLock("Select BankaHesNo,IBANNo,DovizIsmi,TcmbBankaAdi,TcmbSubeAdi From "
                                     "BnkHesSabitOtr Where KavHesKodu=" +
                                     SQLQuotedStr(record.own_account))))
      return;
    currency_name = (*query)["DOVIZISMI"].AsString();
    if (record.side == "B") {
      bank = (*query)["TCMBBANKAADI"].AsString();
      branch = (*query)["TCMBSUBEADI"].AsString();
      account = (*query)["BANKAHESNO"].AsString();
      iban = (*query)["IBANNO"].AsString();
    }
  }
  // A local amount carries the session's currency unit. A foreign one uses currency_amount with
  // the first three letters of the currency's name; a shorter name is taken whole.
  const QString amount = local ? Amount(record.amount, 2, false) + " " + Session().TamSayiParaBr
                               : Amount(record.currency_amount, 2, true) + " " + currency_name.left(3);
  const QString text = GetMessageText(-2180) + "," + BankText(2065) + bank + ", " + branch + ", " + account +
                       ", " + "IBAN : " + iban + ", " + DateToStr(record.effective_date) + amount;
  // The recipients are the contacts of the counter account for the SMS channel, not the user lists
  // of the other notices.
  const TMailList list = CariEMailListesiDoldur(record.counter_account, disitCariHvl, Channel::kSms);
  if (list.PhoneNumber.isEmpty()) return;
  // The receipt and the counter account are passed as references, and the account's authorized
  // person as user name, where the reversal SMS passes the session's user.
  SMSYolla({.numbers = list.PhoneNumber,
            .text = text,
            .first_reference = record.receipt,
            .second_reference = record.counter_account,
            .user_name = list.AuthorizedPerson});
}
