/*
 * Runs the lookups that tie orders, offers and purchase requests to the documents following them,
 * against rows put straight into the company's tables. The fixture stores one order header, SIP001
 * of customer C001, and a test adds the order lines it needs before it queries. Within a test the
 * calls share one engine, and changing its parameters or header between calls is what changes the
 * answers. Refusals leave their reasons in the shared error list.
 */
#include "trade/conversions/order_links.h"
#include "controls/dialogs/error_list.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "tests/support/stock_cards.h"
#include "trade/engine/document.h"

namespace {

class OrderLinks : public CompanyTest {
 protected:
  OrderLinks() {
    AddStock(company, "DEN-001");
    company.Insert("TBLSIPAMAS", {{"SUBE_KODU", 1},
                                  {"FTIRSIP", "6"},
                                  {"FATIRS_NO", "SIP001"},
                                  {"CARI_KODU", "C001"},
                                  {"TIPI", "2"},
                                  {"TARIH", "2026-03-01"}});
  }

  // The quantity includes the free goods, and the delivered amounts include what went by transfer:
  // 10 with 2 free means 8 paid and 2 free.
  void OrderLine(int line, double quantity, double free_goods, double delivered, double delivered_free,
                 double transferred = 0, double transferred_free = 0) {
    company.Insert("TBLSIPATRA", {{"SUBE_KODU", 1},
                                  {"STOK_KODU", "DEN-001"},
                                  {"FISNO", "SIP001"},
                                  {"STHAR_FTIRSIP", "6"},
                                  {"STHAR_GCKOD", "C"},
                                  {"STHAR_HTUR", "H"},
                                  {"STHAR_ACIKLAMA", "C001"},
                                  {"STRA_SIPKONT", line},
                                  {"DEPO_KODU", 1},
                                  {"STHAR_GCMIK", quantity},
                                  {"STHAR_MALFISK", free_goods},
                                  {"FIRMA_DOVTUT", delivered},
                                  {"FIRMA_DOVMAL", delivered_free},
                                  {"F_YEDEK3", transferred},
                                  {"F_YEDEK4", transferred_free}});
  }

  std::vector<TSipTesKalMik> Delivered(TSipTesKalMikArgs args) {
    args.GnlSipNo = "SIP001";
    return SipTesKalMikGetir(fat, query, args);
  }

  THataForm errors{true};
  TGnlFat fat{&errors, PARAM{}, afSSip, false, nullptr, 1};
  TXQuery query;
};

TEST_F(OrderLinks, DeliveriesByTransferAreHeldApartWhenTheParametersSaySo) {
  OrderLine(1, 10, 2, 6, 1, 4, 1);
  // With E the transferred 4, 1 of them free, come out of the 6 delivered with 1 free, which
  // leaves 2 delivered and 0 free.
  fat.Prm.DAT_TESAYRI = u'E';
  auto lines = Delivered({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].Miktar, 8);
  EXPECT_DOUBLE_EQ(lines[0].MalFazlasi, 2);
  EXPECT_DOUBLE_EQ(lines[0].TesMiktar, 2);
  EXPECT_DOUBLE_EQ(lines[0].TesMalFazlasi, 0);
  // Local_Depo asks for the transfer side instead: 4 less its 1 free gives 3, with the free 1
  // beside it.
  lines = Delivered({.Local_Depo = true});
  EXPECT_DOUBLE_EQ(lines[0].TesMiktar, 3);
  EXPECT_DOUBLE_EQ(lines[0].TesMalFazlasi, 1);
  // With H transfers are not split off, so the whole 6 counts, as 5 paid and 1 free.
  fat.Prm.DAT_TESAYRI = u'H';
  lines = Delivered({});
  EXPECT_DOUBLE_EQ(lines[0].TesMiktar, 5);
  EXPECT_DOUBLE_EQ(lines[0].TesMalFazlasi, 1);
}

TEST_F(OrderLinks, WhatAShipmentLoadedCountsAsDelivered) {
  OrderLine(1, 10, 0, 3, 0);
  OrderLine(2, 4, 0, 0, 0);
  company.Insert("TBLSEVKTRA", {{"SUBE_KODU", 1},
                                {"TIP", 1},
                                {"SIPNO", "SIP001"},
                                {"SIPKONT", 1},
                                {"STOKKODU", "DEN-001"},
                                {"MIKTAR", 5}});
  company.Insert("TBLSEVKTRA", {{"SUBE_KODU", 1},
                                {"TIP", 1},
                                {"SIPNO", "SIP001"},
                                {"SIPKONT", 1},
                                {"STOKKODU", "DEN-001"},
                                {"MIKTAR", 7},
                                {"IRSFLAG", 1}});
  const auto lines = Delivered({});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].TesMiktar, 8);
  EXPECT_DOUBLE_EQ(lines[0].SevkMiktar, 5);
  EXPECT_DOUBLE_EQ(lines[1].TesMiktar, 0);
  EXPECT_EQ(Delivered({.TesMik = true}).size(), 1u);
  EXPECT_EQ(Delivered({.SipKontNo = 2}).front().SipKont, 2);
  EXPECT_TRUE(SipariseBagliSevkVar(query, "SIP001"));
  EXPECT_FALSE(SipariseBagliSevkVar(query, "SIP002"));
}

