/*
 * Posts whole documents into a test company and reads back what they leave in stock, current
 * accounts, cash, bank, accounting, approval and notices. NewInvoice builds a document, Compute
 * fills its totals, and Post runs the posting and reports a refusal as a failure. Stored loads the
 * saved document again, so that a second Post shows how a correction replaces the first one's
 * rows. Several tests make one SQL statement fail or delete a row in between, and check that the
 * run then leaves nothing half done. Settings in prm are changed before the document is built.
 */
#include "trade/posting/posting_run.h"

#include "trade/posting/risk_check.h"
#include "trade/posting/special_closing.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/business/current_account.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "finance/cards/collection_support.h"
#include "platform/system/library.h"
#include "services/mail/mail_libraries.h"
#include "services/mail/recipient_lists.h"
#include "suite/company/data_folder.h"
#include "tests/support/company_test.h"
#include "tests/support/recording_provider.h"
#include "tests/support/stock_cards.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_predicates.h"
#include "trade/posting/document_rules.h"
#include "trade/totals/detail_rows.h"
#include "trade/totals/engine_totals.h"

namespace {

using testing::ElementsAre;

class PostingRun : public CompanyTest {
 protected:
  PostingRun() {
    company.Account("C001", {{"CARI_ISIM", "Deniz Market"}, {"CARI_TIP", "A"}, {"M_KOD", "120.01.001"}});
    company.Insert("TBLKASAMAS", {{"SUBE_KODU", 1}, {"KSMAS_KOD", "K01"}, {"KSMAS_ISIM", "Merkez"}});
    AddStock(company, "A");
    prm.CariEditSilme = u'E';
  }

  // A new sales invoice of 5 March 2026 for C001: `quantity` × 50.00 at 18 % VAT.
  std::unique_ptr<TGnlFat> NewInvoice(double quantity, TFatTip type = ftAcik, TAltFat kind = afSFat,
                                      const QString& customer = "C001") {
    // The settings are handed over here, so a test sets prm first. The document also gets the
    // address of the fixture's error list, where posting leaves its messages.
    auto fat = std::make_unique<TGnlFat>(&errors, prm, kind);
    fat->Yenile();
    fat->Flagler += fgSakla;
    fat->Ust.Tipi = type;
    fat->Ust.FatIrs_No = "A00000000000001";
    ReadAccount(*fat, customer);
    fat->Ust.KasaKodu = "K01";
    fat->Ust.Tarih = fat->Ust.Entegre_Trh = fat->Ust.OdemeTarihi = EncodeDate(2026, 3, 5);
    AddLine(*fat, quantity);
    return fat;
  }

  // The stored invoice as a screen loads it, with its first line's quantity changed.
  std::unique_ptr<TGnlFat> Stored(double quantity, TFatTip type = ftAcik, const QString& customer = "C001") {
    auto fat = std::make_unique<TGnlFat>(&errors, prm, afSFat);
    EXPECT_TRUE(BulVeGetir(*fat, afSFat, "A00000000000001", customer));
    EXPECT_TRUE(fat->KalemleriGetir(false));
    // Taking the first line of an empty list would be undefined, so the test is marked as failed,
    // with the stored rows and messages to show why, and the document goes back without a change.
    if (fat->Kalemler().KalemAdedi() == 0) {
      ADD_FAILURE() << company
                           .Rows(
                               "SELECT FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, STHAR_ACIKLAMA, "
                               "SUBE_KODU, C_YEDEK6 FROM TBLSTHAR")
                           .join(";")
                           .toStdString()
                    << errors.HatalariGetir(true).join('\n').toStdString();
      return fat;
    }
    TGnlKalem& line = *fat->Kalemler().KlmList().front();
    // The line is marked as changed when its quantity really differs. Saving with the stored
    // quantity therefore tests a save without changes.
    if (line.STra_GCMIK != quantity) line.KalemFlag += kfGuncelle;
    line.STra_GCMIK = quantity;
    fat->Ust.Tipi = type;
    return fat;
  }

  // A void function of its own because ASSERT_TRUE returns without a value and could not stand in
  // NewInvoice, which returns a pointer. A failure ends this helper, not the test.
  static void ReadAccount(TGnlFat& fat, const QString& customer) {
    TXQuery query;
    ASSERT_TRUE(CariMasOku(customer, fat.Ust.Cari, query));
  }

  static void AddLine(TGnlFat& fat, double quantity) {
    TGnlKalem line;
    line.STra_KOD = "A";
    line.STra_GCMIK = quantity;
    line.STra_BF = line.Yed_Bf = 50;
    line.STra_KDV = 18;
    line.DEPO_KODU = 1;
    line.Stra_SubeKodu = fat.Ust.Sube;
    // Counted before the line is added, so the first line gets place 1.
    line.Sira = fat.Kalemler().KalemAdedi() + 1;
    line.STra_FTIRSIP = KindLetter(fat.Ust.FtIrSip);
    fat.Kalemler().KlmList().push_back(std::make_unique<TGnlKalem>(line));
  }

  // Two decimals, and VAT added on top of the price: 2 × 50.00 gives 100 plus 18, a total of 118,
  // the amount that most tests here look for. Posting uses these totals, so a price changed after
  // this call needs another one.
  static void Compute(TGnlFat& fat) {
    fat.KDSVal[kdstTutar] = fat.KDSVal[kdstFiyat] = 2;
    fat.Ust.KDV_Dahilmi = false;
    ToplamOlustur(fat, true, false);
    ToplamOlustur(fat, false, false);
  }

