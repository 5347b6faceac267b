/*
 * Tests the helpers that prepare a trade document for accounting: account codes, limits, pharmacy
 * invoices and prices, cost prices and the voucher of an order. Most tests write parameter rows,
 * call a helper and then change one input at a time, so later checks depend on the state left by
 * earlier ones. The order voucher is checked through RecordingProviders, which collects the
 * postings and can be told to fail.
 */
#include "trade/library/posting_support.h"

#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "finance/accounting/provider_factory.h"
#include "tests/support/company_test.h"
#include "tests/support/recording_provider.h"
#include "tests/support/stock_cards.h"
#include "trade/engine/document.h"
#include "trade/totals/withholding_codes.h"

namespace {

using PostingSupport = CompanyTest;

TEST_F(PostingSupport, AccountsOfCustomersAndWithholdingCodes) {
  company.Account("C1", {{"M_KOD", "120.01"}});
  EXPECT_EQ(CariMuhasebeKoduGetir("C1"), "120.01");
  EXPECT_EQ(CariMuhasebeKoduGetir("C9"), "");
  // The customer's account must not depend on the module the session is in.
  Session().SetKavrel_Modul(40);
  EXPECT_EQ(CariMuhasebeKoduGetir("C1"), "120.01");

  company.Insert("TBLTEVKIFATKOD",
                 {{"OZELKOD", "T"}, {"SATIS_HESAP_KODU", "391"}, {"ALIS_HESAP_KODU", "191"}});
  // G selects the purchase account and C the sales account; an unknown code gives an empty text.
  EXPECT_EQ(TevkifatKodHesabi('T', 'G'), "191");
  EXPECT_EQ(TevkifatKodHesabi('T', 'C'), "391");
  EXPECT_EQ(TevkifatKodHesabi('X', 'G'), "");
}

TEST_F(PostingSupport, LimitsAndPharmacyInvoices) {
  // A limit of 0 counts as reached by any amount, even -5. Otherwise the amount has to be at least
  // the limit, so 1000 against 1000 passes and 999.99 does not.
  EXPECT_TRUE(AltLimitAsildiMi(0, -5));
  EXPECT_FALSE(AltLimitAsildiMi(1000, 999.99));
  EXPECT_TRUE(AltLimitAsildiMi(1000, 1000));

  TUstBilgiler header;
  header.Cari.EczaciCari = true;
  header.FtIrSip = afSFat;
  EXPECT_TRUE(EczaciFaturasiMi(header));
  header.FtIrSip = afSIrs;
  EXPECT_FALSE(EczaciFaturasiMi(header));
  // The parameter extends the rule from sales invoices to sales waybills. Returns and purchase
  // invoices stay out even while it is on.
  company.ProgramParameter("FATURA", "ECZAUYGULAMASI");
  EXPECT_TRUE(EczaciFaturasiMi(header));
  header.Tipi = ftIade;
  EXPECT_FALSE(EczaciFaturasiMi(header));
  header.FtIrSip = afAFat;
  // The type is set back from return, so the refusal below comes from the purchase kind alone.
  header.Tipi = ftKapali;
  EXPECT_FALSE(EczaciFaturasiMi(header));
}

}  // namespace

namespace {

// Sales order O1 of C1 for 100, posted against the order account 900.
class OrderVoucher : public CompanyTest {
 protected:
  OrderVoucher() : document(nullptr, PARAM(), afSSip) {
    document.Ust.FtIrSip = afSSip;
    document.Ust.FatIrs_No = "O1";
    document.Ust.Cari.Kod = "C1";
    document.Ust.Cari.M_KOD = "120.01";
    document.Ust.Siparis.ChKodMKod = "900";
    document.Ust.GenelToplam = 100;
    document.Ust.Tarih = EncodeDate(2026, 3, 10);
  }

