/*
 * Tests how the locks stored in TBLDEPOKILIT become the trigger KDK_TBLSTHAR, which refuses writes
 * to TBLSTHAR. The fixture's Lock stores locks through TDepoKilitManager and then has the trigger
 * made, while Move and Refusal try a write and hand back the error text, empty when it passed. The
 * save has to come before CreateTriggerObject, since the trigger follows the stored locks. Later
 * tests drive the manager directly, through removal, failed saves and failed replacements. The
 * Oracle trigger is judged by its text alone.
 */
#include <QScopedValueRollback>

#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "stock/warehouses/lock_manager.h"
#include "stock/warehouses/lock_triggers.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/sql_log.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::HasSubstr;

constexpr int kIssue = 2;

class LockTriggers : public CompanyTest {
 protected:
  // A carries a group and a code so that locks on a class of stocks can match it. B has neither
  // and serves as the stock such locks must miss.
  LockTriggers() {
    AddWarehouse(company, 1);
    AddWarehouse(company, 2);
    AddStock(company, "A", {{"GRUP_KODU", "G1"}, {"KOD_1", "K1"}});
    AddStock(company, "B");
  }

  // Saves the locks through the manager, as the lock tab does, which also makes the triggers.
  void Lock(int warehouse, std::vector<TDepoKilit> locks) {
    // Each call starts from the stored list and adds to it, so locks of earlier calls stay in
    // force until a test deletes them.
    TDepoKilitManager manager;
    manager.RefreshDepoKilitList(warehouse);
    for (TDepoKilit& lock : locks) {
      // Of leaves the warehouse and the status unset. Both are filled in here, and the insert
      // status marks the entry as one still to be stored.
      lock.DepoKodu = warehouse;
      lock.Status = dkstatusInsert;
      manager.Locks().push_back(lock);
    }
    // A failed assertion leaves only this helper: the trigger is then not made, but the calling
    // test runs on.
    ASSERT_TRUE(manager.DepoKilitKaydet());
    manager.CreateTriggerObject(false);
  }

  // The defaults give the widest lock, every user and every stock, so a test names only what
  // narrows it.
  static TDepoKilit Of(int operation, TDepoKilitStokTip stock_type = dkstTumStok, const QString& stock = {},
                       TDepoKilitKullaniciTip user_type = dkktTumKullanici, int user = 0) {
    return {.KullaniciTip = user_type,
            .KullaniciDeger = user,
            .StokTip = stock_type,
            .StokDeger = stock,
            .IslemTip = operation};
  }

  // The refusal of a write through the session's own connection, or "" when it passed.
  static std::string Refusal(const QString& sql) {
    try {
      ExecuteSQL(sql);
      return {};
    } catch (const std::exception& error) {
      return error.what();
    }
  }

  static std::string Move(const char* stock, int warehouse, const char* direction, const char* kind = "D") {
    // Move("A", 1, "C") inserts (1, 'A', 1, '2026-01-05', 'D', 'C', 1). Direction C is an issue
    // and G a receipt; the quantity stays 1.
    return Refusal(QString("INSERT INTO TBLSTHAR (SUBE_KODU, STOK_KODU, DEPO_KODU, STHAR_TARIH, STHAR_HTUR, "
                           "STHAR_GCKOD, STHAR_GCMIK) VALUES (1, '%1', %2, '2026-01-05', '%3', '%4', 1)")
                       .arg(stock)
                       .arg(warehouse)
                       .arg(kind, direction));
  }
};

