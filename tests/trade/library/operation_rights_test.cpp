/*
 * Tests whether a user may carry out an operation on a document, whether a customer is locked for
 * a program, and on which connection a transaction begins. The rights tests go through Check,
 * which hands the engine a fresh error list and returns the verdict with the kinds of the items
 * left in it. The database and the signed-in user come from CompanyTest, so rights, lock rows and
 * sign-in must be in place before the call under test.
 */
#include "trade/library/operation_rights.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;

// A clerk who may view and insert sales invoices from January to March 2026.
class OperationRights : public CompanyTest {
 protected:
  OperationRights() {
    company.User("CLERK", 7, {{"TRH_KILIT_BAS", "2026-01-01"}, {"TRH_KILIT_BIT", "2026-03-31"}})
        .Grant(7, 1, kRightView | kRightInsert, 1)
        .SignIn("CLERK");
  }

  // The kinds of the items that one check left, and whether it allowed.
  static std::pair<bool, std::vector<THataTip>> Check(int operation, TDateTime date,
                                                      QString* text = nullptr) {
    THataForm errors(true);
    const bool allowed = KullaniciIslemYetkiKontrol(1, 1, operation, {}, "INV1", date, &errors);
    std::vector<THataTip> kinds;
    for (const THataItem& item : errors.Liste()) {
      kinds.push_back(item.HataTip);
      // When a check leaves several items, the text of the last one wins.
      if (text) *text = item.Aciklama;
    }
    return {allowed, kinds};
  }
};

TEST_F(OperationRights, TheDateWindowAndTheRightDecide) {
  EXPECT_EQ(Check(biKayit, EncodeDate(2026, 2, 15)), std::make_pair(true, std::vector{htBilgi}));
  QString refusal;
  EXPECT_EQ(Check(biKayit, EncodeDate(2026, 4, 15), &refusal),
            std::make_pair(false, std::vector{htAciklama}));
  EXPECT_TRUE(refusal.contains("31.03.2026")) << refusal.toStdString();
  EXPECT_EQ(Check(biDuzeltme, EncodeDate(2026, 2, 15), &refusal),
            std::make_pair(false, std::vector{htAciklama}));
  EXPECT_EQ(refusal,
            GetModulMessageText(1565, 1) + "Düzeltme\r\n" + GetModulMessageText(1570, 1) + "\r\nINV1");
  // Viewing passes even with date 0, which lies outside the window, and leaves no item behind.
  EXPECT_EQ(Check(biIzleme, 0), std::make_pair(true, std::vector<THataTip>{}));
  // The window's days are whole: its last day is open until its end.
  EXPECT_EQ(Check(biKayit, EncodeDate(2026, 3, 31) + 14.0 / 24), std::make_pair(true, std::vector{htBilgi}));

  // ADMIN is bound by neither limit: the April date and the change that CLERK was refused both
  // pass, without even the information item.
  company.SignIn("ADMIN");
  for (const int operation : {biKayit, biDuzeltme})
    for (const TDateTime date : {EncodeDate(2026, 2, 15), EncodeDate(2026, 4, 15)})
      EXPECT_EQ(Check(operation, date), std::make_pair(true, std::vector<THataTip>{}));
}

TEST_F(OperationRights, ACustomerLockedForAProgramIsLockedOnlyThere) {
  // The detail row names module 1 and program 1. That locks C1 for sales invoices and proformas,
  // while sales waybills stay open.
  company.Account("C1", {{"C_YEDEK1", "D"}})
      .Insert("TBLKILITDETAY", {{"CARI_KODU", "C1"}, {"MODUL_NO", 1}, {"PROGRAM_NO", 1}});
  EXPECT_TRUE(BelgeCariKilitKontrol("C1", 1, 0, afSFat));
  EXPECT_FALSE(BelgeCariKilitKontrol("C1", 1, 0, afSIrs));
  EXPECT_TRUE(BelgeCariKilitKontrol("C1", 1, 0, afSProforma));
  EXPECT_FALSE(BelgeCariKilitKontrol("000000000000000", 1, 1, afSFat));
  // A caller that names no module checks under the one that owns the kind, as for its program.
  for (const int module : {0, -1})
    for (const TAltFat kind : {afSFat, afSProforma})
      EXPECT_TRUE(BelgeCariKilitKontrol("C1", module, 0, kind)) << module << ' ' << kind;
}

TEST_F(OperationRights, TheEngineBeginsItsTransactionOnTheQuerysConnection) {
  TXQuery query;
  ASSERT_TRUE(IslemBaslat(query));
  query.Execute("INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM) VALUES ('C9', 'Nine')");
  // The rollback goes through the query's own connection. Had the transaction begun on another
  // one, the row of C9 would survive and the count would be 1.
  EXPECT_TRUE(DBRollBackTrans(query.DataBase()));
  EXPECT_EQ(company.Count("TBLCASABIT", "CARI_KOD = 'C9'"), 0);
}

}  // namespace
