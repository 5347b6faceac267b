/*
 * Drives the lookup windows as a user would, from the button of an edit, from direct calls and
 * from stored definitions, and checks the rows listed and the values returned. A modal window
 * blocks its caller, so a test first prepares the answer, with ChooseInLookup, TickInLookup,
 * CancelLookup or ExpectDialog, and then opens the window. Most tests read the same four shelves,
 * which the fixture inserts. The last tests need no company: they check the markup of definitions
 * and the SQL that the extended button takes apart.
 */
#include <QScrollBar>
#include <QTableView>

#include "controls/edits/screen.h"
#include "controls/grids/grid.h"
#include "controls/lookups/extended_lookup.h"
#include "controls/lookups/lookup_button.h"
#include "controls/lookups/quick_view.h"
#include "forms/kav_form.h"
#include "platform/base/exception.h"
#include "suite/siblings/lookup/lookup_list.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

const LookupRequest kShelves{
    "RAFLAR", {{"KOD", "Kod"}, {"ISIM", "İsim"}, {"KAT", "Kat"}, {"TARIH", "Tarih"}}, "Raf Rehberi"};

// Goes through the rows in the order they are shown and asks for the record behind each, so the
// answer follows the grid's sorting and not the order in which the records were read.
QStringList Listed(const ScreenDriver& lookup, int column = 0) {
  const TGrid& grid = lookup.Get<TGrid>("Rehber");
  QStringList texts;
  for (int row = 0; row < grid.ViewRowCount(); ++row) texts << grid.CellText(grid.RecordAt(row), column);
  return texts;
}

class Lookups : public CompanyTest {
 protected:
  // The rows differ in what a search can get wrong: B_2 and BX2 are told apart only if the
  // underscore is no wildcard, and the names hold Turkish letters, a quote and a semicolon.
  Lookups() {
    company.Execute(
        "CREATE TABLE RAFLAR (KOD VARCHAR(10) PRIMARY KEY, ISIM VARCHAR(40), KAT INT, TARIH DATETIME)");
    company.Execute(
        "INSERT INTO RAFLAR VALUES ('A1', 'Işıklı çelik raf', 1, '2025-03-03'), ('A', 'İnce ahşap raf', 27, "
        "NULL),"
        " ('B_2', 'O''Neil çelik', 1, NULL), ('BX2', 'A rafı; yedek', 3, NULL)");
  }

  // The driver works on a form that the fixture owns, so it is usable until the next call of Show,
  // which destroys that form.
  ScreenDriver Show(const Node& content) {
    form = std::make_unique<TKavForm>();
    form->SetContent(content);
    return ScreenDriver(*form);
  }

  std::unique_ptr<TKavForm> form;
};

TEST_F(Lookups, AButtonWritesTheChosenKeyAndCancellingChangesNothing) {
  QStringList names;
  auto screen = Show(Column{
      Edit("Other"), Edit("Raf").Lookup(kShelves, [&](const LookupChoice& choice) { names << choice[1]; })});

  ChooseInLookup("yedek");
  screen.ClickLookup("Raf");
  EXPECT_EQ(screen.Text("Raf"), "BX2");
  EXPECT_EQ(LastLookupValue(), "BX2");
  EXPECT_EQ(screen.Focused(), "Raf");

  CancelLookup();
  screen.Press(Qt::Key_F2, Qt::ControlModifier);
  EXPECT_EQ(screen.Text("Raf"), "BX2");
  EXPECT_EQ(LastLookupValue(), "");

  // The window opens on the edit's value.
  ExpectDialog([](ScreenDriver& lookup) {
    // From BX2 two steps up pass B_2 and reach A1, which proves the starting row.
    lookup.Screenshot("lookup");
    lookup.Press(Qt::Key_Up);
    lookup.Press(Qt::Key_Up);
    lookup.Click("OkBtn");
  });
  screen.Press(Qt::Key_F2);
  EXPECT_EQ(screen.Text("Raf"), "A1");
  // Two names for three openings: the cancelled one did not call the handler.
  EXPECT_THAT(names, ElementsAre("A rafı; yedek", "Işıklı çelik raf"));
}

