/*
 * Sends one sales invoice out by mail, as a PDF, to the printer, as an on-screen notice and as a
 * text message, and checks what arrives. The fixture builds the document in memory and its account
 * in the database; the tests add contacts, users and settings, register libraries that record
 * their calls, and trigger the send. Recipients are looked up from database rows during the send,
 * so those rows and libraries must be in place first.
 */
#include "trade/library/document_notices.h"

#include <QFile>
#include <QRegularExpression>

#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/sibling_exports.h"
#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "platform/system/paths.h"
#include "services/mail/mail_designs.h"
#include "services/mail/mail_sending.h"
#include "services/mail/recipient_lists.h"
#include "suite/siblings/invoice_designs.h"
#include "tests/support/company_test.h"
#include "tests/support/mail_server.h"
#include "trade/engine/document.h"
#include "trade/library/invoice_print.h"
#include "trade/library/shipment_notices.h"
#include "trade/lines/document_lines.h"

namespace {

using testing::ElementsAre;

// Sales invoice F1 of "Işık & Oğul" for 1.180,00, with one line of stock A.
class DocumentNotices : public CompanyTest {
 protected:
  DocumentNotices() {
    company.Account("C1", {{"CARI_ISIM", "Işık & Oğul"}});
    document = std::make_unique<TGnlFat>(nullptr, PARAM(), afSFat);
    document->Ust.FtIrSip = afSFat;
    document->Ust.FatIrs_No = "F1";
    document->Ust.Cari.Kod = "C1";
    document->Ust.Cari.Isim = "Işık & Oğul";
    document->Ust.Tarih = EncodeDate(2026, 3, 10);
    document->Ust.OdemeGunu = 30;
    document->Ust.GenelToplam = 1180;
    document->Ust.BrutTutar = 1000;
    document->Ust.KDV = 180;
    auto line = std::make_unique<TGnlKalem>();
    line->STra_KOD = "A";
    // The angle brackets in the name let the tests see that HTML output escapes them.
    line->MALADI = "Vida <M8>";
    line->STra_GCMIK = 10;
    line->STra_BF = 100;
    // The list takes ownership of the line, so tests reach it later through Kalem(0).
    document->Kalemler().KlmList().push_back(std::move(line));
  }

  void AddContact(const QString& address, TDisIslemTipi kind) {
    company.Insert("TBLCARIEMAIL",
                   {{"CARI_KOD", "C1"}, {"EMAIL", address}, {"ISLEMTIPI", DisIslemLetter(kind)}});
  }

  std::unique_ptr<TGnlFat> document;
};

TEST_F(DocumentNotices, TheCustomerGetsTheStandardPageOfItsInvoice) {
  MailServer server(company);
  AddContact("a@example.com", disitSatFatura);
  // This contact is registered for purchase invoices, so a sales invoice must pass it by.
  AddContact("b@example.com", disitAlFatura);
  TFaturaBasimObj mail(*document, true);
  EXPECT_TRUE(mail.Print());
  const std::vector<ReceivedMail> mails = server.Take();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].to, "a@example.com");
  EXPECT_EQ(mails[0].subject, "Satış Faturası / F1 / Işık & Oğul");
  EXPECT_TRUE(mails[0].body.contains("Vida &lt;M8&gt;")) << mails[0].body.toStdString();
  // The amount is written with a dot between thousands, so 1180 shows as 1.180.
  EXPECT_TRUE(mails[0].body.contains("1.180")) << mails[0].body.toStdString();
  // The lines' captions stand in a row of their own, and the lines follow it at once.
  EXPECT_TRUE(mails[0].body.contains(QRegularExpression(R"(<TABLE Width="100%">\s*<TR >\s*<TH >)")))
      << mails[0].body.toStdString();
  EXPECT_FALSE(mails[0].body.contains(QRegularExpression(R"(<TR >\s*</TR>)"))) << mails[0].body.toStdString();
}

