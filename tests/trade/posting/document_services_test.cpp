/*
 * Checks the services around a document: entries for reduced VAT, market fees, notice events,
 * lookups and the conversion of an order into a warehouse document. The first fixture holds a
 * sales invoice of account C001 that tests change in place before calling a service. The second
 * holds an order whose lines are added with Line and converted with Convert. Results are read from
 * the tables, from the document itself or from the fixture's error list.
 */
#include "controls/dialogs/error_list.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_lookups.h"
#include "trade/posting/document_rules.h"
#include "trade/posting/market_fees.h"
#include "trade/posting/order_to_warehouse.h"
#include "trade/posting/reduced_vat.h"

namespace {

using testing::ElementsAre;

class DocumentServices : public CompanyTest {
 protected:
  DocumentServices() {
    company.Account("C001", {{"CARI_ISIM", "Deniz Market"}, {"VERGI_NUMARASI", "1234567890"}});
    fat.Ust.FtIrSip = afSFat;
    fat.Ust.FatIrs_No = "INV000000000001";
    fat.Ust.Cari.Kod = "C001";
    fat.Ust.Cari.Isim = "Deniz Market";
    fat.Ust.Tarih = EncodeDate(2026, 3, 5);
  }

  // The movement carries the invoice's number, account and kind letter, which tie it to the
  // document in fat. The service is given no lines in memory, so these rows are its source of
  // goods and rates.
  void Sold(const QString& stock, double quantity, double vat) {
    AddIssue(company, stock, 1, quantity,
             {{"STHAR_FTIRSIP", "1"},
              {"FISNO", "INV000000000001"},
              {"STHAR_ACIKLAMA", "C001"},
              {"STHAR_KDV", vat}});
  }

  QStringList Entries() const {
    return company.Rows(
        "SELECT SERI, BELGENO, ISIM, VERGINO, MALLAR, MIKTARLAR, DONEM, KDVORANI, SATIS FROM TBLINDKDVGIRIS "
        "ORDER BY INCKEYNO");
  }

