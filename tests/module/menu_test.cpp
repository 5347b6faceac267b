/*
 * Builds the stock module's menu under different settings, rights, branches and languages, and
 * checks which programs it offers and starts. The fixture wires programs to handlers that only
 * note their number, so `started` tells what ran and `messages` what the user was shown. Offered
 * and Run each build a new menu, so a test changes the company or the session first and asks
 * afterwards. The last two tests go through the stored desktop menu and an installed main form
 * instead.
 */
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session_lists.h"
#include "forms/application_main_form.h"
#include "forms/menu/desktop_menu.h"
#include "forms/menu/program_dispatch.h"
#include "module/entry_points.h"
#include "module/menu_table.h"
#include "module/program_table.h"
#include "module/stock_main_menu.h"
#include "stock/common/stock_parameters.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The menu with every program wired to a note in `started`.
class StockMenu : public CompanyTest {
 protected:
  // A row whose name parses to program -1 gets no handler. Each handler copies its number, since
  // the loop's variable is gone when it runs, but reaches `started` through the fixture.
  StockMenu() {
    for (const MenuRow& row : StockMenuRows())
      if (const int program = ParseMenuItemName(row.name).program; program != -1)
        programs.AddCommand(program, [this, program] { started.push_back(program); });
  }

  // Those of the programs that open by their number.
  std::vector<int> Offered(const std::vector<int>& candidates) {
    TStokMainMenu module(4, true, programs);
    std::vector<int> offered;
    // The result keeps the order of the candidates, not that of the menu, so expectations list the
    // numbers as they were asked for.
    for (const int program : candidates)
      if (FindProgramMenuItem(module.TorvanMenu, 4, program)) offered.push_back(program);
    return offered;
  }

  void Run(int program) { TStokMainMenu(4, false, programs).RunProgram(4, program); }

  ProgramTable programs;
  std::vector<int> started;
};

TEST_F(StockMenu, FollowsTheCompanysSettings) {
  for (const auto& [books, offered] :
       std::map<char, std::vector<int>>{{'T', {}}, {'U', {345}}, {'I', {200, 201}}}) {
    GV().Dovizli_Muhasebe = QLatin1Char(books);
    EXPECT_EQ(Offered({200, 201, 345}), offered) << books;
  }

  GV().Fiat_Sistemi = true;
  // 333 is offered with or without the detailed price list, while 354 takes the place of 280 and
  // 297 once it is on.
  GV().Detay_Fiyat_Listesi = false;
  EXPECT_THAT(Offered({280, 297, 333, 354}), ElementsAre(280, 297, 333));
  GV().Detay_Fiyat_Listesi = true;
  EXPECT_THAT(Offered({280, 297, 333, 354}), ElementsAre(333, 354));

  EXPECT_THAT(Offered({80, 244, 358, 360}), ElementsAre(80, 358));
  company.Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "E"}, {"OZEL_MALIYET", "E"}});
  EXPECT_THAT(Offered({80, 244, 358, 360}), ElementsAre(244, 358, 360));
  // The count result report's item reads as the menu names it.
  TStokMainMenu module(4, true, programs);
  ASSERT_NE(FindProgramMenuItem(module.TorvanMenu, 4, 270), nullptr);
  EXPECT_EQ(FindProgramMenuItem(module.TorvanMenu, 4, 270)->Caption, "Sayım\\Bilgisayar Fark Raporu");
  // A switch left empty is the detailed count system.
  company.Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", QVariant()}});
  EXPECT_THAT(Offered({80, 244, 358, 360}), ElementsAre(244, 358, 360));
}

TEST_F(StockMenu, KeepsTheHeadOfficesReportsFromABranch) {
  EXPECT_THAT(Offered({228, 230, 332, 347}), ElementsAre(228, 230, 332, 347));
  company.Branch(2).SignIn("ADMIN", 2);
  EXPECT_THAT(Offered({228, 230, 332, 347}), IsEmpty());

  // What the menu leaves out cannot be started by its number either: the request ends in a
  // message, although 228 has a handler in `programs`.
  Run(228);
  EXPECT_THAT(messages,
              ShowedText("StokMainMenu.TorvanMenu üzerinde  __4__228 isimli MenuItem Bulunamadı ."));
  EXPECT_THAT(started, IsEmpty());
}

