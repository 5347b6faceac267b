/*
 * Opens the dialogs as a user meets them and checks what they hand back to their caller. A modal
 * dialog blocks the call that shows it, so a test first registers the user's steps with
 * ExpectDialog and then makes that call; the steps run while the dialog is open, and the result is
 * checked once it has closed. A kept error list and the wait window need no such steps, since
 * neither blocks.
 */
#include <QLabel>

#include "controls/dialogs/error_list.h"
#include "controls/dialogs/group_input.h"
#include "controls/dialogs/input_box.h"
#include "controls/dialogs/wait_dialog.h"
#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "database/driver/database_errors.h"
#include "platform/base/variant.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

using Dialogs = CompanyTest;

// A list that is only kept shows nothing: what its check passed is still there for the caller, and is not
// found by the next check.
TEST_F(Dialogs, AKeptErrorListHandsItsCallerWhatItsCheckPassed) {
  THataForm errors(true);
  errors.Ekle(htBilgi, "Başladı");
  errors.Ekle(htHata, "Kalem yazılamadı");
  // The first check reports the two entries and passes them; the second finds nothing new, though
  // both are still kept for HatalariGetir.
  EXPECT_TRUE(errors.Kontrol());
  EXPECT_FALSE(errors.Kontrol());
  errors.Ekle(htHata, "Belge yazılamadı");
  // Entries come in the order they were added, passed or not, under the prefix of their kind.
  // Passing true also empties the list, which is why the same call finds nothing the next time.
  EXPECT_THAT(errors.HatalariGetir(true),
              ElementsAre("(Info) Başladı.", "(Ikaz) Kalem yazılamadı", "(Ikaz) Belge yazılamadı"));
  EXPECT_THAT(errors.HatalariGetir(true), testing::IsEmpty());
}

// However the list's window is closed, what it showed is not shown again.
TEST_F(Dialogs, AShownErrorListIsEmptiedHoweverItCloses) {
  THataForm errors;
  errors.Ekle(htHata, "Kalem yazılamadı");
  ExpectDialog([](ScreenDriver& dialog) { dialog.Close(); });
  EXPECT_TRUE(errors.Kontrol());
  EXPECT_FALSE(errors.Kontrol());
}

// A failed statement goes to the list with the server's words, or the user's for a number too large, and
// itself.
TEST_F(Dialogs, AFailedStatementGoesToTheListWithItsText) {
  THataForm errors(true);
  TXQuery query;
  query.LastErr.ErrSQL = "UPDATE STOK SET MIKTAR = 1E20";
  query.LastErr.ErrMes = "MS-22003,8115: Arithmetic overflow error for column 'MIKTAR'";
  EXPECT_FALSE(errors.EkleOK(false, query));
  // The same LastErr is overwritten between the two calls, so the first entry keeps its overflow
  // text because EkleOK has already taken it over.
  query.LastErr.ErrMes = "MS-42000,156: Incorrect syntax";
  errors.EkleOK(false, query);
  const QStringList texts = errors.HatalariGetir(true);
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[0].startsWith("(Ikaz) " + NumberTooLargeFor("MIKTAR"))) << texts[0].toStdString();
  for (const QString& text : texts)
    EXPECT_TRUE(text.contains("STATEMENT:\r\nUPDATE STOK SET MIKTAR = 1E20")) << text.toStdString();
}

TEST_F(Dialogs, TheInputBoxReturnsEachKindOfValue) {
  const auto day = [](int number, double time = 0) {
    return VarFromDateTime(EncodeDate(2025, 3, number) + time);
  };
  // A request, what is typed into its box, and the value expected after Return. Without entries
  // the initial value is accepted as it stands: "x" is no integer and gives 0. A combo gives the
  // position counted from zero and the text, a time keeps just the day's fraction (18:00 is 0.75),
  // and a date drops its 06:00.
  const struct {
    InputRequest request;
    std::vector<ScreenDriver::Entry> entries;
    QVariant value;
  } cases[] = {
      {{.initial = "abc"}, {}, "abc"},
      {{.max_length = 2}, {{"edtString", "xyz"}}, "xy"},
      {{.type = iInteger, .initial = "x"}, {}, 0},
      {{.type = iFloat}, {{"edtFloat", 1234.5}}, 1234.5},
      {{.type = iDateTime, .initial = "03.03.2025 06:00"}, {}, day(3, 0.25)},
      {{.type = iTime, .initial = "03.03.2025 18:00"}, {}, 0.75},
      {{.type = iCombo, .choices = {"a", "b"}}, {{"edtCombo", "b"}}, QVariantList{"1", "b"}},
      {{.type = iDate, .initial = "03.03.2025 06:00", .warning = "İki tarih girin.", .two_values = true},
       {{"edtDateTime2", "09.03.2025"}},
       QVariantList{day(3), day(9)}},
  };
  for (const auto& entry : cases) {
    ExpectDialog([&](ScreenDriver& box) {
      box.Fill(entry.entries);
      if (entry.request.two_values) box.Screenshot("input_box");
      box.Press(Qt::Key_Return);
    });
    EXPECT_EQ(ShowInputBox(entry.request), entry.value) << &entry - cases;
  }
}

