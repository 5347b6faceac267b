/*
 * Checks basic services that the modules share: texts by number, decimal places, message boxes,
 * and the handling of warnings and faults. The last test turns to the test support itself, which
 * must fail a test that meets something unexpected.
 */
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "core/baselib/number_kinds.h"
#include "core/baselib/warning.h"
#include "platform/ui/guard.h"
#include "tests/support/company_test.h"

namespace {

using Siblings = CompanyTest;

constexpr int kStockCardCaption = 17;
constexpr int kNoSuchText = 987654;
constexpr int kTwoLineCaption = -94039;

TEST_F(Siblings, ServeTextsInTheSessionsLanguage) {
  const QString turkish = GetMessageText(kStockCardCaption);
  const QString turkish_lines = GetMessageText(kTwoLineCaption);
  company.SetLanguage(Language::kEnglish);

  EXPECT_TRUE(turkish.contains("Stok Kart")) << turkish;
  EXPECT_FALSE(turkish.contains("Stock Card")) << turkish;
  EXPECT_TRUE(GetMessageText(kStockCardCaption).contains("Stock Card"));
  EXPECT_EQ(turkish_lines, "Asorti\r\nFiyat");
  EXPECT_EQ(GetMessageText(kTwoLineCaption), "Assortment\r\nPrice");
}

TEST_F(Siblings, GiveTheDecimalsThatFitTheUserBest) {
  company.Execute(
      "INSERT INTO TBLONDALIK (KULLANICI_NO, MODUL_NO, PROGRAM_NO, MIKTAR) "
      "VALUES (-1, 4, -1, 3), (-1, 4, 18, 4), (2, -1, -1, 5)");
  company.SignIn("ADMIN");
  const auto decimals = [](int user, int module, int program) {
    TKDSVal values{};
    GetDecimalValues(user, module, program, values);
    return values[kdstMiktar];
  };

  // A -1 in a row stands for any. Module 1 has no row and gives 2; module 4 gives 3, or 4 for its
  // program 18. User 2 gets 5 there, so a row for the user outranks one for the program.
  EXPECT_EQ(decimals(1, 1, 18), 2);
  EXPECT_EQ(decimals(1, 4, 16), 3);
  EXPECT_EQ(decimals(1, 4, 18), 4);
  EXPECT_EQ(decimals(2, 4, 18), 5);
}

TEST_F(Siblings, AnswerWithTheButtonThatTheUserPressed) {
  SetUserPrompts(nullptr);
  const auto answer = [](TMessageKind kind, QMessageBox::StandardButton button) {
    // The timer fires inside the event loop of the message box, since ShowMesaj blocks until a
    // button is pressed.
    QTimer::singleShot(0, [button] {
      dynamic_cast<QMessageBox&>(*QApplication::activeModalWidget()).button(button)->click();
    });
    return ShowMesaj("?", kind);
  };

  EXPECT_EQ(answer(mkQuestion, QMessageBox::Yes), maYes);
  EXPECT_EQ(answer(mkCaution, QMessageBox::No), maNo);
  EXPECT_EQ(answer(mkYesNoCancel, QMessageBox::Cancel), maCancel);
  EXPECT_EQ(answer(mkError, QMessageBox::Ok), maOk);
}

TEST_F(Siblings, ShowARefusalWithoutTheLinesThatAreMeantForTheLog) {
  Guarded([] { RaiseWarning("Olmaz."); });
  EXPECT_EQ(messages.Texts(), QStringList{"Olmaz."});
}

TEST_F(Siblings, FailATestThatMeetsAMissingTextAQuestionOrAFault) {
  // Exactly one failure is allowed, so the inner comparison must itself hold: a missing text is
  // answered with its own number.
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(GetMessageText(kNoSuchText), "987654"), "has no text");
  EXPECT_NONFATAL_FAILURE(AskYesNo("Emin misiniz?"), "No answer is waiting");
  EXPECT_NONFATAL_FAILURE(Guarded([] { throw Exception("broken"); }), "ended a handler");
}

}  // namespace
