/*
 * Checks the three ways a bordro is passed on: as an HTML page, as a special print through the
 * design library, and as mail. The fixture enters one cheque, received from account 120.001 in
 * bordro A00000000000007. Page and mail read it through a query on MCEK, while the special print
 * gets only the table name, the bordro number and the direction. Direction 2 is an entry and 3 an
 * exit.
 */
#include "finance/papers/bordro_notices.h"

#include "core/baselib/messages.h"
#include "database/dataset/xquery.h"
#include "platform/base/scope_exit.h"
#include "reporting/printing/design_libraries.h"
#include "services/mail/recipient_lists.h"
#include "suite/siblings/paper_designs.h"
#include "suite/siblings/sibling_libraries.h"
#include "tests/support/company_test.h"
#include "tests/support/mail_server.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kCheques = 9;
constexpr int kOwnCheques = 10;
constexpr int kRiskLimitExceeded = -4708;  // the risk-limit event's note on a mail's subject

class BordroNotices : public CompanyTest {
 protected:
  BordroNotices() {
    company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}})
        .Insert("TBLMCEK", {{"SUBE_KODU", 1},
                            {"SC_NO", "A00000000000001"},
                            {"SC_ALB_NO", "A00000000000007"},
                            {"SC_VERENK", "120.001"},
                            {"SC_GIRTRH", "2027-01-01"},
                            {"VADETRH", "2027-02-01"},
                            {"TUTAR", 1500}});
  }

  // Looks the text up under the cheque module, for own cheques as well.
  static QString Title(int number) { return GetModulMessageText(number, kCheques); }
};

TEST_F(BordroNotices, ThePageIsTitledByKindAndDirectionAndNeedsAnAccount) {
  TXQuery papers("SELECT * FROM MCEK");
  QString html;
  CekSenetBordroHtml(papers, 2, kCheques, html);
  EXPECT_THAT(html.toStdString(), HasSubstr((Title(1059) + " " + Title(1057)).toStdString()));
  EXPECT_THAT(html.toStdString(), HasSubstr("A00000000000001"));
  EXPECT_THAT(html.toStdString(), HasSubstr("Güneş Market"));

  // Own cheques are always given.
  CekSenetBordroHtml(papers, 2, kOwnCheques, html);
  EXPECT_THAT(html.toStdString(), HasSubstr((Title(1059) + " " + Title(1058)).toStdString()));

  // An exit bordro names its receiver, which these papers lack.
  html = "kept";
  CekSenetBordroHtml(papers, 3, kCheques, html);
  EXPECT_EQ(html, "kept");
}

TEST_F(BordroNotices, TheSpecialPrintGoesToTheDesignLibraryOrIsRefusedWithoutIt) {
  // The list of recorded calls is shared, so earlier entries must go before the exact match below.
  PaperDesignCalls().clear();
  BordroOzelBasim("MCEK", "A00000000000007", 2);
  BordroOzelBasim("MCEK", "A00000000000007", 3);
  // The direction reaches the library translated: 2 arrives as 16 and 1, 3 as 19 and 2.
  EXPECT_THAT(PaperDesignCalls(),
              ElementsAre("BordroBasim 16 MCEK 1 A00000000000007", "BordroBasim 19 MCEK 2 A00000000000007"));
  EXPECT_TRUE(messages.Empty());

  UnregisterLibrary(kBordroDesignLibrary);
  // Registers the libraries again however the test ends, so that later tests find the design
  // library.
  const ScopeExit restore(RegisterSiblingLibraries);
  BordroOzelBasim("MCEK", "A00000000000007", 2);
  EXPECT_THAT(messages, Showed(100, 311));
  // An empty table name or bordro number ends the call silently: the count stays at the one
  // message shown above.
  BordroOzelBasim("", "A00000000000007", 2);
  BordroOzelBasim("MCEK", "", 2);
  EXPECT_EQ(messages.Texts().size(), 1);
}

// A bordro's mail goes to the counter-party's contacts as a bordro, under no internal event: nothing on its
// subject says that a risk limit was exceeded.
TEST_F(BordroNotices, TheMailOfABordroSaysNothingOfARiskLimit) {
  MailServer server(company);
  // The contact is picked by account and by the letter of its operation type, so both must match
  // the bordro being sent.
  company.Insert(
      "TBLCARIEMAIL",
      {{"CARI_KOD", "120.001"}, {"EMAIL", "ayla@example.com"}, {"ISLEMTIPI", DisIslemLetter(disitCSAlVer)}});
  TXQuery papers("SELECT * FROM MCEK");
  BordroEPostaGonder(papers, 2, kCheques, {}, "MCEK", "A00000000000007", true);
  const std::vector<ReceivedMail> mails = server.Take();
  // Stops the test here when nothing was sent, since the lines below index the first mail.
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].to, "ayla@example.com");
  EXPECT_THAT(mails[0].body.toStdString(), HasSubstr("A00000000000001"));
  EXPECT_FALSE(mails[0].subject.contains(GetMessageText(kRiskLimitExceeded)))
      << mails[0].subject.toStdString();
}

}  // namespace
