/*
 * Checks how a TGnlFat starts, prepares lines for storing and loads them again. KalemiHazirla
 * turns a line into the row of the document itself or of its counterpart, using the header from
 * KarsiUst for the latter. KalemleriGetir goes the other way, reading TBLSTHAR rows by the number,
 * account and marks in the header, so those must be set first. Load failures are reported through
 * the return value and the shared error form.
 */
#include "trade/engine/document.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "trade/lines/document_lines.h"

namespace {

class DocumentEngine : public CompanyTest {
 protected:
  // The stock card and both warehouses exist before a test body runs, so that prepared and loaded
  // lines can find them.
  DocumentEngine() {
    AddStock(company, "DEN-001", {{"STOK_ADI", "Deneme"}, {"KDV_ORANI", 20}});
    AddWarehouse(company, 5);
    AddWarehouse(company, 7);
  }

  std::unique_ptr<TGnlFat> Engine(TAltFat kind, const PARAM& parameters = {}) {
    return std::make_unique<TGnlFat>(&errors, parameters, kind);
  }

  // A local transfer of 12 DEN-001 from warehouse 5 to 7, and its line.
  static TGnlKalem TransferLine() {
    // Holds the quantity, both warehouses and the price, but no direction, kind letter or partner
    // text; KalemiHazirla fills those in.
    TGnlKalem line;
    line.STra_KOD = "DEN-001";
    line.STra_GCMIK = 12;
    line.DEPO_KODU = 5;
    line.Gir_Depo_Kodu = 7;
    line.Yed_Bf = 10;
    line.Sira = 1;
    return line;
  }

