/*
 * Drives the numbering definitions through two screens, one for variant codes and one for serials,
 * which keep their records in the same table, TBLESNYAPNUM. The tests go from the limits on a
 * code's length, through giving a definition to chosen stocks and drawing a number from it, to
 * prefixes worked out by a script. Messages pile up in the fixture, so they are cleared before a
 * step whose own message is compared.
 */
#include "controls/edits/custom_edit.h"
#include "controls/grids/grid.h"
#include "controls/grids/list_grid.h"
#include "controls/restrictions/view_kisit.h"
#include "core/baselib/messages.h"
#include "platform/ui/containers.h"
#include "platform/ui/form.h"
#include "stock/variants/variant_code.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::ElementsAre;

constexpr int kVariantNumbering = 337;
constexpr int kSerialNumbering = 343;

class Numbering : public CompanyTest {
 protected:
  Numbering() {
    TurnOnVariants(company);
    company.Set("TBLPARAM", {{"YEDEK12", "E"}});
    AddStock(company, "A", {{"YAPILANDIR", "E"}});
    AddStock(company, "B", {{"YAPILANDIR", "E"}});
  }

  // Returns whether the definition reached the table. The length is first filled with an allowed 1
  // and then replaced by SetText, because Fill refuses a length out of range, as the end of the
  // first test shows. This way it is Save that has to refuse it.
  bool Store(ScreenDriver& screen, const QString& code, int length) {
    screen.Fill({{"OtoUret", code}, {"ACIKLAMA", "x"}, {"BASLANGICKAREKTER", "V"}, {"Uzunluk", 1}});
    screen.Get<TCustomEdit>("Uzunluk").SetText(QString::number(length));
    screen.Save();
    return company.Count("TBLESNYAPNUM", "YAPNUMKOD = '" + code + "'") == 1;
  }
};

// A variant code may have up to 15 characters and a serial up to 50. Each limit is tried at its
// last allowed value and one beyond it, and only the allowed ones are in the table.
TEST_F(Numbering, KeepsTheLengthOfACodeWithinItsKind) {
  auto variants = Open(kVariantNumbering);
  EXPECT_TRUE(Store(variants, "V15", 15));
  EXPECT_FALSE(Store(variants, "V16", 16));
  variants.Close();
  auto serials = Open(kSerialNumbering);
  EXPECT_TRUE(Store(serials, "S50", 50));
  EXPECT_FALSE(Store(serials, "S51", 51));
  EXPECT_THAT(company.Rows("SELECT YAPNUMKOD, TIP FROM TBLESNYAPNUM ORDER BY 1"),
              ElementsAre("S50|S", "V15|NULL"));
  // V15 exists, but as a variant definition, so the serial screen does not accept its code.
  EXPECT_FALSE(serials.Fill("OtoUret", "V15"));
  serials.Close();

  // Typed, a length beyond the kind's keeps the focus and says which lengths are allowed.
  auto typed = Open(kVariantNumbering);
  typed.Fill({{"OtoUret", "V17"}, {"ACIKLAMA", "x"}, {"BASLANGICKAREKTER", "V"}});
  messages.Clear();
  EXPECT_FALSE(typed.Fill("Uzunluk", 16));
  EXPECT_EQ(typed.Focused(), "Uzunluk");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97992).replace("%s", "15")));
}

// Only B is ticked, so B draws from N1 and A does not.
TEST_F(Numbering, AssignsTheChosenStocksAndDrawsTheirCodes) {
  auto screen = Open(kVariantNumbering);
  Store(screen, "N1", 6);
  // The stored definition is called up again by its code before its stocks are chosen.
  screen.Fill("OtoUret", "N1");
  screen.Click("tsGecerliStoklar");
  screen.Fill("rgSecim", "1");
  screen.Click("tbKayitlariGetir");
  auto& stocks = screen.Get<TKavrelCxGrid>("gridStoklar");
  ASSERT_EQ(stocks.RecordCount(), 2);
  // Records count from 0, so this ticks the second stock, B.
  stocks.EnterValue(1, 0, true);
  screen.Click("tbKaydet");

  EXPECT_THAT(company.Rows("SELECT YAPNUMKODSTOK, STOKKODU FROM TBLESNYAPNUMSTOK"), ElementsAre("N1|B"));
  EXPECT_EQ(company.Text("SELECT C_YEDEK2 FROM TBLESNYAPNUM"), "1");
  // The prefix V and the number 7 are filled up with zeros to the length of 6: V00007. The stored
  // number is the one handed out, not the one before it.
  company.Update("TBLESNYAPNUM", {{"SONNUMARA", 7}});
  EXPECT_EQ(TEsnYapMas::GenerateYapKod("B"), "V00007");
  EXPECT_NE(TEsnYapMas::GenerateYapKod("A").left(1), "V");
}

