#include "services/mail/mail_sending.h"

#include <QScopedValueRollback>
#include <QTemporaryDir>

#include "core/baselib/messages.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "core/support/stored_secret.h"
#include "database/dataset/transaction.h"
#include "platform/base/variant.h"
#include "platform/system/paths.h"
#include "platform/system/registry.h"
#include "scripting/bridge/program_parameters.h"
#include "services/mail/html_page.h"
#include "tests/support/company_test.h"
#include "tests/support/http_server.h"
#include "tests/support/mail_server.h"

namespace {

using MailSending = CompanyTest;
using testing::ElementsAre;

const Mail kNote{.to = "a@example.com", .subject = "Konu", .body = "Metin"};

TEST_F(MailSending, DeliversTurkishTextAndAttachments) {
  // With no mail server set up for the company, sending reports failure by its result.
  EXPECT_FALSE(EPostaYolla(kNote));
  company.Update("TBLKULLANP", {{"ISIM_SOYAD", "Işıl Çağ"}});
  MailServer server(company);
  const QString file = PrivateTempFolder() + "/sayım listesi.txt";
  WriteFileBytes(file, "7 adet");

  // The subject is long enough to need folding in the mail header, and its Turkish letters need
  // encoding, so it arrives whole only if both are undone at the far end.
  const QString subject = "ĞğİıŞş stok kartı değişti; konu tek satıra sığmayacak kadar uzun";
  // The trailing semicolon must not yield an empty recipient. A line holding a single dot ends the
  // message in SMTP, so it arrives as text only if the sender escapes it; the tab comes out as a
  // space.
  EXPECT_TRUE(
      EPostaYolla({"a@example.com;b@example.com;", "c@example.com", subject, file, "İlk\tsatır\n.\nson"}));

  const auto mails = server.Take();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0].from, "Işıl Çağ <user1@example.com>");
  // The server lists the Cc address after the To addresses, in one string.
  EXPECT_EQ(mails[0].to, "a@example.com;b@example.com;c@example.com");
  EXPECT_EQ(mails[0].subject, subject);
  EXPECT_EQ(mails[0].body, "İlk satır\n.\nson");
  EXPECT_EQ(mails[0].files.value("sayım listesi.txt"), "7 adet");
  EXPECT_THAT(company.Rows("SELECT GONDERIMDURUM, KOPYA FROM TBLEPOSTALOG"), ElementsAre("1|c@example.com"));
}

TEST_F(MailSending, TellsTheUserWhenTheServerIsDown) {
  MailServer server(company);
  EXPECT_TRUE(EPostaYolla(kNote));
  // Starts the count afresh: two mails are delivered in this test, but the summary below speaks of
  // one sent and one failed, leaving out the mail before this call.
  EPostaDLLYukle();
  EXPECT_TRUE(EPostaYolla(kNote));
  server.Stop();
  EXPECT_FALSE(EPostaYolla(kNote));
  EXPECT_THAT(messages, Showed(kCommon, 6787));
  // A failed mail is logged too, with GONDERIMDURUM 0 where a delivered one has 1.
  EXPECT_EQ(company.Count("TBLEPOSTALOG", "GONDERIMDURUM = 0"), 1);

  EPostaSonucGoster();
  EXPECT_THAT(messages, ShowedText("1 e-posta gönderildi, 1 e-posta gönderilemedi"));

  // The sender hears of each mail in a notice of his own.
  EXPECT_THAT(company.Rows("SELECT N.TYPE, N.MESSAGE, R.SSOUSERID FROM KAVREL..TBLNOTIFICATIONS N JOIN "
                           "KAVREL..TBLRECIPIENTS R ON R.NOTIFICATIONID = N.ID ORDER BY N.ID"),
              ElementsAre("205|Konu\r\na@example.com|1", "205|Konu\r\na@example.com|1",
                          "205|Konu\r\n" + GetMessageText(-6788) + "|1"));
}

TEST_F(MailSending, SignsInOnlyUnderVerifiedTls) {
  const Cells account{{"SMTPUNAME", "depo"}, {"SMTPUPWD", "gizli"}};
  {
    // This server offers no TLS, so a company with a user name and password gets no mail out
    // rather than signing in unencrypted.
    const MailServer plain(company);
    company.Set("TBLPARAM", account);
    EXPECT_FALSE(EPostaYolla(kNote));
  }
  MailServer server(company, MailServer::kSecure);
  // TLS alone is not enough: the certificate is unknown until SmtpCaFile names it, and the same
  // mail then goes through.
  EXPECT_FALSE(EPostaYolla(kNote));
  TRegistry(kSuiteRegistryKey).WriteString("SmtpCaFile", server.CertificateFile());
  EXPECT_TRUE(EPostaYolla(kNote));
  EXPECT_EQ(server.Take().size(), 1);
  EXPECT_THAT(messages, testing::Not(ShowedText("gizli")));
}

