/*
 * Builds invoices, transfers and warehouse issues in memory, posts them with MuhasebeFisOlustur
 * and compares the voucher lines with the expected accounts and signed amounts. A test sets the
 * company's parameters and chart first, then the document, then calls Post, which makes a provider
 * whose output is recorded in `accounting`; Lines and Sum read it from there. Nothing computes the
 * header's totals here: they are typed, and must agree with the lines, because a difference is
 * itself posted. A test that posts more than once empties the recorded postings in between when it
 * uses Lines, which accepts exactly one. The last fixture checks account codes against the chart
 * on their own.
 */
#include "trade/voucher/voucher.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "finance/accounting/account_names.h"
#include "finance/accounting/provider_factory.h"
#include "tests/support/company_test.h"
#include "tests/support/recording_provider.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_predicates.h"
#include "trade/totals/document_totals.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A company that posts sales and purchase invoices to accounting: goods to 600.01 (returns 610.01), VAT of
// 18 % to 391.01 (purchases 191.01), customers on their own accounts.
class AccountingVoucher : public CompanyTest {
 protected:
  AccountingVoucher() {
    // Each account a voucher uses must be in this chart, or the voucher stops. A test that brings
    // in a new account therefore inserts it here first.
    company.Execute(
        "INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI) VALUES ('120.01.001', 'Deniz Market'), ('600.01', "
        "'Yurt içi satışlar'), ('610.01', 'Satıştan iadeler'), ('391.01', 'Hesaplanan KDV'), ('391.03', "
        "'Hesaplanan KDV Mart'), ('191.01', 'İndirilecek KDV'), ('153.01', 'Ticari mallar'), ('659.01', "
        "'Yuvarlama'), ('649.01', 'Alacak yuvarlama'), ('611.01', 'Satış iskontoları'), ('611.02', "
        "'Özel kod iskontoları'), ('760.01', 'Sarfiyat')");
    company.Account("C001", {{"CARI_ISIM", "Deniz Market"}, {"M_KOD", "120.01.001"}});
    company.Insert("TBLFATUISK", {{"SUBE_KODU", 1}, {"VERISK_HES_KOD_1", "611.01"}});
    // The rate 18 stands in the third place, so its accounts are the parameters ending in 3. A
    // test that needs 8 % fills the second place.
    company.Set("TBLPARAM", {{"MH_HES_ENT", "E"},
                             {"SATIS_FATURA_ENT", "E"},
                             {"ALIS_FATURA_ENT", "E"},
                             {"MUH_MUSTD", "E"},
                             {"SATIS_HES_KOD", "600.01"},
                             {"IADESAT_HES_KOD", "610.01"},
                             {"ALIS_HES_KOD", "153.01"},
                             {"SAT_HES_KOD3", "153.01"},
                             {"KAC_KDV", "3"},
                             {"KDV_ORAN_3", "18"},
                             {"TAHED_KDV_HES_KOD_3", "391.01"},
                             {"IND_KDV_HES_KOD_3", "191.01"},
                             {"YUVARLAMA_KODU", "659.01"}});
  }

  // Sales invoice A00000000000001 of 5 March 2026 for C001: `quantity` × 50.00 at 18 % VAT.
  std::unique_ptr<TGnlFat> Invoice(double quantity, TFatTip type = ftAcik, const PARAM& prm = {}) {
    auto fat = std::make_unique<TGnlFat>(&errors, prm, afSFat);
    TUstBilgiler& ust = fat->Ust;
    // The flag marks a document not saved before, whose lines are posted with KayitTipi 1. Tests
    // of a second save take it off again.
    fat->Flagler.Include(fgYeni);
    ust.FtIrSip = afSFat;
    ust.Tipi = type;
    ust.Sube = 1;
    ust.FatIrs_No = "A00000000000001";
    ust.Cari.Kod = "C001";
    ust.Cari.Isim = "Deniz Market";
    ust.Cari.Tip = u'A';
    ust.Cari.M_KOD = "120.01.001";
    ust.KasaKodu = "K01";
    ust.Tarih = ust.Entegre_Trh = EncodeDate(2026, 3, 5);
    Line(*fat, "S1", quantity, 50);
    // For a quantity of 2 this gives 100 gross, 18 of VAT (9 on each 50) and 118 in all. A test
    // that adds a line or changes a price afterwards must correct these figures itself.
    ust.BrutTutar = quantity * 50;
    ust.KDV = quantity * 9;
    ust.KDVDetay[0] = {.Oran = 18, .Deger = ust.KDV, .Matrah = ust.BrutTutar};
    ust.GenelToplam = ust.BrutTutar + ust.KDV;
    ust.Toplam_Mik = quantity;
    return fat;
  }

  static TGnlKalem& Line(TGnlFat& fat, const QString& stock, double quantity, double price) {
    auto line = std::make_unique<TGnlKalem>();
    line->STra_KOD = stock;
    line->STra_GCMIK = quantity;
    // Net and gross price start equal, which means no discount; tests with a discount lower
    // STra_NF alone.
    line->STra_NF = line->STra_BF = price;
    line->STra_KDV = 18;
    fat.Kalemler().KlmList().push_back(std::move(line));
    return *fat.Kalemler().KlmList().back();
  }

  bool Post(TGnlFat& fat, const QString& key = "011A00000000000001C001", bool old_found = false) {
    // The fixture owns the provider, and the options carry only a plain pointer to it. Each call
    // replaces the provider of the one before.
    provider = TTicariProviderFactory::createARProvider(true, true, false, true);
    return MuhasebeFisOlustur(fat, {.direction = fat.Satismi() ? u'C' : u'G',
                                    .old_voucher_found = old_found,
                                    .reference_key = key,
                                    .provider = provider.get()});
  }

  // Account, amount, side code and cash box of each line of the one posting.
  QStringList Lines() const {
    QStringList rows;
    // With no posting, or several, the count is returned as the only row, so a comparison fails
    // with the reason in its text.
    if (accounting.postings.size() != 1) return {"postings: " + QString::number(accounting.postings.size())};
    for (const Enteg_rec& line : accounting.postings.front().lines)
      rows << QString("%1 %2 %3 %4")
                  .arg(line.Kod)
                  .arg(line.Tutar, 0, 'f', 2)
                  .arg(line.MGecDK)
                  .arg(line.Ks_Kod);
    // A line without a cash box would end in a blank. Cutting it lets tests write "600.01 100.00
    // CB" beside "600.01 100.00 KB K01".
    return rows.replaceInStrings(QRegularExpression(" +$"), "");
  }

  // Sales discounts posted per item, by the reckoning `which`; detail code 5 takes them on 611.02.
  void DiscountsPerItem(QChar which) {
    company.Set("TBLPARAM", {{"SAT_ISK_ENT", "E"},
                             {"MALBAZINDA_ISKONTO", "E"},
                             {"SATISK_MBAZ", "E"},
                             {"HANGI_ISKONTO", QString(which)},
                             {"SATISK_HANGI_SATKOD", "1"}});
    // Lines reach this account only when their STMUHDKOD is 5. 611.01, from the fixture's discount
    // row, stays the account of the line discounts, so the two kinds can be told apart.
    company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1}, {"MUH_DETAYKOD", 5}, {"SATIS_HESABI", "611.02"}});
  }

  // The two sides of a voucher have opposite signs, so a balanced one sums to 0. There must be a
  // posting, as the first is read without a check.
  double Sum() const {
    double sum = 0;
    for (const Enteg_rec& line : accounting.postings.front().lines) sum += line.Tutar;
    return sum;
  }

  QStringList Errors() { return errors.HatalariGetir(false, htHata); }

  // Documents get a pointer to this list, so it has to outlive them; as a member it does, since
  // they are local to the tests.
  THataForm errors{true};
  RecordingProviders accounting;
  // Declared after `accounting`, so it is destroyed before it.
  std::unique_ptr<TBaseARProvider> provider;
};