TEST_F(StockMenu, FollowsTheUsersRights) {
  // 46 and 88 get viewing alone and 16 gets nothing, so these three drop out below, while viewing
  // is enough for 18.
  company.User("CLERK", 7).Grant(7, 18, kRightView).Grant(7, 46, kRightView).Grant(7, 88, kRightView);
  company.Grant(7, 102, kRightView | kRightInsert).Grant(7, 98, kRightView | kRightInsert | kRightUpdate);
  company.SignIn("CLERK");
  // Looking is not enough for an operation, however deep in its menu.
  EXPECT_THAT(Offered({16, 18, 46, 88, 98, 102}), ElementsAre(18, 98, 102));

  Run(98);  // needs the right to delete as well
  EXPECT_FALSE(messages.Empty());
  // 102 starts with viewing and inserting. Finding it alone in `started` also proves that the
  // handler of 98 did not run.
  Run(102);
  EXPECT_THAT(started, ElementsAre(102));
}

TEST_F(StockMenu, DisablesWhatIsNotWiredAndShowsAHandlersError) {
  // Empties the table that the constructor filled, leaving 70 as the one wired program; 16 then
  // drops out for want of a handler, not of a right.
  programs = {};
  programs.AddCommand(70, [] { RaiseWarning("no warehouses"); });
  EXPECT_THAT(Offered({16, 70}), ElementsAre(70));
  // The warning does not leave Run: it becomes a message with the handler's own text.
  Run(70);
  EXPECT_THAT(messages.Texts(), ElementsAre("no warehouses"));
}

// An item of another module that came without its handler says so, and nothing starts.
TEST_F(StockMenu, SaysSoOfAnItemWithoutAHandler) {
  TMenuItem menu{.Name = "Menu"};
  menu.Add(TMenuItem{.Name = "Cek__9__3"});
  RunMenuProgram("Form", menu, 9, 3);
  EXPECT_THAT(messages.Texts(), ElementsAre("OnCliCk is not implemented"));
  EXPECT_THAT(started, IsEmpty());

  // One whose start aborts, having said why itself, adds nothing.
  messages.Clear();
  menu.Add(TMenuItem{.Name = "Cek__9__4", .OnClick = [] { Abort(); }});
  RunMenuProgram("Form", menu, 9, 4);
  EXPECT_THAT(messages, ShowedNothing());
}

TEST_F(StockMenu, WritesTheStockParametersWhenThereAreNone) {
  company.Execute("DELETE FROM TBLSTOKPARAM").SignIn("ADMIN");
  // The empty list asks about no program; building the menu is what writes the missing row.
  Offered({});
  EXPECT_THAT(company.Rows("SELECT ISLETME_KODU, OZEL_MALIYET FROM TBLSTOKPARAM"), ElementsAre("1|H"));
  EXPECT_EQ(MaliyetTipiIndex(), 18);

  // The row is the session's business unit's, which the view shows.
  company.Branch(2, 2).Execute("DELETE FROM TBLSTOKPARAM WHERE ISLETME_KODU = 2").SignIn("ADMIN", 2);
  Offered({});
  EXPECT_EQ(company.Count("TBLSTOKPARAM", "ISLETME_KODU = 2"), 1);
}