// A screen that writes the choice into an edit itself, the focused one or another: the choice counts as typed
// there, for the question before a close; a cancelled lookup leaves the edits as they were, and an edit that
// the choice does not reach stays so.
TEST_F(Lookups, AChoiceThatTheScreenWritesIntoAnEditCountsAsTyped) {
  auto screen = Show(Column{Edit("Raf"), Edit("Ad")});
  auto& shelf = screen.Get<QLineEdit>("Raf");
  SetFocus(&shelf);
  CancelLookup();
  OpenLookup(kShelves);
  SettleEvents();
  EXPECT_FALSE(shelf.isModified());
  ChooseInLookup("yedek");
  // The focus is still in Raf while Ad is written, so a mark set on the focused edit instead of
  // the written one would show here.
  if (const LookupChoice choice = OpenLookup(kShelves)) screen.Get<TCustomEdit>("Ad").SetText(choice[1]);
  SettleEvents();
  EXPECT_FALSE(shelf.isModified());
  EXPECT_TRUE(screen.Get<QLineEdit>("Ad").isModified());
  ChooseInLookup("yedek");
  if (const LookupChoice choice = OpenLookup(kShelves)) screen.Get<TCustomEdit>("Raf").SetText(choice.Key());
  SettleEvents();
  EXPECT_TRUE(shelf.isModified());
}

TEST_F(Lookups, SearchesEveryColumnAsTheUserTypes) {
  ExpectDialog([](ScreenDriver& lookup) {
    // Case does not count, nor does the dot of the I, and words match in any order: "raf ışık"
    // finds "Işıklı çelik raf". Numbers and dates are searched as well, and "3.3.2025" finds
    // 03.03.2025. The signs _ and [ stand for themselves.
    const std::pair<const char*, const char*> cases[] = {
        {"ÇELİK", "A1 B_2"}, {"raf ışık", "A1"}, {"INCE", "A"},      {"o'n", "B_2"},
        {"B_", "B_2"},       {"27", "A"},        {"3.3.2025", "A1"}, {"[", ""},
    };
    for (const auto& [search, keys] : cases) {
      lookup.Fill("Ara", search);
      // The list follows the typing with a delay, so each case waits for its rows.
      lookup.WaitUntil([&] { return Listed(lookup).join(' ') == keys; }, 2000);
    }
    // The last search left the list empty, so Return has nothing to choose and the window stays.
    // Afterwards Return follows the typing without a wait, and must still choose from the rows of
    // the new search.
    lookup.Press(Qt::Key_Return);
    EXPECT_TRUE(lookup.IsOpen());
    lookup.Fill("Ara", "a1");
    lookup.Press(Qt::Key_Return);
  });
  EXPECT_THAT(OpenLookup(kShelves).row, ElementsAre("A1", "Işıklı çelik raf", "1", "03.03.2025"));
}

TEST_F(Lookups, ReadsALongListAPageAtATimeAndSortsAllOfIt) {
  QStringList rows;
  for (int number = 1000; number < 1700; ++number) rows << QString("('R%1', 'Raf', %1, NULL)").arg(number);
  company.Execute("INSERT INTO RAFLAR VALUES " + rows.join(','));

  ExpectDialog([](ScreenDriver& lookup) {
    TGrid& grid = lookup.Get<TGrid>("Rehber");
    // 704 rows are in the table, of which 200 are read at first and 200 more at the end of the
    // scroll bar. R1699 is not among those 400, so sorting by KAT downwards has to read the list
    // anew to put it first.
    EXPECT_EQ(grid.RecordCount(), 200);
    grid.Table().verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    SettleEvents();
    EXPECT_EQ(grid.RecordCount(), 400);
    grid.SortBy({{2, true}});
    lookup.Press(Qt::Key_Return);
  });
  EXPECT_EQ(OpenLookup(kShelves).Key(), "R1699");
}

TEST_F(Lookups, HonoursRestrictionsDistinctColumnsAndAliases) {
  ExpectDialog([](ScreenDriver& lookup) {
    // Three shelves have KAT below 10, with 1, 1 and 3; DISTINCT leaves 1 and 3, doubled to 2 and
    // 6.
    EXPECT_THAT(Listed(lookup, 1), ElementsAre("2", "6"));
    lookup.Close();
  });
  EXPECT_FALSE(OpenLookup(
      {"RAFLAR R", {{"DISTINCT R.KAT", "Kat"}, {"KAT * 2 AS IKI", "İki"}}, "", "KAT < 10 ORDER BY KAT"}));

  // The restriction is 1021 + 3 = 1024 characters long, and is refused although its condition is
  // valid.
  EXPECT_THROW(OpenLookup(kShelves.Where(QString(1021, ' ') + "1=1")), Exception);
  EXPECT_THROW(OpenLookup(kShelves.Where("NO_SUCH_COLUMN = 1")), Exception);
}

