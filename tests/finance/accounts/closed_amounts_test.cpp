/*
 * Posts debit and credit movements through CaharKayitYaz, then inserts, updates and deletes
 * OZELHESAP match rows with plain SQL and reads KAPATILMIS_TUTAR back. Nothing here writes that
 * column, so the expected values show that it has to follow the match rows whichever statement
 * changes them. Movements must be posted first, because the matches refer to them by the keys
 * Movement returns.
 */
#include "finance/accounts/account_movement.h"

#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;

class ClosedAmounts : public CompanyTest {
 protected:
  ClosedAmounts() { company.Account("C002", {{"HESAPTUTMASEKLI", "K"}}); }

  int Movement(double debit, double credit) {
    TCaharKayit record;
    record.CariKod = "C002";
    record.Tarih = EncodeDate(2026, 3, 5);
    record.Borc = debit;
    record.Alacak = credit;
    record.EntRefKey = QString("REF%1-%2").arg(debit).arg(credit);
    record.Islem = kCaharInsert;
    QString error;
    int key = 0;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a refused record is
    // reported and the test runs on.
    EXPECT_TRUE(CaharKayitYaz(record, error, key));
    return key;
  }

  QStringList Closed() const {
    return company.Rows("SELECT BORC, ALACAK, KAPATILMIS_TUTAR FROM TBLCAHAR ORDER BY INC_KEY_NUMBER");
  }
};

TEST_F(ClosedAmounts, FollowTheMatchesOfAMovement) {
  const int debit = Movement(150, 0);
  const int credit80 = Movement(0, 80);
  const int credit90 = Movement(0, 90);
  ExecuteSQL("INSERT INTO OZELHESAP (BORCNO, ALACAKNO, TUTAR, TUTAR_ALACAK) VALUES (#0, #1, 80, 80)", debit,
             credit80);
  // The first match leaves 150 - 80 = 70 of the debit, so the credit of 90 keeps 20 open.
  ExecuteSQL("INSERT INTO OZELHESAP (BORCNO, ALACAKNO, TUTAR, TUTAR_ALACAK) VALUES (#0, #1, 70, 70)", debit,
             credit90);
  EXPECT_THAT(Closed(), ElementsAre("150|0|150", "0|80|80", "0|90|70"));

  ExecuteSQL("DELETE FROM OZELHESAP WHERE ALACAKNO = #0", credit90);
  EXPECT_THAT(Closed(), ElementsAre("150|0|80", "0|80|80", "0|90|0"));

  // Deleting a movement deletes its matches, and the debit is open again.
  TCaharKayit removal;
  removal.Islem = kCaharDelete;
  removal.IncKeyNumber = credit80;
  QString error;
  int key = 0;
  ASSERT_TRUE(CaharKayitYaz(removal, error, key));
  EXPECT_EQ(company.Count("TBLOZELHESAP"), 0);
  EXPECT_THAT(Closed(), ElementsAre("150|0|0", "0|90|0"));
}

TEST_F(ClosedAmounts, NeverExceedTheMovement) {
  const int debit = Movement(150, 0);
  const int credit = Movement(0, 200);
  ExecuteSQL("INSERT INTO OZELHESAP (BORCNO, ALACAKNO, TUTAR, TUTAR_ALACAK) VALUES (#0, #1, 150, 150)", debit,
             credit);
  // The update would bring both sides to 200. The credit could bear that, the debit of 150 cannot,
  // and the refused statement must leave both at 150.
  EXPECT_THROW(ExecuteSQL("UPDATE OZELHESAP SET TUTAR = TUTAR + 50, TUTAR_ALACAK = TUTAR_ALACAK + 50"),
               Exception);
  EXPECT_THAT(Closed(), ElementsAre("150|0|150", "0|200|150"));
  // Half a cent of rounding passes.
  ExecuteSQL("UPDATE OZELHESAP SET TUTAR = 150.004");
  // Only the debit's side was raised, and the 150.004 is kept as written, not rounded back to 150.
  EXPECT_EQ(company.Number("SELECT KAPATILMIS_TUTAR FROM TBLCAHAR WHERE BORC > 0"), 150.004);
}

}  // namespace
