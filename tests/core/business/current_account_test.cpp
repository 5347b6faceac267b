#include "core/business/current_account.h"

#include <QScopedValueRollback>

#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/stored_procedure.h"
#include "tests/support/company_test.h"
#include "tests/support/sql_log.h"

namespace {

using testing::ElementsAre;

using CurrentAccount = CompanyTest;

TEST_F(CurrentAccount, IsReadByItsCodeOrItsBarcode) {
  company.Account("C1", {{"CARI_ISIM", "Acar Gıda"}, {"VADE_GUNU", 30}, {"C_YEDEK1", "B"}})
      .Update("TBLCASABITEK", {{"KULL5S", "ECZACI"}, {"KULL2N", 1.5}})
      .Insert("TBLCARIBARKOD", {{"BARKOD", "869"}, {"CARI_KOD", "C1"}})
      .ProgramParameter("FATURA", "ECZACIFATURASI_SAHA", "KULL5S");
  TCariMas account;
  TXQuery query;
  EXPECT_FALSE(CariMasOku("YOK", account, query));
  EXPECT_TRUE(CariMasOku("C1", account, query, {.existence_only = true, .base_tables = true}));
  EXPECT_EQ(account.Kod, "");

  ASSERT_TRUE(CariMasOku("869", account, query));
  EXPECT_EQ(std::tie(account.Kod, account.Isim, account.VADE_GUNU, account.kull2n, account.Tip),
            std::tuple("C1", "Acar Gıda", 30, 1.5, u'A'));
  EXPECT_TRUE(account.Kilit && account.EczaciCari && account.GekapCari);
  EXPECT_FALSE(account.EFaturaCari || account.SigaraCari);
  EXPECT_EQ(account.EFaturaTarih, 0);

  EXPECT_TRUE(CariMasOku(kMiscellaneousAccount, account, query));
  EXPECT_EQ(account.Isim, "MUHTELIF");
  company.ProgramParameter("FATURA", "CARIBARKODKONTROLETME");
  EXPECT_FALSE(CariMasOku("869", account, query));
}

TEST_F(CurrentAccount, TakesElectronicInvoicesOnceBothSidesHaveJoined) {
  company.Account("C1")
      .Account("C1-DEPO", {{"BAGLICARIKOD", "C1"}})
      .Update("TBLSUBELER", {{"VNO", "111"}}, "SUBE_KODU = 1")
      .Insert("TBLEBELGEKULLANICI", {{"EFATVERGI", "111"}, {"EFATTARIH", "2024-06-01"}})
      .Insert("TBLEBELGEKULLANICI",
              {{"EFATVERGI", "222"}, {"EFATTARIH", "2020-01-01"}, {"PROFILEID", 1}, {"KAVCARI", "C1"}})
      .ProgramParameter("CARI", "TESLIMCARIGOSTERME");
  TCariMas account;
  TXQuery query;
  ASSERT_TRUE(CariMasOku("C1-DEPO", account, query, {.delivery = true}));
  EXPECT_TRUE(account.EFaturaCari && account.EFatTicariMi && !account.EIrsaliyeCari);
  EXPECT_EQ(account.EFaturaTarih, EncodeDate(2024, 6, 1));

  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
  EXPECT_TRUE(OracleSql(OwnEInvoiceDateSql("EFATCARIEKR")).contains("NVL(TBLSUBELER.VNO,TBLSUBELER.TCNO)"));
}

int WriteMovement(const char* operation, int key, const QString& account, const QString& reference,
                  double debit) {
  TKSPCall call("KSP_CAHAR_DBOP");
  call.XQuery().GetLastRecordId = true;
  call.XQuery().SequenceName = "CAHAR_SEQ";
  call.Add(account).Add(DateToSQLStr(EncodeDate(2025, 3, 31))).Add("").Add("F1").Add("Fatura").Add("A");
  call.Add(debit).Add(0).Add(0).Add(0).Add(" ").Add(" ").Add("B").Add(1).Add(0).Add(0).Add(0).Add("");
  call.Add(reference).Add("").Add(key).Add(operation).Add("").Add("A").Add(0).Add(0).Run();
  return call.XQuery().LastRecordId;
}

TEST_F(CurrentAccount, HasMovementsThatKeepItsTotals) {
  company.Account("C1").Account("C2");
  const int first = WriteMovement("I", 0, "C1", "01F1", 100);
  WriteMovement("I", 0, "C1", "01F2", 20);
  WriteMovement("I", 0, "C2", "01F2", 3);
  WriteMovement("U", first, "C2", "01F1", 150.5);

  TKSPCall call;
  EXPECT_TRUE(CariHareketDBOp(call, "", "C2"));
  EXPECT_TRUE(CariHareketDBOp(call, "01F2", "C1"));
  EXPECT_THAT(company.Rows("SELECT CARI_KOD, TARIH, VADE_TARIHI, BORC FROM CAHAR"),
              ElementsAre("C2|2025-03-31|NULL|150.5", "C2|2025-03-31|NULL|3"));
  EXPECT_THAT(company.Rows("SELECT CM_BORCT FROM TBLCASABIT ORDER BY CARI_KOD"), ElementsAre("0", "153.5"));

  company.FailSql("KSP_CAHAR_DBOP");
  EXPECT_FALSE(CariHareketDBOp(call, "01F1", "C2"));
}

// One statement that writes rows of several accounts adds each account's own sums, as one that removes
// them takes them off.
TEST_F(CurrentAccount, AStatementOfManyRowsKeepsTheTotalsOfEachOfItsAccounts) {
  company.Account("C1").Account("C2");
  ExecuteSQL(
      "INSERT INTO TBLCAHAR (SUBE_KODU, CARI_KOD, BORC, ALACAK, ENT_REF_KEY) VALUES "
      "(1, 'C1', 10.25, 0, 'K1'), (1, 'C2', 0, 7, 'K1'), (1, 'C1', 0.75, 2.5, 'K2'), (1, 'C2', 3, 0, 'K2')");
  EXPECT_THAT(company.Rows("SELECT CM_BORCT, CM_ALACT FROM TBLCASABIT ORDER BY CARI_KOD"),
              ElementsAre("11|2.5", "3|7"));
  ExecuteSQL("DELETE FROM TBLCAHAR WHERE ENT_REF_KEY = 'K2'");
  EXPECT_THAT(company.Rows("SELECT CM_BORCT, CM_ALACT FROM TBLCASABIT ORDER BY CARI_KOD"),
              ElementsAre("10.25|0", "0|7"));
}

}  // namespace