TEST_F(OrderLinks, AnInvoiceHasNoDeliveriesAndADatabaseErrorReachesTheCaller) {
  EXPECT_TRUE(Delivered({.SipAltFat = afSFat}).empty());
  // The failure has to come out as an exception, since an empty list would look just like the
  // invoice case above.
  company.Execute("DROP TABLE TBLSIPATRA");
  EXPECT_ANY_THROW(Delivered({}));
}

TEST_F(OrderLinks, OffersNameTheirRequestAndPurchaseRequestsIgnoreTheCustomer) {
  company.Insert("TBLTEKLIFMAS", {{"SUBE_KODU", 1},
                                  {"FTIRSIP", "C"},
                                  {"FATIRS_NO", "TAL001"},
                                  {"CARI_KODU", "C001"},
                                  {"TIPI", "2"},
                                  {"TARIH", "2026-03-01"}});
  company.Insert("TBLTEKLIFTRA", {{"SUBE_KODU", 1},
                                  {"STOK_KODU", "DEN-001"},
                                  {"FISNO", "TEK001"},
                                  {"STHAR_FTIRSIP", "D"},
                                  {"AMBAR_KABULNO", "TAL001"},
                                  {"STRA_IRSKONT", 2}});
  fat.Ust.FtIrSip = afAlTalep;
  fat.Ust.FatIrs_No = "TAL001";
  EXPECT_TRUE(TalebeBagliTeklifVar(fat, query, "DEN-001", 2));
  EXPECT_FALSE(TalebeBagliTeklifVar(fat, query, "DEN-001", 3));
  EXPECT_FALSE(TalebeBagliTeklifVar(fat, query, "DEN-002", -1));
  // The header belongs to C001, yet the purchase request is found for OTHER. The same number
  // sought as a sales request is not.
  EXPECT_TRUE(TalepBul(query, afAlTalep, "TAL001", "OTHER", true));
  EXPECT_FALSE(TalepBul(query, afSatTalep, "TAL001", {}, false));
}

TEST_F(OrderLinks, AnOrderIsFoundWhileTheStockIsStillOpenOnIt) {
  OrderLine(1, 10, 0, 10, 0);
  TGnlKalem line;
  line.STra_KOD = "DEN-001";
  EXPECT_TRUE(SiparisBul(fat, query, afSSip, "SIP001", "C001", false, {}, true, false));
  EXPECT_FALSE(SiparisBul(fat, query, afSSip, "SIP001", "C001", false, {}, true, false, &line));
  OrderLine(2, 5, 0, 1, 0);
  EXPECT_TRUE(SiparisBul(fat, query, afSSip, "SIP001", "C001", false, {}, true, false, &line));
  EXPECT_FALSE(SiparisBul(fat, query, afSSip, "SIP001", "C002", false, {}, true, false));
  EXPECT_TRUE(SiparisBul(fat, query, afSSip, "SIP001", "C002", false, {}, true, true));
}

TEST_F(OrderLinks, ClosedAndCancelledOrdersMayNotBeFollowed) {
  // Status 1 is refused when the second argument is true and passes when it is false; status 2
  // passes even with true.
  EXPECT_TRUE(SiparisKontrol(fat, false, u'1', true));
  EXPECT_TRUE(SiparisKontrol(fat, true, u'2', true));
  EXPECT_FALSE(SiparisKontrol(fat, true, u'1', true));
  // The header's document type decides the wording, so this refusal speaks of an offer and the one
  // before it of an order.
  fat.Ust.FtIrSip = afSatTeklif;
  EXPECT_FALSE(SiparisKontrol(fat, true, u'3', true));
  EXPECT_THAT(
      errors.HatalariGetir(true).join('\n').toStdString(),
      testing::AllOf(testing::HasSubstr("Kapalı sipariş"), testing::HasSubstr("İptal edilmiş teklif")));
}

}  // namespace
