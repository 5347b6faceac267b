/*
 * Drives the warehouse screen as a user would and checks what reaches TBLSTOKDP, its extension
 * table TBLSTOKDPEK and the locks in TBLDEPOKILIT. Typing a code into DEPO loads that warehouse or
 * begins a new one, and the other fields follow from it. Locks take two steps: Save on the lock
 * page keeps them in the list on screen, and btnKilitKaydet stores them and brings the trigger up
 * to date. The last fixture feeds locks in from a workbook through the import wizard and expects
 * the same rows and trigger.
 */
#include <QTemporaryDir>

#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "platform/ui/containers.h"
#include "platform/ui/form.h"
#include "stock/warehouses/warehouse_form.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/mail_server.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/workbooks.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Screen numbers for Open. Rights are granted on the same numbers, as the test of the delete right
// does with kWarehouses.
constexpr int kWarehouses = 70;
constexpr int kStockMovements = 18;
constexpr int kIssueOperation = 2;

class WarehouseScreen : public CompanyTest {
 protected:
  // Warehouse 1 starts with both negative balance flags on, which the test of those flags needs.
  // Warehouse 2 keeps the defaults.
  WarehouseScreen() {
    AddWarehouse(company, 1, {{"C_YEDEK2", "E"}, {"EKSIBAKIYE", "E"}});
    AddWarehouse(company, 2);
    AddStock(company, "A");
  }

  ScreenDriver OpenOn(int code) {
    auto screen = Open(kWarehouses);
    screen.Fill("DEPO", code);
    return screen;
  }

  // A lock of every user and every stock on one operation, kept in the editor of the lock page.
  static void KeepLock(ScreenDriver& screen, int operation) {
    // The lock page has to be in front, because it decides what Save acts on.
    screen.Click("tsKilit");
    screen.Fill({{"cbKullaniciTip", QString::number(dkktTumKullanici)},
                 {"cbStokTip", QString::number(dkstTumStok)},
                 {"cbIslemTip", QString::number(operation)}});
    // With the lock page in front this only adds the lock to the list; the table is written by
    // btnKilitKaydet.
    screen.Save();
  }

  // A row such as "1|2|0|8||2|1" reads as warehouse 1, user type 2 (everyone), user 0, stock type
  // 8 (every stock), no stock, operation 2, branch 1. ISNULL makes a null stock look the same as
  // an empty one, and the key gives the order of saving.
  QStringList Locks() const {
    return company.Rows(
        "SELECT DEPO_KODU, KULLANICI_TIP, KULLANICI_DEGER, STOK_TIP, ISNULL(STOK_DEGER, ''), "
        "ISLEM_TIPI, SUBE_KODU FROM TBLDEPOKILIT ORDER BY INCKEYNO");
  }

  // One trigger serves the locks of all warehouses, so this is 1 however many locks there are and
  // 0 once the last is gone.
  int Triggers() const { return company.Count("sys.triggers", "name = 'KDK_TBLSTHAR'"); }
};

