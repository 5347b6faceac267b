#include "trade/conversions/order_conversion.h"
#include "controls/dialogs/error_list.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/support/waybills.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"

namespace {

using testing::ElementsAre;

class OrderConversion : public CompanyTest {
 protected:
  OrderConversion() {
    company.Account("C001", {{"CARI_ISIM", "Deniz Market"}});
    AddStock(company, "DEN-001");
    AddStock(company, "DEN-002");
    AddWarehouse(company, 1);
    AddReceipt(company, "DEN-001", 1, 3);
    AddReceipt(company, "DEN-002", 1, 10);
    AddSalesOrder(company, "SIP000000000001", "C001", "2026-03-01");
    AddOrderLine(company, "SIP000000000001", "C001", 1, "DEN-001", 10, 6, {{"STHAR_BF", 10}});
    AddOrderLine(company, "SIP000000000001", "C001", 2, "DEN-002", 5, 5, {{"STHAR_BF", 4}});
  }

  bool Convert() {
    if (!BulVeGetir(order, afSSip, "SIP000000000001", "C001") || !order.KalemleriGetir(false)) return false;
    return Sip_IrsFat(order, afSIrs, "IRS000000000002", &numbers, EncodeDate(2026, 3, 10), {}, query, true);
  }

  QStringList WaybillLines() const {
    return company.Rows(
        "SELECT STOK_KODU, STHAR_GCMIK, STHAR_SIPNUM, SIRA, STRA_IRSKONT FROM TBLSTHAR "
        "WHERE FISNO = 'IRS000000000002' ORDER BY SIRA");
  }

  THataForm errors{true};
  TGnlFat order{&errors, PARAM{}, afSSip, false, nullptr, 1};
  TFaturaDocNumber numbers{&errors};
  TXQuery query;
};

TEST_F(OrderConversion, AWaybillCarriesWhatIsOpenUpToTheBalance) {
  order.Prm.SIPTE_STOK_KONT = order.Prm.EKSI_BAKIYE_GOSTERIM = u'E';
  GV().Local_Depo = false;  // every warehouse is watched
  ASSERT_TRUE(Convert()) << errors.HatalariGetir(true).join('\n').toStdString();
  EXPECT_THAT(WaybillLines(), ElementsAre("DEN-001|3|SIP000000000001|1|1"));
  const QString messages = errors.HatalariGetir(true).join('\n');
  EXPECT_TRUE(messages.contains("DEN-001\r\n1")) << messages.toStdString();
  EXPECT_EQ(company.Count("TBLBELGEBAGLANTI", "KAYNAK_BELGE_NO = 'SIP000000000001'"), 1);
  EXPECT_EQ(order.Ust.FtIrSip, afSIrs);
}

// A line cut to the balance carries the paid quantity first: what was delivered of its free goods before is
// not taken off the cut line again.
TEST_F(OrderConversion, ALineCutToTheBalanceCarriesItsPaidQuantityFirst) {
  company.Execute(
      "UPDATE TBLSIPATRA SET STHAR_GCMIK = 12, STHAR_MALFISK = 2, FIRMA_DOVTUT = 5, FIRMA_DOVMAL = 1 "
      "WHERE STOK_KODU = 'DEN-001'");
  order.Prm.SIPTE_STOK_KONT = order.Prm.EKSI_BAKIYE_GOSTERIM = u'E';
  GV().Local_Depo = false;
  ASSERT_TRUE(Convert()) << errors.HatalariGetir(true).join('\n').toStdString();
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, STHAR_GCMIK, STHAR_MALFISK FROM TBLSTHAR WHERE FISNO = "
                           "'IRS000000000002' ORDER BY SIRA"),
              ElementsAre("DEN-001|3|0"));
}

// An order loaded for itself has no order date of its own: its due date moves from its document date, so an
// order of 1 March due in 15 days, delivered on 10 March, is due in 6 days on 16 March.
TEST_F(OrderConversion, TheDueDateMovesFromTheOrdersDate) {
  company.Execute("UPDATE TBLSIPAMAS SET ODEMEGUNU = 15, ODEMETARIHI = '2026-03-16'");
  order.Prm.SiparisVadeDegis = u'H';  // the due date is not kept as the order has it
  ASSERT_TRUE(Convert()) << errors.HatalariGetir(true).join('\n').toStdString();
  EXPECT_THAT(
      company.Rows("SELECT ODEMEGUNU, ODEMETARIHI FROM TBLFATUIRS WHERE FATIRS_NO = 'IRS000000000002'"),
      ElementsAre("6|2026-03-16"));
}

TEST_F(OrderConversion, WithoutStockChecksTheWholeOpenQuantityGoes) {
  ASSERT_TRUE(Convert()) << errors.HatalariGetir(true).join('\n').toStdString();
  EXPECT_THAT(WaybillLines(), ElementsAre("DEN-001|4|SIP000000000001|1|1"));
}

TEST_F(OrderConversion, AnOrderWithNothingOpenWritesNothing) {
  company.Execute("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = STHAR_GCMIK");
  EXPECT_FALSE(Convert());
  EXPECT_EQ(company.Count("TBLFATUIRS"), 0);
  EXPECT_EQ(company.Count("TBLBELGEBAGLANTI"), 0);
}

// Currency lines are priced again at the waybill's date by the rate kind of the document parameters, not
// by the session's.
TEST_F(OrderConversion, CurrencyLinesTakeTheParametersRateOfTheNewDate) {
  company.Execute("UPDATE TBLSIPATRA SET STHAR_DOVTIP = 1, STHAR_DOVFIAT = 2 WHERE STOK_KODU = 'DEN-001'");
  company.Insert("KAVREL..YTLDOVIZ",
                 {{"SIRA", 1}, {"TARIH", "2026-03-10"}, {"DOV_ALIS", 30}, {"DOV_SATIS", 32}});
  GV().Doviz_Cevrim = 1;  // the session converts by the buying rate
  order.Prm.DOVIZ_TAKIP_HANGISI = 2;
  order.Prm.SipKurGuncelle = u'E';
  ASSERT_TRUE(Convert()) << errors.HatalariGetir(true).join('\n').toStdString();
  EXPECT_THAT(
      company.Rows("SELECT STOK_KODU, STHAR_BF FROM TBLSTHAR WHERE FISNO = 'IRS000000000002' ORDER BY SIRA"),
      ElementsAre("DEN-001|64"));
}

}  // namespace