  // Engines receive its address. As a member of the base fixture it outlives engines held by a
  // test or by a derived fixture.
  THataForm errors{true};
};

TEST_F(DocumentEngine, ANewDocumentStartsFromItsKindAndBranch) {
  PARAM vat_excluded;
  vat_excluded.KDV_DH = u'H';
  PARAM vat_included;
  vat_included.KDV_DH = u'E';

  const auto waybill = Engine(afAIrs, vat_excluded);
  const auto order = Engine(afSSip, vat_included);

  EXPECT_EQ(waybill->FSube_Kodu, 1);
  EXPECT_EQ(waybill->Ust.FtIrSip, afAIrs);
  EXPECT_EQ(waybill->Ust.Tipi, ftAcik);
  EXPECT_EQ(waybill->Ust.Update_Kodu, u'Y');
  EXPECT_TRUE(waybill->Yeni());
  // The VAT flag does not simply mirror the parameter letter: H leaves it true on this purchase
  // waybill, and E leaves it false on the sales order.
  EXPECT_TRUE(waybill->Ust.KDV_Dahilmi);
  EXPECT_FALSE(order->Ust.KDV_Dahilmi);
  EXPECT_NE(waybill->CariIncKeyList(), nullptr);
  EXPECT_EQ(order->CariIncKeyList(), nullptr);
  // The last argument chooses the branch; without it the engine takes branch 1.
  EXPECT_EQ(TGnlFat(&errors, {}, afSFat, false, nullptr, 3).FSube_Kodu, 3);
  EXPECT_EQ(waybill->SeriListe(), nullptr);
}

// An engine that held a produce invoice starts the next document without its fees, which would otherwise be
// charged again on the new document's gross.
TEST_F(DocumentEngine, ANewDocumentKeepsNoFeesOfTheProduceInvoiceBefore) {
  const auto engine = Engine(afAFat);
  engine->FatHalEkBilgiler.No = "HAL2026000001";
  // The figures agree with one another: 8 percent of a gross of 1000 is 80, and 20 percent VAT on
  // that is 16.
  engine->FatHalEkBilgiler.Masraflar[0] = {.Oran = 8, .KdvOran = 20, .Tutar = 80, .KdvTutar = 16};
  engine->FatHalEkBilgiler.MasrafToplamTutar = 80;
  engine->Yenile();
  // Comparing with a fresh record covers the number, the fee rows and the total at once.
  EXPECT_EQ(engine->FatHalEkBilgiler, TGnlFatHalEk());
}

TEST_F(DocumentEngine, CardPostingsGoToTheAccountOfAClosedInvoiceWhenTheParametersSaySo) {
  PARAM to_account;
  to_account.KAPALIFATURACARI = u'E';

  const auto invoice = Engine(afSFat, to_account);
  // One parameter reaches several card objects, whose flags are spelled differently. With default
  // parameters the flag stays off.
  EXPECT_TRUE(invoice->FKKObject.FaturaCariyeYaz);
  EXPECT_TRUE(invoice->FirmaKKIadeObject.FCariyeYaz);
  EXPECT_FALSE(Engine(afSFat)->FirmaKKObject.FaturaCariyeYaz);
}

TEST_F(DocumentEngine, SerialsAreKeptForInvoicesWaybillsAndWarehouseDocumentsOnly) {
  // Serial tracking has to be on for a list to exist at all; the kind then decides. Orders and
  // afSSIrs documents get none even so.
  company.Set("TBLPARAM", {{"YEDEK12", "E"}});

  EXPECT_NE(Engine(afAmbarC)->SeriListe(), nullptr);
  EXPECT_NE(Engine(afSIrs)->SeriListe(), nullptr);
  EXPECT_EQ(Engine(afSSip)->SeriListe(), nullptr);
  EXPECT_EQ(Engine(afSSIrs)->SeriListe(), nullptr);
}

TEST_F(DocumentEngine, KindsSayWhatTheyAre) {
  const auto engine = Engine(afSFat);
  const auto sells = [&](TAltFat kind) {
    // Changes the kind in the header of an existing engine. The answers follow this field and not
    // the kind given at construction.
    engine->Ust.FtIrSip = kind;
    return engine->Satismi();
  };
  EXPECT_TRUE(sells(afSAIrs));
  EXPECT_TRUE(sells(afSPAIrs));
  EXPECT_TRUE(sells(afAKProforma));
  EXPECT_FALSE(sells(afAmbarG));
  EXPECT_FALSE(sells(afAlTeklif));
  engine->Ust.FtIrSip = afLokalDepo;
  EXPECT_TRUE(engine->GetDepoBelgesiMi());
  EXPECT_FALSE(engine->FaturaMi());
}

TEST_F(DocumentEngine, ALocalTransferIsStoredAsAnIssueAndAReceiptThatAwaitsApproval) {
  PARAM parameters;
  // Approval is what makes the receiving row differ in quantity from the issuing one below.
  parameters.LokalDepoOnay = u'E';
  const auto engine = Engine(afLokalDepo, parameters);
  engine->Ust.FatIrs_No = "LD0001";
  engine->Ust.AmbHarTur = u'B';
  engine->Ust.Yedek = engine->YedekGetir();
  const TUstBilgiler receipt = engine->KarsiUst();
  TGnlKalem out = TransferLine();
  TGnlKalem in = TransferLine();

  engine->KalemiHazirla(out, engine->Ust, engine->Ust, false);
  // The last argument marks the line as the counterpart's, to be prepared with the receipt header.
  // Two copies of the line are used because KalemiHazirla changes the line it is given.
  engine->KalemiHazirla(in, engine->Ust, receipt, true);

  EXPECT_EQ(engine->Ust.Yedek, u'D');
  EXPECT_EQ(receipt.FtIrSip, afAmbarG);
  EXPECT_EQ(receipt.Cari.Kod, "000000000000000");
  const auto row = [](const TGnlKalem& line) {
    return QString("%1 %2 %3>%4 %5 %6 %7/%8")
        .arg(line.STra_FTIRSIP)
        .arg(line.STra_GC)
        .arg(line.DEPO_KODU)
        .arg(line.Gir_Depo_Kodu)
        .arg(QString(line.STra_ACIK))
        .arg(line.STra_GCMIK)
        .arg(line.Stra_Exportmik)
        .arg(line.Stra_Exporttype);
  };
  // The issue takes 12 out of warehouse 5 at once. The receipt has its warehouses reversed and a
  // moved quantity of 0; its 12 waits in Stra_Exportmik with type 1, so nothing enters warehouse 7
  // yet.
  EXPECT_EQ(row(out), "8 C 5>7 5-7 12 0/0");
  EXPECT_EQ(row(in), "9 G 7>5 7-5 0 12/1");
  EXPECT_EQ(out.STra_HTUR, u'B');
  EXPECT_EQ(out.Stra_KosTar, kNoDate);
}

TEST_F(DocumentEngine, ALineWithoutQuantityCarriesItsAmountIn) {
  const auto invoice = Engine(afSFat);
  const auto order = Engine(afSSip);
  invoice->Ust.Cari.Kod = order->Ust.Cari.Kod = "C1";
  invoice->Ust.FtIrSip = afSFat;
  // The quantity is left unset, so the price of 25 is the whole amount of the line.
  TGnlKalem sold;
  sold.STra_KOD = "DEN-001";
  sold.STra_NF = sold.Yed_Bf = 25;
  TGnlKalem ordered = sold;

  invoice->KalemiHazirla(sold, invoice->Ust, invoice->Ust, false);
  order->KalemiHazirla(ordered, order->Ust, order->Ust, false);

  // On the invoice the line becomes type E, its direction turns from C to G and its net price
  // becomes -25, while the gross price stays 25. The order keeps direction C and a positive 25.
  EXPECT_EQ(QString("%1 %2 %3 %4").arg(sold.STra_HTUR).arg(sold.STra_GC).arg(sold.STra_NF).arg(sold.STra_BF),
            "E G -25 25");
  EXPECT_EQ(QString(sold.STra_ACIK), "C1");
  EXPECT_EQ(QString("%1 %2 %3").arg(ordered.STra_HTUR).arg(ordered.STra_GC).arg(ordered.STra_NF), "H C 25");
}

TEST_F(DocumentEngine, ATransitWaybillSellsOnToItsDeliveryCustomer) {
  const auto waybill = Engine(afAIrs);
  // Without this flag the purchase waybill has no onward sale to prepare.
  waybill->Flagler += fgTransIrs;
  waybill->Ust.Cari.Kod = "S1";
  waybill->Ust.FatIrs_No = "A-7";
  waybill->Ust.TesCari.Kod = "T1";
  waybill->Ust.TesCari.NAKLIYE_KATSAYISI = 10;
  waybill->FYeniIrsNo = "W-2";
  TGnlKalem line = TransferLine();
  line.STra_KDV = 8;
  line.SatisKDVOran = 20;
  line.STra_SIPNUM = "O-1";
  line.Yed_Bf = line.STra_BF = line.STra_NF = 100;

  // KarsiUst supplies the sales header, so the line takes on letter 3, direction C, number W-2 and
  // customer T1 in place of the supplier's data.
  waybill->KalemiHazirla(line, waybill->Ust, waybill->KarsiUst(), true);

  EXPECT_EQ(QString("%1 %2 %3 %4 %5")
                .arg(line.STra_FTIRSIP)
                .arg(line.STra_GC)
                .arg(QString(line.STra_FATIRSNO))
                .arg(QString(line.STra_CARI_KOD))
                .arg(QString(line.STra_ACIK)),
            "3 C W-2 T1 T1");
  // The sale uses its own VAT rate of 20 rather than the 8 of the purchase.
  EXPECT_EQ(line.STra_KDV, 20);
  // The delivery customer's factor acts as a percentage: 100 plus 10 percent is 110.
  EXPECT_DOUBLE_EQ(line.STra_NF, 110);
  EXPECT_DOUBLE_EQ(line.STra_BF, 110);
  // The order number O-1 belongs to the purchase and must not be carried over to the sale.
  EXPECT_EQ(QString(line.STra_SIPNUM), "");
}

// The price system, not the detailed price lists alone, gives the transit sale its price from the price rows.
TEST_F(DocumentEngine, ATransitSaleIsPricedByThePriceSystem) {
  // A list price for T1 that differs from both the purchase price of 100 and the surcharged 110,
  // so the result shows which source was used.
  company.Account("T1").Insert("TBLSTOKFIAT",
                               {{"STOKKODU", "DEN-001"}, {"FIYAT1", 130}, {"BASTAR", "2020-01-01"}});
  const auto waybill = Engine(afAIrs);
  waybill->Flagler += fgTransIrs;
  waybill->Ust.Cari.Kod = "S1";
  waybill->Ust.TesCari.Kod = "T1";
  waybill->Ust.TesCari.NAKLIYE_KATSAYISI = 10;
  waybill->Ust.TesCari.LISTE_FIATI = 1;
  struct Case {
    bool price_system, detailed_lists;
    double price;
  };
  // With the price system on, the list price 130 is taken as it stands, without the 10 percent.
  // With detailed lists alone the row is ignored and 100 becomes 110.
  for (const Case& c : {Case{true, false, 130}, Case{false, true, 110}}) {
    GV().Fiat_Sistemi = c.price_system;
    GV().Detay_Fiyat_Listesi = c.detailed_lists;
    // A fresh line for each pass, since the previous pass has overwritten its prices.
    TGnlKalem line = TransferLine();
    line.Yed_Bf = line.STra_BF = line.STra_NF = 100;
    waybill->KalemiHazirla(line, waybill->Ust, waybill->KarsiUst(), true);
    EXPECT_DOUBLE_EQ(line.STra_BF, c.price) << c.price_system;
  }
}

TEST_F(DocumentEngine, PricesTakeTheirVatWhenTheParametersAddIt) {
  PARAM added;
  added.KDVEKLENSIN = u'E';
  added.KDV_DH = u'E';
  const auto invoice = Engine(afSFat, added);
  TGnlKalem line = TransferLine();
  line.STra_KDV = 20;
  // STra_BF is not set here, yet it also comes out at 120.
  line.Yed_Bf = line.STra_NF = 100;

  invoice->KalemiHazirla(line, invoice->Ust, invoice->Ust, false);

  EXPECT_DOUBLE_EQ(line.STra_NF, 120);
  EXPECT_DOUBLE_EQ(line.STra_BF, 120);
  EXPECT_DOUBLE_EQ(line.Yed_Bf, 120);
  // The rate drops to 0 once the prices contain the VAT: 100 plus 20 percent is 120. Keeping 20
  // would charge the tax a second time.
  EXPECT_EQ(line.STra_KDV, 0);
}

// Starts from stored rows instead of a prepared line, so that loading can be tested apart from
// KalemiHazirla. The engine already has the number, mark and account that identify the document.
class StoredTransfer : public DocumentEngine {
 protected:
  // The rows of local transfer LD0001 as a save leaves them.
  StoredTransfer() {
    // Cells shared by both rows. The mark D must agree with the Yedek set on the engine below.
    const Cells common = {{"SUBE_KODU", 1},
                          {"STOK_KODU", "DEN-001"},
                          {"STHAR_TARIH", "2026-03-02"},
                          {"FISNO", "LD0001"},
                          {"STHAR_HTUR", "B"},
                          {"STHAR_BGTIP", "I"},
                          {"C_YEDEK6", "D"},
                          {"SIRA", 1},
                          {"STHAR_ACIKLAMA", "5-7"}};
    company.Insert("TBLSTHAR", common,
                   {{"STHAR_FTIRSIP", "8"},
                    {"STHAR_GCKOD", "C"},
                    {"STHAR_GCMIK", 12},
                    {"DEPO_KODU", 5},
                    {"I_YEDEK8", 7}});
    // The receipt still awaiting approval: moved quantity 0, with the 12 held in EXPORTMIK, the
    // same form KalemiHazirla gives the receiving line.
    company.Insert("TBLSTHAR", common,
                   {{"STHAR_FTIRSIP", "9"},
                    {"STHAR_GCKOD", "G"},
                    {"STHAR_GCMIK", 0},
                    {"EXPORTMIK", 12},
                    {"EXPORTTYPE", 1},
                    {"DEPO_KODU", 7},
                    {"I_YEDEK8", 5}});
    engine->Ust.FatIrs_No = "LD0001";
    engine->Ust.Yedek = u'D';
    engine->Ust.Cari.Kod = "000000000000000";
  }

