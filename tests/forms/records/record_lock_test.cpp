/*
 * Checks locks on single records: who may still edit, what is stored, and what happens when a lock
 * changes or a statement fails. The first test goes through the record bar and its dialog; the
 * others load a lock by key, module and program, set its state and users, and write it. The
 * outcome is read from the two tables, one for the lock and one for the users that it stays open
 * to.
 */
#include "forms/records/record_lock.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "forms/child_form.h"
#include "module/program_table.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kWarehouses = 70;

// The key is fixed and holds a quote, so that an SQL statement which does not escape it would
// fail. The bar is driven by the form itself, as it has no dataset.
class Warehouse : public TFormChild {
 public:
  using TFormChild::TFormChild;
  QStringList GetLogKeyData() override { return {"O'1"}; }

 private:
  void BuildScreen() override {
    SetContent(Edit("DEPO"));
    UseRecordCommands();
  }
};

class RecordLock : public CompanyTest {
 protected:
  // AYSE and CAN may use the program and DIS may not, so the dialog lists three users: ADMIN, AYSE
  // and CAN.
  RecordLock() {
    company.User("AYSE", 7).Grant(7, kWarehouses).User("CAN", 8).Grant(8, kWarehouses).User("DIS", 9);
  }

  static TBelgeKilitlemeAyarlarEngine Load() { return {"O'1", 4, kWarehouses}; }

  // Loads the record's lock, sets the state and the users, and writes it, as a user's OK would.
  // The users count only in the state that names selected ones.
  static void Lock(TBelgeKilitDurumu state, const QStringList& users = {}) {
    auto lock = Load();
    lock.KilitDurumu = state;
    lock.PrepareKullaniciSecimList(users);
    lock.LockOrUnLockData();
  }

  QStringList Locks() const { return company.Rows("SELECT KEYDATA, KILIT_DURUMU FROM LOCKEDDATAMAS"); }
  QStringList OpenTo() const {
    // Sorted by the user number, the one column selected, so the tests can compare in a fixed
    // order.
    return company.Rows("SELECT YETKILI_KULLANICI_NO FROM LOCKEDDATAYETKILILER ORDER BY 1");
  }
};

