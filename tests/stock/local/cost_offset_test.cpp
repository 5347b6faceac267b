/*
 * Exercises the posting that offsets the cost of the goods held in a customer's local warehouse.
 * The fixture builds one such warehouse with four stocks, and the tests run PostLocalCostOffset
 * directly or through its form, then read MUHAGEC, where the entries are staged, and HESTEMP, the
 * work table whose rows are told apart by RUNKEY. They cover a repeated run, missing definitions,
 * a failing database call and the screen itself.
 */
#include "stock/local/cost_offset.h"
#include "stock/local/cost_offset_form.h"

#include <QFile>
#include <QTemporaryDir>

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

class LocalCostOffset : public CompanyTest {
 protected:
  LocalCostOffset() {
    // The posting writes its findings file under Prog_Dir, so the folder has to be set before a
    // test runs it. The slash is added because QTemporaryDir::path() returns none at the end.
    Session().Prog_Dir = folder_.path() + "/";
    company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}});
    GV().Proje_Uygulamasi = Session().Proje_Uygulamasi = true;
    // Each part of a staged entry comes from a definition made here: M_KOD becomes the debit
    // account, RAPOR_KODU1 the project code, and ALIS_HESABI the credit account.
    company.Account("C-100", {{"M_KOD", "120-01-100"}, {"RAPOR_KODU1", "P01"}});
    AddWarehouse(company, 3, {{"CARI_KODU", "C-100"}});
    company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1}, {"MUH_DETAYKOD", 1}, {"ALIS_HESABI", "153-01-001"}});
    // On 31 December DEN-001 is worth (30 - 12) * 4 = 72 and DEN-002 10 * 2.5 = 25, which makes
    // the expected 97. The 45 of HIZ-01 stays out of that sum, and BEDAVA has no cost to add.
    AddStock(company, "DEN-001", {{"MUH_DETAYKODU", 1}}, {{"BIRIM_MALIYET", 4}});
    AddStock(company, "DEN-002", {{"MUH_DETAYKODU", 1}}, {{"BIRIM_MALIYET", 2.5}});
    AddStock(company, "HIZ-01", {{"MUH_DETAYKODU", 1}}, {{"BIRIM_MALIYET", 9}});
    AddStock(company, "BEDAVA", {{"MUH_DETAYKODU", 1}}, {{"BIRIM_MALIYET", 0}});
    const Cells day{{"STHAR_TARIH", "2026-12-01"}};
    AddReceipt(company, "DEN-001", 3, 30, day);
    AddIssue(company, "DEN-001", 3, 12, day);
    AddReceipt(company, "DEN-002", 3, 10, day);
    AddReceipt(company, "HIZ-01", 3, 5, day);
    AddReceipt(company, "BEDAVA", 3, 5, day);
  }

  QStringList Staged() const {
    return company.Rows(
        "SELECT ENTEGREFKEY, MGECDK, KAYITTIPI, ACIKLAMA, PROJE_KODU, KOD, TUTAR, DUZELTMEYAPANKUL FROM "
        "MUHAGEC "
        "ORDER BY INCKEYNO");
  }

  QTemporaryDir folder_;
};

TEST_F(LocalCostOffset, StagesTheWarehousesValueAndReplacesItOnASecondRun) {
  // Another clerk's run at the same time: its rows are neither counted nor taken away.
  company.Insert("HESTEMP", {{"RUNKEY", "another"},
                             {"DEPO", 3},
                             {"BORCHESAP", "120-01-100"},
                             {"ALACHESAP", "153-01-001"},
                             {"PROJE_KODU", "P01"},
                             {"TUTAR", 50}});
  QStringList findings;
  PostLocalCostOffset(EncodeDate(2026, 12, 31), {}, findings);
  EXPECT_TRUE(findings.isEmpty());
  // The pair balances: the purchase account gets -97 and the customer's account 97, under one key
  // that carries the posting date as 20261231.
  EXPECT_EQ(Staged(),
            QStringList({"0420261231LOK.DEP.MAL.MAH.|DD|1|LOKAL DEPO MALİYETİ D.KODU:3|P01|153-01-001|-97|",
                         "0420261231LOK.DEP.MAL.MAH.|DD|1|LOKAL DEPO MALİYETİ D.KODU:3|P01|120-01-100|97|"}));
  // The run clears its own work rows and leaves only the other clerk's.
  EXPECT_EQ(company.Rows("SELECT RUNKEY FROM HESTEMP"), QStringList{"another"});

  // Two more pieces at 4 raise the value from 97 to 105.
  AddReceipt(company, "DEN-001", 3, 2, {{"STHAR_TARIH", "2026-12-20"}});
  PostLocalCostOffset(EncodeDate(2026, 12, 31), {}, findings);
  // The column holds at most the first 12 characters of the user name, so the expectation is cut
  // to match.
  const QString user = Session().Kavrel_User_Name.left(12);
  // The first pair is kept rather than deleted: its KAYITTIPI turns to 3 and it takes the user's
  // name, while the new pair is added with 2.
  EXPECT_EQ(company.Rows("SELECT KAYITTIPI, TUTAR, DUZELTMEYAPANKUL FROM MUHAGEC ORDER BY INCKEYNO"),
            QStringList({"3|-97|" + user, "3|97|" + user, "2|-105|", "2|105|"}));
}

TEST_F(LocalCostOffset, MissingDefinitionsStopThePostingAndGoToTheFindingsFile) {
  // Without this code the entry has no project, so the posting must throw before it stages
  // anything.
  company.Update("TBLCASABIT", {{"RAPOR_KODU1", ""}}, "CARI_KOD = 'C-100'");
  QStringList findings;
  EXPECT_THROW(PostLocalCostOffset(EncodeDate(2026, 12, 31), {}, findings), std::exception);
  EXPECT_EQ(company.Count("MUHAGEC"), 0);
  ASSERT_FALSE(findings.isEmpty());
  QFile file(folder_.filePath("LOKDEMAH.ERR"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("RAPOR KODU1"));
}

TEST_F(LocalCostOffset, AFailedStagingIsReportedAsAFailure) {
  messages.AllowErrors();
  company.FailSql("KSP_MUHAGEC_DBOP", 2);
  QStringList findings;
  EXPECT_THROW(PostLocalCostOffset(EncodeDate(2026, 12, 31), {}, findings), std::exception);
  EXPECT_EQ(company.Count("MUHAGEC"), 0);
}

TEST_F(LocalCostOffset, TheScreenSaysItIsDoneInANotice) {
  // ShowModal does not return until the form closes, so the steps that fill and close it are
  // registered beforehand.
  ExpectDialog([](ScreenDriver& screen) {
    screen.Fill("SinirTar", "31.12.2026");
    screen.Click("tamambtn");
    screen.Click("iptalbtn");
  });
  TLokMalMah_Form(FormOrigin{.modul = 4, .program = 273}).ShowModal();
  EXPECT_EQ(company.Count("MUHAGEC"), 2);
  EXPECT_EQ(messages.KindOf(GetModulMessageText(1029, 4)), mkError);
}

}  // namespace