TEST_F(Lookups, AMultipleChoiceKeepsItsTicksAcrossSearches) {
  LookupRequest several = kShelves;
  several.multiple = true;
  auto screen = Show(Edit("Raflar").Lookup(several));
  const auto& button = screen.Get<TRehberBtn>("RaflarRehber");
  EXPECT_EQ(button.text(), "...");
  EXPECT_TRUE(button.font().bold());
  EXPECT_EQ(button.font().pointSize(), 8);

  // Ticking A1 a second time takes it out again, which leaves BX2 and A in the order of their
  // ticking.
  TickInLookup({"BX2", "A1", "A", "A1"});
  EXPECT_THAT(OpenLookup(several).keys, ElementsAre("BX2", "A"));
  EXPECT_EQ(LastLookupValue(), "\r('BX2','A')\r");

  TickInLookup({"A", "A1"});
  screen.ClickLookup("Raflar");
  EXPECT_EQ(screen.Value("Raflar"), "\r('A','A1')\r");

  // With this parameter the same request gives a single plain key instead of the quoted list.
  company.ProgramParameter("REHBER", "STANDART");
  ChooseInLookup("A1");
  screen.ClickLookup("Raflar");
  EXPECT_EQ(screen.Text("Raflar"), "A1");
}

TEST_F(Lookups, ADefinitionOffersItsListsAndReturnsItsOwnColumn) {
  auto screen = Show(Edit("Raf").Lookup([] {
    return TKavrelRehberType{
        "Raflar",
        {{"SELECT KOD, ISIM FROM RAFLAR", "HEPSI", "Tümü", {"KOD", "ISIM", {{"ISIM", "İsim"}}}},
         {"SELECT KOD, KAT FROM RAFLAR WHERE KAT > 1 ORDER BY KOD",
          "UST",
          "Üst katlar",
          {"KAT", "", {{"KOD", "Kod"}}}}}};
  }));

  ChooseInLookup("ahşap");
  screen.ClickLookup("Raf");
  EXPECT_EQ(screen.Text("Raf"), "A");

  ExpectDialog([](ScreenDriver& lookup) {
    lookup.Press(Qt::Key_Tab, Qt::ControlModifier);
    // BX2 comes before A by KAT, 3 before 27, although the statement orders by KOD. Return then
    // takes the first row and gives its KAT, a column that the list does not show.
    EXPECT_THAT(Listed(lookup), ElementsAre("BX2", "A"));
    lookup.Press(Qt::Key_Return);
  });
  screen.ClickLookup("Raf");
  EXPECT_EQ(screen.Text("Raf"), "3");
}

TEST_F(Lookups, TheReadyMadeWindowsListTheirRows) {
  ChooseInLookup("admin");
  EXPECT_EQ(OpenUserLookup("Kullanıcılar", "No", "İsim")[1], "ADMIN");
  ChooseInLookup("4");
  EXPECT_EQ(OpenModulLookup("Modüller", "No", "İsim", "modul_no < 100").Key(), "4");

  company.Insert("REFERANS", {{"ENTEG_REF_KOD", "MERKEZ"}});
  ChooseInLookup("mer");
  // The choice is not returned but kept, and the next call reads it.
  SelectEntegReferans();
  EXPECT_EQ(SelectedEntegReferans(), "MERKEZ");

  company.Insert("YTLDOVIZ", {{"SIRA", 2}, {"TARIH", "2025-01-02"}, {"DOV_ALIS", 36.5}});
  ChooseInLookup("EUR");
  EXPECT_EQ(OpenCurrencyLookup(), "36,5");
  // No rate was inserted for this one, so the choice gives an empty text.
  ChooseInLookup("GBP");
  EXPECT_EQ(OpenCurrencyLookup(), "");

  ExpectDialog([](ScreenDriver& view) {
    EXPECT_THAT(Listed(view, 1), ElementsAre("27"));
    view.Click("CloseBtn");
  });
  ShowQuickView("KOD, KAT", "RAFLAR", "WHERE KOD='A'", dtMsSQL, {}, {}, {});
}