TEST_F(LockTriggers, ALockOnOneWarehouseRefusesEveryWriterThereAndNoOtherWarehouse) {
  Lock(1, {Of(kIssue)});

  EXPECT_EQ(company.Count("sys.triggers", "name = 'KDK_TBLSTHAR'"), 1);
  // The trigger sits in the database, so it must also stop writers that never pass through the
  // session.
  EXPECT_THROW(AddIssue(company, "A", 1, 1), std::exception) << "a connection without a session";
  EXPECT_THAT(Move("A", 1, "C"),
              HasSubstr("1 numaralı depoda tüm stoklar ve tüm kullanıcılar için bu işlem kilitlidir."));
  EXPECT_EQ(Move("A", 1, "G"), "") << "receipts are another operation";
  EXPECT_EQ(Move("A", 2, "C"), "");
  AddIssue(company, "B", 2, 1);
  // The receipt in warehouse 1 and the two issues in warehouse 2; the two refused issues left no
  // row.
  EXPECT_EQ(company.Count("TBLSTHAR"), 3);
}

TEST_F(LockTriggers, ALockNamesAUserAGroupAStockOrAClassOfStocks) {
  // AYSE is user 5 and belongs to group -5, which is itself a user row with a negative number.
  company.User("AYSE", 5, {{"GRUPKODU", -5}}).User("GRUP", -5);
  struct Case {
    TDepoKilit lock;
    const char* stock;
    bool refused;
  };
  // The last two locks name user 5 and her group. The moves in the loop are made by someone else,
  // so they must pass.
  const Case cases[] = {
      {Of(kIssue, dkstStok, "A"), "A", true},
      {Of(kIssue, dkstStok, "A"), "B", false},
      {Of(kIssue, dkstGrup, "G1"), "A", true},
      {Of(kIssue, dkstKod1, "K1"), "A", true},
      {Of(kIssue, dkstKod1, "K1"), "B", false},
      {Of(kEveryOperation), "A", true},
      {Of(kIssue, dkstTumStok, {}, dkktKullanici, 5), "A", false},
      {Of(kIssue, dkstTumStok, {}, dkktKullaniciGrup, -5), "A", false},
  };
  for (const Case& test : cases) {
    // Lock adds to what is stored. Without this, the lock on kEveryOperation would still refuse
    // the two cases after it.
    company.Execute("DELETE FROM TBLDEPOKILIT");
    Lock(1, {test.lock});
    EXPECT_EQ(!Move(test.stock, 1, "C").empty(), test.refused)
        << test.stock << " under a lock of type " << test.lock.StokTip << " "
        << test.lock.StokDeger.toStdString();
  }

  // The lock on group -5 from the last case is still stored and now meets a member of that group.
  company.SignIn("AYSE");
  EXPECT_THAT(Move("A", 1, "C"), HasSubstr("-5 numaralı kullanıcı grubu")) << "the group's lock holds";
  // The group's lock has to go first: its text, "-5 numaralı kullanıcı grubu", also contains the
  // text expected below, so the check could not tell the two locks apart.
  company.Execute("DELETE FROM TBLDEPOKILIT");
  company.SignIn("ADMIN");
  Lock(1, {Of(kIssue, dkstTumStok, {}, dkktKullanici, 5)});
  company.SignIn("AYSE");
  EXPECT_THAT(Move("A", 1, "C"), HasSubstr("5 numaralı kullanıcı"));
}

TEST_F(LockTriggers, UnderThePermittingPolicyOnlyTheListedMovesPass) {
  // The policy turns the meaning of the list around: a lock now names what may pass. It is a
  // column of warehouse 1's row, so warehouse 2 stays open.
  company.Update("TBLSTOKDP", {{"KILIT_POLITIKASI", kLocksPermit}}, "DEPO_KODU = 1");
  Lock(1, {Of(kIssue, dkstStok, "A")});

  EXPECT_EQ(Move("A", 1, "C"), "");
  EXPECT_THAT(Move("B", 1, "C"), HasSubstr("1 numaralı depoda bu işleme izin verilmemiş."));
  EXPECT_THAT(Move("A", 1, "G"), HasSubstr("izin verilmemiş")) << "receipts are not listed";
  EXPECT_EQ(Move("B", 2, "C"), "");
}

