#include "core/baselib/texts.h"
#include "forms/base_form.h"
#include "platform/system/paths.h"
#include "reporting/data/layout_library.h"
#include "tests/reporting/drafts/draft_fixture.h"
#include "tests/support/mail_server.h"
#include "tests/support/screen_driver.h"

using testing::ElementsAre;
using LayoutLibrary = DraftTest;

namespace {

namespace key = pre_query_key;

// A key that was never set reads as an invalid QVariant, so a test fills in only the keys that
// matter to it.
struct KeyedForm : TBasisKavForm {
  explicit KeyedForm(const QString& report = kTestReport) : values{{key::kReportNumber, report}} {}
  QVariant GetData(int key) override { return values.value(key); }
  void SetData(int key, const QVariant& value) override { values[key] = value; }

  QMap<int, QVariant> values;
};

template <typename Signature>
auto Call(Export<Signature> entry, IKavrelDataBridge& form) {
  return LayoutLibraryEntry(entry)(CreateDataGlobal(), form);
}

void SaveAs(KeyedForm& form, const QString& description) {
  // The handler is set up first because the call below waits on the dialog, and it copies the
  // description that it fills in.
  ExpectDialog([=](ScreenDriver& dialog) {
    dialog.Fill("txtAciklama", description);
    dialog.Click("btnOk");
  });
  Call(kOnSorguSakla, form);
}

}  // namespace

TEST_F(LayoutLibrary, ReplacesADraftUnderItsNameAndCopiesItUnderAnother) {
  KeyedForm form;
  SaveAs(form, "Ocak");
  const int number = form.values[key::kDraftNumber].toInt();
  // The length is given because the bytes contain a zero; without it the array would end after the
  // first byte.
  form.values[key::kLastBlock] = QByteArray("\1\0\2", 3);
  form.values[key::kControls] = R"({"Kod":"Çay"})";
  // Answers the question that saving under an existing name raises. The later save as "Şubat"
  // makes a second draft, so the first keeps its "Çay".
  messages.Yes();
  SaveAs(form, "Ocak");
  form.values[key::kControls] = "{}";
  SaveAs(form, "Şubat");
  EXPECT_THAT(Listed(), ElementsAre("Ocak", "Şubat"));

  KeyedForm later, other_report("3.0_OTHER");
  // Both forms ask for the same draft, but it belongs to the first form's report, so the other
  // report is refused.
  later.values[key::kDraftToLoad] = other_report.values[key::kDraftToLoad] = number;
  EXPECT_FALSE(Call(kOnSorguOku, other_report));
  ASSERT_TRUE(Call(kOnSorguOku, later));
  EXPECT_EQ(later.values[key::kLastBlock].toByteArray(), QByteArray("\1\0\2", 3));
  EXPECT_EQ(ParseJSONText(later.values[key::kControls].toString()).value("Kod"), "Çay");
}

TEST_F(LayoutLibrary, ReadsADraftThatAScriptAdded) {
  company
      .Execute(R"(EXEC KSP_RAPORTASLAKEKLE 186, 'İcmal', '{"Tutar": true}', @MONTH_START_IN = 'BasTarih',
                    @TODAY_IN = 'BitTarih')")
      .SignIn("ALI");
  const auto draft =
      TRaporTaslakEngine::FindRaporTaslakBilgi(company.Int("SELECT MAX(SIRANO) FROM KAVREL..RAPFORDATA"));
  ASSERT_TRUE(draft);
  ASSERT_EQ(draft->DinamikTarih->size(), 2);
  EXPECT_EQ(draft->DinamikTarih->at(0).ControlName, "BasTarih");
  EXPECT_EQ(draft->DinamikTarih->at(0).DatePolicy(), dtpFirstDayofMonth);
  EXPECT_EQ(draft->DinamikTarih->at(1).ControlName, "BitTarih");
  EXPECT_EQ(draft->DinamikTarih->at(1).DatePolicy(), dtpToday);
  // The form takes its report number from the draft and names no draft to load.
  KeyedForm form(draft->RapForDataRapno);
  ASSERT_TRUE(Call(kOnSorguOku, form));
  EXPECT_EQ(ParseJSONText(form.values[key::kControls].toString()).value("Tutar"), true);
}

TEST_F(LayoutLibrary, KeepsAPageLayoutForEachUser) {
  {
    KeyedForm saved, read;
    saved.values[layout_key::kLayout] = "başlık";
    Call(kSayfaDuzeniSakla, saved);
    EXPECT_TRUE(Call(kSayfaDuzeniOku, read));
    EXPECT_EQ(read.values[layout_key::kLayout], "başlık");
  }
  company.SignIn("ALI");
  KeyedForm form;
  EXPECT_FALSE(Call(kSayfaDuzeniOku, form));
}

TEST_F(LayoutLibrary, MailsTheReportAsAnAttachment) {
  struct Report : TBasisKavForm {
    // Whatever the key, the value is taken as a path, and the file written there becomes the
    // attachment.
    void SetData(int, const QVariant& path) override { WriteFileBytes(path.toString(), "book"); }
  } report;
  // The semicolon comes out as an underscore in the attachment's name, "Stok_ Icmal.pdf".
  report.SetCaption("Stok; Icmal");
  MailServer server(company);
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("Kime", "mudur@example.com");
    dialog.Screenshot("report_mail");
    dialog.Click("Gonder");
  });
  Call(kRaporPostala, report);
  const auto mails = server.Take();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].files.value("Stok_ Icmal.pdf"), "book");
}
