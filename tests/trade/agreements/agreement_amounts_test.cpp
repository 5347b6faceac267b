#include "trade/agreements/agreement_amounts.h"

#include <QScopedValueRollback>

#include "core/modules/module_object.h"
#include "platform/base/exception.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "trade/agreements/agreement_checks.h"

namespace {

constexpr TDateTime kNoLimit = 2;

// Agreement 1 of account C1 is for 1000, of which 100 was closed by carry-over.
class AgreementAmounts : public CompanyTest {
 protected:
  AgreementAmounts() {
    company.Account("C1").Insert("TBLBAGLANTI",
                                 {{"BAGLANTINO", 1}, {"CARI_KOD", "C1"}, {"TUTAR", 1000}, {"DEVIRKAP", 100}});
    AddStock(company, "A");
    AddWarehouse(company, 1);
  }

  void Credit(double amount) {
    company.Insert("TBLCAHAR", {{"SUBE_KODU", 1},
                                {"CARI_KOD", "C1"},
                                {"ALACAK", amount},
                                {"BAGLANTI_NO", 1},
                                {"TARIH", "2026-03-01"}});
  }

  void Line(bool issue, double quantity, const char* kind, const Cells& cells = {}) {
    Cells all{{"STHAR_NF", 50}, {"STHAR_KDV", 18}, {"STHAR_HTUR", kind}, {"BAGLANTI_NO", 1}};
    all.insert(all.end(), cells.begin(), cells.end());
    issue ? AddIssue(company, "A", 1, quantity, all) : AddReceipt(company, "A", 1, quantity, all);
  }

  // Line 1 of sales order S1 on the agreement: 10 of A, of the kind, at the price, without VAT.
  void OrderLine(const char* kind, double price, const Cells& cells = {}) {
    company.Insert("TBLSIPATRA",
                   {{"SUBE_KODU", 1},
                    {"STOK_KODU", "A"},
                    {"FISNO", "S1"},
                    {"STRA_SIPKONT", 1},
                    {"STHAR_GCKOD", "C"},
                    {"STHAR_HTUR", kind},
                    {"STHAR_GCMIK", 10},
                    {"STHAR_NF", price},
                    {"STHAR_KDV", 0},
                    {"BAGLANTI_NO", 1}},
                   cells);
  }

  // An issue on the agreement against line 1 of order S1, at the price, without VAT.
  void DeliverOnTheOrderLine(const char* stock, double quantity, const char* kind, double price) {
    AddIssue(company, stock, 1, quantity,
             {{"STHAR_HTUR", kind},
              {"BAGLANTI_NO", 1},
              {"STHAR_SIPNUM", "S1"},
              {"STRA_SIPKONT", 1},
              {"STHAR_NF", price},
              {"STHAR_KDV", 0}});
  }

  static double Open(const AgreementDocument* document = nullptr, bool with_orders = false) {
    return BaglantiKalanTutar(u'C', 1, kNoLimit, false, with_orders, document);
  }
};

TEST_F(AgreementAmounts, DeductsTheCreditsOfTheAccount) {
  const std::pair<double, double> cases[] = {{300, 600}, {599.9999999, 0}, {100.0000001, -100}};
  for (const auto& [credit, open] : cases) {
    Credit(credit);
    EXPECT_DOUBLE_EQ(BaglantiCariKalanTutar(1, false, kNoLimit), open);
  }
  EXPECT_DOUBLE_EQ(BaglantiCariKalanTutar(1, false, EncodeDate(2026, 2, 1)), 900) << "before the credits";
}

TEST_F(AgreementAmounts, DeductsDeliveriesAndAddsReturnsBack) {
  Line(true, 10, "I");
  Line(false, 2, "L");
  Line(false, 5, "J");
  EXPECT_DOUBLE_EQ(Open(), 900 - 590 + 118);
}

TEST_F(AgreementAmounts, LeavesOutTheWaybillsThatTheDocumentConverts) {
  Line(true, 1, "H", {{"STHAR_ACIKLAMA", "C1"}, {"FISNO", "W1"}, {"STHAR_FTIRSIP", "3"}});
  Line(true, 2, "H", {{"STHAR_ACIKLAMA", "C1"}, {"FISNO", "W2"}, {"STHAR_FTIRSIP", "3"}});
  const AgreementDocument invoice{.account = "C1", .kind = u'1', .waybills = {"W1"}};
  EXPECT_DOUBLE_EQ(Open(&invoice), 900 - 118);
  EXPECT_DOUBLE_EQ(Open(), 900 - 177);
}

TEST_F(AgreementAmounts, DeductsWhatOrdersHaveYetToDeliver) {
  company.ProgramParameter("FATURA", "SIPBAGLANTITESLIM", "E");
  const auto order = [&](const char* number, double delivered) {
    company.Insert("TBLSIPATRA", {{"SUBE_KODU", 1},
                                  {"STOK_KODU", "A"},
                                  {"FISNO", number},
                                  {"STRA_SIPKONT", 1},
                                  {"STHAR_GCKOD", "C"},
                                  {"STHAR_HTUR", "H"},
                                  {"STHAR_GCMIK", 10},
                                  {"STHAR_NF", 100},
                                  {"STHAR_KDV", 8},
                                  {"BAGLANTI_NO", 1},
                                  {"FIRMA_DOVTUT", delivered}});
  };
  order("S1", 4);
  order("S2", 10);
  order("S3", 0);
  EXPECT_DOUBLE_EQ(Open(nullptr, true), 900 - 648 - 1080);
  const auto lines = SiparisAcikKalemleri({.order = "S1"}, kNoLimit, false, u'C');
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->front().delivered, 4);
  EXPECT_FALSE(SiparisAcikKalemleri({.order = "S9"}, kNoLimit, false, u'C'));
}

