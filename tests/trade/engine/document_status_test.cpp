/*
 * Checks the questions a TGnlFat answers about its own state: its marking letter, its counterpart
 * header, its discounted subtotal, and whether withholding or an e-waybill applies. Most tests
 * fill the header, flags and lines in memory and call one method; others first add rows that the
 * method looks up. Answers depend on the kind given at construction together with header fields
 * set afterwards, so the fields must be in place before the call.
 */
#include "controls/dialogs/error_list.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "tests/support/stock_cards.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

class DocumentStatus : public CompanyTest {
 protected:
  std::unique_ptr<TGnlFat> Engine(TAltFat kind, const PARAM& parameters = {}) {
    return std::make_unique<TGnlFat>(&errors, parameters, kind);
  }
  // Adds a line straight to the list without looking up a stock card; the kind letter lands in
  // STra_HTUR.
  static void AddLine(TGnlFat& engine, const QString& stock, double quantity, QChar kind = u'J') {
    TGnlKalem line;
    line.STra_KOD = stock;
    line.STra_GCMIK = quantity;
    line.STra_HTUR = kind;
    engine.Kalemler().KlmList().push_back(std::make_unique<TGnlKalem>(line));
  }

  THataForm errors{true};
};

TEST_F(DocumentStatus, TheYedekLetterTellsKindsApart) {
  // The fgAlisIrsMuh flag outranks the sample mark: both are set here and the letter is F. A
  // sample that is also foreign gives 1, and an order returns the letter already in its header.
  const auto waybill = Engine(afAIrs);
  waybill->Ust.Numune = true;
  waybill->Flagler += fgAlisIrsMuh;
  const auto invoice = Engine(afSFat);
  AddLine(*invoice, "HIZ-01", 1, u'E');
  const auto sample = Engine(afSFat);
  sample->Ust.Numune = sample->Ust.YurtDisi = true;
  AddLine(*sample, "A", 3);
  const auto order = Engine(afASip);
  order->Ust.Yedek = u'S';

  EXPECT_EQ(waybill->YedekGetir(), u'F');
  EXPECT_EQ(invoice->YedekGetir(), u'M');
  EXPECT_EQ(sample->YedekGetir(), u'1');
  EXPECT_EQ(order->YedekGetir(), u'S');
  EXPECT_EQ(Engine(afAmbarC)->YedekGetir(), u'X');
  // A space and a null character are different answers: the warehouse transfer gives a space, the
  // quotation gives null.
  EXPECT_EQ(Engine(afDepo)->YedekGetir(), u' ');
  EXPECT_TRUE(Engine(afSatTeklif)->YedekGetir().isNull());
}

TEST_F(DocumentStatus, TheCounterpartOfATransferIsItsReceipt) {
  const auto transfer = Engine(afDepo);
  transfer->Ust.Cari.Kod = "A1";
  transfer->Ust.Cari_Kod2 = "A2";
  // The receipt swaps the two sides: accounts A1 and A2 change places, and the entry branch 2
  // becomes both the branch of the receipt and its issuing side.
  transfer->Ust.GirisCikisKod = {.Cikis = 1, .Giris = 2};
  const auto transit = Engine(afAIrs);
  // A purchase waybill in transit turns into a sales waybill. Its account and payment days come
  // from the delivery customer, its number from FYeniIrsNo.
  transit->Flagler += fgTransIrs;
  transit->Ust.TesCari.Kod = "T1";
  transit->Ust.TesCari.VADE_GUNU = 45;
  transit->FYeniIrsNo = "W-2";

  const TUstBilgiler receipt = transfer->KarsiUst();
  const TUstBilgiler sale = transit->KarsiUst();

  EXPECT_EQ(receipt.FtIrSip, afAmbarG);
  EXPECT_EQ(receipt.Sube, 2);
  EXPECT_EQ(receipt.Cari.Kod + " " + receipt.Cari_Kod2, "A2 A1");
  EXPECT_EQ(receipt.GirisCikisKod.Cikis, 2);
  EXPECT_EQ(sale.FtIrSip, afSIrs);
  EXPECT_EQ(sale.Cari.Kod + " " + sale.FatIrs_No, "T1 W-2");
  EXPECT_EQ(sale.OdemeGunu, 45);
}

TEST_F(DocumentStatus, TheDiscountedSubtotalLeavesOutTaxesOnlyAsASubtotal) {
  const auto invoice = Engine(afSFat);
  TUstBilgiler& header = invoice->Ust;
  header.BrutTutar = 1000;
  header.Sat_IskT = 50;
  header.MFaz_IskT = 20;
  header.Gen_Isk[0].T = 10;
  header.Gen_Isk[2].T = 5;
  header.OTV = 40;
  header.OTVTevTutar = 4;
  header.GekapTutar = 1;
  header.Fat_AltM = {7, 2, 1};

  // Discounts give 1000 - 50 - 20 - 10 - 5 = 915. With the second argument false the taxes 40 + 4
  // + 1 are added, making 960. With the first argument true the footer amounts 7 + 2 + 1 are added
  // instead, making 925.
  EXPECT_EQ(invoice->IskDusulmusTop(false, true), 915);
  EXPECT_EQ(invoice->IskDusulmusTop(false, false), 960);
  EXPECT_EQ(invoice->IskDusulmusTop(true, true), 925);
}