  // Initialized before the constructor body runs, which is why the body can already fill its
  // header.
  std::unique_ptr<TGnlFat> engine = Engine(afLokalDepo);
};

TEST_F(StoredTransfer, LoadsOneLineThatKnowsItsReceivingRow) {
  // Later checks reach into the first line, so the test stops here if nothing was loaded.
  ASSERT_TRUE(engine->KalemleriGetir(false));

  ASSERT_EQ(engine->Kalemler().KalemAdedi(), 1);
  const TGnlKalem& line = engine->Kalemler().IlkKalem();
  EXPECT_EQ(line.STra_GCMIK, 12);
  // Two rows become one line. It keeps the key of the issuing row in IncKeyNo and that of the
  // receiving row in IncKeyNo2, so both rows stay reachable from the line.
  EXPECT_EQ(line.IncKeyNo, company.Int("SELECT INCKEYNO FROM TBLSTHAR WHERE STHAR_FTIRSIP = '8'"));
  EXPECT_EQ(line.IncKeyNo2, company.Int("SELECT INCKEYNO FROM TBLSTHAR WHERE STHAR_FTIRSIP = '9'"));
  EXPECT_EQ(QString(line.MALADI), "Deneme");
  // The reading mark must be gone once the load is over, so that the line counts as an ordinary
  // one again.
  EXPECT_FALSE(line.KalemFlag.Has(kfOkunuyor));
}

TEST_F(StoredTransfer, WithoutItsReceivingRowLoadsNothing) {
  // Leaves the issuing row without its partner. Half a transfer must not appear as a line, so the
  // load fails and the list stays empty.
  company.Execute("DELETE FROM TBLSTHAR WHERE STHAR_FTIRSIP = '9'");

  EXPECT_FALSE(engine->KalemleriGetir(false));
  EXPECT_EQ(engine->Kalemler().KalemAdedi(), 0);
  const QStringList texts = errors.HatalariGetir(true);
  ASSERT_EQ(texts.size(), 1);
  // Compares just the end of the message, which names the stock code between two module texts;
  // what precedes it is left open.
  EXPECT_THAT(
      texts[0].toStdString(),
      testing::EndsWith(
          (GetModulMessageText(1728, 1) + " DEN-001\n" + GetModulMessageText(1474, 1)).toStdString()));
}

TEST_F(StoredTransfer, ALineWhoseCardIsGoneIsNamedAndTheLoadFails) {
  // A card of another business unit.
  AddStock(company, "DEN-002", {{"ISLETME_KODU", 9}});
  // Changes both rows, so the pair stays complete and the missing card is the sole reason for the
  // failure.
  company.Execute("UPDATE TBLSTHAR SET STOK_KODU = 'DEN-002'");

  EXPECT_FALSE(engine->KalemleriGetir(false));
  EXPECT_THAT(errors.HatalariGetir(true).join('|').toStdString(), testing::HasSubstr("DEN-002"));
}

TEST_F(StoredTransfer, ADocumentWithoutLinesAnswersNoAndKeepsWhatTheEngineHeld) {
  ASSERT_TRUE(engine->KalemleriGetir(false));
  // The rows go after a successful load. The second load finds nothing and answers false, but
  // leaves the line from the first load in place, so a false result does not mean an empty list.
  company.Execute("DELETE FROM TBLSTHAR");

  EXPECT_FALSE(engine->KalemleriGetir(false));
  EXPECT_EQ(engine->Kalemler().KalemAdedi(), 1);
}

// A sales invoice marked "X" is the head office's, made of the lines of its branches: it loads them all
// there, and elsewhere only those of the engine's branch, as every other document does.
TEST_F(DocumentEngine, AnInvoiceMarkedXLoadsTheLinesOfEveryBranchAtTheHeadOfficeOnly) {
  // One line for each branch under the same number and customer, with quantities 10 and 20.
  for (const int branch : {1, 2})
    company.Insert("TBLSTHAR", {{"SUBE_KODU", branch},
                                {"STOK_KODU", "DEN-001"},
                                {"STHAR_TARIH", "2026-03-02"},
                                {"FISNO", "INV1"},
                                {"STHAR_ACIKLAMA", "C1"},
                                {"STHAR_FTIRSIP", "1"},
                                {"STHAR_GCKOD", "C"},
                                {"STHAR_BGTIP", "F"},
                                {"STHAR_GCMIK", branch * 10},
                                {"SIRA", branch}});
  for (const bool head_office : {false, true}) {
    // Set before the engine is made. The invoice has its X in both passes, so the difference
    // between one line and two comes from the head office setting alone.
    GV().MerkezMi = head_office;
    auto invoice = Engine(afSFat);
    invoice->Ust.FatIrs_No = "INV1";
    invoice->Ust.Cari.Kod = "C1";
    invoice->Ust.SipIrsFatFlag = u'X';
    ASSERT_TRUE(invoice->KalemleriGetir(false)) << head_office;
    EXPECT_EQ(invoice->Kalemler().KalemAdedi(), head_office ? 2 : 1) << head_office;
  }
}

// A two-line sales waybill of customer C1, a note row under its first line.
class StoredWaybill : public DocumentEngine {
 protected:
  // The quantity equals the line order, which lets the tests tell the first line from the second
  // by STra_GCMIK.
  StoredWaybill() {
    for (const int sira : {1, 2})
      company.Insert("TBLSTHAR", {{"SUBE_KODU", 1},
                                  {"STOK_KODU", "DEN-001"},
                                  {"STHAR_TARIH", "2026-03-02"},
                                  {"FISNO", "IRS1"},
                                  {"STHAR_ACIKLAMA", "C1"},
                                  {"STHAR_FTIRSIP", "3"},
                                  {"STHAR_GCKOD", "C"},
                                  {"STHAR_BGTIP", "I"},
                                  {"STHAR_GCMIK", sira},
                                  {"SIRA", sira}});
    // SIRANO 1 ties the note to the first line; the second has none.
    company.Insert("TBLSSATIRAC", {{"INCKEYNO", 1},
                                   {"SUBE_KODU", 1},
                                   {"BGTIP", "3"},
                                   {"FATNO", "IRS1"},
                                   {"CKOD", "C1"},
                                   {"SIRANO", 1},
                                   {"ACIKLAMA1", "Kapıya"}});
  }

