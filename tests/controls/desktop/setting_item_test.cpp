/*
 * Tests that desktop settings are saved and read back per machine and per user, under a key that
 * ignores the case of the name. The steps build on one another: the rows written first are the
 * ones that the later lookup and the final count rely on.
 */
#include "controls/desktop/setting_item.h"

#include "tests/support/company_test.h"
#include "tests/support/listening_profiler.h"

namespace {

using testing::ElementsAre;
using DesktopSettings = CompanyTest;

TEST_F(DesktopSettings, KeepAMachinesAndAUsersValueApartAndStoreNoBlankText) {
  TDesktopSettingItem machine = TDesktopSettingItem::GetSettingItem("Menu", false);
  EXPECT_TRUE(machine.RegData.isEmpty());
  // An item saved twice stays one row.
  machine.RegData = "Masa";
  machine.SaveSettingItem();
  machine.RegData = "Çalışma masası";
  machine.SaveSettingItem();
  TDesktopSettingItem user = TDesktopSettingItem::GetSettingItem("MENU", true);
  // Blank text still makes a row for the user, but its value is NULL, which the query below shows
  // as 1.
  user.RegData = "   ";
  user.SaveSettingItem();

  EXPECT_EQ(TDesktopSettingItem::GetSettingItem("MENU", false).RegData, "Çalışma masası");
  EXPECT_EQ(TDesktopSettingItem::GetFullKeyString("Menu", false), "1\\0\\MACHINE\\MENU");
  EXPECT_THAT(company.Rows("SELECT REGKEY, REGNAME, REGNUMBERVAL, CASE WHEN REGBLOBVAL IS NULL THEN 1 ELSE 0 "
                           "END FROM KAVREL..KAVRELREGISTRY "
                           "ORDER BY REGKEY"),
              ElementsAre("1\\0\\MACHINE\\MENU|MENU|NULL|0", user.GetRegKey() + "|MENU|NULL|1"));

  // A name is the same in any case, on a server that tells cases apart too.
  const ListeningProfiler profiler;
  TDesktopSettingItem again = TDesktopSettingItem::GetSettingItem("menu", false);
  // The parameter must already be in capitals when it is sent, since a database that ignores case
  // would find the row either way.
  EXPECT_THAT(profiler.Values("ParamValues").join('|').toStdString(), testing::HasSubstr("MENU\r\n1\\0"));
  again.RegData = "Başka";
  again.SaveSettingItem();
  EXPECT_EQ(TDesktopSettingItem::GetSettingItem("Menu", false).RegData, "Başka");
  // Saving under the name in small letters must update the machine's row: still one for the
  // machine and one for the user.
  EXPECT_EQ(company.Count("KAVREL..KAVRELREGISTRY"), 2);
}

}  // namespace
