/*
 * Writes account movements to TBLCAHAR and checks the rows, the account totals in TBLCASABIT, and
 * the error and key handed back. CaharKayitYaz writes a single record, a TCaharWriter takes
 * several in turn, and SetCaharParams with CaharKSPCalistir drives the prepared procedure call
 * directly. A locked account gives false with its code as the error, while an operation the
 * procedure does not know throws. The key argument changes on a successful insert and keeps its
 * value on a delete or a refusal.
 */
#include "finance/accounts/account_movement.h"

#include "core/session/session.h"
#include "database/dataset/stored_procedure.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;

using AccountMovementWriter = CompanyTest;

// Builds a valid movement so that a test states just what matters to it. VadeTarihi stays unset,
// which the table shows as NULL, and IncKeyNumber has to be filled in by the caller before an
// update or a delete by row.
TCaharKayit Movement(const QString& account, QChar operation, double debit = 0, double credit = 0) {
  TCaharKayit record;
  record.CariKod = account;
  record.Tarih = EncodeDate(2026, 3, 5);
  record.BelgeNo = "KS0001";
  record.Aciklama = "Tahsilat";
  record.HareketKodu = u'A';
  record.Borc = debit;
  record.Alacak = credit;
  record.HareketTuru = u'D';
  record.SubeKodu = 1;
  record.EntRefKey = "06KS0001";
  record.Islem = operation;
  return record;
}

TEST_F(AccountMovementWriter, InsertsRoundedAmountsAndGivesTheNewKey) {
  company.Account("C001");
  TCaharKayit record = Movement("C001", kCaharInsert, 0, 20.125);
  record.DovizTuru = 1;
  record.DovizTutar = 7.3349;
  // Starts with old text to show that a successful write clears it.
  QString error = "old";
  int key = 0;

  ASSERT_TRUE(CaharKayitYaz(record, error, key));
  EXPECT_EQ(error, "");
  // The rounding is written back to the caller's record as well as the table: 20.125 becomes 20.13
  // and 7.3349 becomes 7.33.
  EXPECT_EQ(std::tie(record.Alacak, record.DovizTutar), std::tuple(20.13, 7.33));
  EXPECT_EQ(key, company.Int("SELECT MAX(INC_KEY_NUMBER) FROM TBLCAHAR"));
  // A letter left empty reaches the procedure as a blank, the approval type as A.
  EXPECT_THAT(company.Rows("SELECT CARI_KOD, TARIH, VADE_TARIHI, ALACAK, DOVIZ_TUTAR, HAREKET_TURU, "
                           "'[' + RAPOR_KODU + ']', ONAYTIPI, ENT_REF_KEY FROM TBLCAHAR"),
              ElementsAre("C001|2026-03-05|NULL|20.13|7.33|D|[ ]|A|06KS0001"));
  // The insert also adds to the account's credit total, so row and total must agree.
  EXPECT_EQ(company.Number("SELECT CM_ALACT FROM TBLCASABIT WHERE CARI_KOD = 'C001'"), 20.13);
}

// A posting writes its movements through one writer: each takes its own values, key and check.
TEST_F(AccountMovementWriter, OneWriterWritesEachMovementWithItsOwnValues) {
  // C_YEDEK1 set to C is what locks an account, here C003.
  company.Account("C001").Account("C002").Account("C003", {{"C_YEDEK1", "C"}});
  TCaharWriter writer;
  QString error;
  int first = 0;
  TCaharKayit record = Movement("C001", kCaharInsert, 10.004);
  // Only the first movement has a due date. The later rows must show NULL, or a value was left
  // over in the writer's prepared call.
  record.VadeTarihi = EncodeDate(2026, 4, 5);
  ASSERT_TRUE(writer.Write(record, error, first));

  int second = 0;
  TCaharKayit other = Movement("C002", kCaharInsert, 0, 3.335);
  other.Kod1 = u'X';
  other.BelgeNo = "KS0002";
  ASSERT_TRUE(writer.Write(other, error, second));
  EXPECT_GT(second, first);

  TCaharKayit removal = Movement("C001", kCaharDelete);
  removal.IncKeyNumber = first;
  // A delete has no new key to give. The 7 must survive it and the refusal that follows.
  int unchanged = 7;
  ASSERT_TRUE(writer.Write(removal, error, unchanged));
  EXPECT_EQ(unchanged, 7);

  // The refusal comes in the middle of the series on purpose: the writer must still be usable
  // afterwards and must clear the error on its next success.
  TCaharKayit locked = Movement("C003", kCaharInsert, 1);
  EXPECT_FALSE(writer.Write(locked, error, unchanged));
  EXPECT_EQ(std::tie(error, unchanged), std::tuple("C003", 7));

  int third = 0;
  TCaharKayit last = Movement("C001", kCaharInsert, 2.5);
  ASSERT_TRUE(writer.Write(last, error, third));
  EXPECT_EQ(error, "");
  EXPECT_GT(third, second);
  EXPECT_THAT(company.Rows("SELECT INC_KEY_NUMBER, CARI_KOD, VADE_TARIHI, BELGE_NO, BORC, ALACAK, RAPOR_KODU "
                           "FROM TBLCAHAR ORDER BY INC_KEY_NUMBER"),
              ElementsAre(QString("%1|C002|NULL|KS0002|0|3.34|X").arg(second),
                          QString("%1|C001|NULL|KS0001|2.5|0| ").arg(third)));
  // The first movement added 10 and its removal took it off again, which leaves the 2.5 of the
  // last one.
  EXPECT_EQ(company.Number("SELECT CM_BORCT FROM TBLCASABIT WHERE CARI_KOD = 'C001'"), 2.5);
}