TEST_F(LockTriggers, EachRowOfAStatementIsJudgedOnItsOwn) {
  company.Update("TBLSTOKDP", {{"KILIT_POLITIKASI", kLocksPermit}}, "DEPO_KODU = 1");
  Lock(1, {Of(kIssue, dkstStok, "A")});
  Lock(2, {Of(kIssue)});
  const QString insert =
      "INSERT INTO TBLSTHAR (SUBE_KODU, STOK_KODU, DEPO_KODU, STHAR_TARIH, STHAR_HTUR, "
      "STHAR_GCKOD, STHAR_GCMIK) VALUES ";
  // The first row is permitted and the second is not. One bad row refuses the whole statement.
  EXPECT_THAT(
      Refusal(insert + "(1, 'A', 1, '2026-01-05', 'D', 'C', 1), (1, 'B', 1, '2026-01-05', 'D', 'C', 1)"),
      HasSubstr("izin"));
  // Here the receipt could pass warehouse 2's lock, but the issue beside it cannot.
  EXPECT_THAT(
      Refusal(insert + "(1, 'A', 2, '2026-01-05', 'D', 'G', 1), (1, 'A', 2, '2026-01-05', 'D', 'C', 1)"),
      HasSubstr("kilitli"));
  EXPECT_EQ(
      Refusal(insert + "(1, 'A', 1, '2026-01-05', 'D', 'C', 1), (1, 'A', 2, '2026-01-05', 'D', 'G', 1)"), "");
  // Both rows come from the last statement; the refused ones did not even leave their permitted
  // row.
  EXPECT_EQ(company.Count("TBLSTHAR"), 2);
}

TEST_F(LockTriggers, ChangesAndDeletionsAreJudgedAndABulkRewriteMayPass) {
  // The issue must be stored before the lock exists, or the trigger would refuse it.
  const int issue = AddIssue(company, "A", 1, 1);
  Lock(1, {Of(kIssue)});

  EXPECT_THAT(Refusal(QString("UPDATE TBLSTHAR SET STHAR_GCMIK = 2 WHERE INCKEYNO = %1").arg(issue)),
              HasSubstr("kilitli"));
  EXPECT_THAT(Refusal(QString("DELETE FROM TBLSTHAR WHERE INCKEYNO = %1").arg(issue)), HasSubstr("kilitli"));
  // A temporary table named #OMITKDW on the same connection makes the trigger stand aside. It is
  // created and dropped within the batch, so the exemption ends with it.
  EXPECT_EQ(Refusal(QString("CREATE TABLE #OMITKDW (A INT) UPDATE TBLSTHAR SET STHAR_GCMIK = 2 "
                            "WHERE INCKEYNO = %1 DROP TABLE #OMITKDW")
                        .arg(issue)),
            "");
  EXPECT_EQ(company.Number("SELECT STHAR_GCMIK FROM TBLSTHAR"), 2);
}

TEST_F(LockTriggers, TheLastLockGoneTheTriggerGoesToo) {
  Lock(1, {Of(kIssue)});
  TDepoKilitManager manager;
  manager.RefreshDepoKilitList(1);
  manager.DeleteDepoKilitData(0);
  EXPECT_TRUE(manager.CheckDepoKilitChanged());
  ASSERT_TRUE(manager.DepoKilitKaydet());
  // With no lock left to enforce, the same call that makes the trigger removes it.
  manager.CreateTriggerObject(false);

  EXPECT_EQ(company.Count("sys.triggers", "name = 'KDK_TBLSTHAR'"), 0);
  EXPECT_EQ(company.Count("TBLDEPOKILIT"), 0);
  EXPECT_FALSE(manager.DepoKilitKaydet()) << "nothing to save";
}

