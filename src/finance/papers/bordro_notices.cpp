/*
 * Prints a bordro through an external design library and tells its counter-party about it by
 * e-mail and SMS. BordroBildirimleri is the entry for the notices and starts each channel by its
 * own session switch. The mail path hands a callback to the print object, and that callback builds
 * the page with CekSenetBordroHtml. The notice functions share the caller's open paper dataset and
 * move its cursor, so its position does not survive a call.
 */
#include "finance/papers/bordro_notices.h"

#include "core/baselib/messages.h"
#include "core/baselib/siblings.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "finance/papers/bordro_summary.h"
#include "finance/papers/paper_kinds.h"
#include "reporting/printing/bordro_print.h"
#include "reporting/printing/design_libraries.h"
#include "services/mail/html_page.h"
#include "services/mail/mail_sending.h"
#include "services/mail/recipient_lists.h"

namespace {

constexpr int kTitles = 9;
constexpr int kEntryTitle = 1057;
constexpr int kExitTitle = 1058;
constexpr int kChequeTitle = 1059;
constexpr int kNoteTitle = 1060;
constexpr int kLibraryMissing = 311;
constexpr int kLibraryTexts = 100;

QString Title(int number) { return GetModulMessageText(number, kTitles); }

// Moves to the first paper before reading, and BordroSMSGonder relies on that when it reads the
// bordro number afterwards. The giver is taken for an entry bordro, the receiver otherwise.
QString CounterParty(TXQuery& papers, int is_no) {
  papers.First();
  return papers[is_no == 2 ? "sc_verenk" : "sc_verilenk"].AsString().trimmed();
}

}  // namespace

void BordroOzelBasim(const QString& table, const QString& bordro, int is_no) {
  if (table.isEmpty() || bordro.isEmpty()) return;
  const bool entry = is_no == 2;
  // The shared pointer holds the library until the function returns, so it stays loaded during the
  // print call.
  const std::shared_ptr<const Library> library = LoadDLL(Session().Prog_Dir + kBordroDesignLibrary);
  if (!library) {
    ShowMesaj(GetModulMessageText(kLibraryMissing, kLibraryTexts), mkError);
    return;
  }
  // A library without this export prints nothing and shows no message, unlike a missing library.
  // An entry bordro passes 16 and 1, an exit bordro 19 and 2.
  if (const auto print = GuardedExport(library, kBordroBasim))
    print(CreateDataGlobal(), entry ? 16 : 19, table, entry ? 1 : 2, bordro);
}

void BordroBildirimleri(TXQuery& papers, int is_no, int module, const TKDSVal& decimals, const QString& table,
                        const QString& bordro, bool by_mail) {
  if (Session().EPosta_Uygulamasi)
    BordroEPostaGonder(papers, is_no, module, decimals, table, bordro, by_mail);
  if (Session().KavrelSMSAcik) BordroSMSGonder(papers, is_no, decimals);
}

void BordroEPostaGonder(TXQuery& papers, int is_no, int module, const TKDSVal& decimals, const QString& table,
                        const QString& bordro, bool) {
  TCekSenetBasimObj mail(
      papers,
      [](TXQuery& rows, int operation, int kind, const TKDSVal&) {
        QString html;
        CekSenetBordroHtml(rows, operation, kind, html);
        return html;
      },
      icitNone);
  // The fields have to be filled before Print, which works from them.
  mail.IsNo = is_no;
  mail.mdl = module;
  mail.KDSVal = decimals;
  mail.tnm = table;
  mail.belgeno = bordro;
  mail.Print();
}

void BordroSMSGonder(TXQuery& papers, int is_no, const TKDSVal& decimals) {
  const QString account = CounterParty(papers, is_no);
  if (account.isEmpty()) return;
  const std::vector<TMailList> contacts = CariEMailKayitlari(account, disitCSAlVer, Channel::kSms);
  const QString entry_bordro = papers["SC_ALB_NO"].AsString().trimmed();
  const QString bordro = entry_bordro.isEmpty() ? papers["SC_VERB_NO"].AsString().trimmed() : entry_bordro;
  for (const TMailList& contact : contacts) {
    // A contact without a number is passed over and the remaining ones still get their message.
    if (contact.PhoneNumber.trimmed().isEmpty()) continue;
    SMSYolla({.numbers = contact.PhoneNumber,
              .text = OrtalamaVadeMetni(papers, bordro, decimals),
              .first_reference = bordro,
              .second_reference = "0",
              .user_name = contact.AuthorizedPerson,
              .option = false});
  }
}

// Leaves html as it was when the first paper names no counter-party; the mail callback then
// returns an empty string.
void CekSenetBordroHtml(TXQuery& papers, int is_no, int module, QString& html) {
  if (CounterParty(papers, is_no).isEmpty()) return;
  const bool entry = is_no == 2;
  const QString direction = Title(entry ? kEntryTitle : kExitTitle);
  QString title = direction;
  int kind = 0;
  // Customers' papers take the direction of the bordro in their title, while own papers carry the
  // exit title whatever is_no says. With is_no 2, customer notes get the note and entry titles,
  // own notes the note and exit titles. An unlisted module keeps the bare direction and table kind
  // 0.
  switch (module) {
    case kCustomerNotes:
      title = Title(kNoteTitle) + " " + direction;
      kind = entry ? kNotesIn : kNotesOut;
      break;
    case kCustomerCheques:
      title = Title(kChequeTitle) + " " + direction;
      kind = entry ? kChequesIn : kChequesOut;
      break;
    case kOwnNotes:
      title = Title(kNoteTitle) + " " + Title(kExitTitle);
      kind = kOwnNotesTable;
      break;
    case kOwnCheques:
      title = Title(kChequeTitle) + " " + Title(kExitTitle);
      kind = kOwnChequesTable;
      break;
    default:
      break;
  }
  THTML page;
  page.InitPage(title);
  QString text;
  // The table goes in between InitPage and DonePage, and the buffer is fetched only once the page
  // is closed.
  BordroHtmlTablosu(papers, page, kind, 0, text);
  page.DonePage();
  html = page.GetBuffer();
}