TEST_F(AccountMovementWriter, StoresBlankDatesAndCodesAsNull) {
  company.Account("C001");
  // The arguments in order: account, date, due date, document, description, code, debit, credit, currency,
  // amount in it, report code, code 2, kind, branch, extra amounts, payment day, salesperson, key, report
  // code 2, row, operation, project, approval type and number.
  const QString call =
      "EXEC KSP_CAHAR_DBOP 'C001', %1, %2, 'B1', '', 'A', 1, 0, 0, 0, ' ', ' ', 'D', 1, 0, 0, "
      "0, %3, 'K%4', '', 0, 'I', %5, 'A', 0";
  // The first call passes blanks in three forms: spaces, an empty string and NULL. The date and
  // project arguments bring their own quotes, because NULL has to go in without them.
  company.Execute(call.arg("'   '", "''", "' '", "1", "NULL"));
  company.Execute(call.arg("'2026-03-05'", "'2026-04-05 '", "'P1'", "2", "' PR'"));
  // Blank values become NULL, yet a real code keeps its leading space, as ' PR' shows. A trailing
  // space after a date does no harm.
  EXPECT_THAT(company.Rows("SELECT TARIH, VADE_TARIHI, PLASIYER_KODU, PROJE_KODU FROM TBLCAHAR ORDER BY "
                           "ENT_REF_KEY"),
              ElementsAre("NULL|NULL|NULL|NULL", "2026-03-05|2026-04-05|P1| PR"));
}

TEST_F(AccountMovementWriter, RefusesALockedAccountAndWritesNothing) {
  company.Account("C001", {{"C_YEDEK1", "C"}}).Account("C002");
  // The code of fifteen zeros is refused in the same way as the locked C001, although this test
  // adds no such account.
  for (const QString& locked : {QString("C001"), QString("000000000000000")}) {
    TCaharKayit record = Movement(locked, kCaharInsert, 5);
    QString error;
    // A value that no insert would give, so a write to key on the refused path would show.
    int key = -7;
    EXPECT_FALSE(CaharKayitYaz(record, error, key));
    EXPECT_EQ(error, locked);
    EXPECT_EQ(key, -7);
  }
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);
}

