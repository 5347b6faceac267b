#include "controls/edits/custom_edit.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kConversion = 246;

// Currency 1 (the company's of adjustment) was bought at 20 and sold at 25 all the quarter; currency 2 at 40
// and 50.
class CurrencyConversion : public CompanyTest {
 protected:
  CurrencyConversion() {
    company.Set("TBLPARAM", {{"FIRMA_DOV_TIPI", 1}, {"DOVIZ_CEVRIM", 1}});
    company.Insert("YTLDOVIZ", {{"SIRA", 1}, {"TARIH", "2027-01-01"}, {"DOV_ALIS", 20}, {"DOV_SATIS", 25}});
    company.Insert("YTLDOVIZ", {{"SIRA", 2}, {"TARIH", "2027-01-01"}, {"DOV_ALIS", 40}, {"DOV_SATIS", 50}});
    AddWarehouse(company, 1);
    AddStock(company, "A", {{"GRUP_KODU", "G1"}});
    AddStock(company, "B", {{"GRUP_KODU", "G2"}});
    const auto on = [](const char* date, const char* kind, Cells cells) {
      cells.insert(cells.end(), {{"STHAR_TARIH", date}, {"STHAR_HTUR", kind}});
      return cells;
    };
    // local money, 100 each
    AddReceipt(company, "A", 1, 1, on("2027-01-10", "J", {{"STHAR_NF", 100}}));
    // in currency 1 at 4.00, 20 % off on the invoice
    AddReceipt(company, "A", 1, 1,
               on("2027-01-11", "J",
                  {{"STHAR_NF", 80}, {"STHAR_BF", 100}, {"STHAR_DOVTIP", 1}, {"STHAR_DOVFIAT", 4}}));
    // in currency 2 at 2.00, a kind that is never scaled
    AddReceipt(company, "B", 1, 1,
               on("2027-02-01", "A",
                  {{"STHAR_NF", 80}, {"STHAR_BF", 100}, {"STHAR_DOVTIP", 2}, {"STHAR_DOVFIAT", 2}}));
    // a net price above the gross one
    AddReceipt(company, "B", 1, 1, on("2027-02-02", "D", {{"STHAR_NF", 120}, {"STHAR_BF", 100}}));
    // a return, whose cost is converted too, and an issue, whose cost is not
    AddReceipt(company, "A", 1, 1, on("2027-03-01", "L", {{"STHAR_NF", 100}, {"STHAR_IAF", 60}}));
    AddIssue(company, "A", 1, 1,
             on("2027-03-02", "J", {{"STHAR_NF", 100}, {"STHAR_IAF", 60}, {"FIRMA_DOVMAL", 7}}));
    // outside the range
    AddReceipt(company, "A", 1, 1, on("2027-04-01", "J", {{"STHAR_NF", 100}}));
  }

  // A lookup's choice of several is set, as the lookup sets it, rather than typed.
  void Run(const std::vector<ScreenDriver::Entry>& entries = {}, const QString& groups = {}) {
    auto screen = Open(kConversion);
    if (!groups.isEmpty()) screen.Get<TCustomEdit>("Grup_Kodu").SetText(groups);
    std::vector<ScreenDriver::Entry> all{{"Tar__1", "01.01.2027"}, {"Tar__2", "31.03.2027"}};
    all.insert(all.end(), entries.begin(), entries.end());
    screen.Fill(all);
    screen.Screenshot("currency_conversion");
    messages.Yes();  // the range spans months
    screen.Click("RaporBtn1");
  }

  QStringList Converted() const {
    return company.Rows(
        "SELECT STOK_KODU, FIRMA_DOVTIP, ROUND(FIRMA_DOVTUT, 4), ROUND(FIRMA_DOVMAL, 4) FROM STHAR ORDER BY "
        "INCKEYNO");
  }
};