TEST_F(AccountingVoucher, AnOpenInvoicePostsGoodsVatAndTheCustomer) {
  auto fat = Invoice(2);
  ASSERT_TRUE(Post(*fat));
  EXPECT_THAT(Lines(), ElementsAre("600.01 100.00 CB", "391.01 18.00 CB", "120.01.001 -118.00 CB"));
  EXPECT_NEAR(Sum(), 0, 1e-9);
  for (const Enteg_rec& line : accounting.postings.front().lines) {
    // A new document gives kind 1, and each line carries the caller's reference key, by which a
    // later save finds the voucher.
    EXPECT_EQ(line.KayitTipi, 1);
    EXPECT_EQ(QString(line.EntegrefKey), "011A00000000000001C001");
    EXPECT_EQ(QString(line.Belge_Tipi), "Fatura");
    EXPECT_EQ(line.Tarih, EncodeDate(2026, 3, 5));
  }
  // The description opens with the first ten characters of the customer's name: "Deniz Market"
  // becomes "Deniz Mark".
  EXPECT_EQ(QString(accounting.postings.front().lines.front().Aciklama),
            "Deniz Mark.FT.MIZ NO:A00000000000001");
  EXPECT_EQ(accounting.postings.front().branch, "1");
}

TEST_F(AccountingVoucher, AStoredInvoiceReplacesItsVoucherByWhatWasFound) {
  // Saved again: a voucher found before, or a first posting of nothing, replaces (2); otherwise it is a
  // correction (4).
  const std::vector<std::tuple<double, bool, int>> cases = {{100, true, 2}, {0, false, 2}, {100, false, 4}};
  for (const auto& [old_gross, found, kind] : cases) {
    accounting.postings.clear();
    auto fat = Invoice(4);
    fat->Flagler.Exclude(fgYeni);
    fat->Ust.Update_Kodu = u'X';  // stored, and approved since
    // This is the gross amount of the previous save. At 0 nothing had been posted for it, so the
    // voucher counts as a replacement even though none was found.
    fat->EskiUst.BrutTutar = old_gross;
    ASSERT_TRUE(Post(*fat, "011A00000000000001C001", found));
    EXPECT_THAT(Lines(), ElementsAre("600.01 200.00 CB", "391.01 36.00 CB", "120.01.001 -236.00 CB"));
    EXPECT_EQ(accounting.postings.front().lines.front().KayitTipi, kind) << old_gross << found;
  }
}

TEST_F(AccountingVoucher, ASecondSaveFindsTheVoucherItReplaces) {
  auto first = Invoice(2);
  ASSERT_TRUE(Post(*first));
  auto again = Invoice(4);
  again->Flagler.Exclude(fgYeni);
  again->Ust.Update_Kodu = u'X';
  // The old gross is not 0, so only the voucher found below makes this a replacement (2);
  // otherwise it would be a correction (4).
  again->EskiUst.BrutTutar = 100;
  auto old = TTicariProviderFactory::createARProvider(true, true, false, true);
  // The old record has to be looked up before GetOldRecFound is asked. Its answer reaches the
  // voucher only through the options, as Post makes another provider.
  old->ProcessOldRecord("011A00000000000001C001");
  ASSERT_TRUE(old->GetOldRecFound());
  ASSERT_TRUE(Post(*again, "011A00000000000001C001", old->GetOldRecFound()));
  // The postings are not emptied here, since the second save must find the first. The new voucher
  // is therefore read from the back.
  ASSERT_EQ(accounting.postings.size(), 2u);
  EXPECT_EQ(accounting.postings.back().lines.back().Tutar, -236);
  EXPECT_EQ(accounting.postings.back().lines.back().KayitTipi, 2);
}

TEST_F(AccountingVoucher, PurchasesAndReturnsTakeTheirOwnAccounts) {
  company.Execute("INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI) VALUES ('320.01', 'Satıcılar')");
  company.Set("TBLPARAM", {{"MUH_SATD", "E"}, {"IADEKDVODE_3", "391.01"}});
  auto purchase = Invoice(2);
  // The engine was made for a sales invoice, but the voucher goes by the type in the header, so
  // changing it here is enough.
  purchase->Ust.FtIrSip = afAFat;
  purchase->Ust.Cari.Tip = u'S';
  purchase->Ust.Cari.M_KOD = "320.01";
  // The provider is assigned inside the options: the fixture keeps it alive and the voucher gets
  // the pointer.
  ASSERT_TRUE(MuhasebeFisOlustur(
      *purchase,
      {.direction = u'G',
       .reference_key = "012A1S001",
       .provider = (provider = TTicariProviderFactory::createARProvider(true, true, false, true)).get()}));
  EXPECT_THAT(Lines(), ElementsAre("153.01 100.00 SA", "191.01 18.00 SA", "320.01 -118.00 SA"));
  EXPECT_EQ(QString(accounting.postings.front().lines.front().Aciklama),
            "Deniz Mark.FT.NIZ NO:A00000000000001");

  accounting.postings.clear();
  // A return changes the goods account to 610.01, while the amounts and signs stay those of a
  // sale. They are not turned round.
  auto sales_return = Invoice(2, ftIade);
  ASSERT_TRUE(Post(*sales_return));
  EXPECT_THAT(Lines(), ElementsAre("610.01 100.00 CB", "391.01 18.00 CB", "120.01.001 -118.00 CB"));
}

TEST_F(AccountingVoucher, ABranchTransferWithoutTheOtherBranchsParametersStops) {
  auto fat = std::make_unique<TGnlFat>(&errors, PARAM{}, afDepo);
  fat->Ust.FtIrSip = afDepo;
  fat->Ust.FatIrs_No = "TRF000000000001";
  fat->Ust.Tarih = fat->Ust.Entegre_Trh = EncodeDate(2026, 3, 5);
  // Both sides name warehouse 7, and only other_branch separates the first call from the second,
  // so the failure comes from that option alone.
  fat->Ust.GirisCikisKod = {.Cikis = 7, .Giris = 7};
  fat->Ust.BrutTutar = 200;
  Line(*fat, "S1", 2, 100);
  provider = TTicariProviderFactory::createARProvider(true, true, false, true);
  EXPECT_FALSE(MuhasebeFisOlustur(
      *fat,
      {.direction = u'C', .reference_key = "01DTRF", .other_branch = true, .provider = provider.get()}));
  EXPECT_TRUE(Errors().join(u'\n').contains(GetModulMessageText(1476, 1)));

  // Within the branch: the stock leaves the transfer account and comes back to it.
  errors.HatalariGetir(true);
  // A voucher that stops can still leave a recorded entry, so the list is emptied before the next
  // one is counted.
  accounting.postings.clear();
  ASSERT_TRUE(
      MuhasebeFisOlustur(*fat, {.direction = u'C', .reference_key = "01DTRF", .provider = provider.get()}));
  // 2 × 100 goes out and comes back on the same account, so the two lines cancel.
  EXPECT_THAT(Lines(), ElementsAre("153.01 -200.00 DD 00", "153.01 200.00 DD 00"));
  EXPECT_EQ(QString(accounting.postings.front().lines.front().Aciklama), "TRF000000000001 TALEP FISI");
}

