#include "core/rights/program_list.h"
#include "core/rights/program_registry.h"
#include "core/rights/user_list.h"
#include "core/rights/workflow_path.h"
#include "core/session/session.h"
#include "core/support/name_scrambler.h"
#include "tests/support/company_test.h"

namespace {

using Programs = CompanyTest;

TEST_F(Programs, AreNamedWithTheirModule) {
  auto& names = TModulProgManager::Instance();
  EXPECT_EQ(names.GetModulPrgramNameStr(4, 16), "Modül: Stok (4)\r\nProgram: Stok Kartı Kayıtları (16)");
  // Neither is listed: no name, rather than the text of number -1.
  EXPECT_EQ(names.GetModulPrgramNameStr(3, 1), "Modül:  (3)\r\nProgram:  (1)");

  // A name that the host gives is cut to 255 characters.
  Session().OnProgName = [](int, QString& name) { return name = QString(300, 'x'), true; };
  EXPECT_EQ(names.ProgFindIt(4, 18).size(), 255);
  Session().OnProgName = {};
}

TEST_F(Programs, AreListedForSelection) {
  EXPECT_GT(TModuleEngine().List.size(), 100);

  TModuleEngine programs([](int, int program) { return program == 16 || program == 18; });
  ASSERT_EQ(programs.List.size(), 2);
  EXPECT_EQ(programs.List[0].GetModInfo(), "4-Stok");
  EXPECT_FALSE(programs.CheckControl());
  programs.SelectCol(true, "Silme");
  programs.SelectRow(false, 0);
  EXPECT_TRUE(programs.CheckControl());
  EXPECT_TRUE(programs.List[1].Silme && !programs.List[1].Kayit && !programs.List[0].Silme);
}

class Users : public CompanyTest {
 protected:
  Users() {
    company.Branch(2).User("DEPO", -2);
    company.User("AYŞE", 2, {{"GRUPKODU", -2}, {"SSOUSERID", 70}, {"EMAIL", "ayse@example.com"}});
  }
};

TEST_F(Users, OfTheBranchAreFoundOnDemand) {
  TKullanPEngine users({.by_branch = true});
  const TKullanP* user = users.FindUserByKulNo(ktUser, 2, "1");
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->GRUP_ISIM + "/" + user->EMAIL, "DEPO/ayse@example.com");
  EXPECT_EQ(users.List.size(), 1);
  EXPECT_EQ(users.FindUserByKavrelUserName("ayşe"), user);
  EXPECT_EQ(users.GetUsersByGrupId("-2").size(), 1);
  EXPECT_EQ(users.FindUserByKulNo(ktUser, 9), nullptr);

  users.Switch(ktGroup);
  ASSERT_EQ(users.List.size(), 1);
  EXPECT_EQ(users.List[0].GetTip(), ktGroup);
  EXPECT_EQ(TKullanPEngine::GetGrupKodById(-2), "DEPO");
}

TEST_F(Users, OfAllBranchesAreListedOnceUnderTheirSignOnId) {
  TKullanPEngine persons({.prepare_data = true, .names_only = true});
  ASSERT_EQ(persons.List.size(), 2);
  EXPECT_EQ(persons.List[1].KULLANICI_NO, 70);
  EXPECT_EQ(persons.List[1].EMAIL, "");

  // A list of persons finds them by their sign-on id, also where it has yet to load them.
  TKullanPEngine by_person;
  const TKullanP* found = by_person.FindUserByKulNo(ktUser, 70);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->KULLANICI_ISIM, "AYŞE");
  EXPECT_EQ(by_person.FindUserByKulNo(ktUser, 2), nullptr);
}

TEST_F(Users, AreNamedWhetherStoredScrambledOrPlain) {
  company.User(ScrambleText("İLKER"), 3);
  EXPECT_EQ(GetUserDisplayName(3), "İLKER");
  EXPECT_EQ(GetUserDisplayName(2), "AYŞE");
  EXPECT_EQ(GetUserDisplayName(-2), "");
}

}  // namespace