TEST_F(WarehouseScreen, ANewWarehouseIsARowOfEachTableWithTheDefaults) {
  auto screen = OpenOn(5);
  EXPECT_EQ(screen.Focused(), "DEPO_ISMI");
  screen.Fill({{"DEPO_ISMI", "Gebze"}, {"CARI_KODU", ""}});
  screen.Save();

  EXPECT_THAT(
      company.Rows("SELECT DEPO_KODU, SUBE_KODU, DEPO_ISMI, FIAT_TIPI, DEPO_KILITLE, EKSIBAKIYE, C_YEDEK2, "
                   "I_YEDEK2, KILIT_POLITIKASI, KAYITYAPANKUL FROM TBLSTOKDP WHERE DEPO_KODU = 5"),
      ElementsAre("5|1|Gebze|1|H|H|H|0|0|ADMIN"));
  // The extension row is made with the warehouse, even though no field of its own was filled in.
  EXPECT_EQ(company.Count("TBLSTOKDPEK", "DEPO_KODUEK = 5"), 1);
  EXPECT_EQ(screen.Focused(), "DEPO") << "the next warehouse begins";
  EXPECT_THAT(messages, ShowedNothing());

  // A changed warehouse with no one to tell keeps the focus where it was.
  screen.Fill({{"DEPO", 1}, {"DEPO_ISMI", "Merkez"}});
  // Taken after the typing, since this is the place the save must return to. The check against
  // DEPO below keeps the comparison from passing when the screen has moved on as it does after a
  // new warehouse.
  const QString typing = screen.Focused();
  screen.Save();
  EXPECT_EQ(company.Text("SELECT DEPO_ISMI FROM TBLSTOKDP WHERE DEPO_KODU = 1"), "Merkez");
  EXPECT_EQ(screen.Focused(), typing);
  EXPECT_NE(typing, "DEPO");
  EXPECT_THAT(messages, ShowedNothing());
}

TEST_F(WarehouseScreen, ACodeShowsItsWarehouseUnlessAnotherBranchHasIt) {
  company.Branch(2);
  AddWarehouse(company, 3, {{"SUBE_KODU", 2}});
  auto screen = OpenOn(1);
  EXPECT_EQ(screen.Text("DEPO_ISMI"), "Depo 1");

  // Fill returns false when the field refuses its value, and the focus then stays in the field.
  EXPECT_FALSE(screen.Fill("DEPO", 3));
  EXPECT_THAT(messages, Showed(kStock, 2182));
  EXPECT_EQ(screen.Focused(), "DEPO");
  // Warehouses 1, 2 and 3: the refused code did not begin a new one.
  EXPECT_EQ(company.Count("TBLSTOKDP"), 3);

  screen.Fill("DEPO", "");
  EXPECT_TRUE(screen.Focus("DEPO_ISMI")) << "an empty code may be left";
  // The same empty code gives two answers. What differs is the way into the field, so the grid
  // must be visited between the two attempts.
  EXPECT_TRUE(screen.Focus("depo_kavgrid"));
  EXPECT_TRUE(screen.Focus("DEPO"));
  EXPECT_FALSE(screen.Focus("DEPO_ISMI")) << "but not when it was entered from the list";
}

TEST_F(WarehouseScreen, OnlyAWarehouseThatShowsNegativeBalancesCanStopThem) {
  auto screen = OpenOn(1);
  EXPECT_TRUE(screen.IsEnabled("EKSIBAKIYE"));
  // The click takes the mark off, as warehouse 1 begins with it set. The dependent flag must be
  // cleared as well as disabled, or an E would still be saved in EKSIBAKIYE.
  screen.Click("EKSI_BAKIYE_GOSTERIM");
  EXPECT_FALSE(screen.Checked("EKSIBAKIYE"));
  EXPECT_FALSE(screen.IsEnabled("EKSIBAKIYE"));
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT C_YEDEK2, EKSIBAKIYE FROM TBLSTOKDP WHERE DEPO_KODU = 1"),
              ElementsAre("H|H"));
}

TEST_F(WarehouseScreen, AWholeLockHidesTheUsageLocks) {
  auto screen = OpenOn(2);
  screen.Click("DEPO_KILITLE");
  EXPECT_FALSE(screen.IsVisible("tsKilit"));
  EXPECT_FALSE(screen.IsEnabled("ncbKilitPolitika"));
  // A second click lifts the whole lock, and the page and the policy must come back.
  screen.Click("DEPO_KILITLE");
  EXPECT_TRUE(screen.IsVisible("tsKilit"));
  EXPECT_TRUE(screen.IsEnabled("ncbKilitPolitika"));
  screen.Fill("ncbKilitPolitika", QString::number(kLocksPermit));
  screen.Save();
  EXPECT_EQ(company.Int("SELECT KILIT_POLITIKASI FROM TBLSTOKDP WHERE DEPO_KODU = 2"), kLocksPermit);
}