TEST_F(StockMenu, ListsTheUsersOwnReportsAndScreens) {
  company.User("CLERK", 7).Execute("INSERT INTO KAVREL..RAPFORDATA (ACIKLAMA) VALUES ('Herkese'), ('Özel')");
  // Draft 1 becomes program 901 with YETKI_TIPI 1, and draft 2 becomes 902 with YETKI_TIPI 3. Both
  // carry KULNO 1, so CLERK, who is user 7, is offered only the first.
  for (const int draft : {1, 2})
    company.Insert("TBLRAPORTASLAK", {{"KULNO", 1},
                                      {"RAPFORDATA_SIRANO", draft},
                                      {"YETKI_TIPI", draft == 1 ? 1 : 3},
                                      {"MODUL_RAPORUNA_EKLE", "E"},
                                      {"RAPORUNA_EKLENEN_MODULNO", 4},
                                      {"RAPORUNA_EKLENEN_PROGNO", 900 + draft}});
  company.SignIn("CLERK");
  EXPECT_THAT(Offered({901, 902}), ElementsAre(901));

  company.SignIn("ADMIN");
  Session().KWIVarMi = true;
  Session().KWIProgramObj = std::make_shared<TKWIPrgObj>(450);
  // The groups come first, and an item without a group after them.
  Session().KWIProgramObj->Items = {
      {4, 7, "", nntEkran, "B"}, {4, 1, "Depo", nntEkran, "A"}, {5, 2, "", nntEkran}, {-1, 3, "", nntRehber}};
  TStokMainMenu module(4, true, programs);
  QStringList captions;
  // The walk goes into groups as well: Depo, the A inside it, then B, although B was listed first.
  // The entries that begin with 5 and -1 do not appear.
  module.TorvanMenu["nmKWI_Mi"].ForEach([&](const TMenuItem& item) { captions << item.Caption; });
  EXPECT_THAT(captions, ElementsAre("Depo", "A", "B"));
}

TEST_F(StockMenu, IsStoredForTheDesktopInTheSessionsLanguage) {
  EXPECT_EQ(GetProgramList(company.Host(), 4), 1);
  EXPECT_EQ(LoadModuleMenu(4)["StokFiyatListesiTanımlama__4__354"].Caption, "Stok Fiyat Listesi Tanımlama");

  company.SetLanguage(Language::kEnglish);
  // Captions are stored already translated, so the menu has to be stored again after the language
  // changes and before it is loaded.
  GetProgramList(company.Host(), 4);
  TMenuItem menu = LoadModuleMenu(4);
  int count = 0;
  menu.ForEach([&](const TMenuItem& item) { count += ParseMenuItemName(item.Name).modul == 4; });
  EXPECT_EQ(count, 132);
  EXPECT_EQ(menu["StokHareket__4__18"].Caption, "Stock Movements");
  // Storing twice still leaves one hash and one menu entry, so the second run replaced the first.
  EXPECT_THAT(company.Rows("SELECT REGNAME FROM KAVREL..KAVRELREGISTRY ORDER BY REGNAME"),
              ElementsAre("DESKTOP_HASH_0_4", "DESKTOP_MENU_0_4"));
  EXPECT_EQ(TKavrelMainFormDispatcher::GetBasGFrm(), nullptr);
}

TEST_F(StockMenu, ServesAnInstalledMainForm) {
  EXPECT_EQ(GetMainformHandle(), nullptr);
  TStokMainMenu module(4, false, programs);
  module.TorvanMenu["Depo__4__70"].Enabled = false;
  QWidget window;
  // The main form is given the addresses of the window and the menu, so both must outlive the
  // calls below.
  MainForm() = {&window, &module.TorvanMenu};

  EXPECT_TRUE(GetActiveProgramList().startsWith("StokKart__4__16=Stok Kartı Kayıtları\r\n"));
  EXPECT_FALSE(GetActiveProgramList().contains("Depo__4__70"));
  // A disabled item is refused with the same exception as a name that does not exist.
  EXPECT_THROW(OpenModulProgram("Depo__4__70"), EKavrelWarning);
  EXPECT_THROW(OpenModulProgram("Nothing"), EKavrelWarning);
  OpenModulProgram("StokHareket__4__18");
  EXPECT_THAT(started, ElementsAre(18));
}

}  // namespace
