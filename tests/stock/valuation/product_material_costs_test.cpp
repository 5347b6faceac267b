/*
 * Prices a small production from its materials, first by calling UrunMalzemeMaliyetleriOlustur
 * directly and then through the form of program 323. The fixture leaves the product's receipt at a
 * price of zero, and a run writes the cost into it. The tests of refused dates rely on this: a
 * price still at zero shows that no costing took place. Other tests look at the SQL that is sent
 * and at the log that is written.
 */
#include "stock/valuation/product_material_costs.h"

#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/messages.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

// P is made of 4 pieces of M at 5.00 and 2 of it come out; one of them is then sold.
class ProductMaterialCosts : public CompanyTest {
 protected:
  // The issue of M carries "P" in its note, which ties the material to the product it went into.
  // Both sides of the production have the kind C, while the sale of P has J.
  ProductMaterialCosts() {
    AddWarehouse(company, 1);
    AddStock(company, "M");
    AddStock(company, "P");
    const auto on = [](const char* kind, double price, const char* note = "") {
      return Cells{{"STHAR_TARIH", "2027-01-10"},
                   {"STHAR_HTUR", kind},
                   {"STHAR_NF", price},
                   {"STHAR_BF", price},
                   {"STHAR_ACIKLAMA", note}};
    };
    AddIssue(company, "M", 1, 4, on("C", 5, "P"));
    // The price must start at zero, because the tests below read zero as "not costed".
    AddReceipt(company, "P", 1, 2, on("C", 0));
    AddIssue(company, "P", 1, 1, on("J", 30));
  }

  // The members not named here keep their defaults, and the log test below spells those defaults
  // out.
  TUrunMalzMaliyetParams Params() const {
    return {.BasTar = EncodeDate(2027, 1, 1), .BitTar = EncodeDate(2027, 1, 31)};
  }
};

// The materials cost 4 x 5.00 = 20.00, and over the 2 pieces made that is 10.00 each. The receipt
// takes it as its price in STHAR_NF. The sale keeps its own price of 30 and takes the 10 in
// STHAR_IAF.
TEST_F(ProductMaterialCosts, PriceTheProductionFromItsMaterials) {
  UrunMalzemeMaliyetleriOlustur(Params(), {});
  EXPECT_THAT(
      company.Rows("SELECT STHAR_GCKOD, STHAR_HTUR, STHAR_NF, STHAR_IAF FROM STHAR WHERE STOK_KODU = 'P' "
                   "ORDER BY INCKEYNO"),
      ElementsAre("G|C|10|0", "C|J|30|10"));
}

// Kept in the company's currency too, the materials' 2.00 a piece make the product's cost 4.00 a piece.
TEST_F(ProductMaterialCosts, TheCostInTheCompanysCurrencyIsAUnitCost) {
  // Set in the running program's globals, not in the company's tables, so it holds for the call
  // below without signing in again.
  GV().Dovizli_Muhasebe = u'F';
  // 4 pieces at 2 make 8, and over 2 products that is 4. The receipt gets it in FIRMA_DOVTUT and
  // the sale in FIRMA_DOVMAL.
  company.Execute("UPDATE TBLSTHAR SET FIRMA_DOVTUT = 2 WHERE STOK_KODU = 'M'");
  UrunMalzemeMaliyetleriOlustur(Params(), {});
  EXPECT_THAT(company.Rows("SELECT STHAR_GCKOD, FIRMA_DOVTUT, FIRMA_DOVMAL FROM STHAR WHERE STOK_KODU = 'P' "
                           "ORDER BY INCKEYNO"),
              ElementsAre("G|4|0", "C|0|4"));
}

// A method letter other than A, F and L is costed by the layers, last in first out.
TEST_F(ProductMaterialCosts, AnotherMethodLetterCostsByTheLastLayers) {
  company.Set("TBLSTOKPARAM", {{"C_YEDEK3", "X"}});
  QStringList layers;
  // The observer sees the SQL as it is sent and keeps just the statements that name LIFOFIFO, so
  // it has to be in place before the run.
  company.ObserveSql([&](const QString& sql) {
    if (sql.contains("LIFOFIFO", Qt::CaseInsensitive)) layers << sql;
  });
  UrunMalzemeMaliyetleriOlustur(Params(), {});
  // An assertion that stops the test, since the next line reads the first element.
  ASSERT_EQ(layers.size(), 1);
  EXPECT_THAT(layers[0].toStdString(), testing::HasSubstr("'U',0.0,'H'"));
}

