/*
 * Checks how a user's program rights decide which menu entries are enabled and which operations
 * are allowed. Each test grants rights to AYSE, signs her in, and only then calls the code under
 * test, which takes no user as an argument. Entry names carry the module and program numbers, as
 * in StokKart__4__16, and the menus are built from nested lists by Leaf and Menu.
 */
#include "core/rights/date_locks.h"
#include "forms/menu/menu_item.h"
#include "forms/menu/program_dispatch.h"
#include "tests/support/company_test.h"

namespace {

constexpr int kClerk = 2;

class MenuRights : public CompanyTest {
 protected:
  MenuRights() { company.User("AYSE", kClerk); }
};

// The caption matters only for separators, which are marked by "-"; other entries can share the
// default.
TMenuItem Leaf(const QString& name, const QString& caption = "x") {
  return {.Name = name, .Caption = caption};
}

TMenuItem Menu(const QString& name, std::initializer_list<TMenuItem> items) {
  TMenuItem menu{.Name = name, .Caption = name};
  for (const TMenuItem& item : items) menu.Add(item);
  return menu;
}

TEST_F(MenuRights, FollowTheUsersProgramRights) {
  // 18 may only be viewed and 16 may be inserted into as well, so the two differ wherever viewing
  // is not enough.
  company.Grant(kClerk, 18, kRightView).Grant(kClerk, 16, kRightView | kRightInsert);
  company.SignIn("AYSE");
  TMenuItem menu =
      Menu("Ana", {Menu("Kayit_Mi", {Leaf("StokKart__4__16"), Leaf("StokHareket__4__18"), Leaf("Yok__4__99"),
                                     Leaf("S3RRAPOR__4__99"), Leaf("Duz")}),
                   Menu("Islemler_Mi", {Menu("Alt", {Leaf("StokHareket__4__18"), Leaf("StokKart__4__16")})}),
                   Menu("Bos", {Leaf("Yok__4__98"), Leaf("Cizgi", "-")}),
                   Menu("Moduller", {Leaf("Stok__4"), Leaf("Fatura__1")})});
  ApplyMenuRights(menu);
  // Looks among the direct entries of the named menu, at whatever depth that menu lies. A name
  // that is not found fails the test, so that a typing error cannot pass for a disabled entry.
  const auto enabled = [&menu](const QString& parent, const QString& name) {
    for (const TMenuItem& item : menu[parent].Items)
      if (item.Name == name) return item.Enabled;
    ADD_FAILURE() << name.toStdString();
    return false;
  };
  EXPECT_TRUE(enabled("Kayit_Mi", "StokKart__4__16"));
  EXPECT_TRUE(enabled("Kayit_Mi", "StokHareket__4__18"));
  EXPECT_FALSE(enabled("Kayit_Mi", "Yok__4__99"));
  EXPECT_TRUE(enabled("Kayit_Mi", "S3RRAPOR__4__99"));
  EXPECT_TRUE(enabled("Kayit_Mi", "Duz"));
  // Below Islemler_Mi the view right is not enough, also in a nested menu: the same entry was
  // enabled in Kayit_Mi.
  EXPECT_FALSE(enabled("Alt", "StokHareket__4__18"));
  EXPECT_TRUE(enabled("Alt", "StokKart__4__16"));
  // A separator does not keep a menu alive when its other entries are disabled.
  EXPECT_FALSE(menu["Bos"].Enabled);
  EXPECT_TRUE(enabled("Moduller", "Stok__4"));
  EXPECT_FALSE(enabled("Moduller", "Fatura__1"));
}

TEST_F(MenuRights, ALookWithoutTheViewRightIsRefusedByItsOwnMessage) {
  company.Grant(kClerk, 18, kRightInsert);
  company.SignIn("AYSE");
  EXPECT_FALSE(CheckDateLock(4, 18, LockOperation::kView));
  EXPECT_THAT(messages, Showed(kCommon, 22));
  // The insert right stands by itself and does not need the view right.
  EXPECT_TRUE(CheckDateLock(4, 18, LockOperation::kInsert));
}

}  // namespace
