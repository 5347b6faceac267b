/*
 * Checks the rules for IBANs and the edit that applies them on a form. The first tests call the
 * functions directly: the validity check with its messages, the comparison of bank codes with the
 * bank list, and the comparison of account numbers. The later ones type into nedtIBAN on an open
 * screen, where leaving the field runs the check and, if it passes, hands the bank, branch and
 * account parts to the form's handlers. The handlers of the fixture collect these calls in parts,
 * in the order in which they come.
 */
#include <QApplication>
#include <QClipboard>

#include "finance/banks/iban/bank_names.h"
#include "finance/banks/iban/iban_edit.h"
#include "finance/banks/iban/iban_rules.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr int kBankTexts = 37;
constexpr int kInvalidCharacter = 772;
constexpr int kWrongCheckDigits = 2263;
constexpr char kValid[] = "TR330006100519786457841326";

class IbanEntry : public CompanyTest {
 protected:
  IbanEntry() {
    company.Insert("TBLTCMBANASABIT", {{"BANKAKODU", "0061"}, {"BANKAADI", "Deniz Bankası"}})
        .Insert("TBLTCMBANASABIT", {{"BANKAKODU", "0010"}, {"BANKAADI", "Ziraat Bankası"}});
  }
};

struct Case {
  const char* iban;
  bool valid;
  int message;        // 0: none
  const char* shown;  // a part of the text shown
};

TEST_F(IbanEntry, ValidatesTheCheckDigitsAndTheCharacters) {
  // Changing the last digit of kValid from 6 to 7 breaks its check digits. A blank inside or a
  // small letter is refused as a character and named in quotes, while blanks around the number and
  // an empty text pass. The T1 row is refused without a message, so a caller must go by the result
  // and not by the message.
  const Case cases[] = {
      {kValid, true, 0, ""},
      {"  TR330006100519786457841326 ", true, 0, ""},
      {"", true, 0, ""},
      {"DE89370400440532013000", true, 0, ""},
      {"TR330006100519786457841327", false, kWrongCheckDigits, ""},
      {"TR33 0006 1005 1978 6457 8413 26", false, kInvalidCharacter, "\" \""},
      {"TR330006100519786457841a26", false, kInvalidCharacter, "\"a\""},
      {"T133000610051978645784132", false, 0, ""},
      // Letters after the country code only make a longer number.
      {"TR33ZZZZZZZZZZZZZZZZZZZZZZZZ", false, kWrongCheckDigits, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iban);
    // Cleared for each row, or ShowedNothing would see the message of the row before.
    messages.Clear();
    EXPECT_EQ(IsValidIBAN(c.iban), c.valid);
    if (c.message) {
      EXPECT_THAT(messages, Showed(kBankTexts, c.message));
      EXPECT_THAT(messages, ShowedText(c.shown));
    } else {
      EXPECT_THAT(messages, ShowedNothing());
    }
  }
}

TEST_F(IbanEntry, MatchesTheBankCodeAgainstTheCentralBanksList) {
  EXPECT_EQ(ShortBankCode("00061"), "0061");
  EXPECT_EQ(ShortBankCode("0061"), "0061");
  // The IBAN carries five digits and the list four: 00061 becomes 0061 when that is the code
  // compared with. Against 0010 the five digits come back, as the bank is listed but is another
  // one. 00099 has no row in the list.
  EXPECT_EQ(MatchIBANBankCode("00061", "0061"), "0061");
  EXPECT_EQ(MatchIBANBankCode("00061", "0010"), "00061");
  EXPECT_EQ(MatchIBANBankCode("00099", "0010"), kIBANBankNotFound);
  EXPECT_EQ(TBankaAdiEngine::Instance().FindIt("0010"), "Ziraat Bankası");
  EXPECT_EQ(TBankaAdiEngine::Instance().FindIt("9999"), kBankNameNotFound);
}