// A password stored before passwords were sealed is sealed at the next sign-in, and still signs in.
TEST_F(MailSending, KeepsThePasswordSealed) {
  MailServer server(company, MailServer::kSecure);
  TRegistry(kSuiteRegistryKey).WriteString("SmtpCaFile", server.CertificateFile());
  // Each branch gets a seal of its own, which does not tell that they share the password.
  company.Branch(2).Set("TBLPARAM", {{"SMTPUNAME", "depo"}, {"SMTPUPWD", "gizli"}});
  const QStringList stored = company.Rows("SELECT SMTPUPWD FROM TBLPARAM ORDER BY SUBE_KODU");
  // The indexes below need two rows, so a wrong count has to end the test here.
  ASSERT_EQ(stored.size(), 2);
  EXPECT_NE(stored[0], stored[1]);
  // OpenSecret takes the column name along with the seal. Both rows are checked before the first
  // mail is sent.
  for (const QString& seal : stored)
    EXPECT_TRUE(IsSealedSecret(seal) && OpenSecret(seal, "SMTPUPWD") == "gizli") << seal.toStdString();
  EXPECT_TRUE(EPostaYolla(kNote));
  EXPECT_EQ(server.Take().size(), 1);
}

TEST_F(MailSending, RefusesALineBreakInAHeader) {
  MailServer server(company);
  // A line break would start a header line of its own, here a Bcc. Both CR LF in the address and a
  // bare LF in the subject are refused with an exception before anything reaches the server; in a
  // body, line breaks are allowed.
  EXPECT_THROW(EPostaYolla({.to = "a@example.com\r\nBcc: x@example.com"}), EKavrelWarning);
  EXPECT_THROW(EPostaYolla({.to = "a@example.com", .subject = "A\nBcc: x@example.com"}), EKavrelWarning);
  EXPECT_TRUE(server.Take().empty());
}

TEST_F(MailSending, LeavesOutThoseWhoHaveNotConsented) {
  const auto consent = [&](const char* address, const char* state, int last_day) {
    company.Insert("ILETISIMGONDERIKONTROL", {{"IZIN_TIPI", "E"},
                                              {"EMAIL_TELNO", address},
                                              {"IZIN_DURUMU", state},
                                              {"BASLANGIC_TARIHI", "2020-01-01"},
                                              {"BITIS_TARIHI", VarFromDateTime(Today() + last_day)}});
  };
  consent("ILK@X.COM;given@x.com", "V", 0);
  consent("ilk@x.com", "Y", 9);
  consent("lapsed@x.com", "V", -1);
  company.Update("KVKKPARAM", {{"EPOSTAIZIN", "E"}, {"EPOSTAUYARI", "E"}});
  MailServer server(company);
  const Mail mail{.to = "ilk@x.com;given@x.com;new@x.com", .cc = "lapsed@x.com;ilk@x.com", .log = false};

  EXPECT_TRUE(EPostaYolla(mail));
  EXPECT_EQ(server.Take().at(0).to, "given@x.com;new@x.com");
  EXPECT_THAT(messages, ShowedText("ilk@x.com;lapsed@x.com"));
  EXPECT_THAT(company.Rows("SELECT KIME FROM TBLEPOSTALOG ORDER BY KIME"),
              ElementsAre("ilk@x.com", "lapsed@x.com"));

  company.ProgramParameter("KVKK", "ILETISIM_IZNI_ZORUNLU");
  EXPECT_TRUE(EPostaYolla(mail));
  EXPECT_EQ(server.Take().at(0).to, "given@x.com");
}

// Wraps the children in a SOAP reply element named after the operation. They go in as they are, so
// they must already be valid XML; the namespace has to match the SERVISNAMESPACE parameter set in
// the test.
struct HttpServer::Answer SmsAnswer(const QByteArray& operation, const QByteArray& children) {
  return {200,
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
          "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
              operation + "Response xmlns=\"urn:kavrel:sms\">" + children + "</" + operation +
              "Response></soap:Body></soap:Envelope>",
          "text/xml; charset=utf-8"};
}