TEST_F(Lookups, SpeaksOracleToOracle) {
  SqlLookupList list("SELECT KOD FROM RAFLAR");
  list.columns = {{.name = "KOD", .type = ftString}};
  // Upper case by Turkish rules turns i into İ, and REPLACE then makes it I, so that all forms of
  // the letter meet. ROWNUM stands outside the ordered query because Oracle numbers rows before it
  // sorts them; inside, the limit would keep 9 arbitrary rows.
  EXPECT_EQ(list.Statement({.search = "i[", .limit = 9}, true),
            "SELECT * FROM (SELECT * FROM (SELECT KOD FROM RAFLAR\n) REHBER WHERE (REPLACE(NLS_UPPER(KOD, "
            "'NLS_SORT=XTURKISH'), 'İ', 'I')"
            " LIKE '%I[%' ESCAPE '!') ORDER BY KOD) WHERE ROWNUM <= 9");
}

TEST(LookupDefinition, SurvivesItsMarkupAndReadsDefaults) {
  // The ampersand, the line break, the < and the quotes would each be lost or break the XML if
  // they were written unescaped.
  const TKavrelRehberType written{
      "A & B", {{"SELECT *\r\nFROM T WHERE X < \"1\"", "N", "", {"K", "", {{"K", "Kod", ftDate, false}}}}}};
  EXPECT_TRUE(written.Markup().startsWith("<KavrelRehber "));
  EXPECT_TRUE(written.Markup().contains("SahaTipi=\"9\" Arama=\"false\""));
  EXPECT_EQ(TKavrelRehberType::FromMarkup(written.Markup()).Markup(), written.Markup());

  // Missing attributes take their defaults, and so does a number that cannot be read, here 'abc'.
  // A column without any attributes is refused instead.
  const TRehberType bare =
      TKavrelRehberType::FromMarkup(
          "<KavrelRehber><Rehber><Kolonlar IlkSiralamaType='abc'/></Rehber></KavrelRehber>")
          .Rehber.at(0);
  EXPECT_TRUE(bare.OtoDegistir);
  EXPECT_EQ(bare.KDSModulNo, -1);
  EXPECT_EQ(bare.Kolonlar.IlkSiralamaType, 1);
  EXPECT_THROW(TKavrelRehberType::FromMarkup(
                   "<KavrelRehber><Rehber><Kolonlar><Kolon/></Kolonlar></Rehber></KavrelRehber>"),
               EConvertError);
}

TEST(ExtendedLookup, NamesItsListsAndLeavesOutTheDisabled) {
  TKavLookupEx button;
  // These references are used after further calls of Add, so the list has to keep its items in
  // place as it grows.
  TLUExItem& first = button.LUpList.Add();
  button.LUpList.Rename(button.LUpList.Add(), "KavrelRehber_3");
  TLUExItem& third = button.LUpList.Add();
  // The first list holds this name already, so the third ends up with the free number 2.
  button.LUpList.Rename(third, "KavrelRehber_1");
  EXPECT_EQ(third.Numara, "KavrelRehber_2");

  first.Enabled = false;
  third.SetSQLText("SELECT A, B FROM T WHERE A = 1 ORDER BY B");
  // The text is split into its clauses, one to a line; the ordering is not part of SQL.
  EXPECT_EQ(third.SQL, "Select A, B\r\nfrom T\r\nWhere A = 1\r\n");
  // A hint inside the condition belongs to its subquery and stays there.
  third.SetSQLText("SELECT A FROM T WITH (NOLOCK) WHERE X IN (SELECT Y FROM U WITH (NOLOCK)) ORDER BY A");
  EXPECT_EQ(third.SQL, "Select A\r\nfrom T\r\nWhere X IN (SELECT Y FROM U WITH (NOLOCK))\r\n");
  third.SetSQLText("SELECT A, B FROM T WHERE A = 1 ORDER BY B");
  // Of three lists the disabled first is left out, even when it is asked for by name, in whatever
  // case.
  EXPECT_EQ(button.BuildXML().count("<Rehber "), 2);
  EXPECT_EQ(button.BuildXMLFromName("kavrelrehber_1").count("<Rehber "), 0);
  EXPECT_EQ(button.BuildXMLFromName("other"), "");
}

}  // namespace