  // A refusal is recorded as a failure together with the error list, which would otherwise not
  // appear in the test output. Tests that expect a refusal call the posting functions directly.
  bool Post(TGnlFat& fat, const PostingCardLists& cards = {}) {
    Compute(fat);
    TFaturaDocNumber numbers(&errors);
    const bool posted = HesaplaraIsle(fat, &numbers, true, cards);
    if (!posted) ADD_FAILURE() << errors.HatalariGetir(true).join('\n').toStdString();
    return posted;
  }

  // Sales invoices go to accounting: goods to 600.01, VAT of 18 % to 391.01, the customer to its own account.
  void PostToAccounting() {
    company.Execute(
        "INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI) VALUES ('120.01.001', 'Deniz Market'), ('600.01', "
        "'Yurt içi satışlar'), ('391.01', 'Hesaplanan KDV')");
    // Rate and account are paired by their place: KDV_ORAN_3 holds 18, and the VAT at that rate
    // goes to the account in TAHED_KDV_HES_KOD_3.
    company.Set("TBLPARAM", {{"MH_HES_ENT", "E"},
                             {"SATIS_FATURA_ENT", "E"},
                             {"MUH_MUSTD", "E"},
                             {"SATIS_HES_KOD", "600.01"},
                             {"KAC_KDV", "3"},
                             {"KDV_ORAN_3", "18"},
                             {"TAHED_KDV_HES_KOD_3", "391.01"}});
  }

  QStringList AccountRows() const {
    return company.Rows("SELECT BORC, ALACAK, ENT_REF_KEY FROM TBLCAHAR ORDER BY INC_KEY_NUMBER");
  }

  // prm and errors belong to the fixture and so outlive the documents, which are local to a test
  // and point to the error list.
  PARAM prm;
  THataForm errors{true};
};

TEST_F(PostingRun, AnOpenInvoiceIsDebitedOnceAndReplacedWhenItsTotalChanges) {
  const double start = company.Number("SELECT CM_BORCT FROM TBLCASABIT WHERE CARI_KOD = 'C001'");
  ASSERT_TRUE(Post(*NewInvoice(2)));
  EXPECT_THAT(AccountRows(), ElementsAre("118|0|011A00000000000001C001"));
  EXPECT_EQ(company.Count("TBLSTHAR", "FISNO = 'A00000000000001'"), 1);
  // The key tells an untouched row from one that was deleted and written again. A save without
  // changes must keep it.
  const int key = company.Int("SELECT INC_KEY_NUMBER FROM TBLCAHAR");

  ASSERT_TRUE(Post(*Stored(2)));
  EXPECT_EQ(company.Int("SELECT INC_KEY_NUMBER FROM TBLCAHAR"), key);

  ASSERT_TRUE(Post(*Stored(4)));
  EXPECT_THAT(AccountRows(), ElementsAre("236|0|011A00000000000001C001"));
  EXPECT_EQ(company.Text("SELECT STHAR_GCMIK FROM TBLSTHAR"), "4");
  // The account's debit total grows by 236, not by 118 + 236 = 354, so the first posting was taken
  // off again. It is measured from its value before the test.
  EXPECT_EQ(company.Number("SELECT CM_BORCT FROM TBLCASABIT WHERE CARI_KOD = 'C001'") - start, 236);
}

TEST_F(PostingRun, AnOpenInvoiceHandsItsVoucherToAccountingAndReplacesItWhenSavedAgain) {
  PostToAccounting();
  RecordingProviders accounting;
  const auto lines = [&](int posting) {
    // Amounts are printed with their sign: goods and VAT are positive and the customer is
    // negative, so a voucher adds up to zero, as 100 + 18 - 118.
    QStringList rows;
    for (const Enteg_rec& line : accounting.postings.at(posting).lines)
      rows << QString("%1 %2 %3 %4")
                  .arg(line.Kod)
                  .arg(line.Tutar, 0, 'f', 2)
                  .arg(line.MGecDK)
                  .arg(line.KayitTipi);
    return rows;
  };
  ASSERT_TRUE(Post(*NewInvoice(2)));
  ASSERT_EQ(accounting.postings.size(), 1u);
  EXPECT_THAT(lines(0), ElementsAre("600.01 100.00 CB 1", "391.01 18.00 CB 1", "120.01.001 -118.00 CB 1"));

  ASSERT_TRUE(Post(*Stored(4)));
  ASSERT_EQ(accounting.postings.size(), 2u);
  // The second voucher names the key of the one it replaces, and its lines carry record type 2
  // where the first had 1.
  EXPECT_EQ(accounting.postings.at(1).old_key, "011A00000000000001C001");
  EXPECT_THAT(lines(1), ElementsAre("600.01 200.00 CB 2", "391.01 36.00 CB 2", "120.01.001 -236.00 CB 2"));
}

TEST_F(PostingRun, TheVoucherOfAnOpenInvoiceIsStagedAndSupersededWhenItIsSavedAgain) {
  PostToAccounting();
  const QString staged =
      "SELECT KOD, TUTAR, MGECDK, KAYITTIPI FROM TBLMUHAGEC WHERE ENTEGREFKEY = '011A00000000000001C001' "
      "ORDER BY INCKEYNO";
  ASSERT_TRUE(Post(*NewInvoice(2)));
  EXPECT_THAT(company.Rows(staged), ElementsAre("600.01|100|CB|1", "391.01|18|CB|1", "120.01.001|-118|CB|1"));

  ASSERT_TRUE(Post(*Stored(4)));
  // The first voucher is not deleted: its lines change from type 1 to 3 and the new lines are
  // added as type 2. A sum over the key without regard to the type would count both.
  EXPECT_THAT(company.Rows(staged), ElementsAre("600.01|100|CB|3", "391.01|18|CB|3", "120.01.001|-118|CB|3",
                                                "600.01|200|CB|2", "391.01|36|CB|2", "120.01.001|-236|CB|2"));
  EXPECT_EQ(company.Number("SELECT SUM(TUTAR) FROM TBLMUHAGEC WHERE KAYITTIPI = 2"), 0);
}

TEST_F(PostingRun, ADocumentOfSpecialCodeXKeepsItsCurrentAccountInTheTestCompany) {
  company.Folder().CreateCompany("DENEME");
  // The customer's card is written into the other database too, as the movement is kept there
  // under the same account code.
  company.Execute(
      "INSERT INTO DENEME..TBLCASABIT (CARI_KOD, CARI_ISIM, CARI_TIP, SUBE_KODU, ISLETME_KODU) VALUES "
      "('C001', 'Deniz Market', 'A', -1, 1)");
  const QString test_rows = "SELECT BORC, ENT_REF_KEY FROM DENEME..TBLCAHAR ORDER BY INC_KEY_NUMBER";
  auto fat = NewInvoice(2);
  fat->Ust.Kod2 = u'X';
  ASSERT_TRUE(Post(*fat));
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);
  EXPECT_THAT(company.Rows(test_rows), ElementsAre("118|011A00000000000001C001"));
  // Posting has to switch the session back to its own company; otherwise whatever follows would
  // work in the other database.
  EXPECT_EQ(Session().DataBaseName, "TEST");

