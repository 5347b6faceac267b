/*
 * Runs the draft dialogs as a user would, then checks what the call returned and what was stored.
 * A modal dialog blocks the call that opens it, so a test registers its scripts with ExpectDialog
 * before that call, in the order in which the dialogs open: first the form, then the box that a
 * button of the form opens. Drafts come from Save of the shared fixture, and Reread, Listed or a
 * row count shows what was kept.
 */
#include "reporting/drafts/draft_dialogs.h"

#include <QTemporaryDir>

#include "controls/grids/grid.h"
#include "platform/system/paths.h"
#include "reporting/drafts/draft_files.h"
#include "tests/reporting/drafts/draft_fixture.h"
#include "tests/support/screen_driver.h"

using testing::ElementsAre;
using DraftDialogs = DraftTest;

namespace {

constexpr char kDraftGrid[] = "cxgrdRaporTaslakSecimi";

void Confirm(ScreenDriver& form) { form.Click("btnOk"); }

}  // namespace

TEST_F(DraftDialogs, SharesADraftWithChosenUsers) {
  // The draft starts with a group entry, so the result also shows that "-5;1" does not survive the
  // change to the user kind.
  auto draft = Save("Sayım", SharedWith(tytGrupBazinda, {"-5;1"}));
  ExpectDialog([](ScreenDriver& form) {
    form.Screenshot("draft_information");
    EXPECT_FALSE(form.IsEnabled("chkModulRaporuMu"));
    form.Fill("cbYetkilendirme", int{tytKullaniciBazinda});
    form.Click("btnYetkiDuzenleme");
    Confirm(form);
  });
  ExpectDialog([](ScreenDriver& box) {
    box.Click("btnTumunuSec");
    box.Screenshot("draft_authorised");
    box.Click("btnTamam");
  });
  EXPECT_TRUE(EditRaporTaslagi(draft));
  EXPECT_THAT(Reread(draft).YetkiliKullanicilar, ElementsAre("2;1", "3;1"));

  // Entries belong to their kind: after the switch to groups with no group chosen, the two user
  // entries go and the table is left empty.
  ExpectDialog([](ScreenDriver& form) {
    form.Fill("cbYetkilendirme", int{tytGrupBazinda});
    Confirm(form);
  });
  EXPECT_TRUE(EditRaporTaslagi(draft));
  EXPECT_EQ(company.Count("TBLRAPORTASLAKYETKILILER"), 0);
}

// Entries chosen for the stored kind stay when the kind is changed and changed back before confirming.
TEST_F(DraftDialogs, KeepsTheChosenEntriesOfTheStoredKind) {
  auto draft = Save("Sayım", SharedWith(tytKullaniciBazinda, {"2;1"}));
  ExpectDialog([](ScreenDriver& form) {
    form.Click("btnYetkiDuzenleme");
    form.Fill("cbYetkilendirme", int{tytGrupBazinda});
    form.Fill("cbYetkilendirme", int{tytKullaniciBazinda});
    Confirm(form);
  });
  ExpectDialog([](ScreenDriver& box) {
    box.Click("btnTumunuSec");
    box.Click("btnTamam");
  });
  EXPECT_TRUE(EditRaporTaslagi(draft));
  EXPECT_THAT(Reread(draft).YetkiliKullanicilar, ElementsAre("2;1", "3;1"));
}

// The user who edits a draft is not offered to himself, and keeps the entry that another gave him.
TEST_F(DraftDialogs, KeepsTheEditorsOwnEntryUnseen) {
  const QString own = "1;1";
  auto draft = Save("Sayım", SharedWith(tytKullaniciBazinda, {own}));
  ExpectDialog([](ScreenDriver& form) {
    form.Click("btnYetkiDuzenleme");
    Confirm(form);
  });
  ExpectDialog([](ScreenDriver& box) {
    // The company has three users, the editor with number 1 and the fixture's 2 and 3, so two are
    // offered.
    EXPECT_EQ(box.Get<TGrid>("GrdT").RecordCount(), 2);
    box.Click("btnTumunuSec");
    box.Click("btnTamam");
  });
  EXPECT_TRUE(EditRaporTaslagi(draft));
  EXPECT_THAT(Reread(draft).YetkiliKullanicilar, testing::UnorderedElementsAre("2;1", "3;1", own));
}