TEST_F(Numbering, IsTitledByItsKindAndANewDefinitionStartsOnItsCode) {
  auto variants = Open(kVariantNumbering);
  EXPECT_EQ(variants.Form<TForm>().Caption(), GetMessageText(16990));
  Store(variants, "N1", 6);
  variants.Click("tsGecerliStoklar");
  variants.Save();
  // New is pressed while the page of stocks is open, so the screen has to go back to the first
  // page by itself to put the focus on the code.
  variants.New();
  EXPECT_EQ(variants.Get<TPageControl>("pcEsnKod").ActivePageIndex(), 0);
  EXPECT_EQ(variants.Focused(), "OtoUret");
  // The stock attributes of a restriction are offered by their descriptions.
  const Restriction& restriction = variants.Get<TViewKisit>("vKisit").Model();
  EXPECT_EQ(restriction.FieldText(restriction.FindField("KOD_3")), GetMessageText(1749));
  auto& editor = variants.Get<TViewKisit>("vKisit");
  editor.AddFilter("STOK_KODU", otEquals);
  variants.Click("tsGecerliStoklar");
  auto& conditions = variants.Get<TGrid>("ncGrid");
  variants.Focus("ncGrid");
  // The key pressed below acts on the focused cell, so the record and the value column are set
  // first. The lookup's answer must also be waiting before that key is pressed.
  conditions.FocusRecord(0);
  conditions.FocusColumn(Restriction::kValue1);
  ChooseInLookup("B");
  variants.Press(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(editor.SQLTxt(), "ESNSTOKANA.STOK_KODU = 'B'");
  variants.Close();
  EXPECT_EQ(Open(kSerialNumbering).Form<TForm>().Caption(), GetMessageText(2414));
}

TEST_F(Numbering, TestsAScriptByTheValueThatItLeavesInResult) {
  // The table is emptied for each script, so each starts from the number 7 and a length of 8. What
  // RESULT holds becomes the prefix, and zeros fill the rest: "AB-" leaves room for five digits,
  // 00007.
  const auto test = [&](const QString& script) {
    company.Execute("DELETE FROM TBLESNYAPNUM");
    company.Insert("TBLESNYAPNUM", {{"YAPNUMKOD", "C1"},
                                    {"ACIKLAMA", "x"},
                                    {"SD", "C"},
                                    {"BASLANGICKAREKTER", " "},
                                    {"SCRIPTCODE", script},
                                    {"SONNUMARA", 7},
                                    {"UZUNLUK", 8}});
    auto screen = Open(kVariantNumbering);
    screen.Fill("OtoUret", "C1");
    messages.Clear();
    screen.Click("btnTest");
    return messages.Texts().join("|");
  };
  EXPECT_EQ(test("RESULT = \"AB-\""), "AB-00007");
  // The line-break tag in the stored text separates the two statements. The result is the single
  // character "$", which leaves seven digits.
  EXPECT_EQ(test("var s = ($StokKodu);<br>RESULT = s.charAt(1)"), "$0000007");
  // A script in Basic gives no number. The message names JavaScript instead.
  const QString vbscript = test("Dim s: s = \"AB-\": RESULT = s");
  EXPECT_TRUE(vbscript.startsWith(GetMessageText(-2504))) << vbscript.toStdString();
  EXPECT_TRUE(vbscript.contains("JavaScript")) << vbscript.toStdString();
}

}  // namespace

namespace {

using DemoNumbering = DemoTest;

TEST_F(DemoNumbering, TheDemosScriptDefinitionTestsWithTheYearInItsPrefix) {
  auto screen = Open(kVariantNumbering);
  screen.Fill("OtoUret", "SCR");
  screen.Screenshot("numbering-script");
  messages.Clear();
  screen.Click("btnTest");
  // The last two digits of the year, so in 2027 the expected code is SC27-00001.
  const QString year = QString::number(ToQDate(Today()).year()).mid(2);
  // Compared as a whole list, so the code must be the only message shown.
  EXPECT_EQ(messages.Texts(), QStringList{"SC" + year + "-00001"});
}

}  // namespace
