/*
 * Runs the database procedure that gives a stock another code or merges it into an existing one,
 * and checks what becomes of the rows that name it. The fixture supplies three cards and stock
 * receipts of 10 for A and 4 for B; the tests add rows that must follow, merge or stay, call
 * Change and read the tables back.
 */
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

class CodeChangeProcedure : public CompanyTest {
 protected:
  CodeChangeProcedure() {
    AddStock(company, "A", {{"BARKOD1", "111"}}, {{"TUR", "M"}});
    AddStock(company, "B");
    AddStock(company, "P");
    AddWarehouse(company, 1);
    AddReceipt(company, "A", 1, 10);
    AddReceipt(company, "B", 1, 4);
  }

  // The flags are those for merging, deleting and moving the variants.
  void Change(const QString& old_code, const QString& new_code, const QString& flags) {
    // E is yes and H is no: "HEE" renames without merging, deletes the old card and moves its
    // variants.
    company.Execute(QString("EXEC KSP_STOKKODU_CHANGE '%1', '%2', '%3', '%4', '%5', 'ADMIN'")
                        .arg(old_code, new_code, flags[0], flags[1], flags[2]));
  }

  void AddComponent(const QString& stock, int quantity, int ratio) {
    company.Insert(
        "TBLSTOKKOLI",
        {{"KOLISTOK_KODU", "P"}, {"BILESENSTOK_KODU", stock}, {"MIKTAR", quantity}, {"ORAN", ratio}});
  }
};

TEST_F(CodeChangeProcedure, MovesAllOfAStockToANewCardAlsoInTablesAddedLater) {
  // The procedure can't know this table by name, so it has to find the STOCKCODE column by itself.
  company.Execute("CREATE TABLE LATER (CODE STOCKCODE)").Insert("LATER", {{"CODE", "A"}});
  // KOD is a stock code only where TABLOTIPI is 1; the row of type 2 must keep its A.
  company.Insert("TBLEVRAK", {{"TABLOTIPI", 1}, {"KOD", "A"}})
      .Insert("TBLEVRAK", {{"TABLOTIPI", 2}, {"KOD", "A"}});
  company.Insert("TBLESNYAPMAS", {{"YAPKOD", "V"}, {"YPLNDRSTOKKOD", "A"}});

  Change("A", "Z", "HHH");

  // The old card stays because deletion is off, but its barcode moves, leaving one card with 111.
  EXPECT_THAT(company.Rows("SELECT S.STOK_KODU, STOK_ADI, BARKOD1, TUR FROM TBLSTSABIT S JOIN TBLSTSABITEK E "
                           "ON E.STOK_KODU = S.STOK_KODU WHERE S.STOK_KODU IN ('A', 'Z') ORDER BY 1"),
              ElementsAre("A|Stok A|NULL|M", "Z|Stok A|111|M"));
  EXPECT_EQ(company.Text("SELECT CODE FROM LATER"), "Z");
  EXPECT_THAT(company.Rows("SELECT KOD FROM TBLEVRAK ORDER BY TABLOTIPI"), ElementsAre("Z", "A"));
  EXPECT_EQ(company.Text("SELECT YPLNDRSTOKKOD FROM TBLESNYAPMAS"), "A");
}

TEST_F(CodeChangeProcedure, MergesBalancesAndComponentsAndKeepsTheSurvivorsOwnRows) {
  company.Update("TBLSTOKPH", {{"MUS_TOP_SIPARIS", 3}});
  // ACIKLAMA tells whose row survives: both stocks have KL, so B's own stays, while PL exists for
  // A alone and moves over.
  for (const char* stock : {"A", "B"})
    company.Insert("TBLSTBIRIM", {{"KOD", stock}, {"OLCUBIRIMI", "KL"}, {"ACIKLAMA", stock}});
  company.Insert("TBLSTBIRIM", {{"KOD", "A"}, {"OLCUBIRIMI", "PL"}, {"ACIKLAMA", "A"}});
  company.Insert("TBLESNYAPMAS", {{"YAPKOD", "V"}, {"YPLNDRSTOKKOD", "A"}});
  AddComponent("A", 1, 40);
  AddComponent("B", 2, 60);

  Change("A", "B", "EEE");

  EXPECT_EQ(company.Count("TBLSTSABIT", "STOK_KODU = 'A'"), 0);
  // Receipts of 10 and 4 make 14, and orders of 3 and 3 make 6.
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, TOP_GIRIS_MIK, MUS_TOP_SIPARIS FROM TBLSTOKPH"),
              ElementsAre("B|14|6", "B|14|6"));
  EXPECT_THAT(company.Rows("SELECT KOD, OLCUBIRIMI, ACIKLAMA FROM TBLSTBIRIM ORDER BY 2"),
              ElementsAre("B|KL|B", "B|PL|A"));
  // The pack held both stocks, so their lines become one: 1 + 2 pieces and 40 + 60 percent.
  EXPECT_THAT(company.Rows("SELECT BILESENSTOK_KODU, MIKTAR, ORAN FROM TBLSTOKKOLI"), ElementsAre("B|3|100"));
  EXPECT_EQ(company.Text("SELECT YPLNDRSTOKKOD FROM TBLESNYAPMAS"), "B");
}

TEST_F(CodeChangeProcedure, ChangesNothingWhenItRefusesOrFails) {
  AddComponent("A", 1, 100);
  // Refused in turn: a code differing only in case, an existing target without merging, an unknown
  // stock, and a merge into the pack that contains the stock.
  EXPECT_ANY_THROW(Change("A", "a", "EEE"));
  EXPECT_ANY_THROW(Change("A", "B", "HEE"));
  EXPECT_ANY_THROW(Change("X", "Z", "HEE"));
  EXPECT_ANY_THROW(Change("A", "P", "EEE"));
  // The trigger makes the log entry fail, so whatever was changed before it must be rolled back.
  company.Execute("CREATE TRIGGER REFUSE ON TBLSTOKKODUCHANGELOG AFTER INSERT AS RAISERROR('no', 16, 1)");
  EXPECT_ANY_THROW(Change("A", "Z", "HEE"));

  EXPECT_EQ(company.Count("TBLSTSABIT"), 3);
  EXPECT_EQ(Balance(company, "A"), 10);
}

TEST_F(CodeChangeProcedure, HistoryFollowsAStockThroughItsCodes) {
  Change("A", "Y", "HEE");
  Change("Y", "Z", "HEE");
  // Y is used again by B, whose change must not slip into the history of Z.
  Change("B", "Y", "HEE");

  const QString history =
      "SELECT ONCEKI_STOK_KODU, SONRAKI_STOK_KODU, SIRKET_KODU FROM KSF_STOKKODUCHANGELOG('%1')";
  EXPECT_THAT(company.Rows(history.arg("Z")), ElementsAre("A|Y|TEST", "Y|Z|TEST"));
}

}  // namespace
