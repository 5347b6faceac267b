/*
 * Prints a collection receipt and a bordro and checks where the result goes: into mails to the
 * account's contacts, or to a design that a library draws. The tests fill the contact and design
 * tables first, register small functions in place of the libraries, and then read what arrived
 * with the mail server's Take. A library that is needed but not registered ends the printing with
 * an EKavrelWarning.
 */
#include <QTemporaryDir>

#include "core/baselib/shell.h"
#include "core/baselib/sibling_exports.h"
#include "core/baselib/warning.h"
#include "database/dataset/xquery.h"
#include "platform/system/paths.h"
#include "reporting/printing/bordro_print.h"
#include "reporting/printing/collection_print.h"
#include "tests/support/company_test.h"
#include "tests/support/mail_server.h"

namespace {

class DesignPrint : public CompanyTest {
 protected:
  DesignPrint() {
    company.Account("C1", {{"CARI_ISIM", "Işık Ltd."}});
    // The key holds a quote, which has to be doubled in the SQL condition given to the design:
    // ENTEGREFKEY = 'K''1'.
    receipt.SetParams("T1", "C1", "K'1", EncodeDate(2025, 3, 1));
  }

  void AddContact(const QString& address, TDisIslemTipi kind, const Cells& cells = {}) {
    company.Insert("TBLCARIEMAIL",
                   {{"CARI_KOD", "C1"}, {"EMAIL", address}, {"ISLEMTIPI", DisIslemLetter(kind)}}, cells);
  }

  // A contact who gets bordros by design 7, under the PDF password "sir".
  void AddDesignContact(bool visual) {
    // GRSDZN decides the way the design is drawn: "H" leads to kBordroEPostaBasim, which returns
    // HTML, and "E" to kBordroEPostaBasimWithPDF, which names a PDF file.
    company.Insert("EPOSTADIZAYNSABIT", {{"DIZAYNTIPI", 16}, {"DIZAYNNO", 7}, {"DZNADI", "D"}});
    company.Insert("TBLDIZAYNSABIT", {{"DIZAYNNO", 7}, {"GRSDZN", visual ? "E" : "H"}});
    AddContact("a@example.com", disitCSAlVer,
               {{"PDFPASSWORD", "sir"},
                {"DIZAYNBILGILERI",
                 SaveEPostaDizaynBilgileri({{"E", DisIslemLetter(disitCSAlVer), "D", "H", "E"}})}});
  }

  bool MailBordro() {
    TXQuery papers("SELECT 'C1' AS SC_VERENK");
    // The lambda supplies the standard page, which becomes the mail's body for a contact without a
    // design of their own.
    TCekSenetBasimObj bordro(papers, [](auto&&...) { return "<p>standard</p>"; });
    bordro.IsNo = 2;
    return bordro.Print();
  }

  TTahsilatBasimObj receipt{true};
};

}  // namespace

TEST_F(DesignPrint, MailsTheStandardReceiptToEachContactAndTellsWhenThatFails) {
  MailServer server(company);
  AddContact("a@example.com", disitKasaTahTed);
  AddContact("b@example.com", disitKasaTahTed);
  company.Insert("TBLTAHSILAT", {{"ENTEGREFKEY", "K'1"}, {"TUTAR", 1234.5}, {"ACIKLAMA", "<b>"}});

  EXPECT_TRUE(receipt.Print());
  const std::vector<ReceivedMail> mails = server.Take();
  ASSERT_EQ(mails.size(), 2);
  for (const ReceivedMail& mail : mails) {
    EXPECT_EQ(mail.subject, "Tahsilat Makbuzu - Işık Ltd.");
    EXPECT_TRUE(mail.body.contains("1.234,50") && mail.body.contains("&lt;b&gt;"));
  }

  // With the server gone, Print reports the failure by returning false; it does not throw.
  server.Stop();
  EXPECT_FALSE(receipt.Print());
}

TEST_F(DesignPrint, PrintsThroughTheLibraryOrSaysThatItIsMissing) {
  EXPECT_THROW(TTahsilatBasimObj(false).Print(), EKavrelWarning);

  QString printed;
  RegisterLibrary(kCollectionDesignLibrary)
      .Add(kTahsilatMakbuzBasim,
           [&](auto&, int, int, const QString& where, int, int, int) { printed = where; });
  receipt.DizaynBasim();
  EXPECT_EQ(printed, "ENTEGREFKEY = 'K''1'");
}

TEST_F(DesignPrint, AttachesADesignedPageForTheContactWhoAsksForThat) {
  MailServer server(company);
  AddDesignContact(false);
  AddContact("b@example.com", disitCSAlVer);
  RegisterLibrary(kBordroDesignLibrary)
      .Add(kBordroEPostaBasim, [](auto&, int, auto&, auto&, int, int design, QString& html) {
        html = Format("<p>design %d</p>", design);
      });

  EXPECT_TRUE(MailBordro());
  const std::vector<ReceivedMail> mails = server.Take();
  ASSERT_EQ(mails.size(), 2);
  EXPECT_EQ(mails[0].files.values(), QStringList{"<p>design 7</p>"});
  EXPECT_TRUE(mails[1].files.isEmpty() && mails[1].body.contains("standard"));
  // The colon and space together leave one underscore, each slash leaves one, and the line break
  // at the end is dropped. The dots may stay, as no separator is left to make them a path.
  EXPECT_EQ(SubjectFileName("Fiş: ../a\\b\r\n"), "Fiş_.._a_b");
}

TEST_F(DesignPrint, NeverMailsAPdfWithoutItsPassword) {
  MailServer server(company);
  AddDesignContact(true);
  RegisterLibrary(kBordroDesignLibrary)
      .Add(kBordroEPostaBasimWithPDF,
           [](auto&, int, auto&, auto&, int, int, const QString& folder, QString& pdf) {
             pdf = folder + "bordro.pdf";
             WriteFileBytes(pdf, "plain");
           });

  // Without this library the password cannot be put on the PDF, so the whole mail is given up and
  // no bordro.pdf stays behind in the temp folder.
  UnregisterLibrary(kPdfServerLibrary);
  EXPECT_THROW(MailBordro(), EKavrelWarning);
  EXPECT_TRUE(server.Take().empty());
  EXPECT_FALSE(FileExists(GetTempDir() + "bordro.pdf"));

  // Writes the password as the file's content, so an attachment that reads "sir" proves that the
  // contact's password got here and that the converted file was mailed, not the one holding
  // "plain".
  RegisterLibrary(kPdfServerLibrary).Add(kXps2Pdf, [](const QString& file, const QString& password) {
    WriteFileBytes(file, password.toUtf8());
    return file;
  });
  EXPECT_TRUE(MailBordro());
  EXPECT_EQ(server.Take().at(0).files.value("bordro.pdf"), "sir");
}
