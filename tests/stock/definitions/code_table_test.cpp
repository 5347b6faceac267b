/*
 * Runs the small screens that keep code tables such as stock groups, opening each by its program
 * number and typing into it by control name. Leaving the code field either starts a new row or
 * shows the stored one, and most of the tests turn on that moment: what is trimmed, what is
 * refused, and when the user is asked before typed text is lost. Answers are queued before the
 * step that raises the question, and the table is read afterwards to see what was really stored.
 */
#include "stock/definitions/code_table_form.h"

#include "core/baselib/messages.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kGroupCodes = 22;
constexpr int kCode2 = 26;

using CodeTable = CompanyTest;

TEST_F(CodeTable, TypingANewCodeStartsARowAndAnOldOneShowsIt) {
  company.Insert("TBLSTGRUP", {{"GRUP_KOD", "G1"}, {"GRUP_ISIM", "Bir"}});
  auto screen = Open(kGroupCodes);
  EXPECT_EQ(screen.Form<TForm>().Caption(), "Grup Kodu Kayıtları");

  // The spaces around the code are dropped, so the row is stored as G2.
  screen.Fill("grup_kod", "  G2 ");
  EXPECT_EQ(screen.Focused(), "grup_isim");
  screen.Fill("grup_isim", "İki");
  screen.Save();
  // G1, inserted directly, reads -1 for business unit and branch, while G2, saved on the screen,
  // carries 1 and 1.
  EXPECT_THAT(company.Rows("SELECT GRUP_KOD, GRUP_ISIM, ISLETME_KODU, SUBE_KODU FROM TBLSTGRUP ORDER BY 1"),
              ElementsAre("G1|Bir|-1|-1", "G2|İki|1|1"));
  // A save empties the form and returns to the code, ready for the next one.
  EXPECT_EQ(screen.Focused(), "grup_kod");
  EXPECT_EQ(screen.Text("grup_kod"), "");

  // A stored code fills in its name, and saving then updates that row instead of adding another.
  screen.Fill("grup_kod", "G1");
  EXPECT_EQ(screen.Text("grup_isim"), "Bir");
  screen.Fill("grup_isim", "Birinci");
  screen.Save();
  EXPECT_EQ(company.Text("SELECT GRUP_ISIM FROM TBLSTGRUP WHERE GRUP_KOD = 'G1'"), "Birinci");
}

TEST_F(CodeTable, TabbingOnFromTheLastFieldSaves) {
  auto screen = Open(kGroupCodes);
  screen.Fill({{"grup_kod", "G3"}, {"grup_isim", "Üç"}});
  // SubeKodu is the last field, so Tab has nowhere further to go and saves the record.
  screen.Focus("SubeKodu");
  screen.Press(Qt::Key_Tab);
  EXPECT_THAT(company.Rows("SELECT GRUP_KOD, GRUP_ISIM FROM TBLSTGRUP"), ElementsAre("G3|Üç"));
}

TEST_F(CodeTable, AnEmptyCodeIsNotSavedAndKeepsTheFocusWithAWord) {
  auto screen = Open(kGroupCodes);
  EXPECT_FALSE(screen.Fill("grup_kod", " "));
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97991)));
  messages.Clear();
  // Although an empty code is refused, the user must still be able to leave it for the grid.
  EXPECT_TRUE(screen.Focus("GrupGrid"));
  EXPECT_EQ(company.Count("TBLSTGRUP"), 0);
}

TEST_F(CodeTable, RefusesABusinessUnitThatIsNotActiveAndSaysWhy) {
  auto screen = Open(kGroupCodes);
  screen.Fill({{"grup_kod", "G1"}, {"grup_isim", "Bir"}});
  // The unit is switched off after the form was filled in, so the check has to happen at the save
  // itself.
  company.Update("TBLISLETMELER", {{"AKTIF", "H"}});
  screen.Save();
  EXPECT_EQ(company.Count("TBLSTGRUP"), 0);
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97304).replace("%s", "1")));
}

// Each table answers for its own column of the card only.
TEST_F(CodeTable, KeepsACodeThatACardCarriesInItsOwnColumn) {
  company.Insert("TBLSTOKKOD2", {{"GRUP_KOD", "K"}}).Insert("TBLSTOKKOD2", {{"GRUP_KOD", "FREE"}});
  // The card carries K in KOD_2, the column that belongs to TBLSTOKKOD2. FREE stands in GRUP_KODU,
  // which belongs to another table, so it does not protect the code FREE here.
  AddStock(company, "A", {{"KOD_2", "K"}, {"GRUP_KODU", "FREE"}});
  auto screen = Open(kCode2);
  for (const char* code : {"K", "FREE"}) {
    screen.Fill("grup_kod", code);
    // Queued for each code in turn; K is kept with message 1159 even though the user agreed to
    // delete it.
    messages.Yes();
    screen.Delete();
  }
  EXPECT_THAT(messages, Showed(kStock, 1159));
  EXPECT_THAT(company.Rows("SELECT GRUP_KOD FROM TBLSTOKKOD2"), ElementsAre("K"));
}