TEST_F(WarehouseScreen, AReferenceCodeMustBeOneOfTheBranch) {
  company.Set("TBLMUHAPRM", {{"REF", "E"}});
  // R1 has branch -1 and is accepted in branch 1, while R2 belongs to branch 2 and is refused.
  company.Insert("TBLMUHAREF", {{"GRUP_KOD", "R1"}, {"GRUP_ISIM", "Merkez"}, {"SUBE_KODU", -1}});
  company.Insert("TBLMUHAREF", {{"GRUP_KOD", "R2"}, {"SUBE_KODU", 2}});
  auto screen = OpenOn(2);
  EXPECT_FALSE(screen.Fill("RefKod", "R2"));
  EXPECT_TRUE(screen.Fill("RefKod", "R1"));
  EXPECT_EQ(screen.Text("RefIsim"), "Merkez");
  screen.Save();
  EXPECT_EQ(company.Text("SELECT S_YEDEK1 FROM TBLSTOKDP WHERE DEPO_KODU = 2"), "R1");

  // A stored code shows its name whatever branch it is of, and a warehouse without one shows none.
  company.Update("TBLMUHAREF", {{"GRUP_ISIM", "Şube"}}, "GRUP_KOD = 'R2'");
  // Written behind the screen's back, so the code has to be entered again below to load it. Only
  // typing a code is held to the branch; showing a stored one is not.
  company.Update("TBLSTOKDP", {{"S_YEDEK1", "R2"}}, "DEPO_KODU = 1");
  screen.Fill("DEPO", 1);
  EXPECT_EQ(screen.Text("RefIsim"), "Şube");
  screen.Fill("DEPO", 2);
  EXPECT_EQ(screen.Text("RefIsim"), "Merkez");
  company.Update("TBLSTOKDP", {{"S_YEDEK1", QVariant()}}, "DEPO_KODU = 1");
  // Warehouse 2 was shown last with the name Merkez. That name must be cleared here and not
  // carried over to a warehouse without a code.
  screen.Fill("DEPO", 1);
  EXPECT_EQ(screen.Text("RefIsim"), "");
}

TEST_F(WarehouseScreen, AWarehouseGoesWithItsExtensionRowAndLocksButNotWithMovements) {
  // The movement is what keeps warehouse 1 from being deleted; warehouse 2 has only a lock.
  AddReceipt(company, "A", 1, 1);
  auto screen = OpenOn(2);
  KeepLock(screen, kIssueOperation);
  screen.Click("btnKilitKaydet");
  EXPECT_EQ(Triggers(), 1);

  screen.Fill("DEPO", 1);
  // The answer is queued before the deletion, because the question comes up while Delete runs.
  messages.Yes();
  screen.Delete();
  EXPECT_THAT(messages, Showed(kStock, 70002));
  EXPECT_EQ(company.Count("TBLSTOKDP", "DEPO_KODU = 1"), 1);

  messages.Clear();
  screen.Fill("DEPO", 2);
  messages.Yes();
  screen.Delete();
  EXPECT_EQ(company.Count("TBLSTOKDP", "DEPO_KODU = 2"), 0);
  EXPECT_EQ(company.Count("TBLSTOKDPEK", "DEPO_KODUEK = 2"), 0);
  EXPECT_EQ(company.Count("TBLDEPOKILIT"), 0);
  // Deleting the warehouse has to bring the trigger up to date too, not just remove the lock rows.
  EXPECT_EQ(Triggers(), 0) << "no lock is left";
}