  // Declared before fat, because the document is given its address and members are built in the
  // order of their declaration.
  THataForm errors{true};
  TGnlFat fat{&errors, PARAM{}, afSFat};
};

TEST_F(DocumentServices, ASalesInvoiceEntersEachReducedRateOnceWithItsGoodsAndQuantities) {
  company.Insert("TBLINDKDVPRM", {{"MODULTIPI", "F"}, {"INDTIP", "A"}, {"C_YEDEK1", "E"}});
  AddStock(company, "A", {{"STOK_ADI", "Elma"}, {"OLCU_BR1", "KG"}});
  AddStock(company, "B", {{"STOK_ADI", "Armut"}, {"OLCU_BR1", "KG"}});
  AddStock(company, "C", {{"STOK_ADI", "Bilgisayar"}, {"OLCU_BR1", "ADET"}});
  Sold("A", 2, 8);
  Sold("A", 3, 8);
  Sold("B", 1500.25, 1);
  Sold("C", 1, 18);

  // The quantities are written as the session writes numbers.
  IndKDVBilgiGiris(fat);
  // Elma was sold twice at 8 %, so its entry adds 2 and 3 into 5,00 KG. The computer at 18 % is
  // not at a reduced rate and gives no entry. The tax number comes from the account card, the
  // period 202603 from the invoice date.
  EXPECT_THAT(Entries(),
              ElementsAre("NULL|INV000000000001|Deniz Market|1234567890|Armut|1.500,25 KG|202603|1|E",
                          "NULL|INV000000000001|Deniz Market|1234567890|Elma|5,00 KG|202603|8|E"));
}

TEST_F(DocumentServices, APurchaseInvoiceIsOneEntryAndASeriesComesFromItsFirstCharacter) {
  company.Insert("TBLINDKDVPRM", {{"MODULTIPI", "F"}, {"INDTIP", "B"}, {"C_YEDEK1", "E"}});
  fat.Ust.FtIrSip = afAFat;
  fat.Ust.BForm = "E";
  // The entry uses this number instead of FatIrs_No and splits it after the first character:
  // series A, then the remaining fifteen. The sales invoices above keep their number whole and
  // have no series.
  fat.Ust.Gib_Fatirs_No = "ABC2026000000001";
  IndKDVBilgiGiris(fat);
  // The parameter row is of type B, which serves purchases; as a sales invoice the same document
  // finds none and adds nothing to the one entry.
  fat.Ust.FtIrSip = afSFat;
  IndKDVBilgiGiris(fat);  // no parameters for sales
  EXPECT_THAT(Entries(), ElementsAre("A|BC2026000000001|Deniz Market|1234567890|NULL|NULL|202603|0|H"));
}

TEST_F(DocumentServices, TheRecordKeepsItsLayout) {
  using namespace reduced_vat;
  QByteArray record = NewRecord();
  // The text is longer than its field, so 20 of the 25 letters stay, and the byte at the start of
  // the field holds that length. The record's size of 675 does not depend on what is put in.
  PutShortString(record, kNumber, 20, QString(25, u'Ş'));
  PutVariantText(record, kGoods, "Elma,Armut");
  EXPECT_EQ(record.size(), 675);
  EXPECT_EQ(record.at(kNumber), 20);
  EXPECT_EQ(ShortString(record, kNumber), QString(20, u'Ş'));
  EXPECT_EQ(VariantText(record, kGoods), "Elma,Armut");
  EXPECT_EQ(VariantText(record, kQuantities), "");
}

TEST_F(DocumentServices, MarketFeesAreDeductedButTransportStandsApart) {
  fat.Ust.BrutTutar = 1000;
  fat.Ust.HalFaturasi = ftHalKomisyon;
  TGnlFatHalEk& fees = fat.FatHalEkBilgiler;
  fees.Masraflar[0] = {.Oran = 8, .KdvOran = 18};
  fees.Masraflar[8] = {.Oran = 2, .KdvOran = 18};
  // Fees are a percentage of the gross 1000: 8 % gives 80 with 14.4 VAT. The deduction is their
  // sum, 94.4, as a negative amount. The transport fee at index 8 is computed as 20 but left out
  // of it.
  HalEkMalOlustur(fat, false);
  EXPECT_DOUBLE_EQ(fees.Masraflar[0].Tutar, 80);
  EXPECT_DOUBLE_EQ(fees.Masraflar[0].KdvTutar, 14.4);
  EXPECT_DOUBLE_EQ(fees.Masraflar[8].Tutar, 20);
  EXPECT_DOUBLE_EQ(fat.Ust.Fat_AltM[2], -94.4);

  fat.Ust.HalFaturasi = ftSatici;
  // For this type the ordinary fees are cleared, rate included, while transport keeps its 20 and
  // does not enter the total.
  HalEkMalOlustur(fat, false);
  EXPECT_EQ(fees.Masraflar[0].Oran, 0);
  EXPECT_DOUBLE_EQ(fees.Masraflar[8].Tutar, 20);
  EXPECT_EQ(fees.MasrafToplamTutar, 0);
}

TEST_F(DocumentServices, NoticeEventsFollowTheKindAndWhetherTheDocumentIsNew) {
  fat.Flagler += fgYeni;
  EXPECT_EQ(BildirimOlayKodu(fat, false), 92);
  EXPECT_EQ(BildirimOlayKodu(fat, true), 94);
  fat.Flagler -= fgYeni;
  EXPECT_EQ(BildirimOlayKodu(fat, false), 93);
  fat.Ust.FtIrSip = afSProforma;
  EXPECT_EQ(BildirimOlayKodu(fat, true), 25);
}

// A transfer, to a branch or within one, keeps its receiving side under the line's second key, and cell
// movements there depend on it as much as on the issuing side.
TEST_F(DocumentServices, CellMovementsOnATransfersReceivingSideAreFound) {
  // The row names key 12, which the line below holds as its second key. A search by the first key,
  // 11, would miss it.
  company.Insert("TBLDEPHAR", {{"GC", "G"}, {"DEPOHARFISNO", "INV000000000001"}, {"STHARINC", 12}});
  auto line = std::make_unique<TGnlKalem>();
  line->IncKeyNo = 11;
  line->IncKeyNo2 = 12;
  fat.Kalemler().KlmList().push_back(std::move(line));
  for (const TAltFat kind : {afDepo, afLokalDepo}) {
    fat.Ust.FtIrSip = kind;
    EXPECT_TRUE(BelgeyeBagliDepoKaydiVar(fat)) << kind;
  }
  // For this kind the second key is not searched, so the same row no longer counts.
  fat.Ust.FtIrSip = afAmbarC;
  EXPECT_FALSE(BelgeyeBagliDepoKaydiVar(fat));
}

TEST_F(DocumentServices, APriceIsRoundedOnlyWhereLocalAmountsAreRoundedAndParcelsAreNotMixed) {
  fat.KDSVal[kdstFiyat] = 2;
  EXPECT_EQ(FiyatYuvarla(fat, 12.3456), 12.3456) << "local amounts not rounded";
  // This switch turns rounding on; the number of places comes from KDSVal. Halves go away from
  // zero, so -12.345 becomes -12.35. The mixed-parcel setting further down overrides the switch.
  fat.Prm.Tl_Yuvarlansin = u'E';
  EXPECT_EQ(FiyatYuvarla(fat, 12.3456), 12.35);
  EXPECT_EQ(FiyatYuvarla(fat, -12.345), -12.35);
  EXPECT_EQ(FiyatYuvarla(fat, 12), 12);
  EXPECT_EQ(FiyatYuvarla(fat, 0), 0);
  GV().Karma_Koli_Uygulamasi = true;
  EXPECT_EQ(FiyatYuvarla(fat, 12.3456), 12.3456) << "mixed parcels";
}

TEST_F(DocumentServices, LongInListsAreSplitIntoGroupsOfAThousand) {
  QStringList numbers;
  // One number more than two full groups, so the remainder has to get a group of its own: 1000,
  // 1000 and 1.
  for (int at = 0; at < 2001; ++at) numbers << QString::number(at);
  const QString condition = InListCondition("FATIRS_NO", numbers);
  EXPECT_EQ(condition.count(" In ("), 3);
  EXPECT_EQ(condition.count(" Or "), 2);
  EXPECT_TRUE(InListCondition("FATIRS_NO", {}).isEmpty());
}

TEST_F(DocumentServices, AMixedCurrencyDocumentHasOneForeignCurrencyBesideLocalLines) {
  fat.Prm.DOVIZ_TAKIP = u'E';
  // Each line's currency, and its currency price.
  const auto lines = [&](std::initializer_list<std::pair<int, double>> currencies) {
    // The document is shared by the calls, so the lines of the previous one are removed first;
    // otherwise the currencies would pile up.
    fat.Kalemler().KalemleriSil();
    for (const auto& [currency, price] : currencies) {
      TGnlKalem line;
      line.STra_DOVTIP = currency;
      line.STra_DOVFIAT = price;
      fat.Kalemler().KlmList().push_back(std::make_unique<TGnlKalem>(line));
    }
    return GetDovizliDovizsiz(fat);
  };
  EXPECT_FALSE(lines({{1, 10}, {1, 10}}));
  EXPECT_TRUE(lines({{1, 10}, {0, 0}, {1, 10}}));
  EXPECT_FALSE(lines({{1, 10}, {2, 10}, {0, 0}}));
  EXPECT_FALSE(lines({{1, 10}, {0, 0}, {2, 0}})) << "a second currency, even without a price";
  // A local line in first place gives no, although the same kinds of line in the other order give
  // yes: the order of the lines is part of the rule.
  EXPECT_FALSE(lines({{0, 0}, {1, 10}}));
}

}  // namespace