// The screens that find a code as it is typed ask before another code throws away what was typed into a
// stored one; kept, the code goes back, and saved, the typed record is stored.
// A new record being typed is not replaced unasked either by the stored record whose code is typed over it.
TEST_F(CodeTable, AnotherCodeAsksBeforeANewTypedCodeIsThrownAway) {
  for (const auto& [program, table, code, name] :
       {std::tuple{kGroupCodes, "TBLSTGRUP", "grup_kod", "grup_isim"},
        {319, "TBLFIATGRUP", "FGRUP", "GACIKLAMA"}}) {
    SCOPED_TRACE(program);
    // On these two screens the edits are named after their columns, so upper case turns the
    // control name into the column name.
    company.Insert(table, {{QString(code).toUpper(), "K1"}, {QString(name).toUpper(), "Bir"}});
    auto screen = Open(program);
    screen.Fill({{code, "K3"}, {name, "Üç"}});
    // No means keeping what was typed: K3 returns to the code field and its name stays.
    messages.No();
    screen.Fill(code, "K1");
    EXPECT_THAT(messages, Showed(kCommon, 97383));
    EXPECT_EQ(screen.Text(code), "K3");
    EXPECT_EQ(screen.Text(name), "Üç");
    messages.Clear();
    ASSERT_TRUE(screen.Focus(code));
    // K3 was a new record, so a count of one shows that the restored text was stored under its own
    // code and not over K1.
    screen.Save();
    EXPECT_EQ(company.Count(table, QString(code).toUpper() + " = 'K3'"), 1);
    screen.Close();
  }
}

TEST_F(CodeTable, AnotherCodeAsksBeforeTheChangesTypedIntoACodeAreThrownAway) {
  struct Screen {
    int program;
    const char* table;
    const char* code;
    const char* name;
    // The edits have their own names here, because on the first two screens they differ from the
    // columns in case.
    const char* code_edit;
    const char* name_edit;
  };
  for (const Screen& screen_of :
       {Screen{kGroupCodes, "TBLSTGRUP", "GRUP_KOD", "GRUP_ISIM", "grup_kod", "grup_isim"},
        Screen{328, "TBLSTOKKOD3", "GRUP_KOD", "GRUP_ISIM", "grup_kod", "grup_isim"},
        Screen{319, "TBLFIATGRUP", "FGRUP", "GACIKLAMA", "FGRUP", "GACIKLAMA"},
        Screen{366, "TBLRISKLIMALZEMEGRUBU", "GRUP_KODU", "GRUP_ADI", "GRUP_KODU", "GRUP_ADI"}}) {
    SCOPED_TRACE(screen_of.program);
    company.Insert(screen_of.table, {{screen_of.code, "K1"}, {screen_of.name, "Bir"}})
        .Insert(screen_of.table, {{screen_of.code, "K2"}, {screen_of.name, "İki"}});
    auto screen = Open(screen_of.program);
    // K1 is stored, so this changes an existing record, unlike the new code in the test before.
    screen.Fill({{screen_of.code_edit, "K1"}, {screen_of.name_edit, "Birinci"}});
    messages.No();
    screen.Fill(screen_of.code_edit, "K2");
    EXPECT_THAT(messages, Showed(kCommon, 97383));
    EXPECT_EQ(screen.Text(screen_of.code_edit), "K1");
    EXPECT_EQ(screen.Text(screen_of.name_edit), "Birinci");
    // A save from the code saves the record that it shows, at the first press.
    ASSERT_TRUE(screen.Focus(screen_of.code_edit));
    screen.Save();
    EXPECT_THAT(
        company.Rows(
            QString("SELECT %1, %2 FROM %3 ORDER BY 1").arg(screen_of.code, screen_of.name, screen_of.table)),
        ElementsAre("K1|Birinci", "K2|İki"));

    messages.Yes();
    // The pairs are typed in this order: K1 is shown, its name is changed, and K2 then raises the
    // question, which is answered with yes.
    screen.Fill(
        {{screen_of.code_edit, "K1"}, {screen_of.name_edit, "Birincisi"}, {screen_of.code_edit, "K2"}});
    // The change to K1 was given up, and the form now shows the stored K2.
    EXPECT_EQ(screen.Text(screen_of.name_edit), "İki");
    screen.Close();
    messages.Clear();
  }
}

TEST(CodeTableCaption, LosesOnlyItsFirstAmpersand) {
  EXPECT_EQ(WithoutFirstAmpersand("&Grup"), "Grup");
  // The second ampersand of a pair survives, so A&&B keeps one.
  EXPECT_EQ(WithoutFirstAmpersand("A&&B"), "A&B");
  EXPECT_EQ(WithoutFirstAmpersand("Kod"), "Kod");
}

}  // namespace