TEST_F(WarehouseScreen, ALockOnWarehouseOneRefusesTheScreenAndARawInsertAlike) {
  auto screen = OpenOn(1);
  KeepLock(screen, kIssueOperation);
  // The list already shows the lock, though nothing is stored before the click on btnKilitKaydet.
  EXPECT_EQ(screen.Get<TGrid>("cxDepoKilitTableView").RecordCount(), 1);
  EXPECT_EQ(screen.Text("ncbKilitPolitikaInfo"), GetMessageText(3342));
  screen.Screenshot("warehouse_locks");
  screen.Click("btnKilitKaydet");
  EXPECT_THAT(Locks(), ElementsAre("1|2|0|8||2|1"));
  EXPECT_EQ(screen.Focused(), "DEPO");
  screen.Close();

  auto movements = Open(kStockMovements);
  movements.Fill("STOK_KODU", "A");
  movements.Fill({{"STHAR_GCKOD", "C"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}});
  // The trigger's refusal reaches the user as an error message, so errors are allowed before the
  // save that causes one.
  messages.AllowErrors();
  movements.Save();
  EXPECT_THAT(messages.Texts().join('\n').toStdString(), HasSubstr("1 numaralı depoda tüm stoklar ve"));
  EXPECT_EQ(company.Count("TBLSTHAR"), 0);
  EXPECT_THROW(AddIssue(company, "A", 1, 1), std::exception);

  messages.Clear();
  // The refused entry is still on the screen, so changing its warehouse is enough to save it.
  movements.Fill("DEPO_KODU", 2);
  movements.Save();
  EXPECT_EQ(company.Count("TBLSTHAR", "DEPO_KODU = 2"), 1);
  AddIssue(company, "A", 2, 1);
}

TEST_F(WarehouseScreen, LocksAreEditedChosenAndDeletedOnTheirPage) {
  company.User("AYSE", 5, {{"ISIM_SOYAD", "Ayşe Kaya"}});
  auto screen = OpenOn(1);
  screen.Click("tsKilit");
  EXPECT_FALSE(screen.IsEnabled("neKulDeger"));
  // Choosing a single user opens the value field, which was closed while the lock was for
  // everyone.
  screen.Fill("cbKullaniciTip", QString::number(dkktKullanici));
  EXPECT_FALSE(screen.Fill("neKulDeger", 99)) << "no such user";
  screen.Fill({{"neKulDeger", 5},
               {"cbStokTip", QString::number(dkstStok)},
               {"neStokDeger", "A"},
               {"cbIslemTip", QString::number(kIssueOperation)}});
  screen.Save();
  auto& grid = screen.Get<TGrid>("cxDepoKilitTableView");
  ASSERT_EQ(grid.RecordCount(), 1);
  // The list shows names for the codes typed in: user 5 by full name here, and stock A by its
  // card's name below.
  EXPECT_EQ(grid.CellText(0, 2), "Ayşe Kaya");
  EXPECT_EQ(grid.CellText(0, 5), "Stok A");

  screen.Click("tsGenel");
  screen.Click("tsKilit");
  EXPECT_EQ(grid.RecordCount(), 1) << "the same warehouse keeps its unsaved locks";
  grid.FocusRecord(0);
  // A double click brings the lock back into the editor, and the next Save then changes that lock
  // instead of adding a second one.
  grid.DblClick();
  EXPECT_EQ(screen.Text("neStokDeger"), "A");
  // Operation 2 becomes 1, which the list must then show in its operation column.
  EXPECT_TRUE(screen.Fill("cbIslemTip", QString::number(kIssueOperation - 1)));
  screen.Save();
  EXPECT_EQ(grid.RecordCount(), 1) << "the chosen lock was changed";
  EXPECT_EQ(grid.CellText(0, 6), GetModulMessageText(9101, 0));

  // The answer waits for the question asked on closing. Afterwards the table is still empty, as
  // btnKilitKaydet was never clicked.
  messages.Yes();
  screen.Close();
  EXPECT_THAT(messages, Showed(kStock, 3369)) << "closing asks about the unsaved lock";
  EXPECT_EQ(company.Count("TBLDEPOKILIT"), 0);
}