TEST_F(LockTriggers, AFailedSaveStoresNothingAndMarksNothingSaved) {
  TDepoKilitManager manager;
  manager.RefreshDepoKilitList(1);
  for (const int operation : {1, 2}) {
    manager.Locks().push_back(Of(operation));
    manager.Locks().back().DepoKodu = 1;
    manager.Locks().back().Status = dkstatusInsert;
  }
  // The save is all or nothing: when an insert fails, no row remains, no key is handed out and the
  // locks still count as unsaved.
  company.FailSql("INSERT INTO TBLDEPOKILIT", 2);
  EXPECT_THROW(manager.DepoKilitKaydet(), std::exception);
  EXPECT_EQ(company.Count("TBLDEPOKILIT"), 0);
  EXPECT_TRUE(manager.CheckDepoKilitChanged());
  EXPECT_EQ(manager.Locks()[0].Inckeyno, 0);

  // The same manager can simply try again. Both locks are stored now, with keys rising in list
  // order.
  ASSERT_TRUE(manager.DepoKilitKaydet());
  EXPECT_EQ(company.Count("TBLDEPOKILIT"), 2);
  EXPECT_FALSE(manager.CheckDepoKilitChanged());
  EXPECT_GT(manager.Locks()[1].Inckeyno, manager.Locks()[0].Inckeyno);
}

TEST_F(LockTriggers, AFailedReplacementLeavesTheOldTriggerInPlace) {
  Lock(1, {Of(kIssue)});
  company.FailSql("CREATE TRIGGER KDK_TBLSTHAR");
  EXPECT_THROW(TDepoKilitManager().CreateTriggerObject(true), std::exception);
  EXPECT_THAT(Move("A", 1, "C"), HasSubstr("kilitli"));

  // This column name goes into the trigger's text, so anything but a plain name must end in a
  // warning, with the old trigger and the table untouched.
  company.Update("TBLDEPOKILIT_MAPPING", {{"KISIT_KOLON1", "STHAR_GCKOD; DROP TABLE TBLSTHAR"}},
                 "ISLEM_TIPI = 2");
  EXPECT_THROW(TDepoKilitManager().CreateTriggerObject(true), EKavrelWarning) << "no name but a column's";
  EXPECT_THAT(Move("A", 1, "C"), HasSubstr("kilitli"));
}

TEST_F(LockTriggers, ADisabledTriggerStopsTheRunWithAWarning) {
  Lock(1, {Of(kIssue)});
  company.Execute("DISABLE TRIGGER KDK_TBLSTHAR ON TBLSTHAR");
  TDepoKilitManager manager;
  // Written out instead of EXPECT_THROW because the warning's text is checked too: it must name
  // the trigger.
  try {
    manager.CreateTriggerObject(true);
    ADD_FAILURE() << "no warning";
  } catch (const EKavrelWarning& warning) {
    EXPECT_THAT(warning.what(), HasSubstr("KDK_TBLSTHAR"));
  }
}

TEST_F(LockTriggers, TheOracleTriggerJudgesEachRowAndReplacesItself) {
  // The mappings are read before the switch below, while the session still matches the database it
  // is connected to.
  const std::vector<TDepoKilitMapping> mappings = TDepoKilitManager().MappingsOf("TBLSTHAR");
  // Puts the real database type back at the end of the scope, even if a check throws.
  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
  const std::string text = OracleSql(DKTriggerTextORA("TBLSTHAR", mappings)).toStdString();
  EXPECT_THAT(text, HasSubstr("CREATE OR REPLACE TRIGGER KDK_TBLSTHAR"));
  EXPECT_THAT(text, HasSubstr("FOR EACH ROW"));
  EXPECT_THAT(text, HasSubstr(" XSTHAR_GCKOD CHAR(1);"));
  EXPECT_THAT(text, HasSubstr("IF XSTHAR_GCKOD = 'G' AND XSTHAR_HTUR <> 'B' THEN"));
  // The package variable plays the part here that #OMITKDW plays in the other trigger: the value E
  // skips the check.
  EXPECT_THAT(text, HasSubstr("IF (KDW_PACKAGE.OMITKDW<>'E') THEN"));
}

}  // namespace
