/*
 * Builds a bordro's HTML table, its average due date sentence and its cancellation notice, and
 * answers small questions about accounts, tables and switches. The functions keep no state between
 * calls. The two that walk a paper dataset start it from the first row and leave it at the end, so
 * a caller that needs its position must restore it. For the table, the kind decides which columns
 * and captions are used, through Cheques and Entry. BordroIptalSMSYolla sends the text that
 * BordroIptalMetni makes.
 */
#include "finance/papers/bordro_summary.h"

#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/catalogue.h"
#include "database/dataset/xquery.h"
#include "finance/papers/paper_kinds.h"
#include "platform/base/format.h"
#include "services/mail/html_page.h"
#include "services/mail/mail_sending.h"
#include "services/mail/recipient_lists.h"

namespace {

constexpr int kTexts = 9;
constexpr int kAmountDecimals = 3;

QString T9(int number) { return GetModulMessageText(number, kTexts); }

// The two predicates overlap: incoming cheques satisfy both. kCancelledEntry satisfies neither, so
// it gets no cheque columns and no entry wording.
bool Cheques(int kind) { return kind == kChequesIn || kind == kChequesOut || kind == kOwnChequesTable; }
bool Entry(int kind) { return kind == kNotesIn || kind == kChequesIn; }

// A heading cell ignores `detail`; other cells are centred unless the caller says otherwise.
void Cell(THTML& page, THTMLTag tag, const QString& value, const QString& detail = "ALIGN=\"Center\"") {
  page.Wrt(tag, hoStart, tag == htTHead ? QString() : detail);
  page.Text(value);
  page.Wrt(tag, hoStop);
}

QString AccountName(const QString& account) {
  QString name;
  return CariIsimGetir(account, name) ? name : QString();
}

}  // namespace

// For kinds 1 to 6 two tables are written, the heading and then the papers, with a sentence at the
// end. Kind 7 has neither heading nor sentence, and its papers go straight into the table opened
// first.
void BordroHtmlTablosu(TXQuery& papers, THTML& page, int kind, double added, QString& text) {
  text.clear();
  page.Wrt(htCenter);
  page.Wrt(htTable, hoStart, "WIDTH=\"100%\"");
  // The heading takes its party, number and date from the first paper, so it holds for a dataset
  // of a single bordro.
  papers.First();
  if (kind >= kNotesIn && kind <= kOwnChequesTable) {
    const QString party = papers[Entry(kind) ? "SC_VERENK" : "SC_VERILENK"].AsString();
    const QString name = AccountName(party);
    // A party without a name is shown by its code.
    const QString rows[3][2] = {
        {T9(1061), name.isEmpty() ? party : name},
        {T9(1062), papers[Entry(kind) ? "SC_ALB_NO" : "SC_VERB_NO"].AsString()},
        {T9(1063), DateToStr(papers[Entry(kind) ? "SC_GIRTRH" : "SC_CIKTRH"].AsDateTime())},
    };
    for (const auto& row : rows) {
      page.Wrt(htTRow);
      Cell(page, htTHead, row[0]);
      Cell(page, htTCol, row[1], "ALIGN=\"Left\"");
      page.Wrt(htTRow, hoStop);
    }
    // The heading table is closed and a new one opened here, so that the rows below always have
    // exactly one open table, whatever the kind.
    page.Wrt(htTable, hoStop);
    page.Wrt(htCenter, hoStop);
    page.Wrt(htLine);
    page.Wrt(htCenter);
    page.Wrt(htTable, hoStart, "WIDTH=\"100%\"");
  }
  page.Wrt(htTRow);
  // Titles and cells are built apart and must agree in number and order: eleven for cheques, nine
  // otherwise.
  QStringList titles{T9(1064), T9(1065), T9(1066), T9(1067)};
  if (kind == kCancelledEntry)
    titles << T9(1068) + "/" + T9(516);
  else
    titles << (Cheques(kind) ? T9(1068) : T9(516));
  if (Cheques(kind)) titles << T9(1069) << T9(1070);
  titles << T9(1071) << T9(1072) << T9(1073) << T9(558);
  for (const QString& title : titles) Cell(page, htTHead, title);
  page.Wrt(htTRow, hoStop);

  double total = 0;
  int number = 0;
  // Goes back to the first paper, as the loop must not depend on where the heading left the
  // dataset.
  for (papers.First(); !papers.Eof(); papers.Next()) {
    page.Wrt(htTRow);
    const QString place = papers["SC_YERI"].AsString();
    const QString receiver = papers["SC_VERILENK"].AsString();
    // With bank integration, a paper at place T or E has a bank account in SC_VERILENK, so its
    // name comes from the bank accounts; elsewhere the code is looked up among current accounts.
    // An unknown code leaves nothing before the slash.
    const QString holder = GV().BankaEntegre && (place == "T" || place == "E")
                               ? BankaHesapAciklamaGetir(receiver)
                               : AccountName(receiver);
    // front() may not be called on an empty string, so an empty place is passed on as a null
    // character.
    QStringList cells{QString::number(++number), papers["SC_NO"].AsString(), papers["SC_ABORCLU"].AsString(),
                      DateToStr(papers["VADETRH"].AsDateTime()),
                      holder + "/" + ScYeriAciklama(place.isEmpty() ? QChar() : place.front())};
    if (Cheques(kind)) cells << papers["C_NUMARA"].AsString() << papers["CEKSERI"].AsString();
    cells << FloatToStrDec(2, false, papers["TUTAR"].AsFloat()) << papers["DOVTIP"].AsString()
          << FormatFloat("#,##0.0", papers["DOVTUT"].AsFloat()) << papers["RAP_KOD"].AsString();
    for (const QString& cell : cells) Cell(page, htTCol, cell);
    page.Wrt(htTRow, hoStop);
    total += papers["TUTAR"].AsFloat();
  }
  page.Wrt(htTable, hoStop);
  page.Wrt(htCenter, hoStop);
  if (kind >= kNotesIn && kind <= kOwnChequesTable) {
    page.Wrt(htBreak);
    page.Wrt(htLine);
    // `added` raises the total but not the count: papers of 100 and 50 with 25 added read as 2
    // papers and 175.
    page.Text(QString::number(number) + " " + T9(1074) + " " + FormatFloat("#,##", total + added) + " " +
              T9(1075) + " " + T9(Entry(kind) ? 232 : 231) + " " + T9(1076));
  }
}