// With nothing to save the page stays in front.
TEST_F(WarehouseScreen, SavingNoLocksLeavesTheirPageInFront) {
  auto screen = OpenOn(2);
  screen.Click("tsKilit");
  screen.Click("btnKilitKaydet");
  // Index 1 is the lock page. After a save that did store something, the focus goes to DEPO
  // instead.
  EXPECT_EQ(screen.Get<TPageControl>("pcDepoTanim").ActivePageIndex(), 1);
}

TEST_F(WarehouseScreen, OnlyAUserWithTheRightDeletesALock) {
  auto screen = OpenOn(1);
  KeepLock(screen, kIssueOperation);
  screen.Click("btnKilitKaydet");
  screen.Close();
  // Every right but deletion is granted. The screen was closed first and is opened again after the
  // sign-in, so it works with VELI's rights.
  company.User("VELI", 6).Grant(6, kWarehouses, kRightView | kRightInsert | kRightUpdate).SignIn("VELI");

  screen = OpenOn(1);
  screen.Click("tsKilit");
  auto& grid = screen.Get<TGrid>("cxDepoKilitTableView");
  grid.FocusRecord(0);
  // The lock has to be in the editor, since that is the one Delete acts on.
  grid.DblClick();
  screen.Delete();
  EXPECT_THAT(messages, ShowedText("silme yetkiniz yok"));
  EXPECT_EQ(grid.RecordCount(), 1);
  // A refused deletion must not linger as a pending change: saving the page now still leaves the
  // row.
  screen.Click("btnKilitKaydet");
  EXPECT_EQ(company.Count("TBLDEPOKILIT"), 1);
}

TEST_F(WarehouseScreen, TheCompanysOwnFieldsAreSavedInTheExtensionRow) {
  // The column must exist in the table and be described in both definition tables before the
  // screen opens, which builds its input from them.
  company.Execute("ALTER TABLE TBLSTOKDPEK ADD SORUMLU VARCHAR(30)")
      .Insert("TBLURTYENIALAN",
              {{"ALANADI", "SORUMLU"}, {"ALANTIPI", 1}, {"BASLIK", "Sorumlu"}, {"COMPONENTTIP", 1}})
      .Insert("TBLURTYENIALANTABLO",
              {{"TABLOADI", "TBLSTOKDPEK"}, {"ALANADI", "SORUMLU"}, {"GOSTERSIRASI", 1}});
  auto screen = OpenOn(6);
  screen.Fill("DEPO_ISMI", "Kıraç");
  screen.Click("tsUserDefFields");
  // The input is named after the field and its table, joined by an underscore.
  screen.Fill("SORUMLU_TBLSTOKDPEK", "Ali Veli");
  screen.Focus("SORUMLU_TBLSTOKDPEK");
  // Nothing calls Save in this test: leaving the last field with Tab is what stores the warehouse
  // and its extension row.
  screen.Press(Qt::Key_Tab);

  EXPECT_THAT(
      company.Rows("SELECT D.DEPO_ISMI, E.SORUMLU FROM TBLSTOKDP D JOIN TBLSTOKDPEK E ON E.DEPO_KODUEK = "
                   "D.DEPO_KODU WHERE D.DEPO_KODU = 6"),
      ElementsAre("Kıraç|Ali Veli"));
}

TEST_F(WarehouseScreen, MailsTheFollowersOfWarehouseDefinitions) {
  MailServer server(company);
  // Subscribes user 1 of branch 1 to the notices of type F, the ones this screen sends. Without
  // such a row no mail would go out.
  company.Insert("TBLKULEMAIL", {{"SUBE_KODU", 1}, {"ISLEMTIPI", "F"}, {"EMAILKULID", "1"}});
  auto screen = OpenOn(7);
  // The angle brackets and the ampersand would break an HTML body, so the mail must carry them
  // escaped.
  screen.Fill("DEPO_ISMI", "<Ana & Depo>");
  screen.Save();

  const std::vector<ReceivedMail> mails = server.Take();
  // Stops the test here if no mail came, because the lines below read the first one.
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0].subject, "Depo Tanimlama");
  EXPECT_THAT(mails[0].body.toStdString(), HasSubstr("&lt;Ana &amp; Depo&gt;"));
  EXPECT_THAT(mails[0].body.toStdString(), HasSubstr("1-Satış Fiatı 1"));
  EXPECT_EQ(screen.Focused(), "DEPO") << "told, the screen is ready for the next warehouse";
}