  TGnlFat document;
  RecordingProviders accounting;
};

TEST_F(OrderVoucher, AnOrderPostsTheCustomerAgainstTheOrderAccount) {
  const auto provider = TTicariProviderFactory::createARProvider(true, true, true, false);
  // While Mh_Hes_Ent is off the call still reports success, but nothing is posted.
  EXPECT_TRUE(SiparisMuhasebeKaydi(document, false, *provider));
  EXPECT_TRUE(accounting.postings.empty());

  GV().Mh_Hes_Ent = true;
  EXPECT_TRUE(SiparisMuhasebeKaydi(document, false, *provider));
  ASSERT_EQ(accounting.postings.size(), 1u);
  const auto& lines = accounting.postings[0].lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(QString(lines[0].Kod), "120.01");
  // The two amounts cancel out, -100 and 100, which keeps the voucher balanced.
  EXPECT_EQ(lines[0].Tutar, -100);
  EXPECT_EQ(QString(lines[1].Kod), "900");
  EXPECT_EQ(lines[1].Tutar, 100);
  EXPECT_EQ(QString(lines[0].Aciklama), "SIPARIS NO : O1");
  EXPECT_EQ(QString(lines[0].EntegrefKey), ModulNoToPStr() + "S6O1C1");
  EXPECT_EQ(lines[0].KayitTipi, 1);

  document.Ust.FtIrSip = afASip;
  accounting.fail_with = "fiş yazılamadı";
  messages.AllowErrors();
  // An error from the provider becomes a false result and a message instead of an exception, here
  // for a purchase order.
  EXPECT_FALSE(SiparisMuhasebeKaydi(document, false, *provider));
  EXPECT_THAT(messages, ShowedText("fiş yazılamadı"));
}

TEST_F(PostingSupport, WithholdingAccountsPharmacyPricesAndCostPrices) {
  company.Insert(
      "TBLTEVKIFATKOD",
      {{"OZELKOD", "T"}, {"SATIS_HESAP_KODU", "391"}, {"ALIS_HESAP_KODU", "191"}, {"PAY", 5}, {"PAYDA", 10}});
  TTevkifatManager codes;
  TUstBilgiler header;
  header.Tarih = EncodeDate(2026, 3, 10);
  EXPECT_EQ(TevkifatHesapKoduGetir('T', "100", 'G', header, codes), "191");
  EXPECT_EQ(TevkifatHesapKoduGetir('T', "100", 'C', header, codes), "391");
  // Unlike TevkifatKodHesabi, this helper answers an unknown code with the account passed in.
  EXPECT_EQ(TevkifatHesapKoduGetir('X', "100", 'G', header, codes), "100");

  TGnlKalem line;
  line.STra_KOD = "A";
  line.Fiyatlar = {10, 20, 30};
  // Without the parameter the price passed in comes back. "3" picks the third of the line's
  // prices, and a value that is no number falls back to the first.
  EXPECT_EQ(EczaciFiyatiGetir(line, header, 5), 5);
  company.ProgramParameter("FATURA", "ECZACIFATURASI_FIYAT", "3");
  EXPECT_EQ(EczaciFiyatiGetir(line, header, 5), 30);
  company.ProgramParameter("FATURA", "ECZACIFATURASI_FIYAT", "x");
  EXPECT_EQ(EczaciFiyatiGetir(line, header, 5), 10);
  // With the price system the price row gives the price and the line takes its currency.
  GV().Fiat_Sistemi = true;
  company.Insert(
      "TBLSTOKFIAT",
      {{"STOKKODU", "A"}, {"A_S", "S"}, {"FIYAT1", 12}, {"FIYATDOVIZTIPI", 2}, {"BASTAR", "2020-01-01"}});
  header.FiyatTarihi = header.Tarih;
  EXPECT_EQ(EczaciFiyatiGetir(line, header, 5), 12);
  EXPECT_EQ(line.STra_DOVTIP, 2);
  // Switched off again so that the cost prices below are taken without the price system.
  GV().Fiat_Sistemi = false;

  AddStock(company, "A", {{"SATIS_FIAT2", 44}});
  PARAM parameters;
  parameters.MALIYET_TIPI = u'I';
  TGnlFat document(nullptr, parameters, afSFat);
  EXPECT_EQ(KalemMaliyetFiyati(false, parameters, nullptr, document, 0, 1, line, header.Tarih), 44);
  EXPECT_EQ(line.Yed_Bf, 44);
  line.Yed_Bf = 7;
  EXPECT_EQ(KalemMaliyetFiyati(true, parameters, nullptr, document, 0, 1, line, header.Tarih), 44)
      << "the price is taken again and stored first";
  EXPECT_EQ(line.Yed_Bf, 44);

  // A stock without a row keeps the line's stored price, which only the stored value answers.
  line.STra_KOD = "YOK";
  line.Yed_Bf = 7;
  // This call finds no price and returns 0, but must leave Yed_Bf at 7, or the next call could not
  // answer 7.
  EXPECT_EQ(KalemMaliyetFiyati(false, parameters, nullptr, document, 0, 1, line, header.Tarih), 0);
  EXPECT_EQ(KalemMaliyetFiyati(true, parameters, nullptr, document, 0, 1, line, header.Tarih), 7);
}

}  // namespace