TEST_F(DocumentStatus, WithholdingTaxFollowsServiceLinesUnlessEveryStockIsMeant) {
  PARAM withholding;
  // Needed for withholding at all: an invoice made with default parameters answers no.
  withholding.STOPAJUYGULAMASI = 1;
  const auto goods = Engine(afAFat, withholding);
  AddLine(*goods, "MAL-1", 1);
  const auto services = Engine(afAFat, withholding);
  AddLine(*services, "HIZ-01", 1);

  EXPECT_FALSE(goods->StopajFaturasi());
  EXPECT_TRUE(services->StopajFaturasi());
  EXPECT_FALSE(Engine(afAFat)->StopajFaturasi());
  company.ProgramParameter("FATURA", "STOPAJTUMSTOKLAR");
  // The same goods invoice answered no above, so the program parameter is looked up at the time of
  // the call and not kept from construction.
  EXPECT_TRUE(goods->StopajFaturasi());
}

TEST_F(DocumentStatus, AnAccountCodeIsReadOnlyFromTheAccountColumns) {
  company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1}, {"MUH_DETAYKOD", 4}, {"SATIS_HESABI", "600.01"}});
  const auto invoice = Engine(afSFat);

  // The column name is accepted in lower case. A detail code without a row, and a name that is not
  // one of the account columns, both give an empty text and no exception.
  EXPECT_EQ(invoice->GetMuhDetayMuhasebeKodu(4, "satis_hesabi"), "600.01");
  EXPECT_EQ(invoice->GetMuhDetayMuhasebeKodu(5, "SATIS_HESABI"), "");
  EXPECT_EQ(invoice->GetMuhDetayMuhasebeKodu(4, "S_YEDEK1"), "");
  EXPECT_EQ(invoice->GetMuhDetayMuhasebeKodu(4, "SATIS_HESABI FROM TBLSTMUHDETAY --"), "");
}

TEST_F(DocumentStatus, AProductionReceiptIsKnownByItsNumber) {
  company.Insert("URMPAR", {{"SUBE_KODU", 1}, {"FIREDEPOKULLAN", "E"}});
  // Links the production slip U1 to warehouse receipt AG-7. The match needs both the number and
  // the receipt kind, so an issue numbered AG-7 is refused.
  company.Insert("TBLSTOKURS", {{"SUBE_KODU", 1}, {"URETSON_FISNO", "U1"}, {"AMBARFISNO", "AG-7"}});
  const auto receipt = Engine(afAmbarG);
  receipt->Ust.FatIrs_No = "AG-7";
  const auto other = Engine(afAmbarG);
  other->Ust.FatIrs_No = "AG-8";
  const auto issue = Engine(afAmbarC);
  issue->Ust.FatIrs_No = "AG-7";

  EXPECT_TRUE(receipt->IsUSKAmbarFisi());
  EXPECT_FALSE(other->IsUSKAmbarFisi());
  EXPECT_FALSE(issue->IsUSKAmbarFisi());
}

// A local transfer goes by its delivery account also when its own account takes e-invoices but no
// e-waybills.
TEST_F(DocumentStatus, ALocalTransferAsksAfterItsDeliveryAccountForTheEWaybill) {
  company.Insert("TBLEBELGEKULLANICI", {{"EFATVERGI", "1234567890"}, {"BELGE", "I"}, {"KAVCARI", "C2"}});
  const auto transfer = Engine(afLokalDepo);
  transfer->Ust.Tarih = EncodeDate(2026, 3, 1);
  transfer->Ust.Cari.Kod = "000000000000000";
  transfer->Ust.Cari.EFaturaCari = true;
  // Between the two calls only this account changes, while the header's own account keeps its
  // e-invoice mark. The answer turns with it because the user row names C2 and not C3.
  transfer->Ust.Cari_Kod2 = "C2";
  EXPECT_TRUE(transfer->EIrsaliyeCarisi());
  transfer->Ust.Cari_Kod2 = "C3";
  EXPECT_FALSE(transfer->EIrsaliyeCarisi());
}

TEST_F(DocumentStatus, ExtraCostsAreNewUnlessTheirTextSaysOtherwise) {
  // An empty text counts as new; a text with content is decided by its fYeni value.
  EXPECT_TRUE(TGnlFat::EkMaliyetYeniMi(""));
  EXPECT_TRUE(TGnlFat::EkMaliyetYeniMi(R"({"FFatAltMTip":1, "fYeni":true})"));
  EXPECT_FALSE(TGnlFat::EkMaliyetYeniMi(R"({"FFatAltMTip":1, "fYeni":false})"));
}

TEST_F(DocumentStatus, AnOrdersLineKeyIgnoresTheMarkOfACentralOrder) {
  AddStock(company, "DEN-001");
  // The row lies in branch 2 and is marked Z, while the engine works in branch 1 and the caller
  // passes S. It must be found all the same, by number, account and line order.
  const int key = company
                      .Insert("TBLSIPATRA", {{"SUBE_KODU", 2},
                                             {"STOK_KODU", "DEN-001"},
                                             {"FISNO", "P1"},
                                             {"STHAR_FTIRSIP", "7"},
                                             {"STHAR_GCKOD", "G"},
                                             {"SIRA", 3},
                                             {"STHAR_ACIKLAMA", "S1"},
                                             {"C_YEDEK6", "Z"}})
                      .Int("SELECT INCKEYNO FROM TBLSIPATRA");
  const auto order = Engine(afASip);
  TXQuery query;

  EXPECT_EQ(order->IncKeyNoAl(query, afASip, "P1", "S1", u'S', 3), key);
  // No row has line order 4, and -1 reports that.
  EXPECT_EQ(order->IncKeyNoAl(query, afASip, "P1", "S1", u'S', 4), -1);
  // The caller's query is borrowed for the lookup and must come back without default values left
  // in it.
  EXPECT_TRUE(query.DefaultDBValues.isEmpty());
}

}  // namespace