TEST_F(MailSending, AnSmsGoesThroughTheQueueToTheSmsService) {
  // The empty entry between the semicolons is skipped, leaving two numbers. Both get the prefix
  // 0090: "0555 111 22 33" loses its spaces and leading zero and becomes 00905551112233.
  const Sms sms{.numbers = "0555 111 22 33;;5332223344",
                .text = "Kart\tdeğişti",
                .first_reference = "S-1",
                .second_reference = "S-1"};
  HttpServer service;
  company.ProgramParameter("SMS", "SERVISSUNUCUSU", service.Url())
      .ProgramParameter("SMS", "SERVISNAMESPACE", "urn:kavrel:sms");
  // Only the first element spells out std::pair; the braces after it take their type from it.
  for (const auto& [key, value] : {std::pair{"SMSUSERNAME", "demo"}, {"DEFAULTORIGINATOR", "KAVREL"}})
    company.Insert("TBLPRGPRM",
                   {{"PRGID", int{piSMS}}, {"SUBE_KODU", 1}, {"ANAHTAR", key}, {"DEGER", value}});
  service.AnswerSoap("Login",
                     {SmsAnswer("Login", "<LoginResult>true</LoginResult><sessionID>Q-1</sessionID>")});
  service.AnswerSoap("Logout", {SmsAnswer("Logout", "<LogoutResult>true</LogoutResult>")});
  const auto sent = [](const char* json) -> struct HttpServer::Answer {
    return SmsAnswer("sendSMS", QByteArray("<sendSMSResult>") + json + "</sendSMSResult>");
  };
  // One answer is used for each number: the first four serve the two sends that succeed, and the
  // fifth is the refusal met by the third send.
  service.AnswerSoap("sendSMS",
                     {sent(R"({"queueId":7,"messageCount":1})"), sent(R"({"queueId":8,"messageCount":1})"),
                      sent(R"({"queueId":9,"messageCount":1})"), sent(R"({"queueId":10,"messageCount":1})"),
                      sent(R"({"error":"300","message":"Kara liste"})")});

  // While KavrelSMSAcik is off, the send fails without telling the user anything.
  EXPECT_FALSE(SMSYolla(sms));
  EXPECT_THAT(messages, ShowedNothing());
  Session().KavrelSMSAcik = true;
  EXPECT_TRUE(SMSYolla(sms)) << messages.Texts().join('|').toStdString();
  // Both numbers travel in one session, with a single sign-in before them and a sign-out after.
  EXPECT_EQ(service.SoapOperations(), (QList<QByteArray>{"Login", "sendSMS", "sendSMS", "Logout"}));
  EXPECT_THAT(company.Rows("SELECT TELNO, DURUM, KOD FROM SMSTRA ORDER BY SIRANO"),
              ElementsAre("00905551112233|0|S-1", "00905332223344|0|S-1"));
  EXPECT_THAT(company.Rows("SELECT DISTINCT MESAJ FROM SMSTRA"), ElementsAre("Kart değişti"));
  EXPECT_TRUE(company.Text("SELECT REFERANS FROM SMSMAS").contains("<REFKOD>S-1</REFKOD>"));

  // Inside a caller's transaction the notice goes out and is queued all the same.
  {
    Transaction transaction;
    EXPECT_TRUE(SMSYolla(sms)) << messages.Texts().join('|').toStdString();
    transaction.Commit();
  }
  // Two rows from the first send and two from the one inside the transaction.
  EXPECT_EQ(company.Count("SMSTRA"), 4);

  // A message that the service refuses is no SMS sent.
  EXPECT_FALSE(SMSYolla(sms));
  // The refused message stays in the queue tables, its two rows marked 1 instead of 0.
  EXPECT_EQ(company.Count("SMSTRA", "DURUM = 1"), 2);
}

TEST_F(MailSending, APageEscapesDataAndLinksAddresses) {
  company.Execute("INSERT INTO KAVREL..EMAILBASLIK VALUES ('TEST', 'A & B', 'http://ab.example', 'Site')");
  THTML page;
  page.InitPage("Kart");
  page.Field("Kod", "<b>");
  page.DonePage();
  for (const char* part : {"<H2>A &amp; B</H2>", "&lt;b&gt;", "<A HRef=\"http://ab.example\">Site</A>"})
    EXPECT_TRUE(page.GetBuffer().contains(part)) << part;

  // Without the table the program folder's file heads the page.
  company.Execute("DROP TABLE KAVREL..EMAILBASLIK");
  // Declared before the rollback so that it is destroyed after it: Prog_Dir points back to its old
  // value before the folder is removed.
  const QTemporaryDir folder;
  const QScopedValueRollback program_folder(Session().Prog_Dir, IncludeBackslash(folder.path()));
  ForceDirectories(Session().Prog_Dir + "EPosta");
  // The file gives the title, the address and the link text, one to a line.
  WriteFileBytes(Session().Prog_Dir + "EPosta\\Quro.Txt", "Dosya Unvan\r\nhttp://d.example\r\nD\r\n");
  page.InitPage("Kart");
  page.DonePage();
  for (const char* part : {"<H2>Dosya Unvan</H2>", "<A HRef=\"http://d.example\">D</A>"})
    EXPECT_TRUE(page.GetBuffer().contains(part)) << part;

  EXPECT_EQ(MakeLinks("see www.a.com or HTTP://"),
            "see <A href=\"http://www.a.com\">www.a.com</A>  or HTTP://");
  EXPECT_EQ(MakeLinks("http://www.a.com"), "<A href=\"http://www.a.com\">http://www.a.com</A> ");
}

}  // namespace