// Each due date weighs by its amount. With 100 due on day 45000 and 300 on day 45010 the average
// is 45007.5, and the fraction is cut, giving day 45007. The test on the sum avoids dividing by
// zero for an empty dataset.
QString OrtalamaVadeMetni(TXQuery& papers, const QString& bordro, const TKDSVal& decimals) {
  double weighted = 0;
  double sum = 0;
  for (papers.First(); !papers.Eof(); papers.Next()) {
    weighted += papers["TUTAR"].AsFloat() * papers["VADETRH"].AsDateTime();
    sum += papers["TUTAR"].AsFloat();
  }
  const TDateTime average = sum > 0 ? weighted / sum : 0;
  return GetMessageText(-2180) + "," + bordro + " " + GetMessageText(-2183) + T9(1236) + " " +
         GetMessageText(-2182) + " " + FloatToStrDec(decimals[kAmountDecimals], false, sum) + " " +
         Session().TamSayiParaBr + "," + GetMessageText(-2184) + " " + DateToStr(std::trunc(average));
}

// False is never returned: a missing table leaves through the warning.
bool TabloVarMi(const QString& table) {
  if (!DatabaseObjectExists(table)) RaiseWarning(GetMessageText(-4454, table));
  return true;
}

// A kind without a table answers false before any SQL is built. A direction other than 6 is taken
// as an exit.
bool BordroTekKayitMi(const QString& kind, int direction, const QString& bordro) {
  const QString table = CekSenetTabloAdi(kind);
  if (table.isEmpty()) return false;
  return QueryInt("SELECT COUNT(*) FROM " + table +
                      (direction == 6 ? " WHERE SC_ALB_NO = $0" : " WHERE SC_VERB_NO = $0"),
                  bordro) == 1;
}

bool CekBordroBilgisiKullanilsin() { return GetPrgParamBool("EDEFTER", "CEK_BORDRO_BILGISI_KULLANILSIN"); }
bool SenetBordroBilgisiKullanilsin() {
  return GetPrgParamBool("EDEFTER", "SENET_BORDRO_BILGISI_KULLANILSIN");
}
bool CekVadeTarihiKullanilsin() { return GetPrgParamBool("EDEFTER", "CEK_VADE_TARIHI_KULLANILSIN"); }
bool CekVadeTarihiKullanilmasin() { return GetPrgParamBool("EDEFTER", "CEK_VADE_TARIHI_KULLANILMASIN"); }

// `description` is overwritten in both cases, and becomes empty for an unknown code.
bool PlasiyerAciklamaGetir(const QString& code, QString& description) {
  const TXQuery found("SELECT PLASIYER_ACIKLAMA FROM CARIPLASIYER WHERE PLASIYER_KODU = $0", code);
  description = found.Found() ? found["PLASIYER_ACIKLAMA"].AsString() : QString();
  return found.Found();
}

QString BankaHesapAciklamaGetir(const QString& account) {
  return QueryString("SELECT ACIKLAMA FROM BNKHESSABIT WHERE KAVHESKODU = $0", account);
}

// Callers must set the outputs beforehand, since a bank letter without bank integration changes
// nothing either. A module still at 0 then tells them that no kind was found.
void HesapTipiBilgisi(QChar letter, int& module, int& kind, QString& column) {
  if (letter == u'C') {
    module = 5, kind = 2, column = "cari_kod";
  } else if (letter == u'M') {
    module = 12, kind = 2, column = "hesap_kodu";
  } else if (letter == u'B' && GV().BankaEntegre) {
    module = 37, kind = 9, column = "kavheskodu";
  }
}

// The last text is read from the customer notes module whatever the paper kind; the others come
// from module 9.
QString BordroIptalMetni(bool received, const QString& bordro, int paper_kind) {
  return bordro + T9(1237) + " " + T9(received ? 1058 : 1057) + " " +
         T9(paper_kind == kCustomerNotes || paper_kind == kOwnNotes ? 1060 : 1059) + " " +
         GetModulMessageText(1219, kCustomerNotes);
}

void BordroIptalSMSYolla(bool received, const QString& bordro, int paper_kind, const TMailList& list) {
  // Without a telephone number nothing is sent and no error is raised.
  if (list.PhoneNumber.isEmpty()) return;
  SMSYolla({.numbers = list.PhoneNumber,
            .text = BordroIptalMetni(received, bordro, paper_kind),
            .first_reference = bordro,
            .user_name = Session().Kavrel_User_Name});
}
