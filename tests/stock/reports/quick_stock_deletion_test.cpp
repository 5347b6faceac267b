#include "platform/database/driver.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kQuickDeletion = 347;

// A has moved; B stands on an order line, C on a dispatch line, D on an offer line; E, F and H and the
// configuration card KONFIG are named nowhere.
class QuickStockDeletion : public CompanyTest {
 protected:
  QuickStockDeletion() {
    AddWarehouse(company, 1);
    for (const char* code : {"A", "B", "C", "D", "E", "F", "H", "KONFIG"}) AddStock(company, code);
    AddReceipt(company, "A", 1, 10);
    const Cells order{{"SUBE_KODU", 1}, {"FISNO", "S1"}, {"STHAR_FTIRSIP", "6"}, {"STHAR_GCKOD", "C"}};
    company.Insert("TBLSIPATRA", order, {{"STOK_KODU", "B"}});
    const Cells dispatch{{"SUBE_KODU", 1}, {"TIP", 1}, {"SIPNO", "S1"}, {"SIPKONT", 1}};
    company.Insert("TBLSEVKTRA", dispatch, {{"STOKKODU", "C"}});
    const Cells offer{{"SUBE_KODU", 1}, {"STHAR_FTIRSIP", "C"}, {"STHAR_GCKOD", "C"}};
    company.Insert("TBLTEKLIFTRA", offer, {{"STOK_KODU", "D"}});
  }

  QStringList Stocks() const { return company.Rows("SELECT STOK_KODU FROM TBLSTSABIT ORDER BY STOK_KODU"); }

  // Makes the deletion of these cards fail as a reference from another table would.
  void RefuseDeleting(QStringList codes) {
    company.ObserveSql([codes](const QString& sql) {
      for (const QString& code : codes)
        if (sql.contains("DELETE FROM TBLSTSABIT") && sql.contains("'" + code + "'"))
          throw EDriverError::SqlServer("23000", 547, "The DELETE statement conflicted with a reference.");
    });
  }

  ScreenDriver Run(const std::vector<ScreenDriver::Entry>& entries = {}) {
    ScreenDriver screen = Open(kQuickDeletion);
    screen.Fill(entries);
    screen.Click("RaporBtn1");
    return screen;
  }
};

TEST_F(QuickStockDeletion, DeletesTheCardsThatNoLineNamesButTheConfigurationCard) {
  messages.Yes();
  auto screen = Run();
  company.ObserveSql({});
  EXPECT_THAT(Stocks(), ElementsAre("A", "B", "C", "D", "KONFIG"));
  ASSERT_EQ(messages.Texts().size(), 2);
  EXPECT_THAT(messages.Texts()[0].toStdString(), HasSubstr("Hareket görmemiş stok kartları silinecektir."));
  EXPECT_EQ(messages.Texts()[1], "Stok kartları silindi.");
  EXPECT_FALSE(screen.IsVisible("TsErrorList"));
}

TEST_F(QuickStockDeletion, KeepsToTheRestrictionsAndDeletesNothingWithoutAYes) {
  company.Update("TBLSTSABIT", {{"GRUP_KODU", "X"}}, "STOK_KODU IN ('F', 'B')");
  messages.No();
  Run({{"Grup_Kodu", "X"}});
  EXPECT_EQ(Stocks().size(), 8);

  messages.Clear();
  messages.Yes();
  Run({{"Grup_Kodu", "X"}});
  EXPECT_THAT(Stocks(), ElementsAre("A", "B", "C", "D", "E", "H", "KONFIG"));
}

TEST_F(QuickStockDeletion, ListsACardItCouldNotDeleteAndGoesOn) {
  RefuseDeleting({"E"});
  messages.Yes();
  auto screen = Run();
  company.ObserveSql({});
  EXPECT_THAT(Stocks(), ElementsAre("A", "B", "C", "D", "E", "KONFIG"));
  EXPECT_THAT(messages.Texts().last().toStdString(), HasSubstr("Bazı stok kartları silinemedi."));
  EXPECT_TRUE(screen.IsVisible("mmError"));
  // The configuration card, met on the way, leaves the error list as it was.
  EXPECT_THAT(screen.Text("mmError").toStdString(), HasSubstr("Stok Kodu : E"));
  EXPECT_THAT(screen.Text("mmError").toStdString(), HasSubstr("conflicted with a reference"));
}

TEST_F(QuickStockDeletion, StopsAfterAnErrorWhenAskedToAndTheUserSaysNo) {
  RefuseDeleting({"E"});
  messages.Yes().No();
  Run({{"chkWarning", true}});
  company.ObserveSql({});
  // Cards are taken in their order and nothing after E is deleted; there is no transaction to undo.
  EXPECT_THAT(Stocks(), ElementsAre("A", "B", "C", "D", "E", "F", "H", "KONFIG"));
  EXPECT_THAT(
      messages.Texts()[1].toStdString(),
      AllOf(HasSubstr("Stok kartı silinemedi."), HasSubstr("Stok Kodu : E"), HasSubstr("Silmeye devam")));
}

TEST_F(QuickStockDeletion, SaysNothingWhenOnlyTheConfigurationCardWasFound) {
  for (const char* code : {"E", "F", "H"}) AddReceipt(company, code, 1, 1);
  messages.Yes();
  Run();
  EXPECT_THAT(Stocks(), testing::Contains("KONFIG"));
  EXPECT_EQ(messages.Texts().size(), 1);
}

}  // namespace