// The document check counts the open order lines of every kind; the agreement's own balance only those of
// waybills.
TEST_F(AgreementAmounts, TheDocumentCheckCountsOpenOrderLinesOfEveryKind) {
  company.ProgramParameter("FATURA", "SIPBAGLANTITESLIM", "E");
  OrderLine("J", 10, {{"FIRMA_DOVTUT", 4}});
  EXPECT_DOUBLE_EQ(Open(nullptr, true), 900);
  EXPECT_DOUBLE_EQ(BaglantiTeslimTutariVer(u'C', 1, nullptr, true, AgreementTables::kBranch, kNoLimit), 840);
  // Open order lines that cannot be read are no permission to pass: the error reaches the caller.
  company.FailSql("SIPATRA");
  EXPECT_THROW(BaglantiTeslimTutariVer(u'C', 1, nullptr, true, AgreementTables::kBranch, kNoLimit),
               Exception);
  // Nor is the remaining amount too high for want of them.
  company.FailSql("SIPATRA");
  EXPECT_THROW(Open(nullptr, true), Exception);
}

// Away from the head office a branch draws only on its own agreements and those common to every branch.
TEST_F(AgreementAmounts, ABranchDrawsOnlyOnItsOwnOrCommonAgreements) {
  company.Insert("TBLBAGLANTI", {{"BAGLANTINO", 2}, {"CARI_KOD", "C1"}, {"TUTAR", 500}, {"SUBE_KODU", 2}});
  const QScopedValueRollback branch(GV().MerkezMi, false);
  EXPECT_DOUBLE_EQ(BaglantiKalanTutar(u'C', 2, kNoLimit, true, false, nullptr), 0);
  company.Execute("UPDATE TBLBAGLANTI SET SUBE_KODU = -1 WHERE BAGLANTINO = 2");
  EXPECT_DOUBLE_EQ(BaglantiKalanTutar(u'C', 2, kNoLimit, true, false, nullptr), 500);
}

TEST_F(AgreementAmounts, FindsTheDeliveriesOfOrdersAmongTheMovements) {
  company.Insert("TBLSIPATRA", {{"SUBE_KODU", 1},
                                {"STOK_KODU", "A"},
                                {"FISNO", "S1"},
                                {"STRA_SIPKONT", 1},
                                {"STHAR_GCKOD", "C"},
                                {"STHAR_HTUR", "H"},
                                {"STHAR_GCMIK", 10},
                                {"BAGLANTI_NO", 1}});
  for (const double quantity : {3, 1})
    Line(true, quantity, "H", {{"STHAR_SIPNUM", "S1"}, {"STRA_SIPKONT", 1}, {"STHAR_MALFISK", 0.5}});
  const auto lines = SiparisAcikKalemleri({.agreement = 1}, kNoLimit, false, u'C');
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 1);
  EXPECT_EQ(lines->front().delivered, 3);
  EXPECT_EQ(lines->front().delivered_free, 1);
}

// A delivery of another stock against an order line delivers that line: the agreement's balance counts it
// once, as a delivery, and not again as an open order.
TEST_F(AgreementAmounts, ADeliveryOfAnotherStockAgainstAnOrderLineDeliversIt) {
  AddStock(company, "B");
  OrderLine("H", 10);
  DeliverOnTheOrderLine("B", 10, "H", 10);
  EXPECT_DOUBLE_EQ(BaglantiTeslimTutariVer(u'C', 1, nullptr, true, AgreementTables::kBranch, kNoLimit),
                   900 - 100);
  const auto lines = SiparisAcikKalemleri({.agreement = 1}, kNoLimit, false, u'C');
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 1);
  EXPECT_EQ(lines->front().delivered, 10);
  // Asked for one stock, only its own deliveries count.
  const auto own = SiparisAcikKalemleri({.stock = "A", .agreement = 1}, kNoLimit, false, u'C');
  ASSERT_TRUE(own);
  EXPECT_EQ(own->front().delivered, 0);
}

// An order line of kind K is never an open order line, delivered in part or not at all.
TEST_F(AgreementAmounts, AnOrderLineOfKindKIsNotOpen) {
  OrderLine("K", 100);
  DeliverOnTheOrderLine("A", 4, "J", 100);
  EXPECT_FALSE(SiparisAcikKalemleri({.agreement = 1}, kNoLimit, false, u'C'));
  EXPECT_DOUBLE_EQ(BaglantiTeslimTutariVer(u'C', 1, nullptr, true, AgreementTables::kBranch, kNoLimit),
                   900 - 400);
}

TEST_F(AgreementAmounts, ListsNumbersForAnInCondition) {
  EXPECT_EQ(NumaraListesiYap({}), " ('@')");
  EXPECT_EQ(NumaraListesiYap({"W2", "W1"}), " ('W1','W2')");
  EXPECT_EQ(FtIrsIpKosulu(u'2'), " OR STHAR_FTIRSIP <> '4'");
  EXPECT_EQ(FtIrsIpKosulu(u'8'), " OR 1 <> 2");
}

}  // namespace