TEST_F(AccountingVoucher, ExtraCostsTaxesAndRoundingGetLinesOfTheirOwn) {
  company.Execute(
      "INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI) VALUES ('602.01', 'Nakliye gelirleri'), ('360.01', "
      "'Ödenecek "
      "ÖTV')");
  company.Set("TBLPARAM", {{"SATISM_HES_KOD_1", "602.01"},
                           {"YEDEK2", "360.01"},
                           {"YEDEK24", "1"},
                           {"YUVARLAMA_KODU_ALACAK", "649.01"}});
  PARAM prm;
  prm.Yuvarlama = 2;
  auto fat = Invoice(2, ftAcik, prm);
  fat->Ust.Fat_AltM[0] = 10;
  fat->Ust.OTV = 5;
  fat->Ust.Yuvarlama = 0.4;
  // 100 + 10 + 5 + 0.40 + 18 = 133.40. The VAT stays at the 18 that Invoice typed; the cost and
  // the tax do not raise it here.
  fat->Ust.GenelToplam = 133.4;
  ASSERT_TRUE(Post(*fat));
  // The rounding is positive here and takes the account of YUVARLAMA_KODU_ALACAK, 649.01, not the
  // 659.01 of the fixture. The checks on descriptions below count on this order of lines.
  EXPECT_THAT(Lines(), ElementsAre("600.01 100.00 CB", "602.01 10.00 CB", "360.01 5.00 CB", "649.01 0.40 CB",
                                   "391.01 18.00 CB", "120.01.001 -133.40 CB"));
  const std::vector<Enteg_rec>& lines = accounting.postings.front().lines;
  EXPECT_TRUE(QString(lines[2].Aciklama).endsWith(" ÖTV"));
  EXPECT_TRUE(QString(lines[3].Aciklama).endsWith(" YUVARL"));
}

TEST_F(AccountingVoucher, AClosedInvoiceGoesToTheCashBox) {
  auto fat = Invoice(2, ftKapali);
  ASSERT_TRUE(Post(*fat));
  // A closed invoice has no customer line. The lines carry the cash box, and their 118 is not
  // offset within the voucher.
  EXPECT_THAT(Lines(), ElementsAre("600.01 100.00 KB K01", "391.01 18.00 KB K01"));
}

TEST_F(AccountingVoucher, AClosedInvoiceOnTheAccountReversesItsAmountButKeepsItsCurrencyAmount) {
  PARAM prm;
  prm.KAPALIFATURACARI = u'E';
  auto fat = Invoice(2, ftKapali, prm);
  TGnlKalem& line = *fat->Kalemler().KlmList().front();
  line.STra_DOVTIP = 1;
  // A price of 50.00 against 25 in currency means a rate of 2.00, which agrees with the header's
  // 118 / 59.
  line.STra_DOVFIAT = 25;
  fat->Ust.DovizTut = 59;
  ASSERT_TRUE(Post(*fat));
  // The invoice and its payment both pass through the customer's account: 118 and -118 leave it
  // unchanged in local money.
  EXPECT_THAT(Lines(), ElementsAre("600.01 100.00 KB K01", "391.01 18.00 KB K01", "120.01.001 118.00 KB K01",
                                   "120.01.001 -118.00 KB K01"));
  const std::vector<Enteg_rec>& lines = accounting.postings.front().lines;
  // Only the local amount changes its sign; both lines show 59 in currency, so summing DovTut
  // gives no balance.
  EXPECT_EQ(lines[2].DovTut, 59);
  EXPECT_EQ(lines[3].DovTut, 59);
}

TEST_F(AccountingVoucher, AClosedInvoicePaidByCardCarriesTheCustomersCardCode) {
  PARAM prm;
  prm.HIZLITAHSILAT = u'E';
  auto fat = Invoice(2, ftKapali, prm);
  // This is a premise: if the document did not count as paid by card, the side codes below would
  // test nothing. They are CB, where a cash payment gives KB.
  ASSERT_TRUE(KrediKartiVar(fat->Ust, fat->Prm));
  ASSERT_TRUE(Post(*fat));
  EXPECT_THAT(Lines(), ElementsAre("600.01 100.00 CB K01", "391.01 18.00 CB K01"));
}