// For an update or a delete, the lock is looked up through the stored row and not just through the
// account named in the record. Otherwise a locked account's movement could be moved or deleted by
// a record that names another account or none.
TEST_F(AccountMovementWriter, ChecksTheAccountOfTheRowAsItStands) {
  company.Account("C001").Account("C002");
  TCaharKayit record = Movement("C001", kCaharInsert, 5);
  QString error;
  int key = 0;
  ASSERT_TRUE(CaharKayitYaz(record, error, key));
  // The lock is set after the insert, since a locked account would have refused the row.
  company.Update("TBLCASABIT", {{"C_YEDEK1", "C"}}, "CARI_KOD = 'C001'");

  // Moving the row to an open account is still a change of the locked one's movement.
  record.CariKod = "C002";
  record.Islem = kCaharUpdate;
  record.IncKeyNumber = key;
  EXPECT_FALSE(CaharKayitYaz(record, error, key));
  EXPECT_EQ(error, "C001");

  // So is deleting it by its document's key.
  TCaharKayit by_document;
  by_document.Islem = kCaharDelete;
  // The beginning of the key is enough: 06KS finds the row stored with 06KS0001 and, through it,
  // the account C001.
  by_document.EntRefKey = "06KS";
  EXPECT_FALSE(CaharKayitYaz(by_document, error, key));
  EXPECT_EQ(error, "C001");
  EXPECT_EQ(company.Count("TBLCAHAR"), 1);

  company.Update("TBLCASABIT", {{"C_YEDEK1", ""}}, "CARI_KOD = 'C001'");
  // The same two records now pass unchanged, so the lock alone had stopped them. The update must
  // come before the delete, which takes the row away.
  EXPECT_TRUE(CaharKayitYaz(record, error, key));
  EXPECT_EQ(company.Text("SELECT CARI_KOD FROM TBLCAHAR"), "C002");
  EXPECT_TRUE(CaharKayitYaz(by_document, error, key));
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);
  // The delete takes the 5 off C002, the account the row had moved to, and not off C001.
  EXPECT_EQ(company.Number("SELECT CM_BORCT FROM TBLCASABIT WHERE CARI_KOD = 'C002'"), 0);
}

// A delete that matches no row counts as success, both with an empty record and with a key that is
// not in the table.
TEST_F(AccountMovementWriter, DeletesWithoutACheckWhenNoRowNamesTheAccount) {
  TCaharKayit nothing;
  nothing.Islem = kCaharDelete;
  QString error;
  int key = 3;
  EXPECT_TRUE(CaharKayitYaz(nothing, error, key));
  nothing.EntRefKey = "NONE";
  EXPECT_TRUE(CaharKayitYaz(nothing, error, key));
  EXPECT_EQ(key, 3);
}

TEST_F(AccountMovementWriter, DeletesADocumentsRowsByTheBeginningOfTheirKeyTakenAsItStands) {
  company.Account("C001");
  // The keys hold the characters that have a meaning in SQL: _ and % are LIKE wildcards, and the
  // quote ends a string.
  for (const QString key : {"06K_'0001", "06KX'0001", "06K%'0002"}) {
    TCaharKayit record = Movement("C001", kCaharInsert, 5);
    record.EntRefKey = key;
    QString error;
    int number = 0;
    ASSERT_TRUE(CaharKayitYaz(record, error, number)) << error.toStdString();
  }
  TCaharKayit by_document;
  by_document.Islem = kCaharDelete;
  // Read as a pattern, the underscore would stand for any character and all three rows would go.
  // Taken as it stands, it matches the first alone.
  by_document.EntRefKey = "06K_'";
  QString error;
  int key = 0;
  ASSERT_TRUE(CaharKayitYaz(by_document, error, key)) << error.toStdString();
  EXPECT_THAT(company.Rows("SELECT ENT_REF_KEY FROM TBLCAHAR ORDER BY ENT_REF_KEY"),
              ElementsAre("06K%'0002", "06KX'0001"));
}

// One TKSPCall serves an insert and then a delete. The key lookup set up for the insert must not
// remain on the query, or the delete would try to read a key that it did not create.
TEST_F(AccountMovementWriter, LetsAPreparedCallReadOnlyTheKeyOfAnInsert) {
  company.Account("C001");
  TKSPCall call("KSP_CAHAR_DBOP");
  SetCaharParams(call, Movement("C001", kCaharInsert, 1));
  const int key = CaharKSPCalistir(call);
  EXPECT_GT(key, 0);
  EXPECT_FALSE(call.XQuery().GetLastRecordId);

  TCaharKayit removal = Movement("C001", kCaharDelete);
  removal.IncKeyNumber = key;
  SetCaharParams(call, removal);
  // A delete answers -1 in place of a key.
  EXPECT_EQ(CaharKSPCalistir(call), -1);
  EXPECT_TRUE(call.XQuery().SequenceName.isEmpty());
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);
}

// The operation letter is passed on unchecked, and the procedure's refusal arrives as an
// exception, not as a false result with an error text.
TEST_F(AccountMovementWriter, LeavesAnUnknownOperationToTheProcedureToRefuse) {
  company.Account("C001");
  TCaharKayit record = Movement("C001", u'X', 1);
  QString error;
  int key = 0;
  EXPECT_THROW(CaharKayitYaz(record, error, key), Exception);
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);
}

}  // namespace