// The account part as banks write it against the account number as the bank gives it.
TEST(IbanAccountPart, NamesTheAccountNumberWithoutItsBranchAndZeros) {
  const struct {
    const char* part;
    const char* account_no;
    bool same;
  } cases[] = {
      {"0410000006299001", "6299001", true},   // branch 410, then the account padded with zeros
      {"0123888000123458", "0123458", true},   // branch 0123 and the bank's filler 888
      {"0000000006299001", "06299001", true},  // the same number with or without its zeros
      {"0410000006299001", "0410000006299001", true},
      {"0410000006299001", "6299002", false},
      {"0410000006299001", "99001", false},  // only the last digits of another number
      {"0410000006299001", "", false},
      {"0410000006299001", "6299001-1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " " + c.account_no);
    // The first row splits into 0410, five zeros and 6299001. 99001 ends the same part, but the 62
    // left before it is no padding, so it is another number.
    EXPECT_EQ(SameAccountNumber(c.part, c.account_no), c.same);
  }
}

class IbanEdit : public IbanEntry {
 protected:
  // OpenEntry writes its rows through company, which the base class has built by then. The
  // handlers are set in the body, when parts exists too, as it is declared after screen.
  IbanEdit() : screen(OpenEntry()) {
    screen.Fill("sc_verenk", "120.001");
    auto& edit = screen.Get<TDBIBANEdit>("nedtIBAN");
    edit.SetOnBankPart([this](QObject*, const QString& part) { parts.append("bank " + part); });
    edit.SetOnBranchPart([this](QObject*, const QString& part) { parts.append("branch " + part); });
    edit.SetOnAccountPart([this](QObject*, const QString& part) { parts.append("account " + part); });
  }

  ScreenDriver OpenEntry() {
    company.Account("120.001").Insert(
        "MCEKNO", {{"SERI", "A"}, {"SIRA_NO", "A00000000000041"}, {"ALB_NO", "A00000000000007"}});
    return Open(9, 3);
  }

  ScreenDriver screen;
  QStringList parts;
};

TEST_F(IbanEdit, HandsTheBankCodeAndTheAccountNumberToTheForm) {
  EXPECT_TRUE(screen.Fill("nedtIBAN", kValid));
  // kValid splits into TR, 33, 00061, 0 and 0519786457841326; the single 0 belongs to none of the
  // parts handed out. The branch handler is called as well, with an empty text.
  EXPECT_THAT(parts, testing::ElementsAre("bank 00061", "branch ", "account 0519786457841326"));
  EXPECT_EQ(screen.Form<QWidget>().findChild<TDBIBANEdit*>("nedtIBAN")->MaxLength(), 30);

  // An empty edit says nothing about parts.
  parts.clear();
  EXPECT_TRUE(screen.Fill("nedtIBAN", ""));
  EXPECT_TRUE(parts.isEmpty());
}

TEST_F(IbanEdit, KeepsTheUserInAMalformedTurkishIban) {
  EXPECT_FALSE(screen.Fill("nedtIBAN", "TR330006100519786457841327"));
  EXPECT_THAT(messages, Showed(kBankTexts, kWrongCheckDigits));
  EXPECT_EQ(screen.Focused(), "nedtIBAN");
  // The parts go out only after the check has passed, so a refused IBAN hands nothing to the form.
  EXPECT_TRUE(parts.isEmpty());

  // Only a country code written "TR" is checked.
  messages.Clear();
  EXPECT_TRUE(screen.Fill("nedtIBAN", "tr330006100519786457841327"));
  EXPECT_TRUE(screen.Fill("nedtIBAN", "DE89370400440532013001"));
  EXPECT_THAT(messages, ShowedNothing());
}

TEST_F(IbanEdit, TakesAPastedIbanWithoutItsBlanks) {
  QApplication::clipboard()->setText("TR33 0006 1005 1978 6457 8413 26");
  ASSERT_TRUE(screen.Fill("nedtIBAN", ""));
  screen.Focus("nedtIBAN");
  // With its six blanks the text has 32 characters, more than the 30 that the edit holds. All 26
  // of the IBAN arrive only if the blanks go before the length is cut.
  screen.Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(screen.Text("nedtIBAN"), kValid);
  EXPECT_TRUE(screen.Focus("sc_verenk"));
  EXPECT_THAT(messages, ShowedNothing());
}

}  // namespace