  // The notes letter goes into c_yedek3. Its default H leaves the notes unread, so tests that are
  // not about notes need not mention it.
  std::unique_ptr<TGnlFat> Waybill(QChar notes = u'H') {
    PARAM parameters;
    parameters.c_yedek3 = notes;
    auto waybill = Engine(afSIrs, parameters);
    waybill->Ust.FatIrs_No = "IRS1";
    waybill->Ust.Cari.Kod = "C1";
    return waybill;
  }
};

TEST_F(StoredWaybill, ReadsItsNotesOnlyWhereTheSettingKeepsThem) {
  for (const QChar notes : {u'E', u'H'}) {
    const auto waybill = Waybill(notes);
    ASSERT_TRUE(waybill->KalemleriGetir(false));
    ASSERT_EQ(waybill->Kalemler().KalemAdedi(), 2);
    // The note row exists in both passes. With H the first line has an empty text, not an error,
    // and the number of lines stays two either way.
    EXPECT_EQ(QString(waybill->Kalemler().IlkKalem().KalemSatirAc.Aciklamalar[0]),
              notes == u'E' ? "Kapıya" : "");
    EXPECT_EQ(waybill->Kalemler().SonKalem().STra_GCMIK, 2);
  }
}

TEST_F(StoredWaybill, TakesTheCustomersLatestLockOfTheStock) {
  // The older row says H and the newer one E. A locked line therefore shows that the latest date
  // was chosen.
  for (const auto& [date, lock] : {std::pair{"2026-01-01", "H"}, {"2026-02-01", "E"}})
    company.Insert("TBLCARISTOK",
                   {{"STOK_KODU", "DEN-001"}, {"CARI_KOD", "C1"}, {"BASTAR", date}, {"KILIT", lock}});
  const auto waybill = Waybill();
  ASSERT_TRUE(waybill->KalemleriGetir(false));
  EXPECT_TRUE(waybill->Kalemler().IlkKalem().CariStokKilit);

  // Moves both rows to another customer. The same engine loads again, and the lock must not linger
  // from the first load.
  company.Execute("UPDATE TBLCARISTOK SET CARI_KOD = 'C2'");
  ASSERT_TRUE(waybill->KalemleriGetir(false));
  EXPECT_FALSE(waybill->Kalemler().IlkKalem().CariStokKilit);
}

// A hook sees each line as it is added; what the line's row holds is then read into it again.
TEST_F(StoredWaybill, ALineChangedByTheHookIsReadFromItsRowAgain) {
  const auto waybill = Waybill();
  QStringList seen;
  waybill->Kalemler().OnKalemEkleDuzelt = [&](TGnlKalem& line, TXQuery*, bool) {
    seen << QString::number(line.STra_GCMIK);
    // Overwrites a value that comes from the row. The later reading puts 1 and 2 back, so a hook
    // cannot change such a field for good.
    line.STra_GCMIK = 99;
  };
  ASSERT_TRUE(waybill->KalemleriGetir(false));
  // The hook is called once for each line, in line order, with the quantity already filled in.
  EXPECT_EQ(seen, QStringList({"1", "2"}));
  EXPECT_EQ(waybill->Kalemler().IlkKalem().STra_GCMIK, 1);
  EXPECT_EQ(waybill->Kalemler().SonKalem().STra_GCMIK, 2);
}

// The line read is not all of the document: the other one's card is of another business unit.
TEST_F(StoredWaybill, ALineWithoutItsCardBesideOneWithItFailsTheLoad) {
  AddStock(company, "DEN-002", {{"ISLETME_KODU", 9}});
  // Only the second line loses its usable card; the first could still be loaded.
  company.Execute("UPDATE TBLSTHAR SET STOK_KODU = 'DEN-002' WHERE SIRA = 2");

  // The engine is a temporary and gone after this statement. Its messages remain readable because
  // the error form belongs to the fixture.
  EXPECT_FALSE(Waybill()->KalemleriGetir(false));
  const QString texts = errors.HatalariGetir(true).join('|');
  EXPECT_THAT(texts.toStdString(), testing::HasSubstr("DEN-002"));
  // The message must name the failing stock alone, so that the user is not sent to a line that is
  // in order.
  EXPECT_THAT(texts.toStdString(), testing::Not(testing::HasSubstr("DEN-001")));
}

}  // namespace
