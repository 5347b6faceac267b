/*
 * Checks links between programs from their making to their use. Factory::GetKavLink turns an
 * action and a list of values into a link, and the tests compare its text, its validity and its
 * identity. The same links then travel as JSON, as a deep link and as a file, are followed from a
 * label's double click, and are picked in a dialog. Two small forms stand in as programs 18 and 70
 * of module 4, so that a followed link has a start and a target. Tests that meet a modal dialog or
 * lookup register their answer before the call that opens it.
 */
#include <QClipboard>
#include <QScopedValueRollback>

#include "controls/desktop/menu_images.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid.h"
#include "core/session/session.h"
#include "forms/child_form.h"
#include "forms/links/link_catalogue.h"
#include "forms/links/link_label.h"
#include "forms/links/link_selection.h"
#include "forms/records/record_services.h"
#include "module/program_table.h"
#include "platform/system/paths.h"
#include "platform/ui/popup_menu.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using Factory = TKavFormlinkFactory;
using FormLinks = CompanyTest;

// simplified() folds the line breaks between the link's entries into single blanks, so a link fits
// into one expected string. A link without entries would leave a blank after its numbers, which
// trimmed() takes off: "-1/-1 " becomes "-1/-1".
QString Summary(const TKavFormLink& link) {
  return QString("%1/%2 %3")
      .arg(link.ModulNo)
      .arg(link.ProgramNo)
      .arg(link.ToString().simplified())
      .trimmed();
}

// The target of the label's link. The catalogue's link to 4/70 writes to a control named DEPO, so
// the edit must keep this name for the value to arrive, and the key is read back from the same
// edit.
class Warehouses : public TFormChild {
 public:
  using TFormChild::TFormChild;
  QStringList GetLogKeyData() override { return {code_->Text()}; }

 private:
  void BuildScreen() override {
    SetContent(Fields({{Label("Depo"), Edit("DEPO").As(code_)}, {Label("İsim"), Edit("ISIM")}}));
  }
  // Null until BuildScreen has run, so GetLogKeyData may be called only on a built form.
  TCustomEdit* code_ = nullptr;
};

class Movements : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override {
    // The link takes its value from the edit DEPO_KODU. The label is reached as DEPO_KODU_L, the
    // edit's name with "_L" added.
    SetContent(Fields({{Label("Depo").Link(ActDepoKodu, "DEPO_KODU"), Edit("DEPO_KODU")}}));
  }
};