  auto again = Stored(4);
  again->Ust.Kod2 = u'X';
  ASSERT_TRUE(Post(*again));
  // The correction must look for the old row in the same database: one row of 236 there shows that
  // the 118 was found and replaced.
  EXPECT_THAT(company.Rows(test_rows), ElementsAre("236|011A00000000000001C001"));
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);
  EXPECT_EQ(company.Count("TBLFATUIRS"), 1) << "the document itself stays in the company";
}

TEST_F(PostingRun, AClosedInvoicePaysIntoTheBoxAndACorrectionReversesIt) {
  ASSERT_TRUE(Post(*NewInvoice(2, ftKapali)));
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);
  EXPECT_EQ(company.Number("SELECT SUM(TUTAR) FROM TBLKASA WHERE KSMAS_KOD = 'K01' AND GECERLI = 'E'"), 118);

  ASSERT_TRUE(Post(*Stored(4, ftKapali)));
  // The correction adds rows instead of changing the amount: the 118 paid in is marked invalid, a
  // payment out of 118 is added, also invalid, and then the valid 236. With or without the invalid
  // rows the box holds 236.
  EXPECT_THAT(company.Rows("SELECT IO, TUTAR, GECERLI FROM TBLKASA ORDER BY SIRA"),
              ElementsAre("G|118|H", "C|118|H", "G|236|E"));
}

TEST_F(PostingRun, AWaybillsInstalmentsAddUpToItsTotal) {
  prm.IRS_CARI = u'H';
  auto fat = NewInvoice(1, ftAcik, afSIrs);
  fat->Kalemler().KlmList().front()->STra_BF = fat->Kalemler().KlmList().front()->Yed_Bf = 1000;
  fat->Kalemler().KlmList().front()->STra_KDV = 0;
  // These are weights, not percentages: three equal ones give a third each. 1000 / 3 is rounded to
  // 333, and the first instalment takes the remaining 1, so that the rows add up to 1000 exactly.
  fat->Ust.Bolor = {100, 100, 100};
  fat->Ust.Gunler = {30, 60, 90};
  ASSERT_TRUE(Post(*fat));
  EXPECT_THAT(
      company.Rows("SELECT SIRANO, ODEMEGUNU, TUTAR, ORAN FROM TBLFATUVADE ORDER BY SIRANO"),
      ElementsAre("1|30|334|0.33333333333333", "2|60|333|0.33333333333333", "3|90|333|0.33333333333333"));
  EXPECT_EQ(company.Number("SELECT SUM(TUTAR) FROM TBLFATUVADE"), 1000);
}

TEST_F(PostingRun, AnInstalmentLeftEmptyGivesNoRowAndTheLaterOnesStill) {
  prm.IRS_CARI = u'H';
  auto fat = NewInvoice(1, ftAcik, afSIrs);
  fat->Kalemler().KlmList().front()->STra_BF = fat->Kalemler().KlmList().front()->Yed_Bf = 1000;
  fat->Kalemler().KlmList().front()->STra_KDV = 0;
  // The empty middle one has no share, so the others get half each. The rows keep their places 1
  // and 3 and their own days, 30 and 90.
  fat->Ust.Bolor = {100, 0, 100};
  fat->Ust.Gunler = {30, 60, 90};
  ASSERT_TRUE(Post(*fat));
  EXPECT_THAT(company.Rows("SELECT SIRANO, ODEMEGUNU, TUTAR FROM TBLFATUVADE ORDER BY SIRANO"),
              ElementsAre("1|30|500", "3|90|500"));
}

