/*
 * Exercises two kinds of membership: users in responsible groups (program 286), and stocks or
 * current accounts in several groups (programs 287 and 48). Each test types pairs into the screen,
 * some of them naming things that do not exist, and then reads the link table to see that just the
 * valid pairs arrived. Stocks and accounts share one screen and its control names, so the tests
 * must also show that each kind uses its own tables.
 */
#include "core/support/module_numbers.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kResponsibleGroups = 286;
constexpr int kGroupAssignments = 287;

using ResponsibleGroups = CompanyTest;

TEST_F(ResponsibleGroups, AGroupHoldsUsersOfTheBranchOnce) {
  // User 5 can be chosen in the session's branch, while CAN, number 6, belongs to branch 2.
  company.Branch(2).User("AYSE", 5).Insert(
      "TBLKULLANP", {{"SUBE_KODU", 2}, {"KULLANICI_NO", 6}, {"KULLANICI_ISIM", "CAN"}});
  auto screen = Open(kResponsibleGroups);
  screen.Fill({{"SorumluGrup", "FIYAT"}, {"ACIKLAMA", "Fiyatçılar"}, {"KULLID", 5}});
  EXPECT_EQ(screen.Text("KullName"), "AYSE");
  screen.Save();

  // The group is typed again for a second user, which must add a row beside the first.
  screen.Fill({{"SorumluGrup", "FIYAT"}, {"KULLID", 1}});
  screen.Save();
  EXPECT_FALSE(screen.Fill("KULLID", 6)) << "a user of another branch";
  EXPECT_THAT(company.Rows("SELECT SORUMLUGRUP, KULLID FROM TBLSTOKSORUMGRUP ORDER BY 2"),
              ElementsAre("FIYAT|1", "FIYAT|5"));
}

using GroupAssignments = CompanyTest;

TEST_F(GroupAssignments, AssignsAStockToGroupsThatExist) {
  AddStock(company, "A");
  company.Insert("TBLSTGRUP", {{"GRUP_KOD", "G1"}, {"GRUP_ISIM", "Bir"}})
      .Insert("TBLSTGRUP", {{"GRUP_KOD", "G2"}});
  auto screen = Open(kGroupAssignments);
  screen.Fill({{"STOK_KODU", "A"}, {"GRUP_KODU", "G1"}});
  EXPECT_EQ(screen.Text("STOK_ADI"), "Stok A");
  EXPECT_EQ(screen.Text("GRUP_ISIM"), "Bir");
  screen.Save();
  // X is no group and B is no stock, so of these three pairs only A with G2 may be stored.
  for (const auto& [stock, group] : {std::pair("A", "X"), std::pair("B", "G2"), std::pair("A", "G2")}) {
    screen.Fill({{"STOK_KODU", stock}, {"GRUP_KODU", group}});
    screen.Save();
  }
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, GRUP_KODU FROM TBLSTGRUP2 ORDER BY 2"),
              ElementsAre("A|G1", "A|G2"));
}

using AccountGroupAssignments = CompanyTest;

// The same screen over current accounts: program 48, reached outside the stock menu.
TEST_F(AccountGroupAssignments, AssignsAnAccountToGroupsThatExistAndSaysWhyItRefusesTheRest) {
  company.Insert("TBLCASABIT", {{"CARI_KOD", "C1"}, {"CARI_ISIM", "Deniz Market"}})
      .Insert("TBLCAGRUP", {{"GRUP_KOD", "G1"}, {"GRUP_ISIM", "Bir"}})
      .Insert("TBLCAGRUP", {{"GRUP_KOD", "G2"}})
      .Insert("TBLSTGRUP", {{"GRUP_KOD", "S1"}});
  auto screen = Open(kStockModule, 48);
  screen.Fill({{"STOK_KODU", "C1"}, {"GRUP_KODU", "G1"}});
  EXPECT_EQ(screen.Text("STOK_ADI"), "Deniz Market");
  screen.Save();

  // A refused pair, the field that must get the focus back, and the message that explains it.
  struct Case {
    const char* account;
    const char* group;
    const char* focus;
    int message;
  };
  // The account is tried as unknown and as empty, then the group in the same way; each has a
  // message of its own.
  for (const Case& refused : {Case{"C9", "G2", "STOK_KODU", 98923}, Case{"", "G2", "STOK_KODU", 97367},
                              Case{"C1", "S1", "GRUP_KODU", 97953}, Case{"C1", "", "GRUP_KODU", 97952}}) {
    SCOPED_TRACE(refused.account + std::string(" ") + refused.group);
    screen.Fill({{"STOK_KODU", refused.account}, {"GRUP_KODU", refused.group}});
    screen.Save();
    EXPECT_EQ(screen.Focused(), refused.focus);
    EXPECT_THAT(messages, Showed(kCommon, refused.message));
    // Cleared so that the next pair cannot pass on the message of this one.
    messages.Clear();
  }
  // After the refusals the form must still accept a valid pair.
  screen.Fill({{"STOK_KODU", "C1"}, {"GRUP_KODU", "G2"}});
  screen.Save();

  EXPECT_THAT(company.Rows("SELECT CARI_KOD, GRUP_KODU FROM TBLCAGRUP2 ORDER BY 2"),
              ElementsAre("C1|G1", "C1|G2"));
  // The stock assignments must stay untouched, although the control is called STOK_KODU here too.
  EXPECT_EQ(company.Count("TBLSTGRUP2"), 0);
}

}  // namespace