TEST_F(AccountingVoucher, NothingIsPostedWhereTheDocumentTakesNoVoucher) {
  auto free_of_charge = Invoice(2);
  free_of_charge->Flagler.Include(fgBedelsizFat);
  // True means that nothing went wrong, not that a voucher exists: in the three cases of this test
  // the result is true with no posting and no error.
  EXPECT_TRUE(Post(*free_of_charge));

  company.Set("TBLPARAM", {{"SATIS_FATURA_ENT", "H"}});
  auto not_integrated = Invoice(2);
  EXPECT_TRUE(Post(*not_integrated));

  // Sales posting is switched on again, so that only the missing accounting can be the reason in
  // the last case.
  company.Set("TBLPARAM", {{"SATIS_FATURA_ENT", "E"}, {"MH_HES_ENT", "H"}});
  auto without_accounting = Invoice(2);
  EXPECT_TRUE(Post(*without_accounting));
  EXPECT_THAT(accounting.postings, IsEmpty());
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(AccountingVoucher, AnAccountMissingFromTheChartStopsTheVoucherAndIsLogged) {
  company.Execute("DELETE FROM TBLMUPLAN WHERE HESAP_KODU = '391.01'");
  auto fat = Invoice(2);
  EXPECT_FALSE(Post(*fat));
  // The failed voucher still leaves one entry with the provider. It carries the log text, which
  // names the document and the customer.
  ASSERT_EQ(accounting.postings.size(), 1u);
  EXPECT_THAT(accounting.postings.front().log, "T:1 N:A00000000000001 CK:C001 FT.HATA");
  const QString all = Errors().join(u'\n');
  EXPECT_TRUE(all.contains("391.01" + GetModulMessageText(1498, 1))) << all.toStdString();
  EXPECT_TRUE(all.contains(GetModulMessageText(1542, 1))) << all.toStdString();
}

TEST_F(AccountingVoucher, AProviderErrorFailsTheVoucherEvenWithoutLines) {
  accounting.fail_with = "Fiş bulunamadı";
  auto fat = Invoice(0);
  // All totals are 0, so there is nothing to post. The provider is called all the same, and its
  // failure must not be lost.
  fat->Ust.BrutTutar = fat->Ust.KDV = fat->Ust.GenelToplam = 0;
  EXPECT_THROW(Post(*fat), std::exception);  // a provider in the caller's transaction raises

  // One that reports it instead.
  class Reporting : public TBaseARProvider {
   public:
    Reporting() : TBaseARProvider({}, false, true, false, true) {}
    void DoProcessOld(const QString&) override {}
    // Nothing is raised here, so the error can be noticed only by reading last_error_ after the
    // call.
    void DoProcessNew(const QString&) override { last_error_ = "Eski fiş geri alınamadı"; }
    void DoProcessLog(const QString&, const QString&) override {}
  } reporting;
  EXPECT_FALSE(MuhasebeFisOlustur(*fat, {.direction = u'C', .reference_key = "K", .provider = &reporting}));
  EXPECT_TRUE(Errors().join(u'\n').contains("Eski fiş geri alınamadı"));
}

TEST_F(AccountingVoucher, ADifferenceIsTakenByTheFirstLineOrByARoundingLine) {
  auto absorbed = Invoice(2);
  // The lines give 100 + 18 against 118.01, which leaves 0.01 open. Without the parameter it goes
  // on the goods line, 100.01.
  absorbed->Ust.GenelToplam = 118.01;
  ASSERT_TRUE(Post(*absorbed));
  EXPECT_THAT(Lines(), ElementsAre("600.01 100.01 CB", "391.01 18.00 CB", "120.01.001 -118.01 CB"));

  accounting.postings.clear();
  // With this parameter the goods keep their 100.00 and the cent gets a line on YUVARLAMA_KODU,
  // 659.01. The voucher balances either way.
  company.ProgramParameter("FATURA", "BELGEBAZINDAYUVARLAMA", "E");
  auto rounded = Invoice(2);
  rounded->Ust.GenelToplam = 118.01;
  ASSERT_TRUE(Post(*rounded));
  EXPECT_THAT(Lines(),
              ElementsAre("600.01 100.00 CB", "391.01 18.00 CB", "120.01.001 -118.01 CB", "659.01 0.01 CB"));
  EXPECT_NEAR(Sum(), 0, 1e-9);
}

TEST_F(AccountingVoucher, ACurrencyAmountFollowsTheRateOfAMixedDocumentOrOfTheTotals) {
  // A document is mixed only where currencies are followed and its first line is in one: its rate is then
  // the first line's; otherwise the totals give it.
  struct Case {
    QChar follow;
    int first_currency, second_currency;
    double currency_total;
    int currency;
    double amount;
  };
  const std::vector<Case> cases = {{u'E', 1, 0, 0, 1, 50},    // mixed: 50.00 at 2.00, on the first line's 100
                                   {u'H', 1, 0, 0, 0, 0},     // not followed: no total in currency, no rate
                                   {u'E', 0, 1, 59, 1, 50}};  // local first line: 118.00 over 59 gives 2.00
  for (const Case& c : cases) {
    accounting.postings.clear();
    PARAM prm;
    prm.DOVIZ_TAKIP = c.follow;
    auto fat = Invoice(1, ftAcik, prm);
    // The goods of both lines meet on one account as 100, so the first voucher line is the one to
    // read for the currency.
    Line(*fat, "S2", 1, 50);
    fat->Ust.BrutTutar = 100;
    fat->Ust.KDV = 18;
    fat->Ust.KDVDetay[0] = {.Oran = 18, .Deger = 18, .Matrah = 100};
    fat->Ust.GenelToplam = 118;
    fat->Ust.DovizTut = c.currency_total;
    auto& lines = fat->Kalemler().KlmList();
    lines[0]->STra_DOVTIP = c.first_currency;
    lines[1]->STra_DOVTIP = c.second_currency;
    for (auto& line : lines)
      if (line->STra_DOVTIP != 0) line->STra_DOVFIAT = 25;
    ASSERT_TRUE(Post(*fat));
    ASSERT_EQ(accounting.postings.size(), 1u);
    const Enteg_rec& goods = accounting.postings.front().lines.front();
    EXPECT_EQ(goods.Doviz_Tipi, c.currency) << c.follow.toLatin1() << c.first_currency;
    EXPECT_NEAR(goods.DovTut, c.amount, 1e-9) << c.follow.toLatin1() << c.first_currency;
  }
}

TEST_F(AccountingVoucher, ARecyclingContributionOfEitherReturnTakesTheReturnAccount) {
  company.Execute(
      "INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI) VALUES ('391.50', 'GEKAP'), ('391.51', 'GEKAP iade')");
  company.Set("TBLPARAM",
              {{"GEKAPSATISHES", "391.50"}, {"GEKAPSATISIADEHES", "391.51"}, {"IADEKDVODE_3", "391.01"}});
  for (const auto& [type, account] : std::vector<std::pair<TFatTip, QString>>{
           {ftAcik, "391.50"}, {ftIade, "391.51"}, {ftZIade, "391.51"}}) {
    accounting.postings.clear();
    auto fat = Invoice(2, type);
    TGnlKalem& line = *fat->Kalemler().KlmList().front();
    line.GekapStok = true;
    line.KalemDetay.GEKAPTutar = 3;
    // The backup is taken once the line is complete; one taken earlier would not hold the
    // contribution.
    fat->Kalemler().KalemBackUp();
    fat->Ust.GekapTutar = 3;
    // The total must grow by the same 3, to 121, or the difference would be put on the goods line.
    fat->Ust.GenelToplam += 3;
    ASSERT_TRUE(Post(*fat)) << type << Errors().join(" | ").toStdString();
    EXPECT_TRUE(Lines().contains(account + " 3.00 CB")) << type << " " << Lines().join(" | ").toStdString();
  }
}

TEST_F(AccountingVoucher, TheTotalsTaxFlagDecidesWhetherTheGoodsOrATaxLineCarryTheConsumptionTax) {
  // A sales return: with the flag the goods lines carry the tax, without it a line of its own does.
  company.Execute("INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI) VALUES ('391.60', 'ÖTV iade')");
  company.Set("TBLPARAM", {{"YEDEK4", "391.60"}, {"YEDEK24", "1"}, {"IADEKDVODE_3", "391.01"}});
  for (const auto& [flag, goods, tax] : std::vector<std::tuple<bool, QString, bool>>{
           {false, "610.01 100.00 CB", true}, {true, "610.01 105.00 CB", false}}) {
    accounting.postings.clear();
    // The parameter stays set for the rest of the test, so the case without the flag has to come
    // first.
    if (flag) company.ProgramParameter("FATURA", "OTVBRUTTENAYRI", "E");
    auto fat = Invoice(2, ftIade);
    fat->Ust.OTV = 5;
    // 100 + 5 + 18. The total is the same in both cases; only the place of the 5 changes, on
    // 391.60 or within the goods as 105.
    fat->Ust.GenelToplam = 123;
    ASSERT_TRUE(Post(*fat)) << Errors().join(" | ").toStdString();
    EXPECT_EQ(Lines().value(0), goods) << flag;
    EXPECT_EQ(Lines().contains("391.60 5.00 CB"), tax) << flag;
  }
}

// Under the module-wide tax flag a purchase's net prices hold its special consumption tax: split by project,
// the supplier is credited each line's net price and VAT, the tax counted once, and the shares make the
// total.
TEST_F(AccountingVoucher, APurchaseSplitByProjectCountsTheConsumptionTaxInItsNetPricesOnce) {
  company.Execute("INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI) VALUES ('320.01', 'Satıcılar')");
  company.Set("TBLPARAM", {{"MUH_SATD", "E"}});
  company.ProgramParameter("FATURA", "OTVBRUTTENAYRI", "E");
  Session().Proje_Uygulamasi = true;
  PARAM prm;
  prm.RefSor = u'H';
  auto fat = Invoice(2, ftAcik, prm);
  TUstBilgiler& ust = fat->Ust;
  ust.FtIrSip = afAFat;
  ust.Cari.Tip = u'S';
  ust.Cari.M_KOD = "320.01";
  TGnlKalem& taxed = *fat->Kalemler().KlmList().front();
  // The net price holds the tax, while STra_BF stays at 50. Over a quantity of 2 the tax makes the
  // 10 in the header's OTV.
  taxed.STra_NF = 55;  // 50 and the tax of 5
  taxed.Stra_Otv = 5;
  taxed.ProjeKodu = "P1";
  Line(*fat, "S2", 1, 50).ProjeKodu = "P2";
  ust.BrutTutar = 150;
  ust.OTV = 10;
  ust.KDV = 28.8;
  // The base is the gross 150 with the tax of 10, and 18 % of 160 is 28.80.
  ust.KDVDetay[0] = {.Oran = 18, .Deger = 28.8, .Matrah = 160};
  ust.GenelToplam = 188.8;
  const bool posted = MuhasebeFisOlustur(
      *fat,
      {.direction = u'G',
       .reference_key = "012A1S001",
       .provider = (provider = TTicariProviderFactory::createARProvider(true, true, false, true)).get()});
  // The switch belongs to the session, not to the document. It is taken back before the assertion,
  // which would leave the test on failure and let the switch reach later tests.
  Session().Proje_Uygulamasi = false;
  ASSERT_TRUE(posted) << Errors().join(" | ").toStdString();
  QStringList supplier;
  for (const Enteg_rec& line : accounting.postings.front().lines)
    if (QString(line.Kod) == "320.01")
      supplier << QString("%1 %2").arg(line.Tutar, 0, 'f', 2).arg(QString(line.proje_kodu));
  // P1 gets 2 × 55 × 1.18 = 129.80 and P2 50 × 1.18 = 59.00, together the total of 188.80. Adding
  // the tax of 5 again to the net price would make P1 too large.
  EXPECT_THAT(supplier, ElementsAre("-129.80 P1", "-59.00 P2"));
  EXPECT_TRUE(Lines().contains("153.01 110.00 SA")) << Lines().join(" | ").toStdString();
  EXPECT_NEAR(Sum(), 0, 1e-9);
}

TEST_F(AccountingVoucher, AWithholdingThatChangesTheVatCodePostsTheVatAlsoWhereVatIsPostedPerItem) {
  company.Execute("INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI) VALUES ('391.02', 'Tevkif edilen KDV')");
  company.Set("TBLPARAM", {{"BIRDEN_FAZLA_KDV", "E"}});
  company.ProgramParameter("FATURA", "TEVKIFAT", "K");
  // Both ways of posting VAT must give the same two VAT lines, so each is run on the same
  // document.
  for (const char* per_item : {"H", "E"}) {
    accounting.postings.clear();
    company.Set("TBLPARAM", {{"MALBAZKDV", per_item}});
    PARAM prm;
    prm.FAT_ALTM2_VARMI = u'E';
    prm.FAT_ALTM2_TANIM = "TEVKİFAT";
    prm.TEV_KDV_KOD_DEGIS = u'E';
    auto fat = Invoice(2, ftAcik, prm);
    fat->Ust.Fat_AltM[1] = -9;
    fat->Ust.GenelToplam = 109;
    // The breakdown by rate is filled by hand here, with the rate's text as key. It names the
    // account for the withheld part: of the VAT of 18, 9 stays on 391.01 and 9 goes to 391.02.
    fat->TevkifatKdvTop.Add("18", {.Tutar = -9, .Kdv = 18, .MuhKod = "391.02"});
    ASSERT_TRUE(Post(*fat)) << per_item << Errors().join(" | ").toStdString();
    EXPECT_THAT(Lines(), testing::IsSupersetOf({"391.01 9.00 CB", "391.02 9.00 CB"}))
        << per_item << " " << Lines().join(" | ").toStdString();
  }
}

TEST_F(AccountingVoucher, ASingleRateCarriesTheVatInTheWithholdingModesAlsoWhereVatIsPostedPerItem) {
  // With a single rate the VAT account is read from the first place, so that place is filled,
  // although 18 stands in the third.
  company.Set("TBLPARAM", {{"BIRDEN_FAZLA_KDV", "H"}, {"TAHED_KDV_HES_KOD_1", "391.01"}});
  company.ProgramParameter("FATURA", "TEVKIFAT", "C");
  for (const char* per_item : {"H", "E"}) {
    accounting.postings.clear();
    company.Set("TBLPARAM", {{"MALBAZKDV", per_item}});
    PARAM prm;
    prm.FAT_ALTM2_VARMI = u'E';
    prm.FAT_ALTM2_TANIM = "TEVKİFAT";
    auto fat = Invoice(2, ftAcik, prm);
    fat->Ust.Fat_AltM[1] = -9;
    fat->Ust.GenelToplam = 109;
    ASSERT_TRUE(Post(*fat)) << per_item << Errors().join(" | ").toStdString();
    // No separate account is named for the withheld part, so the VAT appears once, at 18 - 9 = 9,
    // and 100 + 9 meets the customer's 109.
    EXPECT_THAT(Lines(), ElementsAre("600.01 100.00 CB", "391.01 9.00 CB", "120.01.001 -109.00 CB"))
        << per_item;
  }
}

TEST_F(AccountingVoucher, AWithholdingRefundPostsTheVatOfItsLinesOfRateZeroOnItsOwnAccount) {
  company.Execute("INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI) VALUES ('391.99', 'İade KDV')");
  company.Set("TBLPARAM", {{"BIRDEN_FAZLA_KDV", "E"}});
  PARAM prm;
  prm.TevkifatIadeKdvKod = "391.99";
  auto fat = Invoice(1, ftAcik, prm);
  Line(*fat, "S2", 1, 50).STra_KDV = 0;
  fat->Ust.TevkifatIade = 1;
  fat->Ust.BrutTutar = 100;
  fat->Ust.KDV = 14;
  // The rate 99 marks the VAT of the zero-rated line. Its 5 goes to the account of
  // TevkifatIadeKdvKod, while the 9 of the other line goes to the account of its rate.
  fat->Ust.KDVDetay[0] = {.Oran = 99, .Deger = 5, .Matrah = 50};
  fat->Ust.KDVDetay[1] = {.Oran = 18, .Deger = 9, .Matrah = 50};
  fat->Ust.GenelToplam = 114;
  ASSERT_TRUE(Post(*fat)) << Errors().join(" | ").toStdString();
  EXPECT_THAT(Lines(), testing::IsSupersetOf({"391.01 9.00 CB", "391.99 5.00 CB", "120.01.001 -114.00 CB"}))
      << Lines().join(" | ").toStdString();
}

// Non-deductible expenses kept per stock account post nothing where no line has any, and leave the extra
// deductible VAT as it was typed.
TEST_F(AccountingVoucher, NonDeductibleExpensesPerStockAccountLeaveTheExtraVatAlone) {
  company.Set("TBLPARAM",
              {{"KKEGSTOKBAZINDA", "E"}, {"KKEGKDV", "1"}, {"KKEGGIDER", "2"}, {"KKEGDETAYKDV", "3"}});
  PARAM prm;
  prm.RefSor = u'E';
  auto fat = Invoice(2, ftAcik, prm);
  // No line has such an expense, so a sum over the lines would be 0; writing that sum back would
  // wipe out this value.
  fat->Ust.IndKDVEkDeger = 50;
  ASSERT_TRUE(Post(*fat)) << Errors().join(" | ").toStdString();
  EXPECT_DOUBLE_EQ(fat->Ust.IndKDVEkDeger, 50);
}

TEST_F(AccountingVoucher, MonthCodedVatAccountsTakeThePostingMonth) {
  PARAM prm;
  prm.KDVFARKLIKOD = u'E';
  auto fat = Invoice(2, ftAcik, prm);
  ASSERT_TRUE(Post(*fat));
  // The last part of 391.01 becomes 03, for March. The resulting account must be in the chart too,
  // which is why the fixture has 391.03.
  EXPECT_THAT(Lines(), ElementsAre("600.01 100.00 CB", "391.03 18.00 CB", "120.01.001 -118.00 CB"));
}

TEST_F(AccountingVoucher, DiscountsArePostedOnTheAccountsOfTheSpecialCode) {
  company.Set("TBLPARAM", {{"SAT_ISK_ENT", "E"}});
  PARAM prm;
  prm.Isk_Farkli_Hesap = u'H';
  auto fat = Invoice(2, ftAcik, prm);
  TGnlKalem& line = *fat->Kalemler().KlmList().front();
  line.STra_SatIsk = 10;
  // 50 less 10 % leaves 45. Over 2 pieces the discount is 10, the VAT 18 % of 90 = 16.20 and the
  // total 106.20.
  line.STra_NF = 45;
  fat->Ust.Sat_IskT = 10;
  fat->Ust.KDV = fat->Ust.KDVDetay[0].Deger = 16.2;
  fat->Ust.GenelToplam = 106.2;
  ASSERT_TRUE(Post(*fat));
  // The goods stay at their gross 100, and the discount is a negative line of its own.
  EXPECT_THAT(Lines(), ElementsAre("600.01 100.00 CB", "611.01 -10.00 CB", "391.01 16.20 CB",
                                   "120.01.001 -106.20 CB"));

  // With the accounts following special code 2, only the FatuIsk columns of the code's row are read.
  accounting.postings.clear();
  company.Set("TBLPARAM", {{"OZELKOD2DEGISIM", "E"}});
  company.Execute(
      "INSERT INTO TBLFATUISK (SUBE_KODU, OZELKOD2DEGERI, VERISK_HES_KOD_1) VALUES (1, 'A', '611.02')");
  auto coded = Invoice(2, ftAcik, prm);
  coded->Kalemler().KlmList().front()->STra_SatIsk = 10;
  coded->Kalemler().KlmList().front()->STra_NF = 45;
  // This letter picks the row inserted above by its OZELKOD2DEGERI, so the discount moves from
  // 611.01 to 611.02.
  coded->Ust.Kod2 = u'A';
  coded->Ust.Sat_IskT = 10;
  coded->Ust.KDV = coded->Ust.KDVDetay[0].Deger = 16.2;
  coded->Ust.GenelToplam = 106.2;
  ASSERT_TRUE(Post(*coded));
  EXPECT_EQ(Lines().value(1), "611.02 -10.00 CB");
}

// A branch without the parameter row of the other discount reckoning has no letter: its discounts take their
// rate off as the totals took them, so each discount account gets its own share.
TEST_F(AccountingVoucher, DiscountsWithoutTheOtherReckoningsLetterArePostedAsTheTotalsTookThem) {
  company.Execute("UPDATE TBLFATUISK SET VERISK_HES_KOD_2 = '611.02'");
  company.Set("TBLPARAM", {{"SAT_ISK_ENT", "E"}});
  auto fat = Invoice(2);
  TGnlKalem& line = *fat->Kalemler().KlmList().front();
  // The second discount is taken from what the first leaves: 10 % of 100 is 10, then 10 % of 90 is
  // 9. The net price is 50 × 0.9 × 0.9 = 40.50.
  line.STra_SatIsk = line.STra_SatIsk2 = 10;
  line.STra_NF = 40.5;
  fat->Ust.Sat_IskT = 19;
  fat->Ust.KDV = fat->Ust.KDVDetay[0].Deger = 14.58;
  fat->Ust.GenelToplam = 95.58;
  ASSERT_TRUE(Post(*fat));
  // Each of the two discounts has its own account, so a wrong split would show even though the sum
  // of 19 were right.
  EXPECT_THAT(Lines(), ElementsAre("600.01 100.00 CB", "611.01 -10.00 CB", "611.02 -9.00 CB",
                                   "391.01 14.58 CB", "120.01.001 -95.58 CB"));
}

// Discounts posted per item: the first general discount of each line goes on its detail code's discount
// account, the line discounts on the discount pair's. Prices that include VAT and have it taken off first
// give the general discount of the price without VAT, whatever the line's own discount.
TEST_F(AccountingVoucher, PerItemGeneralDiscountsOfPricesWithVatTakeTheRateOfThePriceWithoutIt) {
  DiscountsPerItem(u'F');
  PARAM prm;
  prm.KDVDAHILONCEKDVDUSUL = u'E';
  auto fat = Invoice(1, ftAcik, prm);
  TUstBilgiler& ust = fat->Ust;
  ust.KDV_Dahilmi = true;
  ust.Gen_Isk[0].O = 5;
  ust.Gen_Isk[0].T = 5;
  ust.Sat_IskT = 10;
  TGnlKalem& line = *fat->Kalemler().KlmList().front();
  line.STMUHDKOD = 5;
  // This price includes VAT: without it, it is 118 / 1.18 = 100, on which the header's gross was
  // typed... as quantities of 1 are used throughout.
  line.STra_BF = 118;
  line.STra_SatIsk = 10;
  line.STra_NF = 106.2;
  ASSERT_TRUE(Post(*fat)) << Errors().join('\n').toStdString();
  const QStringList lines = Lines();
  // 118 / 1.18 × 5 %; neither the line's own discount nor the line-discount total of the header is added.
  EXPECT_TRUE(lines.contains("611.02 -5.00 CB")) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains("611.01 -10.00 CB")) << lines.join('\n').toStdString();

  // Without VAT in the price the line's own discount replaces the general one by what it leaves over.
  accounting.postings.clear();
  auto plain = Invoice(1, ftAcik, prm);
  plain->Ust.KDV_Dahilmi = false;
  plain->Ust.Gen_Isk[0].O = 5;
  plain->Ust.Sat_IskT = 10;
  TGnlKalem& own = *plain->Kalemler().KlmList().front();
  own.STMUHDKOD = 5;
  // 20 % of 50 leaves the net price of 40. This differs from the general rate of 5 %, so the two
  // discounts can be told apart in the result.
  own.STra_SatIsk = 20;
  own.STra_NF = 40;
  ASSERT_TRUE(Post(*plain)) << Errors().join('\n').toStdString();
  // (50 − 40) × 1 − 50 × 5 %.
  EXPECT_TRUE(Lines().contains("611.02 -7.50 CB")) << Lines().join('\n').toStdString();
}