TEST_F(PostingRun, ASettledInvoiceOnTheAccountOfACustomerKeptByClosingIsMatchedWithItsPayment) {
  // This setting puts the closed invoice on the account: a debit for the invoice and a credit for
  // its payment. Without it a closed invoice leaves no account row, and there would be nothing to
  // match.
  prm.KAPALIFATURACARI = u'E';
  company.Account("C002", {{"CARI_ISIM", "Kapanış Ltd"}, {"HESAPTUTMASEKLI", "K"}});
  const QString matches = "SELECT TUTAR, TUTAR_ALACAK FROM TBLOZELHESAP";
  const QString closed = "SELECT BORC, ALACAK, KAPATILMIS_TUTAR FROM TBLCAHAR ORDER BY INC_KEY_NUMBER";

  auto fat = NewInvoice(2, ftKapali, afSFat, "C002");
  ASSERT_TRUE(Post(*fat));
  // False does not mean that no match exists: the tables below show 118 matched on both sides.
  EXPECT_FALSE(OzelHesapKapat(*fat, nullptr));
  EXPECT_THAT(company.Rows(matches), ElementsAre("118|118"));
  EXPECT_THAT(company.Rows(closed), ElementsAre("118|0|118", "0|118|118"));

  auto again = Stored(4, ftKapali, "C002");
  ASSERT_TRUE(Post(*again));
  OzelHesapKapat(*again, nullptr);
  // One match row of 236 remains after the correction, so the old match of 118 went with the rows
  // it had closed.
  EXPECT_THAT(company.Rows(matches), ElementsAre("236|236"));
  EXPECT_THAT(company.Rows(closed), ElementsAre("236|0|236", "0|236|236"));
}

TEST_F(PostingRun, ACustomerOverItsRiskLimitIsAskedForApproval) {
  prm.MUSTERI_RISK_UYARISI = u'E';
  company.Account("C003", {{"CARI_ISIM", "Riskli AŞ"}});
  company.Insert("TBLCARISK", {{"CARIKOD", "C003"}, {"FATRISKDAVRAN", 2}, {"RISKLIMITI", 10000}});
  company.Insert("TBLCAHAR",
                 {{"SUBE_KODU", 1}, {"CARI_KOD", "C003"}, {"TARIH", "2026-03-01"}, {"BORC", 9000}});
  // The room left under the limit comes back as a negative number: 9000 owed against 10000 gives
  // -1000.
  EXPECT_EQ(company.Number("SELECT DBO.CARISKBUL('E', 'TOP', 'C003', '2026-03-05', NULL, NULL)"), -1000);

  const auto invoice = [&](double total) {
    auto fat = NewInvoice(1, ftAcik, afSFat, "C003");
    TGnlKalem& line = *fat->Kalemler().KlmList().front();
    line.STra_BF = line.Yed_Bf = total;
    line.STra_KDV = 0;
    Compute(*fat);
    return fat;
  };
  auto within = invoice(1000);
  // An invoice of exactly the remaining 1000 passes; one more hundredth, below, is over the limit.
  // The check needs the totals, which is why the helper computes them.
  EXPECT_TRUE(MusteriRiskKontrol(*within, true, false, "C003", ftBos, false));
  EXPECT_FALSE(within->FRiskOnay);

  auto over = invoice(1000.01);
  EXPECT_FALSE(MusteriRiskKontrol(*over, true, false, "C003", ftBos, false));
  EXPECT_TRUE(over->FRiskOnay);
  const QString shown = errors.HatalariGetir(true).last();
  EXPECT_TRUE(shown.contains("Müşteri risk limiti aşılıyor!\r\n\r\nBelge Toplamı: 1.000,01"))
      << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("Belge onaya gönderilecek.")) << shown.toStdString();

  // Approval needs a path that covers this module and program and names a user. It is set up after
  // the check and before posting; the document carries the request between the two in FRiskOnay.
  company.Insert("TBLWORKPATH", {{"SUBE_KODU", 1}, {"PATHKODU", "P"}});
  company.Insert("TBLWORKPATHPROGRAM",
                 {{"SUBE_KODU", 1}, {"PATHKODU", "P"}, {"MODULNO", 1}, {"PROGRAMNO", 1}});
  company.Insert("TBLWORKPATHTRA", {{"SUBE_KODU", 1}, {"PATHKODU", "P"}, {"KULLANICINO", 1}, {"SIRA", 1}});
  company.Set("TBLPARAM", {{"WORKPLACEVARMI", "E"}});
  ASSERT_TRUE(HesaplaraOtoIsle(*over, true));
  EXPECT_EQ(company.Text("SELECT ONAYTIPI FROM TBLFATUIRS"), "I");
  // The invoice points to the first workflow row, whose table list names the invoice, its stock
  // movements and its account row as waiting for the same approval.
  EXPECT_EQ(company.Int("SELECT ONAYNUM FROM TBLFATUIRS"),
            company.Int("SELECT MIN(INCKEYNO) FROM TBLWORKFLOWTRA"));
  EXPECT_THAT(company.Rows("SELECT RISKONAY, MODULNO, PROGRAMNO, WFONTABLES FROM TBLWORKFLOWTRA"),
              ElementsAre("E|1|1|TblFatuIrs,TblStHar,TblCahar"));
}

