/*
 * Checks the form that records which code a stock has in another company, and the rule for which
 * companies may be named there. The fixture creates a second company with a stock of its own, Open
 * starts the module and shows the form for stock A, and Entries reads back the stored rows. A test
 * fills in the company first and the code second, since the code is looked up among that company's
 * stocks.
 */
#include "stock/definitions/code_history.h"
#include "controls/grids/string_grid.h"
#include "core/session/session.h"
#include "module/entry_points.h"
#include "platform/system/registry.h"
#include "stock/definitions/code_history_form.h"
#include "suite/company/data_folder.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

// Stock A of this company was A-OLD in the company ESKI.
class CodeHistory : public CompanyTest {
 protected:
  CodeHistory() {
    AddStock(company, "A");
    // The company has to exist before the next statement can address its tables through the ESKI..
    // prefix.
    company.Folder().CreateCompany("ESKI");
    company.Execute("INSERT INTO ESKI..TBLSTSABIT (STOK_KODU, STOK_ADI) VALUES ('A-OLD', 'Eski A')");
  }

  // As the stock card opens it.
  ScreenDriver Open() {
    // The form is opened directly here, not through a program number, so the module is initialised
    // first.
    InitDll(company.Host(), kStock);
    return ScreenDriver(OpenForm<TStokKoduTarihcesi_Form>(QString("A")));
  }

  QStringList Entries() {
    return company.Rows(
        "SELECT CURRENT_STOK_KODU, SIRKET_KODU, SONRAKI_STOK_KODU, SYSTEMDATA "
        "FROM TBLSTOKKODUCHANGELOG ORDER BY INCKEYNO");
  }
};

TEST_F(CodeHistory, KeepsWhatTheStockIsCalledInAnotherCompany) {
  auto screen = Open();
  EXPECT_EQ(screen.Text("StokAdi"), "Stok A");
  // A-NEW is not among the stocks of ESKI, so the save stops and returns the focus to the code;
  // the stock chosen in the lookup then replaces it.
  screen.Fill({{"sirket", "ESKI"}, {"OncStokKodu", "A-NEW"}});
  screen.Save();
  EXPECT_EQ(screen.Focused(), "OncStokKodu") << "ESKI has no such stock";
  // The choice is queued before the click that opens the lookup.
  ChooseInLookup("A-OLD");
  screen.ClickLookup("OncStokKodu");
  screen.Save();
  // One row: current stock A, company ESKI, its code there A-OLD, and H for an entry that a user
  // made.
  EXPECT_THAT(Entries(), ElementsAre("A|ESKI|A-OLD|H"));
  EXPECT_EQ(screen.Get<TStrGrid>("cxGridGenelBilgi").GetKavCells(1, 1), "ESKI");
  screen.Screenshot("stock_code_history");

  // After the save, naming the company again brings back its stored code, and with it the entry
  // that the delete removes.
  screen.Fill("sirket", "ESKI");
  EXPECT_EQ(screen.Text("OncStokKodu"), "A-OLD");
  messages.Yes();
  screen.Delete();
  EXPECT_THAT(Entries(), ElementsAre());
}

// An entry shown again takes another code of the same company in its place.
TEST_F(CodeHistory, AShownEntryTakesAnotherCode) {
  company.Execute("INSERT INTO ESKI..TBLSTSABIT (STOK_KODU, STOK_ADI) VALUES ('B-OLD', 'Eski B')");
  company.Insert("TBLSTOKKODUCHANGELOG", {{"CURRENT_STOK_KODU", "A"},
                                          {"SIRKET_KODU", "ESKI"},
                                          {"ONCEKI_STOK_KODU", "A"},
                                          {"SONRAKI_STOK_KODU", "A-OLD"},
                                          {"SYSTEMDATA", "H"}});
  auto screen = Open();
  screen.Fill("sirket", "ESKI");
  EXPECT_EQ(screen.Text("OncStokKodu"), "A-OLD");
  screen.Fill("OncStokKodu", "B-OLD");
  screen.Save();
  // Still a single row: the save replaced A-OLD and did not add a second entry for ESKI.
  EXPECT_THAT(Entries(), ElementsAre("A|ESKI|B-OLD|H"));
  // In the grid's first data row, column 1 holds the company and column 3 its code.
  EXPECT_EQ(screen.Get<TStrGrid>("cxGridGenelBilgi").GetKavCells(3, 1), "B-OLD");
}

// The other company's stocks are found by any of their barcodes too.
TEST_F(CodeHistory, FindsTheOtherCompanysStockByItsThirdBarcode) {
  company.Execute(
      "INSERT INTO ESKI..TBLSTSABIT (STOK_KODU, STOK_ADI, BARKOD3) VALUES ('B-OLD', 'Eski B', '869003')");
  auto screen = Open();
  screen.Fill("sirket", "ESKI");
  // The lookup is answered with a barcode from BARKOD3, yet the field must receive the stock code
  // B-OLD.
  ChooseInLookup("869003");
  screen.ClickLookup("OncStokKodu");
  EXPECT_EQ(screen.Text("OncStokKodu"), "B-OLD");
}

// The user's restriction is a list of company names, never a condition of its own.
TEST_F(CodeHistory, NamesOnlyTheCompaniesThatTheUsersRestrictionLists) {
  const TRegistry settings(Session().KavrelKey);
  // Without the setting no company is excluded.
  EXPECT_TRUE(SirketKontrol("ESKI"));
  // Read as a list, this names DIGER and a piece of text that is no company, so ESKI stays out.
  settings.WriteString("SirketKisit", "DIGER, 1=1 or sirket");
  EXPECT_FALSE(SirketKontrol("ESKI"));
  // The list is separated by semicolons.
  settings.WriteString("SirketKisit", "DIGER;ESKI");
  EXPECT_TRUE(SirketKontrol("ESKI"));
  // The setting lives in the registry and not in the test company, so it is removed again to keep
  // it from the tests that follow.
  settings.DeleteValue("SirketKisit");
}

TEST_F(CodeHistory, RefusesTheCurrentCompanyAndLeavesTheSystemsEntriesAlone) {
  // E in SYSTEMDATA marks an entry of the system, in contrast to the H of those typed in the form.
  company.Insert("TBLSTOKKODUCHANGELOG", {{"CURRENT_STOK_KODU", "A"},
                                          {"SIRKET_KODU", "TEST"},
                                          {"ONCEKI_STOK_KODU", "Z"},
                                          {"SONRAKI_STOK_KODU", "A"},
                                          {"SYSTEMDATA", "E"}});
  auto screen = Open();
  // TEST is the company that the form runs in, so this save must add nothing: the count stays at
  // the one row inserted above.
  screen.Fill({{"sirket", "TEST"}, {"OncStokKodu", "A"}});
  screen.Save();
  EXPECT_EQ(company.Count("TBLSTOKKODUCHANGELOG"), 1);

  screen.Get<TStrGrid>("cxGridGenelBilgi");
  screen.Focus("cxGridGenelBilgi");
  // Space is pressed in the grid so that the delete is aimed at the system's entry. Even confirmed
  // with yes, it ends in message 2700 and the row stays.
  screen.Press(Qt::Key_Space);
  messages.Yes();
  screen.Delete();
  EXPECT_THAT(messages, Showed(kStock, 2700));
  EXPECT_EQ(company.Count("TBLSTOKKODUCHANGELOG"), 1);
}

}  // namespace