// Discounts posted per item in full: each line's discount is its gross less its net, which already holds the
// line discounts, so the header's line-discount total is not compared with it nor added to it.
TEST_F(AccountingVoucher, PerItemDiscountsInFullAreNotTakenAgainFromTheHeadersTotal) {
  DiscountsPerItem(u'G');
  auto fat = Invoice(2);
  fat->Ust.KDV_Dahilmi = false;
  fat->Ust.Sat_IskT = 10;
  TGnlKalem& line = *fat->Kalemler().KlmList().front();
  line.STMUHDKOD = 5;
  line.STra_SatIsk = 10;
  // 2 × (50 - 45) = 10 is the whole discount, and it goes on the detail code's account. The
  // header's 10 is the same money, so a line on 611.01 would count it twice.
  line.STra_NF = 45;
  ASSERT_TRUE(Post(*fat)) << Errors().join('\n').toStdString();
  const QStringList lines = Lines();
  EXPECT_TRUE(lines.contains("611.02 -10.00 CB")) << lines.join('\n').toStdString();
  EXPECT_FALSE(lines.join('\n').contains("611.01")) << lines.join('\n').toStdString();
}

// Goods posted in detail: a line's account is its detail code's, read per warehouse where stock is posted per
// warehouse, and with its VAT rate written last where sales VAT is kept in detail.
class GoodsInDetail : public AccountingVoucher {
 protected:
  GoodsInDetail() {
    // From here on the goods account comes from the detail rows below, no longer from the
    // fixture's 600.01.
    company.Set("TBLPARAM", {{"SATIS_HES_DET", "E"}});
    company.Execute(
        "INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI) VALUES ('600.05.00', 'Satış'), ('600.05.08', 'Satış "
        "%8'), "
        "('600.05.18', 'Satış %18'), ('600.15.01', 'Depo 1'), ('600.25.01', 'Depo 2'), ('900.01', 'Miktar'), "
        "('900.02', 'Miktar karşılığı'), ('900.05', 'Depo 2 miktar'), ('900.06', 'Depo 2 karşılığı')");
    Detail(5, "600.05.00", "900.01", "900.02");
    // The key of a detail row per warehouse is the warehouse × 100 + the detail code: 105 is code
    // 5 in warehouse 1, and 205 is code 5 in warehouse 2.
    Detail(105, "600.15.01", "900.01", "900.02");
    Detail(205, "600.25.01", "900.05", "900.06");
    Detail(7, "600.05.08", "900.01", "900.02");
  }