TEST_F(PostingRun, AnInvoicePaidByCardPostsItsInstalmentsAndCancelsThemWhenItIsLeftOpen) {
  prm.HIZLITAHSILAT = u'E';
  company.Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "AKB-TL"}, {"KAVMUHKODU", "102.01"}})
      .Insert("TBLBNKPARAMSUBE", {{"SUBE_KODU", 1}, {"YEDEK1", "E"}, {"YEDEK6", 1}})
      .Insert("TBLKRTSOZMAS", {{"SOZKODU", "POS"},
                               {"BASTAR", "2026-01-01"},
                               {"BITTAR", "2026-12-31"},
                               {"BANKAKAVHESKODU", "AKB-TL"}})
      .Insert("TBLKRTSOZTRA", {{"KRTSOZMASINCKEYNO", 1}, {"TAKSITSAY", 2}});
  RecordingProviders accounting;
  auto fat = NewInvoice(2, ftKapali);
  // The card collection is stored under the document's reference key before the document is
  // posted, so the key has to be built here from the same header and number that posting will use.
  const QString key = BelgeEntegrefkey(fat->Ust, "A00000000000001");
  company.Insert("TBLTAHSILAT", {{"SUBE_KODU", 1},
                                 {"ENTEGREFKEY", key},
                                 {"SOZKODU", "POS"},
                                 {"TAKSITSAY", 2},
                                 {"TUTAR", 118},
                                 {"KRTSOZMASINCKEYNO", 1},
                                 {"KRTSOZTRAINCKEYNO", 1},
                                 {"TAHTIP", 1}});
  TXQuery read;
  const std::vector<TTahsilatList> lines = TahsilatSatirlariOku(read, key);
  // The lines are passed by pointer, so the vector has to live until the call is over. Two
  // instalments of 118 make two bank rows of 59.
  ASSERT_TRUE(Post(*fat, {.collections = &lines}));
  EXPECT_THAT(company.Rows("SELECT TUTAR, ENTEGREFKEY FROM TBLBNKHESTRA ORDER BY INCKEYNO"),
              ElementsAre("59|" + key, "59|" + key));
  EXPECT_EQ(fat->FKKObject.FSourceObj.FInputRec.GibBelgeTarih, fat->Ust.Tarih)
      << "without an actual date the card's official date is the document's";

  // Left open, the same invoice must undo the card side: bank rows and collection disappear, and
  // the full 118 goes to the customer's account instead.
  ASSERT_TRUE(Post(*Stored(2, ftAcik)));
  EXPECT_EQ(company.Count("TBLBNKHESTRA", "ENTEGREFKEY = '" + key + "'"), 0);
  EXPECT_EQ(company.Count("TBLTAHSILAT", "ENTEGREFKEY = '" + key + "'"), 0);
  EXPECT_THAT(AccountRows(), ElementsAre("118|0|" + key))
      << errors.HatalariGetir(true).join("\n").toStdString();
}

TEST_F(PostingRun, TheLinksOfTheDocumentArePartOfTheRun) {
  auto fat = NewInvoice(2);
  Compute(*fat);
  BelgeBaglantisiListeyeEkle(*fat, "SIP0001", u'6');
  // The statement that writes the link is made to fail. Header and account rows belong to the same
  // run and have to be taken back with it.
  company.FailSql("INSERT INTO TBLBELGEBAGLANTI");
  EXPECT_FALSE(HesaplaraOtoIsle(*fat, true));
  EXPECT_EQ(company.Count("TBLFATUIRS"), 0) << "a document whose links failed is not left half posted";
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);

  // The same object is posted again after the refusal, so a failed run must leave the document
  // usable, its list of links included.
  ASSERT_TRUE(Post(*fat));
  EXPECT_THAT(company.Rows("SELECT KAYNAK_BELGE_NO, HEDEF_BELGE_NO, HEDEF_CARIKODU FROM TBLBELGEBAGLANTI"),
              ElementsAre("SIP0001|A00000000000001|C001"));
}

// A parcel's components follow its new key; a key that cannot be read stops the run, for a component must
// never point to a row that is gone.
TEST_F(PostingRun, AParcelWhoseNewKeyCannotBeReadStopsTheRun) {
  GV().Karma_Koli_Uygulamasi = true;
  auto fat = NewInvoice(2);
  fat->Kalemler().KlmList().front()->Koli_Inc = -1;
  Compute(*fat);
  // The failure is aimed by a piece of the SQL text, the search by the line's place. Rewording
  // that query would leave this test without its failure.
  company.FailSql("And Sira = 1");
  EXPECT_FALSE(HesaplaraOtoIsle(*fat, true));
  EXPECT_EQ(company.Count("TBLFATUIRS") + company.Count("TBLSTHAR", "FISNO = 'A00000000000001'"), 0);
}