TEST_F(DraftDialogs, KeepsDynamicDatesOnlyWhenConfirmed) {
  TRaporTaslakBilgi draft;
  draft.DinamikTarih.emplace().emplace_back().Description = "Başlangıç Tarihi";
  for (const char* button : {"btnCancel", "btnTamam"}) {
    // On the second pass this shows that the cancelled first pass left the rule untouched.
    EXPECT_EQ(draft.DinamikTarih->at(0).DatePolicy(), dtpNone);
    ExpectDialog([&](ScreenDriver& form) {
      auto& grid = form.Get<TGrid>("DataGrid");
      // Column 3 takes the number and stays closed until a policy is entered, so the policy goes
      // in first.
      EXPECT_FALSE(grid.CanEdit(0, 3));
      grid.EnterValue(0, 1, int{dtpDayofMonth});
      grid.EnterValue(0, 3, 40);
      form.Screenshot("draft_dynamic_dates");
      form.Click(button);
    });
    EditDinamikTarih(draft);
  }
  // The 40 typed for a day of the month is kept as 31, the highest such day.
  EXPECT_EQ(draft.DinamikTarih->at(0).ConstValue(), 31);
}

TEST_F(DraftDialogs, AsksOnlyWhenThereIsAChoice) {
  const TRaporTaslakSecimParams params{.ReportUnqId = kTestReport};
  // No dialog is registered for none or one draft: both calls must return without asking.
  EXPECT_EQ(RaporTaslagiSectir(params)->SecimResultTipi, srtTaslakBulunamadi);
  Save("Ocak");
  EXPECT_TRUE(RaporTaslagiSectir(params)->TekRaporTaslagiBulundu);
  Save("Şubat");
  // Two drafts need a choice, and closing the form without one gives an empty result.
  ExpectDialog([](ScreenDriver& form) { form.Close(); });
  EXPECT_FALSE(RaporTaslagiSectir(params));

  messages.Yes();
  ExpectDialog([](ScreenDriver& form) {
    form.Screenshot("draft_selection");
    EXPECT_FALSE(form.IsEnabled("tbDisaAktar"));
    form.Click("tbTaslakSil");
    // The deletion took "Ocak", so record 0 is now "Şubat".
    form.Get<TGrid>(kDraftGrid).FocusRecord(0);
    form.Click("tbTaslakSec");
  });
  EXPECT_EQ(RaporTaslagiSectir(params)->RaporTaslakBilgi->RapForDataAciklama, "Şubat");
  EXPECT_THAT(Listed(), ElementsAre("Şubat"));
}

TEST_F(DraftDialogs, ImportsAFolderAndExportsInsideTheChosenOne) {
  const QTemporaryDir from, to;
  ForceDirectories(from.filePath("a/b"));
  WriteFileBytes(from.filePath("a/b/x.srp"), "first");
  WriteFileBytes(from.filePath("notes.txt"), "ignored");
  // The description would lead out of the chosen folder if it were used as a path, and the
  // extension differs in case from the filter ".srp".
  Save("../outside", [](auto& draft) {
    draft.RaporTaslakTipi = rttRaporModulu;
    draft.RapForDataRapno = ".SRP";
  });

  ExpectDialog([&](ScreenDriver& form) {
    ExpectFileDialog(from.path());
    form.Click("miKlasorSecimi");
    auto& grid = form.Get<TGrid>(kDraftGrid);
    for (const int row : {0, 1}) grid.SetRowSelected(row, true);
    ExpectFileDialog(to.path());
    form.Click("tbDisaAktar");
    form.Close();
  });
  ExpectDialog([](ScreenDriver& common) {
    common.Fill("txtGrupAcik", "Satış");
    Confirm(common);
  });
  RaporTaslagiSectir({.RaporTaslakTipi = rttRaporModulu,
                      .FilterTypes = {".srp"},
                      .OnGetProgramNoFromFileExtension = [](auto&) { return 108; }});

  EXPECT_EQ(company.Count("TBLRAPORTASLAK", "MODUL_NO = 14 AND PROGRAM_NO = 108 AND S_YEDEK1 = 'Satış'"), 1);
  // Hidden files are counted too, because a name made from "../outside" may begin with a dot.
  EXPECT_EQ(QDir(to.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
  // The subfolders become part of the name: a/b/x.srp is exported as a_b_x.srp.
  EXPECT_EQ(ReadFileBytes(to.filePath("a_b_x.srp")), "first");
}