  // The last two accounts take the quantity and its counterpart, where quantity lines are asked
  // for.
  void Detail(int code, const char* sales, const char* first, const char* second) {
    company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1},
                                     {"MUH_DETAYKOD", code},
                                     {"SATIS_HESABI", sales},
                                     {"SATIS_DIGER_1", first},
                                     {"SATIS_DIGER_2", second}});
  }

  // Two lines of 2 × 50.00 and 1 × 50.00 on detail code 5, in the warehouses and at the VAT rates given.
  std::unique_ptr<TGnlFat> TwoLines(const PARAM& prm, int first_warehouse, int second_warehouse,
                                    double second_rate) {
    auto fat = Invoice(2, ftAcik, prm);
    TGnlKalem& first = *fat->Kalemler().KlmList().front();
    first.STMUHDKOD = 5;
    first.DEPO_KODU = first_warehouse;
    // `first` remains valid after this call, because the list holds pointers and the lines
    // themselves do not move.
    TGnlKalem& second = Line(*fat, "S2", 1, 50);
    second.STMUHDKOD = 5;
    second.DEPO_KODU = second_warehouse;
    second.STra_KDV = second_rate;
    fat->Ust.BrutTutar = 150;
    // A second rate of 8 gives 18 + 4 = 22, and one of 18 gives 18 + 9 = 27.
    fat->Ust.KDV = 18 + 50 * second_rate / 100;
    fat->Ust.KDVDetay[0] = {.Oran = 18, .Deger = 18, .Matrah = 100};
    // The 4 is 50 × 8 %, so a caller that wants a rate other than 18 has to give 8.
    if (second_rate != 18) fat->Ust.KDVDetay[1] = {.Oran = second_rate, .Deger = 4, .Matrah = 50};
    fat->Ust.GenelToplam = 150 + fat->Ust.KDV;
    fat->Ust.Toplam_Mik = 3;
    return fat;
  }

  QStringList GoodsLines() const {
    QStringList goods;
    for (const QString& line : Lines())
      if (line.startsWith("600.") || line.startsWith("900.")) goods << line.section(' ', 0, 1);
    return goods;
  }
};