TEST_F(PostingRun, APurchaseInvoiceTakesOverTheReceivedEInvoiceItWasEnteredFrom) {
  company.Insert("TBLEFATZARF", {{"SUBE_KODU", 1}, {"ZARFID", "Z1"}, {"CARI_KODU", ""}});
  company.Insert("TBLEFATURA", {{"SUBE_KODU", 1}, {"ZARFID", "Z1"}, {"GIB_FATIRS_NO", "ABC2026000001234"}});
  const int key = company.Int("SELECT INCKEYNO FROM TBLEFATURA");
  const auto received = [&] {
    // The purchase invoice is tied to the received one by the key of its TBLEFATURA row; nothing
    // else here connects the two.
    auto fat = NewInvoice(2, ftAcik, afAFat);
    fat->EFaturaVar = true;
    fat->fFatnoLinkedEfatnoId = key;
    return fat;
  };

  company.FailSql("Update TBLEFATZARF");
  auto refused = received();
  Compute(*refused);
  EXPECT_FALSE(HesaplaraOtoIsle(*refused, true));
  EXPECT_EQ(company.Count("TBLFATUIRS"), 0) << "a link that failed takes the document back";

  ASSERT_TRUE(Post(*received()));
  // The link is written on three sides: the received invoice gets the number, account and kind of
  // the entered one, the entered one takes the official number, and the envelope gets the account.
  EXPECT_THAT(company.Rows("SELECT FATIRS_NO, CARI_KODU, FTIRSIP FROM TBLEFATURA"),
              ElementsAre("A00000000000001|C001|2"));
  EXPECT_EQ(company.Text("SELECT GIB_FATIRS_NO FROM TBLFATUIRS"), "ABC2026000001234");
  EXPECT_EQ(company.Text("SELECT CARI_KODU FROM TBLEFATZARF"), "C001");
}

// The rows of a stored document are rewritten by their keys, whatever the order of its lines, and a line
// whose row is gone ends the run.
TEST_F(PostingRun, EachStoredLineIsRewrittenIntoItsOwnRow) {
  auto fat = NewInvoice(1);
  for (const double quantity : {2, 3, 4}) AddLine(*fat, quantity);
  ASSERT_TRUE(Post(*fat));
  const auto rows = [&] { return company.Rows("SELECT STHAR_GCMIK, SIRA FROM TBLSTHAR ORDER BY INCKEYNO"); };
  ASSERT_THAT(rows(), ElementsAre("1|1", "2|2", "3|3", "4|4"));

  // Each line takes a quantity of its own, and its row the line's new place.
  const auto rewrite = [&](const std::vector<int>& order, int round) {
    auto stored = Stored(1);
    auto& lines = stored->Kalemler().KlmList();
    std::vector<std::unique_ptr<TGnlKalem>> reordered;
    // Moving leaves empty pointers behind in the loaded list, so the whole list is replaced right
    // after this loop.
    for (const int at : order) reordered.push_back(std::move(lines.at(at)));
    lines = std::move(reordered);
    for (auto& line : lines) {
      // The quantity tells which row it belongs to: round 2 and key 3 give 23. If a line were
      // written into another line's row, the last digit would no longer match the row's key.
      line->STra_GCMIK = round * 10 + line->IncKeyNo % 10;
      line->KalemFlag += kfGuncelle;
    }
    return stored;
  };
  // The indexes refer to the lines as loaded, which is by place and not by key. After round 2 the
  // loaded keys run 4, 3, 2, 1, so the order 1, 3, 0, 2 puts the keys 3, 1, 4, 2 on the places 1
  // to 4.
  for (const auto& [round, order, expected] :
       {std::tuple{1, std::vector{0, 1, 2, 3}, QStringList{"11|1", "12|2", "13|3", "14|4"}},
        std::tuple{2, std::vector{3, 2, 1, 0}, QStringList{"21|4", "22|3", "23|2", "24|1"}},
        std::tuple{3, std::vector{1, 3, 0, 2}, QStringList{"31|2", "32|4", "33|1", "34|3"}}}) {
    ASSERT_TRUE(Post(*rewrite(order, round)));
    EXPECT_THAT(rows(), testing::ElementsAreArray(expected)) << round;
  }

  auto stored = rewrite({0, 1, 2, 3}, 4);
  // The row disappears after the document was loaded, so its line still carries the key. The other
  // rows keep the quantities of round 3, which shows that lines rewritten before the failure were
  // taken back.
  company.Execute("DELETE FROM TBLSTHAR WHERE STHAR_GCMIK = 34");
  Compute(*stored);
  TFaturaDocNumber numbers(&errors);
  EXPECT_FALSE(HesaplaraIsle(*stored, &numbers, true, {}));
  EXPECT_TRUE(errors.HatalariGetir(true).join('\n').contains(GetModulMessageText(1477, 1)));
  EXPECT_THAT(rows(), ElementsAre("31|2", "32|4", "33|1"));
}

// Saved again, each stored line has one detail row, written anew; the detail rows of other lines stay.
TEST_F(PostingRun, EachStoredLineKeepsOneDetailRow) {
  auto fat = NewInvoice(1);
  for (const double quantity : {2, 3}) AddLine(*fat, quantity);
  for (auto& line : fat->Kalemler().KlmList()) line->KalemDetay.EKBILGI1 = "ilk";
  ASSERT_TRUE(Post(*fat));
  // One row shares the key 1 under another table type, the other shares the type under another
  // key. A deletion that looked at just one of the two columns would remove one of them.
  company.Execute(
      "INSERT INTO TBLKALEMDETAY (SUBE_KODU, TABLOTIPI, REFINCKEYNO, EKBILGI1) VALUES (1, 2, 1, 'sipariş'), "
      "(1, 1, 99, 'başka')");
  const auto details = [&] {
    return company.Rows("SELECT TABLOTIPI, REFINCKEYNO, EKBILGI1 FROM TBLKALEMDETAY ORDER BY INCKEYNO");
  };
  ASSERT_THAT(details(), ElementsAre("1|1|ilk", "1|2|ilk", "1|3|ilk", "2|1|sipariş", "1|99|başka"));

  auto stored = Stored(1);
  for (auto& line : stored->Kalemler().KlmList())
    line->KalemDetay.EKBILGI1 = "ikinci " + QString::number(line->Sira);
  // The list is read here to empty it, so that the count below covers the second save alone.
  errors.HatalariGetir(true);
  ASSERT_TRUE(Post(*stored));
  // The rows are listed by their own key: the three of the invoice now come last because they were
  // deleted and inserted again.
  EXPECT_THAT(details(),
              ElementsAre("2|1|sipariş", "1|99|başka", "1|1|ikinci 1", "1|2|ikinci 2", "1|3|ikinci 3"));
  EXPECT_EQ(errors.HatalariGetir(true).filter(GetModulMessageText(1489, 1)).size(), 3);
}