TEST_F(FormLinks, AreBuiltFromTheCatalogue) {
  struct Case {
    TKavLinkAction action;
    QStringList values;
    const char* link;
    bool valid;
  };
  // Values are matched to controls by the catalogue, not by position alone. ActSıraNo gets the
  // number first and writes the date first; ActUakUsk spreads its one value over two controls;
  // ActLogRaporu leaves out the control of its empty sixth value. A missing second value keeps
  // ActSatFat valid, but a blank first value, or "0" for ActDepoKodu, makes the link invalid.
  for (const Case& c : std::vector<Case>{
           {ActSatFat, {"A1"}, "1/1 NUMARA=A1 CARIKOD=", true},
           {ActSthar, {"  "}, "4/18 STOK_KODU=", false},
           {ActDepoKodu, {"0"}, "4/70 DEPO=", false},
           {ActSıraNo, {"7", "01.02.2025"}, "11/30 Tarih=01.02.2025 sirano=7", true},
           {ActUakUsk, {"E1"}, "34/5 emirno__1=E1 emirno__2=E1", true},
           {ActLogRaporu,
            {"a", "b", "1", "4", "16", "", "K"},
            "27/3 TarihBas__1=a TarihBit__1=b cbDetayBas=1 neModul__1=4 neProgram__1=16 txtKey2=K",
            true},
           {ActFiktif, {"x", "y"}, "-1/-1 =x =y", false},
           {ActNone, {"x"}, "-1/-1", false}}) {
    const TKavFormLink link = Factory::GetKavLink(c.action, c.values);
    EXPECT_EQ(Summary(link), c.link);
    EXPECT_EQ(link.isValid(), c.valid) << c.link;
  }
  // The property belongs to the catalogue's entry, so it is there even when no values are given.
  EXPECT_EQ(Factory::GetKavLink(ActLogRaporu, {}).Controls.first().CtrlPropName, "Date");

  // The way back from a program's numbers to its action; numbers that the catalogue does not know
  // give ActNone.
  EXPECT_EQ(Factory::GetLinkAction(4, 70), ActDepoKodu);
  EXPECT_EQ(Factory::GetLinkAction(4, 16), ActStsabit);
  EXPECT_EQ(Factory::GetLinkAction(37, 59), ActBankaHesapKayıtları);
  EXPECT_EQ(Factory::GetLinkAction(4, 339), ActNone);

  // The lookups' filters are kept as the programs wrote them, tabs and all.
  EXPECT_STREQ(LookupOf(ActDAT)->where,
               "FTIRSIP = '8' AND (\t(ISNULL(YEDEK, '') = 'D') OR (ISNULL(YEDEK, '') <> 'X')\t)");
  EXPECT_STREQ(LookupOf(ActAmbarGiris)->where, "FTIRSIP = '9' AND \t(ISNULL(YEDEK, '') = 'X') ");
  EXPECT_EQ(LookupWhere(*LookupOf(ActDAT)), LookupOf(ActDAT)->where);
  // The requests and offers name the account's field in capitals, as their table does.
  for (const TKavLinkAction action : {ActAlTalep, ActAlTeklif, ActSatTalep, ActSatTeklif})
    EXPECT_STREQ(LookupOf(action)->columns[2].name, "CARI_ISIM") << action;
  EXPECT_STREQ(LookupOf(ActSatFat)->columns[2].name, "Cari_Isim");
  // Oracle has no ISNULL, and there a slip without a mark is NULL, which no comparison with '' finds.
  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
  // LookupWhere rewrites the stored filter for the session's database type. With CHR(0) in place
  // of NULL, a slip without a mark passes the test <> 'X', as it does on SQL Server with ''.
  EXPECT_EQ(LookupWhere(*LookupOf(ActDAT)),
            "FTIRSIP = '8' AND (\t( NVL(YEDEK,  CHR(0) )  = 'D') OR ( NVL(YEDEK,  CHR(0) )  <> 'X')\t)");
  EXPECT_EQ(LookupWhere(*LookupOf(ActUretSonFis)), " NVL(BELGE_TIPI,  CHR(0) )   NOT IN ('G', 'H')");
}

TEST_F(FormLinks, TravelAsAsciiText) {
  TKavFormLink link = Factory::GetKavLink(ActSatFat, {"Ş\"1"});
  link.Description = "Satış";
  EXPECT_EQ(link.ToJson(), R"({"Controls":[{"Name":"NUMARA","PropName":"","Value":"\u015e\"1"},)"
                           R"({"Name":"CARIKOD","PropName":"","Value":" "}]})");
  // The blank is the text's only: the link itself keeps its empty value.
  EXPECT_TRUE(link.ToString().contains("CARIKOD=\r\n"));
  // Both ways out and back are tried, by deep link and by saved file, and both must give an equal
  // link.
  for (const auto& copy : {TKavFormLink::FromDeepLink(link.ToDeepLink()),
                           TKavFormLink::Deserilize(ReadFileBytes(link.Savetofile()))}) {
    ASSERT_TRUE(copy);
    EXPECT_EQ(Summary(*copy), Summary(link));
    EXPECT_EQ(copy->Description, "Satış");
  }
  // Valid JSON that is an array instead of an object gives no link.
  EXPECT_FALSE(TKavFormLink::Deserilize("[]"));
  // The identity of a link is that of its upper-cased text, Turkish letters too.
  for (const auto& [lower, upper] : {std::pair("ab", "AB"), {"şeker", "ŞEKER"}, {"iç", "İÇ"}})
    EXPECT_EQ(Factory::GetKavLink(ActSthar, {lower}).HashID(),
              Factory::GetKavLink(ActSthar, {upper}).HashID())
        << lower;
  EXPECT_NE(Factory::GetKavLink(ActSthar, {"ı"}).HashID(), Factory::GetKavLink(ActSthar, {"i"}).HashID());
}