TEST_F(ProductMaterialCosts, TheLogSaysHowTheRunWasAskedFor) {
  GV().Log_Tutulacak = true;
  UrunMalzemeMaliyetleriOlustur(Params(), {});
  // The rows are joined before the search, so the text is found whichever log row holds it.
  EXPECT_THAT(company.Rows("SELECT YENI_DEGER FROM TBLINTERNALLOG").join(";").toStdString(),
              testing::HasSubstr(
                  "Ürün malzeme maliyetleri oluşturuluyor. Parametreler(MaliyetTipi:Ağırlıklı Ortalama, "
                  "Başlangıç Tarihi:01.01.2027, Bitiş Tarihi:31.01.2027, Şubeler Dahil:H, Şubeler Bazında "
                  "Maliyet:H, Şube:1, Satıştan İadeler Bu Dönemin Ortalama Fiyatı ile Değerlendirilsin:H, "
                  "Şube Dahil Maliyet Sistemi:H, Ek Maliyet Dağıtımı:Evet, Maliyet Şubesi:1)"));
}

// A date outside the user's window says so and takes the focus, before anything runs.
TEST_F(ProductMaterialCosts, TheFormSendsTheUserBackToALockedDate) {
  // The window ends on 20 January: the first date of the form lies inside it and the last, 31
  // January, outside. That is why the focus must land on BitTarih.
  company.User("AYSE", 2, {{"TRH_KILIT_BAS", "2027-01-01"}, {"TRH_KILIT_BIT", "2027-01-20"}})
      .Grant(2, 323)
      .SignIn("AYSE");
  messages.AllowErrors();
  // The handler is registered before the program is run, as it is what fills the dialog and closes
  // it again.
  ExpectDialog([&](ScreenDriver& form) {
    form.Fill({{"BasTarih", "01.01.2027"}, {"BitTarih", "31.01.2027"}});
    form.Screenshot("product_material_costs");
    form.Click("RaporBtn1");
    EXPECT_EQ(form.Focused(), "BitTarih");
    form.Close();
  });
  company.RunProgram(323);
  EXPECT_FALSE(messages.Empty());
  EXPECT_THAT(messages, testing::Not(Showed(kCommon, -5345))) << "the lock's own message";
  EXPECT_EQ(company.Number("SELECT STHAR_NF FROM STHAR WHERE STOK_KODU = 'P' AND STHAR_GCKOD = 'G'"), 0);
}

// A date that does not read as one, or none, sends the user back to it before anything runs.
TEST_F(ProductMaterialCosts, TheFormSendsTheUserBackToADateThatIsNoDate) {
  messages.AllowErrors();
  // 31 February is no day of the calendar. An empty first date has a message of its own, while an
  // empty last date gets the same one as a date that cannot be read.
  const struct {
    const char* first;
    const char* last;
    const char* focused;
    int message;
  } cases[] = {{"31.02.2027", "31.03.2027", "BasTarih", -2577},
               {"", "31.03.2027", "BasTarih", -3855},
               {"01.01.2027", "", "BitTarih", -2577}};
  for (const auto& [first, last, focused, message] : cases) {
    ExpectDialog([&](ScreenDriver& form) {
      form.Fill("BasTarih", first);
      form.Fill("BitTarih", last);
      form.Click("RaporBtn1");
      EXPECT_EQ(form.Focused(), focused) << first << " " << last;
      form.Close();
    });
    company.RunProgram(323);
    EXPECT_THAT(messages, Showed(kCommon, message)) << first << " " << last;
  }
  // Checked once after all the cases: had one of them run the costing, the price would no longer
  // be zero.
  EXPECT_EQ(company.Number("SELECT STHAR_NF FROM STHAR WHERE STOK_KODU = 'P' AND STHAR_GCKOD = 'G'"), 0);
}

// The last day, 31 December 2026, is one day before the first, 1 January 2027. The call must
// throw, whatever the type of the exception, and leave the price at zero.
TEST_F(ProductMaterialCosts, RefuseAPeriodThatEndsBeforeItStarts) {
  TUrunMalzMaliyetParams params = Params();
  params.BitTar = EncodeDate(2026, 12, 31);
  messages.AllowErrors();
  EXPECT_ANY_THROW(UrunMalzemeMaliyetleriOlustur(params, {}));
  EXPECT_EQ(company.Number("SELECT STHAR_NF FROM STHAR WHERE STOK_KODU = 'P' AND STHAR_GCKOD = 'G'"), 0);
}

}  // namespace