// Where the stored lines had no detail rows, the list does not say that their rows were deleted.
TEST_F(PostingRun, SaysNoDetailRowWasDeletedWhereNoneWasStored) {
  auto fat = NewInvoice(1);
  for (const double quantity : {2, 3}) AddLine(*fat, quantity);
  ASSERT_TRUE(Post(*fat));
  // Removing the rows behind the document's back makes the deletion find nothing. The message must
  // stay away, yet three new rows are still written.
  company.Execute("DELETE FROM TBLKALEMDETAY");

  auto stored = Stored(1);
  errors.HatalariGetir(true);
  ASSERT_TRUE(Post(*stored));
  EXPECT_EQ(errors.HatalariGetir(true).filter(GetModulMessageText(1489, 1)).size(), 0);
  EXPECT_EQ(company.Count("TBLKALEMDETAY"), 3);
}

// The first notice of a save is the customer's: its phone gets the text of the invoice, and the users who
// follow events get no notification of it; the second, the kind's own event, goes to them.
TEST_F(PostingRun, ASavedInvoiceTextsItsCustomerAndTellsTheUsersByItsOwnEvent) {
  std::vector<Sms> sent;
  // Messages are caught here instead of being sent. Answering true reports a successful sending to
  // the caller.
  RegisterLibrary(kSmsLibrary).Add(kSendSMS, [&](const IDataGlobal&, const Sms& sms) {
    sent.push_back(sms);
    return true;
  });
  Session().KavrelSMSAcik = true;
  company.Insert("TBLCARIEMAIL", {{"CARI_KOD", "C001"},
                                  {"CEPTEL", "5551112233"},
                                  {"YETKILIKISI", "Ayla"},
                                  {"SMSISLEMTIPI", DisIslemLetter(disitSatFatura)}});
  company.User("AYSE", 12, {{"CEPTEL", "5559998877"}});
  auto fat = NewInvoice(2);
  const int own_event = BildirimOlayKodu(*fat, false);
  // The user follows event 25 as well as the document's own event, so a notification raised by
  // either would be counted at the end. One is expected, along with one text to this user after
  // the customer's.
  for (const int event : {25, own_event})
    company.Insert("TBLKULEMAIL", {{"SUBE_KODU", 1},
                                   {"ISLEMTIPI", ProcessKindCode(event)},
                                   {"SMSKULID", "12"},
                                   {"NOTIF_SSO_USERID", "12"}});
  ASSERT_TRUE(Post(*fat));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].numbers, "5551112233");
  EXPECT_EQ(sent[0].user_name, "Ayla");
  EXPECT_TRUE(sent[0].text.contains("A00000000000001")) << sent[0].text.toStdString();
  EXPECT_EQ(sent[1].numbers, "5559998877");
  EXPECT_EQ(company.Count("KAVREL..TBLNOTIFICATIONS"), 1);
}

// With the VAT kept apart, a document of the setting's special code, an empty one too, posts its base on the
// customer and its VAT on the account that the mask makes of the customer's.
TEST_F(PostingRun, TheVatKeptApartGoesOnItsOwnAccountForTheDocumentsOfItsSpecialCode) {
  company.Account("V001", {{"CARI_ISIM", "Deniz Market KDV"}});
  prm.KDV_AYRILSIN = u'E';
  // The mask keeps its V and takes the rest from the customer's code: C001 becomes V001, the
  // account opened above.
  prm.KdvCkodMaske = "V___";
  const struct {
    QChar setting, code;
    std::vector<QString> rows;
  } cases[] = {
      {QChar(), QChar(), {"C001|100|0", "V001|18|0"}},
      {u'K', u'K', {"C001|100|0", "V001|18|0"}},
      {u'K', QChar(), {"C001|118|0"}},
  };
  for (const auto& [setting, code, rows] : cases) {
    // The cases reuse one document number, so the rows of the case before have to go first.
    company.Execute("DELETE FROM TBLCAHAR");
    company.Execute("DELETE FROM TBLSTHAR");
    company.Execute("DELETE FROM TBLFATUIRS");
    prm.KDV_OZEL_KODU = setting;
    auto fat = NewInvoice(2);
    fat->Ust.Kod1 = code;
    ASSERT_TRUE(Post(*fat));
    EXPECT_THAT(company.Rows("SELECT CARI_KOD, BORC, ALACAK FROM TBLCAHAR ORDER BY INC_KEY_NUMBER"),
                testing::ElementsAreArray(rows))
        << QString(setting).toStdString() << "/" << QString(code).toStdString();
  }
}