TEST_F(GoodsInDetail, EachWarehouseOfALocallyPostedCodeHasItsOwnLineAndQuantityLines) {
  PARAM prm;
  prm.LOKAL_MUH = u'E';
  ASSERT_TRUE(Post(*TwoLines(prm, 1, 2, 18))) << Errors().join('\n').toStdString();
  // Both lines have detail code 5, but the keys 105 and 205 keep them apart, each with its own
  // account.
  EXPECT_THAT(GoodsLines(), ElementsAre("600.15.01 100.00", "600.25.01 50.00"));

  // The site's quantity lines come from the detail of the key itself.
  company.ProgramParameter("FATURA", "STOKMIKTARMUHSATIRI", company.Name());
  accounting.postings.clear();
  ASSERT_TRUE(Post(*TwoLines(prm, 1, 2, 18))) << Errors().join('\n').toStdString();
  // The pairs are pieces, not money: 2 and -2 cancel, so the voucher still balances. Warehouse 2
  // takes its pair from row 205, hence 900.05 and 900.06.
  EXPECT_THAT(GoodsLines(), ElementsAre("600.15.01 100.00", "900.01 2.00", "900.02 -2.00", "600.25.01 50.00",
                                        "900.05 1.00", "900.06 -1.00"));
}

TEST_F(GoodsInDetail, SalesVatInDetailEndsEachAccountInItsRate) {
  company.Set("TBLPARAM", {{"KDV_ORAN_2", "8"}, {"TAHED_KDV_HES_KOD_2", "391.01"}});
  company.ProgramParameter("FATURA", "SATISKDVDETAY", "D")
      .ProgramParameter("FATURA", "STOKMIKTARMUHSATIRI", company.Name());
  auto fat = TwoLines({}, 0, 0, 8);
  // The document's Kod2 matches the letter of the parameter, which turns the detail by rate on.
  fat->Ust.Kod2 = u'D';
  ASSERT_TRUE(Post(*fat)) << Errors().join('\n').toStdString();
  // The last part of 600.05.00 gives way to the rate in two digits, 18 or 08. The quantity
  // accounts have no rate and are those of code 5 for both lines.
  EXPECT_THAT(GoodsLines(), ElementsAre("600.05.18 100.00", "900.01 2.00", "900.02 -2.00", "600.05.08 50.00",
                                        "900.01 1.00", "900.02 -1.00"));
}

TEST_F(GoodsInDetail, VatPostedPerItemReadsTheDetailOfItsCodeWhereSalesVatIsKeptInDetail) {
  company.Set("TBLPARAM", {{"MALBAZKDV", "E"}, {"KDV_ORAN_2", "8"}, {"TAHED_KDV_HES_KOD_2", "391.01"}});
  company.Execute("UPDATE TBLSTMUHDETAY SET SATIS_DIGER_3 = '391.01' WHERE MUH_DETAYKOD = 5");
  company.ProgramParameter("FATURA", "SATISKDVDETAY", "D");
  auto fat = TwoLines({}, 0, 0, 8);
  fat->Ust.Kod2 = u'D';
  ASSERT_TRUE(Post(*fat)) << Errors().join('\n').toStdString();
  // Both lines find their VAT account in row 5, even though their goods accounts end in different
  // rates, and 18 + 4 meet in one line.
  EXPECT_THAT(Lines(), testing::Contains("391.01 22.00 CB"));
}

TEST_F(GoodsInDetail, AKeyWithATaxableAmountButNoValuePostsNothingAndStopsNothing) {
  company.Set("TBLPARAM", {{"SAT_ISK_ENT", "E"}});
  auto fat = TwoLines({}, 0, 0, 18);
  TGnlKalem& free = *fat->Kalemler().KlmList().back();
  free.STMUHDKOD = 7;
  // Only the gross price is 0. The line keeps its net price and its VAT rate, so its code still
  // has a taxable amount, but no goods value to post.
  free.STra_BF = 0;
  fat->Ust.BrutTutar = 100;
  // 100 of goods and 27 of VAT: the VAT of the free line, 9, is still charged.
  fat->Ust.GenelToplam = 127;
  ASSERT_TRUE(Post(*fat)) << Errors().join('\n').toStdString();
  EXPECT_THAT(Lines(), ElementsAre("600.05.00 100.00 CB", "391.01 27.00 CB", "120.01.001 -127.00 CB"));
}

// A cigarette customer's cigarette VAT goes on its own account; the rest of the VAT, as in any document of
// several rates, on the VAT account of its rate.
TEST_F(GoodsInDetail, ACigaretteCustomersOtherVatGoesOnTheAccountOfItsRate) {
  company.Execute(
      "INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI) VALUES ('391.09', 'KDV detay'), ('391.50', 'Sigara')");
  company.Set("TBLPARAM", {{"BIRDEN_FAZLA_KDV", "E"}});
  company.Execute("UPDATE TBLSTMUHDETAY SET SATIS_DIGER_3 = '391.09' WHERE MUH_DETAYKOD = 5");
  company.ProgramParameter("FATURA", "SIGARAKDVKODU", "391.50");
  auto fat = TwoLines({}, 0, 0, 18);
  // Customer and stock are both marked for cigarettes; the second line's stock is not.
  fat->Ust.Cari.SigaraCari = true;
  TGnlKalem& cigarette = *fat->Kalemler().KlmList().front();
  cigarette.SigaraStok = true;
  cigarette.KartonBF = 60;
  ASSERT_TRUE(Post(*fat)) << Errors().join('\n').toStdString();
  // The two parts make up the whole VAT, 0.31 + 26.69 = 27.00. The rest goes to the account of the
  // rate, 391.01, and not to 391.09, which the detail row names.
  EXPECT_THAT(Lines(), testing::IsSupersetOf({"391.50 0.31 CB", "391.01 26.69 CB"}))
      << Lines().join(" | ").toStdString();
}

