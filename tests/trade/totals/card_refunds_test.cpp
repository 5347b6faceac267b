#include "trade/totals/card_refunds.h"

#include "controls/dialogs/error_list.h"
#include "tests/support/company_test.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/card_postings.h"

namespace {

// Purchase invoice AF001 of S1, whose first line was returned by IA001 against 40 in cash and 60 on card
// KART-1; a second match has no refund invoice.
class CardRefunds : public CompanyTest {
 protected:
  CardRefunds() {
    company.Insert("TBLFATIADEESLEME", {{"SUBE_KODU", 1},
                                        {"FATNO", "AF001"},
                                        {"FATSIRANO", 1},
                                        {"FATTIP", "1"},
                                        {"CARI_KODU", "S1"},
                                        {"IADEFATNO", {}}});
    company.Insert("TBLFATIADEESLEME", {{"SUBE_KODU", 1},
                                        {"FATNO", "AF001"},
                                        {"FATSIRANO", 1},
                                        {"FATTIP", "1"},
                                        {"CARI_KODU", "S1"},
                                        {"IADEFATNO", "IA001"}});
    company.Insert("TBLFIRMAKKIADE", {{"SUBE_KODU", 1},
                                      {"IADEBELGENO", "IA001"},
                                      {"IADEBELGETIP", "2"},
                                      {"IADETURU", "Nakit"},
                                      {"IADETUTARI", 40},
                                      {"I_YEDEK1", 1}});
    company.Insert("TBLFIRMAKKIADE", {{"SUBE_KODU", 1},
                                      {"IADEBELGENO", "IA001"},
                                      {"IADEBELGETIP", "2"},
                                      {"IADETURU", "KART-1"},
                                      {"IADETUTARI", 60},
                                      {"I_YEDEK1", 1}});
    company.Insert(
        "TBLODEME",
        {{"SUBE_KODU", 1}, {"ENTEGREFKEY", "012IA001S1"}, {"KRTKODU", "KART-1"}, {"TAKSITSAY", 3}});
    engine.Ust.FatIrs_No = "AF001";
    engine.Ust.Cari.Kod = "S1";
    engine.Ust.Sube = 1;
    for (const char* stock : {"A", "B"}) {
      TGnlKalem line;
      line.STra_KOD = stock;
      engine.Kalemler().KlmList().push_back(std::make_unique<TGnlKalem>(line));
    }
  }

  THataForm errors{true};
  TGnlFat engine{&errors, PARAM{}, afAFat};
};

TEST_F(CardRefunds, ListTheCompanyCardRefundsMatchedWithTheLines) {
  const std::vector<TIadeKrediKart> refunds = IadeKrediKartListesi(engine, {});

  ASSERT_EQ(refunds.size(), 1u) << "a match without a refund invoice is passed over";
  EXPECT_EQ(refunds[0].SiraNo, 1);
  EXPECT_EQ(refunds[0].StokKodu, "A");
  EXPECT_EQ(refunds[0].IadeFatNo, "IA001");
  const auto& items = refunds[0].KKObject->FSourceObj.FInputList;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[0].IsCash());
  EXPECT_DOUBLE_EQ(items[1].Tutar, 60);
  EXPECT_TRUE(items[1].IsCard());
  EXPECT_EQ(items[1].TaksitSay, 3);
}

// Cancelling a purchase return whose refunds came back on company cards removes the refund rows of its refund
// invoice.
TEST_F(CardRefunds, ACancelledReturnTakesItsCardRefundsAway) {
  engine.Ust.FtIrSip = afSFat;
  engine.Ust.Tipi = ftIade;
  engine.Prm.ALISIADEDET = u'E';
  QString error;
  ASSERT_TRUE(IadeFirmaKrediKayitlariIptal(engine, error)) << error.toStdString();
  EXPECT_EQ(company.Count("TBLFIRMAKKIADE"), 0);
}

}  // namespace