// A contact who takes the invoice by the visual design 7, which the library renders as a PDF.
TEST_F(DocumentNotices, AVisualDesignGoesAsThePdfNamedAfterTheDocumentAndOnlyWithItsPassword) {
  MailServer server(company);
  // The contact below names design D, this row turns D into number 7, and the next one marks 7 as
  // a visual design.
  company.Insert("EPOSTADIZAYNSABIT", {{"DIZAYNTIPI", 1}, {"DIZAYNNO", 7}, {"DZNADI", "D"}});
  company.Insert("TBLDIZAYNSABIT", {{"DIZAYNNO", 7}, {"GRSDZN", "E"}});
  const QString letter = DisIslemLetter(disitSatFatura);
  company.Insert("TBLCARIEMAIL",
                 {{"CARI_KOD", "C1"},
                  {"EMAIL", "a@example.com"},
                  {"ISLEMTIPI", letter},
                  {"DIZAYNBILGILERI", SaveEPostaDizaynBilgileri({{"E", letter, "D", "H", "E"}})}});
  // The stand-in mail server reads attachments as text.
  RegisterLibrary(kInvoiceDesignLibrary)
      .Add(kFaturaEPostaBasimWithPDF, [](auto&, int, auto&, int design, const QString& folder, QString& pdf) {
        // The library picks a file name of its own, so the mail step has to give the PDF the
        // document's name.
        pdf = IncludeBackslash(folder) + "5D2A.pdf";
        WriteFileBytes(pdf, QString("design %1").arg(design).toUtf8());
      });
  // An earlier mail's PDF still stands under the document's name: the new one takes its place.
  const QString name = "F1" + GetModulMessageText(2545, 1) + ".pdf";
  WriteFileBytes(IncludeBackslash(GetTempDir()) + name, "an earlier design");
  TFaturaBasimObj mail(*document, true);
  EXPECT_TRUE(mail.Print());
  const std::vector<ReceivedMail> mails = server.Take();
  ASSERT_EQ(mails.size(), 1u);
  // The content matters as well as the name: "design 7" shows that the fresh PDF replaced the
  // earlier one.
  EXPECT_EQ(mails[0].files, (QMap<QString, QString>{{name, "design 7"}}));

  company.Update("TBLCARIEMAIL", {{"PDFPASSWORD", "sir"}});
  // Without this library the password cannot be put on the PDF, and the send must fail rather than
  // mail the file without it.
  UnregisterLibrary(kPdfServerLibrary);
  EXPECT_THROW(TFaturaBasimObj(*document, true).Print(), std::exception);
  EXPECT_TRUE(server.Take().empty());
}

TEST_F(DocumentNotices, APrintGoesThroughTheDesignLibraryWithItsPlateAndDesign) {
  // The call log outlives a single test, so earlier entries are dropped before the calls are
  // compared.
  InvoiceDesignCalls().clear();
  EXPECT_TRUE(FaturaYazdir(*document, "34 AB 12", 5, 2));
  // The order counts in this list: the design number and the plate are set before the print is
  // started.
  EXPECT_THAT(InvoiceDesignCalls(),
              ElementsAre("GlobalDizaynNumarasiAktar 5", "KantarAyarla 0 34 AB 12", "DizaynBasim 1 F1"));

  TFaturaBasimObj stream(*document, false);
  // With stream support on, Content holds the page itself; once a PDF folder is set too, it holds
  // the path of the file.
  stream.FStreamSupport = true;
  stream.Print();
  EXPECT_TRUE(stream.Content().contains("Vida &lt;M8&gt;"));
  TFaturaBasimObj pdf(*document, false);
  pdf.FStreamSupport = true;
  pdf.FPDFPath = PrivateTempFolder();
  pdf.Print();
  EXPECT_TRUE(FileExists(pdf.Content())) << pdf.Content().toStdString();
  // The PDF stays on disk after the call, so the test removes it.
  QFile::remove(NativePath(pdf.Content()));
}