// A pharmacy's goods are posted at their price less the line's first discount, taken off by the other
// reckoning only where its letter asks for it; a branch without the letter takes it as the totals do. The
// voucher's difference goes on the first line, of another code, so that the discounted line keeps its amount.
TEST_F(GoodsInDetail, APharmacysGoodsArePostedAtThePriceLessItsFirstDiscount) {
  company.Set("TBLPARAM", {{"SAT_ISK_ENT", "E"}});
  for (const auto& [letter, goods] :
       {std::pair{QChar(), "600.05.00 90.00"}, {QChar(u'E'), "600.05.00 90.91"}}) {
    accounting.postings.clear();
    PARAM prm;
    prm.Isk_Farkli_Hesap = letter;
    auto fat = Invoice(1, ftAcik, prm);
    fat->Ust.KDV_Dahilmi = false;
    fat->Ust.Cari.EczaciCari = true;
    ASSERT_TRUE(DocumentTotals::EczaciFaturasiMi(fat->Ust));
    // Code 7 gives this line an account of its own. The header was typed for it alone, so adding
    // the second line leaves a difference, which lands here.
    fat->Kalemler().KlmList().front()->STMUHDKOD = 7;
    TGnlKalem& line = Line(*fat, "S2", 1, 100);
    line.STMUHDKOD = 5;
    line.STra_SatIsk = 10;
    line.STra_NF = 90;
    ASSERT_TRUE(Post(*fat)) << Errors().join('\n').toStdString();
    const QStringList lines = GoodsLines();
    EXPECT_EQ(lines.value(1), goods) << lines.join('\n').toStdString();
  }
}

TEST_F(AccountingVoucher, TheEngineKeepsWhatTheImportVoucherLeavesOut) {
  PARAM prm;
  prm.ITHMUHYAZMA = u'E';
  auto fat = Invoice(2, ftAcik, prm);
  fat->Flagler.Include(fgIthalat);
  fat->Ust.Ithalat.Tutar[0] = 25;
  TGnlKalem& line = *fat->Kalemler().KlmList().front();
  // This other price would show in STra_NF or STra_BF below if the voucher changed the document's
  // own lines instead of a copy.
  line.Yed_Bf = 40;
  ASSERT_TRUE(Post(*fat));
  EXPECT_EQ(fat->Ust.Ithalat.Tutar[0], 25);
  EXPECT_EQ(line.STra_NF, 50);
  EXPECT_EQ(line.STra_BF, 50);
}

// The import costs posted on their accounts are set to nothing on the voucher's copy only: the document keeps
// them, and a second save posts them again.
TEST_F(AccountingVoucher, AnImportCostIsPostedAgainAtEverySave) {
  auto fat = Invoice(2);
  fat->Flagler.Include(fgIthalat);
  fat->Ust.Ithalat.Tutar[0] = 25;
  fat->Ust.Ithalat.Masraf[0] = "153.01";
  for (int save = 0; save < 2; ++save) {
    accounting.postings.clear();
    ASSERT_TRUE(Post(*fat)) << Errors().join(" | ").toStdString();
    EXPECT_THAT(Lines(), testing::Contains("153.01 -25.00 CB")) << save;
    // The cost must still be there after the first save, or the second round would find nothing to
    // post.
    EXPECT_EQ(fat->Ust.Ithalat.Tutar[0], 25);
  }
}

TEST_F(AccountingVoucher, AWarehouseIssueToConsumptionPostsItsTwoSides) {
  auto fat = std::make_unique<TGnlFat>(&errors, PARAM{}, afAmbarC);
  fat->Ust.FtIrSip = afAmbarC;
  fat->Ust.FatIrs_No = "AMB000000000001";
  fat->Ust.Tarih = fat->Ust.Entegre_Trh = EncodeDate(2026, 3, 5);
  fat->Ust.KasaKodu = "K01";
  fat->Ust.BrutTutar = 300;
  // Both lines name the same account, so they meet in one voucher line of 2 × 100 + 1 × 100 = 300.
  Line(*fat, "S1", 2, 100).MuhasebeKodu = "760.01";
  Line(*fat, "S2", 1, 100).MuhasebeKodu = "760.01";

  // An issue to this destination succeeds without a voucher; only the M set below leads to a
  // posting.
  fat->Ust.CikisYeri = u'D';
  EXPECT_TRUE(Post(*fat, "01KAMB000000000001"));
  EXPECT_THAT(accounting.postings, IsEmpty());

  fat->Ust.CikisYeri = u'M';
  ASSERT_TRUE(Post(*fat, "01KAMB000000000001"));
  EXPECT_THAT(Lines(), ElementsAre("760.01 300.00 DD K01", "153.01 -300.00 DD K01"));
  EXPECT_EQ(QString(accounting.postings.front().lines.front().Aciklama), "AMB000000000001 SARFIYAT");
}

// These checks start from a plain company, since the chart of the voucher fixture separates the
// parts of its codes by dots and this one by "-".
class AccountNamesInTheChart : public CompanyTest {};

TEST_F(AccountNamesInTheChart, CodesAreCheckedAgainstTheLevelsAndThePostingAccounts) {
  company.Execute(
      "INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI, AGM, CALIS_BAG) VALUES ('120-01-001', 'Alıcılar', 'M', "
      "'E'), "
      "('120-01', 'Alıcılar grubu', 'G', 'E'), ('120-01-002', 'Kapalı', 'M', 'H')");
  // Three levels of 3, 2 and 3 characters: 12001001 is cut into 120-01-001. A code must end
  // exactly where a level ends, so 12001 passes and 1200 does not, and nine digits are one too
  // many.
  company.Set(
      "TBLPARAM",
      {{"HES_SEV_SAB", "E"}, {"HS_SEV", "3"}, {"SEVIYELER1", "3"}, {"SEVIYELER2", "2"}, {"SEVIYELER3", "3"}});
  // Code as given, whether it passes the levels, and the code after.
  const std::vector<std::tuple<QString, bool, QString>> levels = {
      {"12001001", true, "120-01-001"},  {"12001", true, "120-01"},
      {"1200", false, "1200"},           {"12", false, "12"},
      {"120010011", false, "120010011"}, {"120-01-001", true, "120-01-001"},
      {"12-01-001", false, "12-01-001"}};
  // The tuple is copied on purpose: the function rewrites the code in place, and the cases are
  // constant. A code that does not fit must come back unchanged.
  for (auto [code, fits, after] : levels) {
    EXPECT_EQ(HesapKoduSeviyeDuzenle(code), fits) << after;
    EXPECT_EQ(code, after);
  }
  QString code = "12001001", name;
  // The code is given without separators and is still found, although the chart holds it as
  // 120-01-001.
  EXPECT_TRUE(MuhHesapAdiGetir(code, name, nullptr, true));
  EXPECT_EQ(name, "Alıcılar");
  code = "120-01";
  EXPECT_FALSE(MuhHesapAdiGetir(code, name, nullptr, false));  // a group takes no postings
  code = "120-01-002";
  // The account exists but its CALIS_BAG is H. It is refused only when the last argument asks for
  // that check.
  EXPECT_TRUE(MuhHesapAdiGetir(code, name, nullptr, false));
  EXPECT_FALSE(MuhHesapAdiGetir(code, name, nullptr, true));
  EXPECT_THAT(messages, Showed(11, 216));

  company.Set("TBLPARAM", {{"HES_SEV_SAB", "H"}});
  code = "12001001";
  EXPECT_FALSE(MuhHesapAdiGetir(code, name, nullptr, false));  // free levels want a "-"
}

}  // namespace
