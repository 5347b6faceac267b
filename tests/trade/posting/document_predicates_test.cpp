/*
 * Checks the small questions that posting asks about a document header: its reference key, how it
 * is settled, its VAT account and whether it belongs to the head office. Most tests build a header
 * with Header, change one member or setting at a time and ask again, so the order of statements
 * within a test matters. The balance test also needs stock movements in the company.
 */
#include "trade/posting/document_predicates.h"

#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "trade/posting/line_balance.h"

namespace {

using DocumentPredicates = CompanyTest;

TUstBilgiler Header(TAltFat kind, TFatTip type) {
  TUstBilgiler ust;
  ust.FtIrSip = kind;
  ust.Tipi = type;
  ust.FatIrs_No = "INV00009";
  ust.Cari.Kod = "120.0045";
  return ust;
}

TEST_F(DocumentPredicates, TheReferenceKeyNamesModuleKindNumberAndAccount) {
  TUstBilgiler ust = Header(afAFat, ftAcik);
  // The key is 01, then 2 for a purchase invoice, then number and account, with nothing between
  // them. An explicit second argument replaces the header's number.
  EXPECT_EQ(BelgeEntegrefkey(ust), "012INV00009120.0045");
  EXPECT_EQ(BelgeEntegrefkey(ust, "A-1"), "012A-1120.0045");

  ust.FatIrs_No = QString(15, u'9');
  ust.Cari.Kod = QString(15, u'C');
  ust.Cari.Kod += QString(40, u'D');  // a long code of a warehouse document's line
  // The parts add up to 3 + 15 + 55 = 73 characters; the key is cut at 50.
  EXPECT_EQ(BelgeEntegrefkey(ust).size(), 50);
}

TEST_F(DocumentPredicates, CardSettlementFollowsKindTypeAndParameters) {
  PARAM quick;
  quick.HIZLITAHSILAT = u'E';
  quick.HIZLIODEME = u'E';
  quick.MuhtelifHizliTahsilat = u'E';
  quick.KAPALIFATURACARI = u'E';
  const PARAM none;

  struct Case {
    TAltFat kind;
    TFatTip type;
    bool collection, payment, written_to_account;
  };
  // Collection covers sales invoices and purchase returns, payment the other purchase invoices.
  // The mixed type is settled by card but not written to the account, and an open type or a
  // waybill gives no for the three questions.
  const Case cases[] = {
      {afSFat, ftKapali, true, false, true},   {afSFat, ftMuhtelIf, true, false, false},
      {afSFat, ftAcik, false, false, false},   {afAFat, ftIade, true, false, false},
      {afAFat, ftKapali, false, true, true},   {afAFat, ftMuhtelIf, false, true, false},
      {afSIrs, ftKapali, false, false, false},
  };
  for (const Case& c : cases) {
    const TUstBilgiler ust = Header(c.kind, c.type);
    EXPECT_EQ(KrediKartiVar(ust, quick), c.collection) << c.kind << ' ' << c.type;
    EXPECT_EQ(FirmaKrediKartiVar(ust, quick), c.payment) << c.kind << ' ' << c.type;
    EXPECT_EQ(KapaliFaturaCariyeYaz(ust, quick), c.written_to_account) << c.kind << ' ' << c.type;
    // With the settings off, the same headers must answer no throughout, which shows that the
    // answers above come from the settings and not from kind and type alone.
    EXPECT_FALSE(KrediKartiVar(ust, none) || FirmaKrediKartiVar(ust, none) ||
                 KapaliFaturaCariyeYaz(ust, none));
  }

  TUstBilgiler collected = Header(afSIrs, ftAcik);
  // The flag on the document is enough by itself: an open waybill now counts as collected and
  // written to the account with the settings off.
  collected.AcikFaturaTahsilat = true;
  EXPECT_TRUE(KrediKartiVar(collected, none));
  EXPECT_TRUE(KapaliFaturaCariyeYaz(collected, none));
  EXPECT_FALSE(AcikFaturaTahsilatOzelHesap(collected));
  company.ProgramParameter("FATURA", "ACIKFATURAOZELHESAP", "E");
  EXPECT_TRUE(AcikFaturaTahsilatOzelHesap(collected));

  EXPECT_TRUE(AlisIadeTahsilat(Header(afAFat, ftIade), quick));
  EXPECT_FALSE(AlisIadeTahsilat(Header(afAFat, ftZIade), quick));
}

TEST_F(DocumentPredicates, TheVatAccountIsBuiltOverTheMask) {
  PARAM prm;
  prm.KDV_AYRILSIN = u'E';
  prm.KDV_OZEL_KODU = u'K';
  prm.KdvCkodMaske = "391.____";
  TUstBilgiler ust = Header(afSFat, ftAcik);
  EXPECT_EQ(KdvCariKoduOlustur(ust, prm), "");

  ust.Kod2 = u'K';
  // Each underscore takes the account's character at the same position: 391.____ over 120.0045
  // keeps 391. and takes 0045. A shorter mask gives a shorter code, and underscores beyond the end
  // of the account stay as they are.
  EXPECT_EQ(KdvCariKoduOlustur(ust, prm), "391.0045");
  prm.KdvCkodMaske = "391.__";
  EXPECT_EQ(KdvCariKoduOlustur(ust, prm), "391.00");
  EXPECT_EQ(AccountCodeByMask("391.______", "120.0045"), "391.0045__");

  ust.FtIrSip = afSSip;
  // The special code still matches here, yet an order with this mark gets no VAT account.
  ust.Yedek = u'S';
  EXPECT_EQ(KdvCariKoduOlustur(ust, prm), "");
}

TEST_F(DocumentPredicates, AStoredHeadOfficeOrderIsCentralFromABranch) {
  TUstBilgiler order = Header(afSSip, ftAcik);
  // Branch -1 makes this an order of the head office. It is central when seen from a branch, or
  // from the head office of another business than 1; a true first argument or a real branch number
  // turns the answer to no.
  order.Sube = -1;
  order.Isletme_Kodu = 1;
  GV().MerkezMi = false;
  EXPECT_TRUE(GetSiparisMerkez(false, order));
  EXPECT_FALSE(GetSiparisMerkez(true, order));

  GV().MerkezMi = true;
  GV().Isletme_Kodu = 1;
  EXPECT_FALSE(GetSiparisMerkez(false, order));
  GV().Isletme_Kodu = 2;
  EXPECT_TRUE(GetSiparisMerkez(false, order));

  order.Sube = 1;
  EXPECT_FALSE(GetSiparisMerkez(false, order));
}

TEST_F(DocumentPredicates, SmallAnswers) {
  EXPECT_EQ(SonNumaraKontrol("", "INV00009"), "INV00009");
  EXPECT_EQ(SonNumaraKontrol("INV00012", "INV00009"), "INV00012");

  TUstBilgiler ust = Header(afSFat, ftAcik);
  ust.Update_Kodu = u'Y';
  EXPECT_FALSE(Onaylandimi(false, ust));
  ust.Update_Kodu = u'X';
  EXPECT_TRUE(Onaylandimi(false, ust));
  EXPECT_FALSE(Onaylandimi(true, ust));

  ust.RiskYapisi = {.ArtiVade = 10, .RiskDegeri = 50};
  EXPECT_TRUE(RiskAsanlariVadele(ust));
  ust.OdeKod = "30G";
  EXPECT_FALSE(RiskAsanlariVadele(ust));

  PARAM prm;
  EXPECT_TRUE(TecilTerkinFaturasiMi(Header(afSFat, ftIhracat), prm));
  EXPECT_FALSE(TecilTerkinFaturasiMi(Header(afAFat, ftIhracat), prm));
  // A sales export invoice qualifies without this setting; a purchase one needs it.
  prm.TECTERKULLAN = true;
  EXPECT_TRUE(TecilTerkinFaturasiMi(Header(afAFat, ftIhracat), prm));
}

TEST_F(DocumentPredicates, ALineShowsItsBalanceUpToTheDocumentWhenItIsHistoric) {
  AddStock(company, "A");
  AddReceipt(company, "A", 1, 10, {{"STHAR_TARIH", "2026-03-01"}});
  AddReceipt(company, "A", 1, 5, {{"STHAR_TARIH", "2026-03-20"}});
  TUstBilgiler ust = Header(afSFat, ftAcik);
  // The document lies between the two receipts, so the balance is 15 over both and 10 up to its
  // date. Either the last argument or the setting is enough to limit it.
  ust.Tarih = EncodeDate(2026, 3, 10);
  PARAM prm;

  EXPECT_EQ(KalemBakiye(ust, prm, false, "A", 1, 1, "", false, false), 15);
  EXPECT_EQ(KalemBakiye(ust, prm, false, "A", 1, 1, "", false, true), 10);
  prm.TarihselBakiye = u'E';
  EXPECT_EQ(KalemBakiye(ust, prm, false, "A", 1, 1, "", false, false), 10);
}

}  // namespace
