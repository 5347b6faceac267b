#include "stock/valuation/product_material_costs.h"

#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

// P is made of 4 pieces of M at 5.00 and 2 of it come out; one of them is then sold.
class ProductMaterialCosts : public CompanyTest {
 protected:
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
    AddReceipt(company, "P", 1, 2, on("C", 0));
    AddIssue(company, "P", 1, 1, on("J", 30));
  }

  TUrunMalzMaliyetParams Params() const {
    return {.BasTar = EncodeDate(2027, 1, 1), .BitTar = EncodeDate(2027, 1, 31)};
  }
};

TEST_F(ProductMaterialCosts, PriceTheProductionFromItsMaterials) {
  UrunMalzemeMaliyetleriOlustur(Params(), {});
  EXPECT_THAT(
      company.Rows("SELECT STHAR_GCKOD, STHAR_HTUR, STHAR_NF, STHAR_IAF FROM STHAR WHERE STOK_KODU = 'P' "
                   "ORDER BY INCKEYNO"),
      ElementsAre("G|C|10|0", "C|J|30|10"));
}

// Kept in the company's currency too, the materials' 2.00 a piece make the product's cost 4.00 a piece.
TEST_F(ProductMaterialCosts, TheCostInTheCompanysCurrencyIsAUnitCost) {
  GV().Dovizli_Muhasebe = u'F';
  company.Execute("UPDATE TBLSTHAR SET FIRMA_DOVTUT = 2 WHERE STOK_KODU = 'M'");
  UrunMalzemeMaliyetleriOlustur(Params(), {});
  EXPECT_THAT(company.Rows("SELECT STHAR_GCKOD, FIRMA_DOVTUT, FIRMA_DOVMAL FROM STHAR WHERE STOK_KODU = 'P' "
                           "ORDER BY INCKEYNO"),
              ElementsAre("G|4|0", "C|0|4"));
}

TEST_F(ProductMaterialCosts, TheLogSaysHowTheRunWasAskedFor) {
  GV().Log_Tutulacak = true;
  UrunMalzemeMaliyetleriOlustur(Params(), {});
  EXPECT_THAT(company.Rows("SELECT YENI_DEGER FROM TBLINTERNALLOG").join(";").toStdString(),
              testing::HasSubstr(
                  "Ürün malzeme maliyetleri oluşturuluyor. Parametreler(MaliyetTipi:Ağırlıklı Ortalama, "
                  "Başlangıç Tarihi:01.01.2027, Bitiş Tarihi:31.01.2027, Şubeler Dahil:H, Şubeler Bazında "
                  "Maliyet:H, Şube:1, Satıştan İadeler Bu Dönemin Ortalama Fiyatı ile Değerlendirilsin:H, "
                  "Şube Dahil Maliyet Sistemi:H, Ek Maliyet Dağıtımı:Evet, Maliyet Şubesi:1)"));
}

TEST_F(ProductMaterialCosts, RefuseAPeriodThatEndsBeforeItStarts) {
  TUrunMalzMaliyetParams params = Params();
  params.BitTar = EncodeDate(2026, 12, 31);
  messages.AllowErrors();
  EXPECT_ANY_THROW(UrunMalzemeMaliyetleriOlustur(params, {}));
  EXPECT_EQ(company.Number("SELECT STHAR_NF FROM STHAR WHERE STOK_KODU = 'P' AND STHAR_GCKOD = 'G'"), 0);
}

}  // namespace