TEST_F(RecordLock, IsSetFromTheRecordBarAndKeepsOthersOut) {
  Programs().Add<Warehouse>(kWarehouses);
  auto screen = Open(kWarehouses);
  ExpectDialog([](ScreenDriver& dialog) {
    auto& users = dialog.Get<TGrid>("cxgrdBelgeKilitlemeAyarlari");
    // The list opens for editing only after the state for selected users is chosen below.
    EXPECT_FALSE(users.isEnabled());
    // Silver, so that a clerk sees that the list does not count.
    EXPECT_EQ(users.palette().color(QPalette::Disabled, QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    dialog.Screenshot("lock_dialog_disabled");
    dialog.Fill("rgKilitDurumu", GetMessageText(-6419));
    ASSERT_EQ(users.RecordCount(), 3);
    for (int record = 0; record < 3; ++record) {
      const QString name = users.Value(record, "KULLANICI_ISIM").toString();
      // ADMIN is the one who locks, so that entry cannot be changed.
      EXPECT_EQ(users.CanEdit(record, 0), name != "ADMIN");
      if (name == "AYSE") users.EnterValue(record, 0, true);
    }
    dialog.Screenshot("lock_dialog");
    dialog.Click("btnOk");
  });
  screen.Click("ToolBtnLock");
  EXPECT_TRUE(screen.Form<TForm>().Caption().endsWith(GetMessageText(-6199)));
  screen.Screenshot("locked_record");

  for (const auto& [user, may_edit] : {std::pair{"AYSE", true}, {"CAN", false}}) {
    // Both users have a right to the program, so the difference comes from the lock alone.
    company.SignIn(user).RunProgram(kWarehouses);
    EXPECT_EQ(CanEditLockedData("O'1", cloPost), may_edit) << user;
  }
}

TEST_F(RecordLock, StoresTheUsersThatEachStateLeavesItOpenTo) {
  // The name is found whatever its case, DIS is dropped for want of a right to the program, and
  // the locking user, 1, is added unasked.
  Lock(bkdSeciliKullanicilaraAcik, {"ayse", "DIS"});
  EXPECT_THAT(OpenTo(), ElementsAre("1", "7"));
  EXPECT_FALSE(Load().Edited());
  // Only the user who locks, also where the lock was open to a user of another branch, whom no list shows.
  company.Insert("TBLLOCKEDDATAYETKILILER",
                 {{"LOCKEDDATAMAS_ID", company.Int("SELECT INCKEYNO FROM LOCKEDDATAMAS")},
                  {"YETKILI_KULLANICI_NO", 99}});
  Lock(bkdSadeceBanaAcik, {"AYSE"});
  EXPECT_THAT(OpenTo(), ElementsAre("1"));
  Lock(bkdTumKullanicilardaKilitli);
  EXPECT_THAT(OpenTo(), IsEmpty());
  // Locked for everyone, the record keeps its lock row but no user rows. Unlocking removes the
  // lock row as well.
  EXPECT_THAT(Locks(), ElementsAre("O'1|3"));
  Lock(bkdKilitliDegil);
  EXPECT_THAT(Locks(), IsEmpty());
}

// A lock that someone else set after this one was loaded is taken away as if it had been loaded, and said so.
TEST_F(RecordLock, TellsOfUnlockingALockSetMeanwhile) {
  // Loaded while the record is free. Lock then writes through a second object, so this one still
  // holds the old state.
  auto lock = Load();
  Lock(bkdSadeceBanaAcik);
  std::vector<bool> told;
  lock.OnLockUnlockData = [&](bool locked) { told.push_back(locked); };
  lock.LockOrUnLockData();
  EXPECT_THAT(Locks(), IsEmpty());
  EXPECT_THAT(told, ElementsAre(false));
}

TEST_F(RecordLock, IsStoredWholeOrNotAtAll) {
  // The second user row fails after the lock and the first user are written, so both have to be
  // taken back.
  company.FailSql("INTO TBLLOCKEDDATAYETKILILER", 2);
  EXPECT_THROW(Lock(bkdSeciliKullanicilaraAcik, {"AYSE"}), Exception);
  EXPECT_THAT(Locks(), IsEmpty());

  Lock(bkdSadeceBanaAcik);
  company.FailSql("DELETE FROM LOCKEDDATAMAS");
  EXPECT_THROW(Lock(bkdKilitliDegil), Exception);
  // The failed unlock must leave the user rows too, or the lock would stay with nobody to open it.
  EXPECT_THAT(OpenTo(), ElementsAre("1"));
}

TEST_F(RecordLock, IsWrittenAnewWhenItHasVanished) {
  Lock(bkdSeciliKullanicilaraAcik, {"AYSE"});
  auto lock = Load();
  // The loaded object still holds state 2 and its users, and writes both again instead of updating
  // a row that is gone.
  company.Execute("DELETE FROM TBLLOCKEDDATAMAS");
  lock.LockOrUnLockData();
  EXPECT_THAT(Locks(), ElementsAre("O'1|2"));
  EXPECT_THAT(OpenTo(), ElementsAre("1", "7"));
}

TEST_F(RecordLock, ChecksItsRecordOnlyThroughPlainNames) {
  company.Execute("CREATE TABLE RAF (KOD VARCHAR(10), KAT INT) INSERT INTO RAF VALUES ('O''1', 2), ('B', 3)");
  company.Update("TBLLOCKEDDATA_MAPPING", {{"TABLENAME", "RAF"}, {"COLUMN1", "KOD"}});
  EXPECT_TRUE(Load().KontrolBelge("KAT = 2"));
  // B has KAT 3, but the condition is asked of the record with the key O'1 alone.
  EXPECT_FALSE(Load().KontrolBelge("KAT = 3 OR KAT = 4"));

  // A mapped column that is more than a plain name raises an error, whatever condition is asked.
  company.Update("TBLLOCKEDDATA_MAPPING", {{"COLUMN1", "KOD,'')='' OR ISNULL(KOD"}});
  EXPECT_THROW(Load().KontrolBelge("KAT = 3"), Exception);
}

}  // namespace