// Any module's box of two values names its rows in the same words.
TEST_F(Dialogs, TheInputBoxNamesItsTwoRowsInAnyModule) {
  Session().SetKavrel_Modul(37);
  ExpectDialog([](ScreenDriver& box) {
    EXPECT_EQ(box.Get<QLabel>("lblBaslangic").text(), "Başlangıç Değeri");
    EXPECT_EQ(box.Get<QLabel>("lblBitis").text(), "Bitiş Değeri");
    box.Press(Qt::Key_Escape);
  });
  ShowInputBox({.type = iInteger, .two_values = true});
}

TEST_F(Dialogs, TheInputBoxStaysUntilItsValueIsValidOrItIsCancelled) {
  ExpectDialog([](ScreenDriver& box) {
    box.Click("rhb1");
    EXPECT_EQ(box.Text("edtString"), "chosen");
    // The validation refuses whatever it gets, so OK leaves the box open and Esc is the way out,
    // giving an invalid QVariant.
    box.Click("btnTamam");
    ASSERT_TRUE(box.IsOpen());
    box.Press(Qt::Key_Escape);
  });
  EXPECT_FALSE(
      ShowInputBox({.validate = [](auto&) { return false; }, .lookup = [] { LastLookupValue() = "chosen"; }})
          .isValid());
}

TEST_F(Dialogs, AGroupIsAddedWhenItsNameIsLeftAndNotWhenTheFormIsClosed) {
  company.Execute(
      "CREATE TABLE GRUPLAR (GRUP_KOD VARCHAR(8) PRIMARY KEY, GRUP_ISIM VARCHAR(40), ISLETME_KODU SMALLINT, "
      "SUBE_KODU SMALLINT)");
  const auto ask = [](const QString& code) {
    return TGrInput_Form("Grup Girişi", "Grup Kodu", "Grup İsmi", "GRUPLAR", code).ShowModal();
  };

  ExpectDialog([](ScreenDriver& form) { form.Type("Çaylar\t"); });
  EXPECT_EQ(ask("CAY"), mrOk);

  // GRUP_KOD is the primary key and CAY is already in it, so this attempt ends in an error
  // message, which has to be allowed beforehand. The form stays open on the name, and the table
  // keeps its one row.
  messages.AllowErrors();
  ExpectDialog([](ScreenDriver& form) {
    form.Type("Yine\t");
    EXPECT_EQ(form.Focused(), "grup_isim");
    form.Screenshot("group_input");
    form.Close();
  });
  EXPECT_EQ(ask("CAY"), mrCancel);
  EXPECT_EQ(messages.Texts().size(), 1);
  EXPECT_THAT(company.Rows("SELECT * FROM GRUPLAR"), ElementsAre("CAY|Çaylar|1|1"));
}

TEST_F(Dialogs, TheWaitDialogGrowsStepsAsideAndIsForgottenWithItsOwner) {
  auto dialog = TWaitDialog::ShowWaitDialog();
  EXPECT_EQ(dialog->width(), 300);
  // A text that the dialog holds, however near its edges, leaves its width alone.
  const QFontMetrics metrics = dialog->findChild<QLabel*>("lblMessage")->fontMetrics();
  QString fitting = "W";
  while (metrics.horizontalAdvance(fitting + "i") <= 300) fitting += "i";
  // The loop stops within one "i" of 300, so the text ends in the last 40 pixels of the width,
  // where too generous a margin would make the dialog grow.
  ASSERT_GT(metrics.horizontalAdvance(fitting), 300 - 40);
  TWaitDialog::UpdateWaitMessage(fitting);
  EXPECT_EQ(dialog->width(), 300);
  TWaitDialog::UpdateWaitMessage(QString(80, 'W'));
  const int grown = dialog->width();
  TWaitDialog::UpdateWaitMessage("kısa");
  EXPECT_GT(grown, 300);
  EXPECT_EQ(dialog->width(), grown);

  SendMessage(TWaitDialog::Current(), kWaitDialogVisibility, 1);
  EXPECT_FALSE(dialog->isVisible());
  // A later dialog takes over, and outlives the end of the first.
  auto later = TWaitDialog::ShowWaitDialog();
  // The first dialog ends while the second is current; clearing Current here without regard to
  // whose it is would lose the later dialog.
  dialog.reset();
  EXPECT_EQ(TWaitDialog::Current(), later.get());
  later.reset();
  EXPECT_EQ(TWaitDialog::Current(), nullptr);
}

}  // namespace