TEST_F(CurrencyConversion, RestatesEachMovementInTheCurrencyOfAdjustment) {
  Run();
  EXPECT_THAT(messages, Showed(kStock, 1905));
  EXPECT_THAT(messages, Showed(kStock, 973));
  EXPECT_EQ(messages.KindOf(GetModulMessageText(973, kStock)), mkInformation);
  EXPECT_THAT(Converted(),
              ElementsAre("A|1|5|0", "A|1|3.2|0", "B|1|4|0", "B|1|5|0", "A|1|5|3", "A|1|5|7", "A|0|0|0"));
}

TEST_F(CurrencyConversion, TakesTheChosenRateAndLeavesTheCompanysAsItWas) {
  Run({{"DovTur", "Döviz Satış"}});
  EXPECT_THAT(Converted()[0].toStdString(), "A|1|4|0");  // 100 / 25
  EXPECT_EQ(GV().Doviz_Cevrim, 1);
  EXPECT_EQ(GV().Firma_Dov_Tipi, 1);
}

TEST_F(CurrencyConversion, AChoiceOfGroupsIsOneCodeEachAndATypedOneIsAPlainCode) {
  Run({}, "\r('G2','X')\r");
  EXPECT_EQ(company.Count("STHAR", "FIRMA_DOVTIP = 1"), 2);
  company.Execute("UPDATE TBLSTHAR SET FIRMA_DOVTIP = 0");
  Run({{"Grup_Kodu", "G1' OR '1'='1"}});
  EXPECT_EQ(company.Count("STHAR", "FIRMA_DOVTIP = 1"), 0);
}

TEST_F(CurrencyConversion, InOneStatementEveryIssueTakesItsCost) {
  company.Set("TBLMUHAPRM", {{"DOVIZLI_MUHASEBE", "I"}});
  Run();
  EXPECT_THAT(Converted(), ElementsAre("A|1|100|0", "A|1|3.2|0", "B|1|80|0", "B|1|120|0", "A|1|100|60",
                                       "A|1|100|60", "A|0|0|0"));
}

// Each refusal keeps the focus where the clerk must mend it and says why; nothing is converted.
TEST_F(CurrencyConversion, SaysWhyItRefusesAnAdjustmentTypeOrARangeThatEndsBeforeItStarts) {
  auto screen = Open(kConversion);
  const std::pair<QString, QString> types[] = {{"99", GetMessageText(-97396).replace("%s", "99")},
                                               {"", GetMessageText(-97991)}};
  for (const auto& [typed, why] : types) {
    EXPECT_FALSE(screen.Fill("DovTip", typed));
    EXPECT_THAT(messages.Texts(), ElementsAre(why)) << typed;
    messages.Clear();
    screen.Click("RaporBtn1");
    EXPECT_THAT(messages.Texts(), ElementsAre(why)) << "the button, too";
    EXPECT_EQ(screen.Focused(), "DovTip");
    messages.Clear();
  }
  screen.Get<TCustomEdit>("DovTip").SetText("1");
  screen.Fill({{"Tar__1", "31.03.2027"}, {"Tar__2", "01.01.2027"}});
  screen.Click("RaporBtn1");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-733))) << "rather than asking about the months";
  EXPECT_EQ(screen.Focused(), "Tar__1");
  EXPECT_EQ(company.Count("STHAR", "FIRMA_DOVTIP = 1"), 0);
}

// The demo keeps its books in dollars too, so its movements of this year get their dollar values.
using CurrencyConversionOfTheDemo = DemoTest;

TEST_F(CurrencyConversionOfTheDemo, RestatesTheMovementsOfTheYear) {
  const QString year = QString::number(QDate::currentDate().year());
  auto screen = Open(kConversion);
  screen.Fill({{"Tar__1", "01.01." + year}, {"Tar__2", "31.12." + year}});
  messages.Yes();
  screen.Click("RaporBtn1");
  EXPECT_GT(company.Int("SELECT COUNT(*) FROM STHAR WHERE FIRMA_DOVTIP = 1 AND FIRMA_DOVTUT > 0"), 0);
}

}  // namespace
