#include "core/rights/date_locks.h"

#include "core/rights/program_rights.h"
#include "core/session/session.h"
#include "tests/support/company_test.h"

namespace {

using enum LockOperation;

constexpr int kMovements = 18;
constexpr int kClerk = 2;
constexpr int kClerks = -2;

// A clerk who may work in 2025, and the clerks' group.
class DateLocks : public CompanyTest {
 protected:
  DateLocks() {
    company.User("CLERKS", kClerks);
    company.User("AYSE", kClerk,
                 {{"GRUPKODU", kClerks}, {"TRH_KILIT_BAS", "2025-01-01"}, {"TRH_KILIT_BIT", "2025-12-31"}});
  }

  void SignIn(const QString& user = "AYSE") {
    company.SignIn(user);
    Session().SetKavrel_Program(kMovements);
  }

  void SetRow(int user, const Cells& cells) {
    company.Update("TBLKULLANPROGP", cells, QString("KULLANICI_NO = %1").arg(user));
  }

  static bool Allowed(LockOperation operation, double date, const QString& key = {}) {
    const DateLockCheck check{.date = date, .key = key, .show = false};
    const bool allowed = CheckDateLock(4, kMovements, operation, check);
    EXPECT_EQ(CheckDateLockMsg(4, kMovements, operation, check).isEmpty(), allowed);
    return allowed;
  }
};

TEST_F(DateLocks, AUserHoldsTheOwnRightsAndThoseOfTheGroup) {
  company.Grant(kClerk, kMovements, kRightUpdate).Grant(kClerks, kMovements, kRightView);
  SignIn();
  EXPECT_EQ(GetUserProgramRights(4, kMovements), kRightView | kRightUpdate);
  EXPECT_EQ(GetUserProgramRights(4, 16), 0);
  EXPECT_NE(GetUserProgramRights(4, -1), 0);

  EXPECT_TRUE(CheckDateLock(4, kMovements, kUpdate));
  EXPECT_FALSE(CheckDateLock(-1, -1, kInsert, {.details = true}));
  EXPECT_THAT(messages, Showed(kCommon, 18));
  EXPECT_THAT(messages, ShowedText("Program: 18"));
}

TEST_F(DateLocks, RefusesADateOutsideTheUsersWindow) {
  company.Grant(kClerk, kMovements);
  SignIn();
  EXPECT_TRUE(Allowed(kInsert, EncodeDate(2025, 1, 1)));
  EXPECT_TRUE(Allowed(kInsert, EncodeDate(2025, 12, 31) + EncodeTime(17, 30)));
  EXPECT_TRUE(Allowed(kInsert, EncodeDate(1900, 1, 1)));

  EXPECT_FALSE(CheckDateLock(4, kMovements, kInsert, {.date = EncodeDate(2026, 1, 1)}));
  EXPECT_THAT(messages, Showed(kCommon, 303));
  EXPECT_THAT(messages, ShowedText("01.01.2025-31.12.2025"));
}

TEST_F(DateLocks, TheProgramWindowsOfUserAndGroupMergeAndReplaceTheUsersOwn) {
  company.Grant(kClerk, kMovements).Grant(kClerks, kMovements);
  SetRow(kClerk, {{"YEDEK5", "2024-01-01"}, {"YEDEK6", "2024-12-31"}});
  SetRow(kClerks, {{"YEDEK5", "2023-06-01"}, {"YEDEK6", "2024-06-30"}});
  SignIn();
  EXPECT_TRUE(Allowed(kUpdate, EncodeDate(2023, 6, 1)));
  EXPECT_TRUE(Allowed(kUpdate, EncodeDate(2024, 12, 31)));
  EXPECT_FALSE(Allowed(kUpdate, EncodeDate(2025, 1, 1)));
  EXPECT_EQ(GetRightsLockDates(4, kMovements).start, EncodeDate(2023, 6, 1));

  SetRow(kClerk, {{"YEDEK5", {}}});
  SignIn();
  EXPECT_TRUE(Allowed(kUpdate, EncodeDate(2025, 1, 1)));
  EXPECT_FALSE(Allowed(kUpdate, EncodeDate(2024, 1, 1)));
}

TEST_F(DateLocks, ALockedRecordRefusesEvenAnAdministratorWhoIsNotListed) {
  company.Insert(
      "TBLLOCKEDDATAMAS",
      {{"MODUL_NO", 4}, {"PROGRAM_NO", kMovements}, {"KEYDATA", "O'K"}, {"KILITLENECEK_ISLEM", 2}});
  SignIn("ADMIN");
  EXPECT_TRUE(Allowed(kUpdate, EncodeDate(1990, 1, 1), "O'K"));
  EXPECT_TRUE(Allowed(kDelete, 0, "other"));
  EXPECT_FALSE(Allowed(kDelete, 0, "O'K"));

  company.Execute(
      "INSERT INTO TBLLOCKEDDATAYETKILILER (LOCKEDDATAMAS_ID, YETKILI_KULLANICI_NO) "
      "SELECT INCKEYNO, 1 FROM TBLLOCKEDDATAMAS");
  EXPECT_TRUE(Allowed(kDelete, 0, "O'K"));
}

TEST_F(DateLocks, AHandOverLendsARightForItsPeriodAndTheLendersWindow) {
  company.User("ALI", 3, {{"TRH_KILIT_BAS", "2020-01-01"}, {"TRH_KILIT_BIT", "2020-12-31"}});
  company.Grant(3, kMovements).Grant(kClerk, kMovements, kRightUpdate);
  const Cells to_clerk{{"SUBE_KODU", 1}, {"DEVIRYAPILANKUL_NO", kClerk}, {"MODUL_NO", 4}};
  company.Insert("TBLKULHAKDEVIR", to_clerk, {{"DEVIRYAPACAKKUL_NO", 3}, {"DURUMU", 1}});
  company.Insert("TBLKULHAKDEVIRPROGP", to_clerk,
                 {{"PROGRAM_NO", kMovements},
                  {"BASLANGIC_TARIH", "2025-07-01"},
                  {"BITIS_TARIH", "2025-07-31"},
                  {"KAYIT", "E"}});
  company.Insert("TBLLOCKEDDATAMAS", {{"MODUL_NO", 4}, {"PROGRAM_NO", kMovements}, {"KEYDATA", "locked"}});
  SignIn();
  const double july = EncodeDate(2025, 7, 15);
  EXPECT_FALSE(Allowed(kInsert, july));

  Session().KulHakDevir = true;
  EXPECT_TRUE(Allowed(kInsert, july));
  // A hand-over lends the right, not the record's lock.
  EXPECT_FALSE(Allowed(kInsert, july, "locked"));
  EXPECT_FALSE(Allowed(kDelete, july));
  EXPECT_FALSE(Allowed(kInsert, EncodeDate(2025, 8, 1)));
  EXPECT_TRUE(Allowed(kUpdate, EncodeDate(2020, 5, 5)));
  EXPECT_FALSE(Allowed(kUpdate, EncodeDate(2021, 5, 5)));
}

TEST_F(DateLocks, TheUsersOwnRowDecidesTheFurtherRights) {
  company.Grant(kClerk, kMovements).Grant(kClerks, kMovements);
  SetRow(kClerks, {{"FIS_BASIM", "E"}, {"EXCEL_AKTARIM", "H"}});
  SetRow(kClerk, {{"FIS_BASIM", "H"}, {"EXCEL_AKTARIM", "E"}, {"YEDEK4", "V"}});
  SignIn();
  EXPECT_FALSE(HasFisBasimRight(4, kMovements));
  EXPECT_TRUE(HasExcelExportRight(4, kMovements));
  EXPECT_FALSE(HasExcelExportRight(4, 16));
  EXPECT_FALSE(HasMuhTersKayitRight(4, kMovements));
  Session().MuhTersKayit = true;
  EXPECT_TRUE(HasMuhTersKayitRight(4, kMovements));

  SignIn("ADMIN");
  EXPECT_TRUE(HasExcelExportRight(4, 16));
  EXPECT_EQ(GetMuhCevrimRight(4, kMovements), "H");
}

}  // namespace