TEST_F(DocumentNotices, TheNoticeTextAndTheUsersOfACancel) {
  const QString text = BildirimMetniOlustur(*document, 94);
  // 9 April is the due date: 10 March plus the header's 30 payment days.
  EXPECT_TRUE(text.contains("F1") && text.contains("10.03.2026") && text.contains("1.180") &&
              text.contains("09.04.2026"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("[İptal]")) << text.toStdString();

  company.User("AYSE", 12);
  company.Insert("TBLKULEMAIL",
                 {{"SUBE_KODU", 1}, {"ISLEMTIPI", ProcessKindCode(94)}, {"NOTIF_SSO_USERID", "12"}});
  BelgeBildirimleriGonder(*document, nullptr, 94, false);
  // The customer event adds no on-screen notice, so a single row is expected after both calls.
  BelgeBildirimleriGonder(*document, nullptr, kCustomerNoticeEvent, false);
  EXPECT_THAT(company.Rows("SELECT TITLE, MESSAGE FROM KAVREL..TBLNOTIFICATIONS"),
              ElementsAre(GetModulMessageText(4833, 16) + " [ " + company.Name() + " ]|" + text));
}

TEST_F(DocumentNotices, TheCustomersPhoneGetsTheNoticeAndALocalTransferItsWarehouseCustomers) {
  // The library callback holds a reference to this list, so the list must live as long as messages
  // are sent.
  std::vector<Sms> sent;
  RegisterLibrary(kSmsLibrary).Add(kSendSMS, [&](const IDataGlobal&, const Sms& sms) {
    sent.push_back(sms);
    return true;
  });
  Session().KavrelSMSAcik = true;
  company.Insert("TBLCARIEMAIL", {{"CARI_KOD", "C1"},
                                  {"CEPTEL", "5551112233"},
                                  {"YETKILIKISI", "Ayla"},
                                  {"SMSISLEMTIPI", DisIslemLetter(disitSatFatura)}});
  BelgeSMSGonder(*document, nullptr, kCustomerNoticeEvent);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].numbers, "5551112233");
  EXPECT_EQ(sent[0].text, BildirimMetniOlustur(*document, kCustomerNoticeEvent));
  EXPECT_EQ(sent[0].user_name, "Ayla");

  document->Ust.FtIrSip = afLokalDepo;
  document->Kalemler().Kalem(0)->Gir_Depo_Kodu = 4;
  BelgeSMSGonder(*document, nullptr, kCustomerNoticeEvent);
  // Still one message: a local transfer looks to the customers of the receiving warehouse, here 4,
  // and none is set up; C1's own phone is not used.
  EXPECT_EQ(sent.size(), 1u);
  document->Ust.FtIrSip = afSProforma;
  BelgeSMSGonder(*document, nullptr, kCustomerNoticeEvent);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(DocumentNotices, AnOrderShippedFromAnotherBranchTellsThoseWhoShipIt) {
  MailServer server(company);
  company.Update("TBLSFATUPRM", {{"FARKLISUBESIPSEVK", "E"}});
  company.User("AYSE", 12, {{"EMAIL", "ayse@example.com"}}).User("MEHMET", 15, {{"EMAIL", ""}});
  // The list mixes user ids with a plain address. User 15 has no mail address, so the mail goes to
  // user 12 and the plain address, while the notice is recorded for users 12 and 15.
  company.Insert("TBLSIPSEVKYETKI", {{"YETSUBE_KODU", 1},
                                     {"DEPO_KODU", -1},
                                     {"BILMESTITLE", "Sevk <acil>"},
                                     {"BILEPOSTA", "E"},
                                     {"BILMES", "E"},
                                     {"BILKULLANICI", "12;15;depo@example.com"}});
  document->Ust.FtIrSip = afSSip;
  TGnlKalem& line = *document->Kalemler().Kalem(0);
  // The line ships from 7, and the entry with warehouse -1 applies to it.
  line.KalemDetay.SevkSubeDepo = 7;
  SiparisSevkBildirimi(*document);
  const std::vector<ReceivedMail> mails = server.Take();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].to, "ayse@example.com;depo@example.com");
  EXPECT_TRUE(mails[0].body.contains("Vida &lt;M8&gt;"));
  EXPECT_EQ(company.Int("SELECT COUNT(*) FROM KAVREL..TBLRECIPIENTS R JOIN KAVREL..TBLNOTIFICATIONS N ON "
                        "N.ID = R.NOTIFICATIONID WHERE N.TYPE = 204"),
            2);

  // A line that already has its shipping document causes no further mail.
  line.KalemDetay.SevkBelgeNo = "IRS1";
  SiparisSevkBildirimi(*document);
  EXPECT_TRUE(server.Take().empty());
}

}  // namespace