// An e-waybill with an official number keeps how its goods travel in a row of its own, read back with it.
TEST_F(PostingRun, AnEWaybillKeepsItsTransportRowUnderItsKey) {
  prm.EIRSALIYE = true;
  auto fat = NewInvoice(2, ftAcik, afSIrs);
  fat->Ust.FatIrs_No = "ABC000000000001";
  fat->Ust.EBelgeKont = 1;
  // The transport row is stored under this official number, which is also why the later save with
  // another number has to replace the row and not add a second.
  fat->Ust.Gib_Fatirs_No = "ABC2026000000001";
  fat->EIrsEkBilgiler.LICENSEPLATEID = "34ABC12";
  ASSERT_TRUE(Post(*fat));
  EXPECT_THAT(
      company.Rows("SELECT SUBE_KODU, FKOD, FATIRS_NO, CKOD, GIB_FATIRS_NO, LICENSEPLATEID FROM TBLEIRSEK"),
      ElementsAre("1|3|ABC000000000001|C001|ABC2026000000001|34ABC12"));
  TGnlFat stored(&errors, prm, afSIrs);
  ASSERT_TRUE(BulVeGetir(stored, afSIrs, "ABC000000000001", "C001"));
  EXPECT_EQ(stored.EIrsEkBilgiler.LICENSEPLATEID, "34ABC12");

  // Saved again under another official number, the waybill keeps one row, under the new number.
  ASSERT_TRUE(stored.KalemleriGetir(false));
  stored.Ust.Gib_Fatirs_No = "ABC2026000000002";
  ASSERT_TRUE(Post(stored));
  EXPECT_THAT(company.Rows("SELECT GIB_FATIRS_NO, LICENSEPLATEID FROM TBLEIRSEK"),
              ElementsAre("ABC2026000000002|34ABC12"));
}

// Under serial tracking with workplaces, a document sent for approval stamps its serials with the approval.
TEST_F(PostingRun, ADocumentSentForApprovalStampsItsSerials) {
  company.Insert("TBLWORKPATH", {{"SUBE_KODU", 1}, {"PATHKODU", "P"}});
  company.Insert("TBLWORKPATHPROGRAM",
                 {{"SUBE_KODU", 1}, {"PATHKODU", "P"}, {"MODULNO", 1}, {"PROGRAMNO", 1}});
  company.Insert("TBLWORKPATHTRA", {{"SUBE_KODU", 1}, {"PATHKODU", "P"}, {"KULLANICINO", 1}, {"SIRA", 1}});
  // Approval is switched on here without a risk limit: the path alone sends the invoice to
  // approval.
  company.Set("TBLPARAM", {{"WORKPLACEVARMI", "E"}, {"YEDEK12", "E"}});
  company.ProgramParameter("FATURA", "SERIUPDATE", "E");
  GV().Seri_Takibi = true;
  // The serial row exists before the invoice and belongs to it by number, account and branch.
  // Posting has to find it that way and give it the invoice's approval type and number.
  company.Insert("TBLSERITRA", {{"KAYIT_TIPI", "A"},
                                {"SUBE_KODU", 1},
                                {"STOK_KODU", "A"},
                                {"SERI_NO", "S1"},
                                {"GCKOD", "C"},
                                {"BELGENO", "A00000000000001"},
                                {"BELGETIP", "J"},
                                {"HARACIK", "C001"}});
  ASSERT_TRUE(Post(*NewInvoice(2)));
  EXPECT_EQ(company.Text("SELECT ONAYTIPI FROM TBLFATUIRS"), "I");
  EXPECT_THAT(company.Rows("SELECT ONAYTIPI, ONAYNUM FROM TBLSERITRA"),
              ElementsAre("I|" + QString::number(company.Int("SELECT ONAYNUM FROM TBLFATUIRS"))));
}

// A line's locks are those of the document's kind in both passes: the sale that a transit purchase waybill
// writes in its second pass is no sale of the variant's.
TEST_F(PostingRun, ATransitWaybillIsHeldByTheVariantsPurchaseLockAlone) {
  GV().EsnekYapVarMi = true;
  company.Account("T1", {{"CARI_ISIM", "Teslim"}, {"CARI_TIP", "A"}});
  for (const bool purchase_lock : {false, true}) {
    auto fat = NewInvoice(2, ftAcik, afAIrs);
    // A transit waybill needs a second account, to which the goods are delivered, and a number for
    // the second document; both are set below.
    fat->Flagler += fgTransIrs;
    TXQuery query;
    ASSERT_TRUE(CariMasOku("T1", fat->Ust.TesCari, query));
    fat->FYeniIrsNo = "W00000000000001";
    TGnlKalem& line = *fat->Kalemler().KlmList().front();
    line.Yapkod = "Y1";
    // The sales lock is on in both rounds, so the first can succeed only if the second pass does
    // not check it. What differs between the rounds is the purchase lock, and the result follows
    // it.
    line.YapKodSatisKilit = u'E';
    line.YapKodSatinAlmaKilit = purchase_lock ? u'E' : u'H';
    Compute(*fat);
    TFaturaDocNumber numbers(&errors);
    EXPECT_EQ(HesaplaraIsle(*fat, &numbers, true), !purchase_lock)
        << purchase_lock << errors.HatalariGetir(true).join('\n').toStdString();
  }
}

TEST_F(PostingRun, ADocumentWithoutLinesWritesNothing) {
  auto fat = NewInvoice(1);
  fat->Kalemler().KalemleriSil();
  // Header and lines belong together, so an empty document is refused before a header row remains.
  EXPECT_FALSE(HesaplaraOtoIsle(*fat, true));
  EXPECT_EQ(company.Count("TBLFATUIRS"), 0);
}

}  // namespace
