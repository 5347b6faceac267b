/*
 * Shows a branch panel over the records of a small table, once for a branch user and once for the
 * head office, and checks which boxes are open, what the check before a post answers and what gets
 * stored. The panel and the code edit share the form's dataset. Signing in comes before the form,
 * because building its screen already opens the records and runs the panel's steps.
 */
#include "controls/lookups/branch_panel.h"

#include "controls/edits/screen.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

class OwnedRecordForm : public TKavForm {
 public:
  TXQuery records{this};
  TSubeIsletme* panel = nullptr;

 private:
  void BuildScreen() override {
    records.SetTable("RAFLAR", {"KOD"});
    SetContent(Column{Edit("KOD").Source(records), Use(new TSubeIsletme(records)).As(panel)});
    // The panel's steps are called by hand: SetContent must come earlier, as it fills `panel`, and
    // AfterOpen needs the records open.
    records.Open();
    panel->AfterOpen();
    panel->AfterInsert();
  }
};

class BranchPanel : public CompanyTest {
 protected:
  BranchPanel() {
    // All three belong to business unit 1; 3 is inactive, so that choosing it must fail.
    company.Branch(2, 1, {{"UNVAN", "İzmir"}})
        .Branch(3, 1, {{"AKTIF", "H"}})
        .Branch(4, 1, {{"UNVAN", "Bursa"}});
    company.Execute(
        "CREATE TABLE RAFLAR (KOD VARCHAR(10) PRIMARY KEY, ISLETME_KODU SMALLINT, SUBE_KODU SMALLINT)");
  }
};

TEST_F(BranchPanel, ABranchUsersRecordsAreHisBranchs) {
  company.ProgramParameter("GENEL", "ISLETMEDESUBEDEORTAK").SignIn("ADMIN", 2);
  OwnedRecordForm form;
  ScreenDriver screen(form);

  EXPECT_EQ(screen.Text("IsletmeKodu") + '/' + screen.Text("SubeKodu") + ' ' + screen.Text("SubeKoduAck"),
            "1/2 İzmir");
  for (const char* name : {"IsletmeKodu", "SubeKodu", "SubelerdeOrtakBtn", "SubeKoduHaric_L"})
    EXPECT_FALSE(screen.IsEnabled(name)) << name;
  EXPECT_EQ(form.panel->BeforePost(), TSubeIsletme::kValid);
}

TEST_F(BranchPanel, TheHeadOfficeChoosesAnActiveBranchOrAllButSome) {
  OwnedRecordForm form;
  ScreenDriver screen(form);
  screen.Fill("KOD", "R1");
  EXPECT_FALSE(screen.IsEnabled("IsletmeKodu"));

  // The refused 3 still reaches the check before a post, until the lookup replaces it with 4.
  EXPECT_FALSE(screen.Fill("SubeKodu", 3));
  EXPECT_EQ(form.panel->BeforePost(), TSubeIsletme::kBadBranch);
  ChooseInLookup("bursa");
  screen.ClickLookup("SubeKodu");
  EXPECT_EQ(form.records["SUBE_KODU"].AsInteger(), 4);
  EXPECT_EQ(screen.Text("SubeKoduAck"), "Bursa");

  screen.Click("SubelerdeOrtakBtn");
  screen.Screenshot("branch_panel");
  // -1 stands for every branch, so a row of it is never one to leave out.
  company.Execute("UPDATE TBLSUBELER SET MERKEZMI = 'H', AKTIF = 'E', ISLETME_KODU = 1 WHERE SUBE_KODU = -1");
  // Each round finds the ticks that the one before saved: 0 at first, then 1 << 0 = 1. The second
  // ticks 1 << 1 = 2, and the table ends with one row, for branch 4, so saving replaces the
  // earlier exclusions.
  for (const int excluded : {0, 1}) {
    ExpectDialog([excluded](ScreenDriver& dialog) {
      auto& branches = dialog.Get<TDBCheckListBox>("cbSubeList");
      ASSERT_EQ(branches.count(), 2);
      EXPECT_EQ(branches.CheckResults(), excluded);
      branches.SetCheckResults(1 << excluded);
      dialog.Click("OkBtn");
    });
    screen.Click("SubeKoduHaric_L");
  }
  EXPECT_THAT(company.Rows("SELECT * FROM TBLKODHARICHAR"), ElementsAre("TBLRAFLAR|R1|4"));

  // The unit's edit is closed here, so the bad unit is written straight into the record.
  form.records["ISLETME_KODU"] = 9;
  EXPECT_EQ(form.panel->BeforePost(), TSubeIsletme::kBadBusinessUnit);
}

}  // namespace