TEST_F(FormLinks, OpenTheirProgramFromALabelIfTheUserMay) {
  Programs().Add<Movements>(18);
  Programs().Add<Warehouses>(70);
  // Opens the first form, types a warehouse and double-clicks the label. Events are settled before
  // returning, so that the caller finds the target open if it was allowed.
  const auto follow = [this] {
    auto screen = Open(18);
    screen.Fill("DEPO_KODU", "3");
    screen.DoubleClick("DEPO_KODU_L");
    SettleEvents();
  };
  follow();
  TBasisKavForm& target = *ActiveKavForm();
  ASSERT_EQ(target.KavPrgNo(), 70);
  EXPECT_TRUE(target.isOnAfterLinkExecute);

  // The link made from the open target goes to the clipboard as a deep link, and must lead back to
  // the same program and record.
  GenerateLink(target, true);
  EXPECT_EQ(Summary(TKavFormLink::FromDeepLink(QGuiApplication::clipboard()->text()).value()), "4/70 DEPO=3");
  EXPECT_THAT(messages, Showed(kCommon, 6156));

  company.User("CLERK", 7).Grant(7, 18).SignIn("CLERK");
  follow();
  // CLERK holds a grant for 18 but none for 70, so the one open form is the one that the link was
  // followed from.
  EXPECT_EQ(OpenForms().size(), 1u);
}

TEST_F(FormLinks, OfferTheProgramsWhoseRecordsCanBePicked) {
  // A known program number is set first, because the selection must leave the session's current
  // program as it found it.
  Session().SetKavrel_Program(18);
  ExpectDialog([](ScreenDriver& dialog) {
    auto& grid = dialog.Get<TGrid>("grdModules");
    // The programs stand under their module, whose group is open and can be closed from the menu.
    const int open = grid.ViewRowCount();
    grid.PopupMenu().findChild<QAction*>("miCollapse1")->trigger();
    EXPECT_LT(grid.ViewRowCount(), open);
    grid.PopupMenu().findChild<QAction*>("miExpand1")->trigger();
    EXPECT_EQ(grid.ViewRowCount(), open);

    dialog.Fill("FindPanel", "stok kartı");
    dialog.Screenshot("link_selection");
    // Group rows count as view rows. The search leaves two, the module's group at 0 and the
    // program found at 1, which is why row 1 is focused.
    ASSERT_EQ(grid.ViewRowCount(), 2);
    grid.FocusRow(1);
    dialog.Click("OkBtn");
  });
  EXPECT_EQ(SelectLinkTarget().ActionType, ActStsabit);
  EXPECT_EQ(Session().Kavrel_Program, 18);

  // A dialog closed without a choice gives an invalid link.
  ExpectDialog([](ScreenDriver& dialog) { dialog.Close(); });
  EXPECT_FALSE(Factory::ShowLinkWizard().isValid());

  AddStock(company, "A");
  ChooseInLookup("A");
  // value(0) gives an empty string for an empty answer, so a lookup without a choice fails the
  // comparison instead of reading past the list.
  EXPECT_EQ(ShowActionLookup(ActStsabit).value(0), "A");
}

TEST_F(FormLinks, MenuEntriesHaveImageCodes) {
  // The program's own code goes before the hint: 4/329 gives 0001 although 0115 is passed. Program
  // -1 stands for no program and gives the module's picture, or the empty one when the last
  // argument is true. An unknown program such as 999 falls back on the hint.
  EXPECT_EQ(TKavrelMenuImageManager::GetImageKod(4, 329, "0115", false), "0001");
  EXPECT_EQ(TKavrelMenuImageManager::GetImageKod(4, -1, "", false), "0235");
  EXPECT_EQ(TKavrelMenuImageManager::GetImageKod(4, -1, "", true), "0000");
  EXPECT_EQ(TKavrelMenuImageManager::GetImageKod(4, 999, "0115", false), "0115");
  // The entries of module 44 carry the empty picture whatever their hint; 13 has none.
  EXPECT_EQ(TKavrelMenuImageManager::GetImageKod(44, 1, "0115", false), "0000");
  EXPECT_EQ(TKavrelMenuImageManager::GetImageKod(44, 13, "0115", false), "0115");
}

}  // namespace