class LockImport : public WarehouseScreen {
 protected:
  QString Workbook(const std::vector<QVariantList>& rows) {
    // The name is fixed, so a second call in one test would write over the first workbook.
    const QString path = folder.filePath("kilitler.xlsx");
    WriteWorkbook(path, "Kilitler", rows);
    return path;
  }

  // A member, so that the workbook is still there when the wizard reads it; the folder is removed
  // with the fixture.
  QTemporaryDir folder;
};

TEST_F(LockImport, ChecksEachRowAndGivesTheImportedLocksTheirTrigger) {
  auto screen = OpenOn(1);
  // The first and last rows are good and the four between have one fault each: a user given for
  // everyone, a stock given for every stock, a warehouse 9 that does not exist, and a user type 3
  // outside 0, 1 and 2.
  const QString path = Workbook({
      {"Depo Kodu", "Kullanıcı Tipi", "Kullanıcı Değer", "Stok Tipi", "Stok Değer", "İşlem Seçimi"},
      {1, 2, 0, 8, {}, 2},
      {1, 2, 5, 8, {}, 2},
      {1, 2, 0, 8, "A", 2},
      {9, 2, 0, 8, {}, 2},
      {1, 3, 0, 8, {}, 2},
      {2, 2, 0, 0, "A", 1},
  });
  screen.Form<TBasisKavForm>().DataImportWizardShow(path);
  // The wizard is the form opened last, hence the last of the open forms.
  ScreenDriver wizard(*OpenForms().back());
  wizard.Click("btnIleri");
  QStringList statuses;
  auto& grid = wizard.Get<TGrid>("grdPreview");
  // The statuses are collected now because the faulty rows are deleted below; they are compared at
  // the end.
  for (int record = 0; record < grid.RecordCount(); ++record) statuses << grid.CellText(record, 0);
  wizard.Screenshot("lock_import_preview");
  EXPECT_FALSE(wizard.IsEnabled("btnIleri")) << "faulty rows hold the import back";
  for (int faulty = 0; faulty < 4; ++faulty) {
    // The faulty rows stand at 1 to 4. Each deletion moves the next one up to 1, so the same index
    // is deleted four times and the good rows remain.
    wizard.Get<TGrid>("grdPreview").FocusRecord(1);
    wizard.Click("btnDelRow");
  }
  wizard.Click("btnIleri");
  wizard.Close();

  EXPECT_THAT(Locks(), ElementsAre("1|2|0|8||2|1", "2|2|0|0|A|1|1"));
  EXPECT_EQ(Triggers(), 1);
  screen.Click("tsKilit");
  EXPECT_EQ(screen.Get<TGrid>("cxDepoKilitTableView").RecordCount(), 1) << "warehouse 1's own";
  // Warehouse 2's lock is on operation 1, so an issue of A passes there, while the lock on
  // operation 2 stops it in warehouse 1.
  EXPECT_THAT(AddIssue(company, "A", 2, 1), testing::Gt(0));
  EXPECT_THROW(AddIssue(company, "A", 1, 1), std::exception);
  EXPECT_THAT(statuses, ElementsAre(GetMessageText(-5289), GetMessageText(3350), GetMessageText(3352),
                                    GetMessageText(3354), GetMessageText(3349, QString("0,1,2")),
                                    GetMessageText(-5289)));
}

}  // namespace