namespace {

class OrderToWarehouse : public CompanyTest {
 protected:
  OrderToWarehouse() {
    AddStock(company, "A");
    order.Ust.FtIrSip = afSSip;
    order.Ust.FatIrs_No = "SIP000000000001";
    order.Ust.CikisYeri = u'F';
  }

  // Free goods are kept apart from the quantity, both for what was ordered and for what was
  // delivered. The result refers to the copy owned by the order's list, so it is valid until the
  // conversion drops that line.
  TGnlKalem& Line(double quantity, double free, double delivered, double free_delivered) {
    TGnlKalem line;
    line.STra_KOD = "A";
    line.DEPO_KODU = 1;
    line.Stra_SubeKodu = 1;
    line.STra_GCMIK = quantity;
    line.STra_MALFISK = free;
    line.TesMik = delivered;
    line.TesMFMik = free_delivered;
    line.STra_FATIRSNO = "SIP000000000001";
    order.Kalemler().KlmList().push_back(std::make_unique<TGnlKalem>(line));
    return *order.Kalemler().KlmList().back();
  }

  // Converts the order; its lines, made here without cards or accounts, are not for posting, which then
  // leaves nothing behind.
  void Convert(TAltFat kind) {
    Sip_Ambar(order, kind, "AMB000000000001", nullptr, EncodeDate(2026, 3, 5), {}, true);
  }

  THataForm errors{true};
  TGnlFat order{&errors, PARAM{}, afSSip};
};

TEST_F(OrderToWarehouse, KeepsWhatIsStillOpenOnTheOrdersLines) {
  Line(10, 0, 10, 0);
  Line(10, 2, 10, 1);
  Line(6, 0, 2, 0);
  Convert(afAmbarG);
  std::vector<std::pair<double, double>> kept;
  for (const auto& line : order.Kalemler().KlmList()) kept.emplace_back(line->STra_GCMIK, line->STra_MALFISK);
  // A line stays if its quantity or its free goods are open. The first is fully delivered and
  // goes; the second keeps 0 and 2 - 1 = 1; the third keeps 6 - 2 = 4. The order object itself
  // becomes the warehouse document, and its lines are numbered again from 1.
  EXPECT_THAT(kept, ElementsAre(std::pair(0.0, 1.0), std::pair(4.0, 0.0)));
  EXPECT_EQ(order.Ust.FtIrSip, afAmbarG);
  EXPECT_EQ(order.Ust.Siparis_Numarasi, "SIP000000000001");
  EXPECT_EQ(order.Kalemler().IlkKalem().STra_SIPNUM, "SIP000000000001");
  EXPECT_EQ(order.Kalemler().IlkKalem().Sira, 1);
  EXPECT_EQ(company.Count("TBLFATUIRS"), 0);
}

TEST_F(OrderToWarehouse, AnIssueGivesNoMoreThanTheBalance) {
  order.Prm.SIPTE_STOK_KONT = order.Prm.EKSI_BAKIYE_GOSTERIM = u'E';
  AddReceipt(company, "A", 1, 5);
  Line(8, 2, 0, 0);
  Line(8, 0, 2, 0);
  Convert(afAmbarC);
  std::vector<std::pair<double, double>> kept;
  for (const auto& line : order.Kalemler().KlmList()) kept.emplace_back(line->STra_GCMIK, line->STra_MALFISK);
  // The first line wants 8 + 2 = 10 against a balance of 5; the missing 5 comes off the quantity
  // and the free goods stay. The second has 8 - 2 = 6 open and is cut to 5, so each of these lines
  // is measured against the full balance, not against what the line before it left.
  EXPECT_THAT(kept, ElementsAre(std::pair(3.0, 2.0), std::pair(5.0, 0.0)));
  EXPECT_TRUE(errors.HatalariGetir(true).join('\n').contains("5 Eksi bakiye"));
}

TEST_F(OrderToWarehouse, AnOrderWithNothingOpenMakesNoDocument) {
  Line(10, 0, 10, 0);
  // Called directly because Convert drops the result, and the refusal is what counts here.
  EXPECT_FALSE(Sip_Ambar(order, afAmbarC, "AMB000000000001", nullptr, EncodeDate(2026, 3, 5), {}, true));
  EXPECT_TRUE(errors.HatalariGetir(true).join('\n').contains("Belgede açık kalem kalmadı"));
}

}  // namespace
