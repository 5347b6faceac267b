/*
 * Turns a whole sales waybill into an invoice and checks the stored result, the way back through a
 * cancel, and the state left by a refusal or failure. The waybill must be found and its lines
 * loaded before Irs_Fat is called, and the same engine then holds the invoice if the conversion
 * succeeds, or its waybill again if the number is refused. Two groups of tests stand apart: the
 * import cost spread works on lines in memory, and the quick collection tests answer the dialog
 * that opens during a conversion.
 */
#include "trade/conversions/waybill_to_invoice.h"
#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "database/dataset/transaction.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/waybills.h"
#include "trade/conversions/import_spread.h"
#include "trade/documents/document_cancel.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/lines/document_lines.h"

namespace {

using testing::ElementsAre;

class WaybillToInvoice : public CompanyTest {
 protected:
  WaybillToInvoice() {
    company.Account("C001", {{"CARI_ISIM", "Deniz Market"}});
    AddStock(company, "DEN-001");
    AddStock(company, "DEN-002");
    AddWarehouse(company, 1);
    AddReceipt(company, "DEN-001", 1, 100);
    AddSalesWaybill(company, "IRS000000000001", "C001", "2026-03-01");
    AddWaybillLine(company, "IRS000000000001", "C001", 1, "DEN-001", 24, 0,
                   {{"STHAR_BF", 10}, {"STHAR_NF", 10}});
    AddWaybillLine(company, "IRS000000000001", "C001", 2, "DEN-002", 5, 1,
                   {{"STHAR_BF", 4}, {"STHAR_NF", 4}});
  }

  // Parameters such as IrsSaklansin have to be set before this call. A false result can come from
  // loading as well as from the conversion, which is why refusal tests also look at the engine or
  // the tables.
  bool Convert() {
    if (!BulVeGetir(waybill, afSIrs, "IRS000000000001", "C001") || !waybill.KalemleriGetir(false))
      return false;
    return Irs_Fat(waybill, "INV000000000010", afSFat, &numbers, EncodeDate(2026, 3, 10),
                   EncodeDate(2026, 3, 10), false, 0);
  }

  QString Messages() { return errors.HatalariGetir(true).join('\n'); }

  THataForm errors{true};
  TGnlFat waybill{&errors, PARAM{}, afSIrs, false, nullptr, 1};
  TFaturaDocNumber numbers{&errors};
};

TEST_F(WaybillToInvoice, AKeptWaybillNamesItsInvoiceAndNoLongerMovesStock) {
  waybill.Prm.IrsSaklansin = u'E';
  // The waybill has already been stored at this point, so the invoice must take over its 24
  // without counting them a second time.
  const double before = Balance(company, "DEN-001", 1);
  ASSERT_TRUE(Convert()) << Messages().toStdString();
  EXPECT_THAT(company.Rows("SELECT FTIRSIP, FATIRS_NO, S_YEDEK1 FROM TBLFATUIRS ORDER BY FTIRSIP"),
              ElementsAre("1|INV000000000010|NULL", "A|IRS000000000001|INV000000000010"));
  EXPECT_THAT(
      company.Rows(
          "SELECT STOK_KODU, STHAR_GCMIK, STHAR_MALFISK FROM TBLSTHAR WHERE FISNO = 'INV000000000010' "
          "ORDER BY STOK_KODU"),
      ElementsAre("DEN-001|24|0", "DEN-002|5|1"));
  // The kept lines hold quantity 0, and their amounts move to F_YEDEK3 and F_YEDEK4: 24 and 0,
  // then 5 and 1 free. This is what the cancel needs to restore them.
  EXPECT_THAT(company.Rows("SELECT STHAR_FTIRSIP, STHAR_HTUR, STHAR_GCMIK, F_YEDEK3, F_YEDEK4, IRSALIYE_NO "
                           "FROM TBLSTHAR WHERE FISNO = 'IRS000000000001' ORDER BY STOK_KODU"),
              ElementsAre("A|N|0|24|0|INV000000000010", "A|N|0|5|1|INV000000000010"));
  EXPECT_THAT(company.Rows("SELECT KAYNAK_BELGE_NO, HEDEF_BELGE_NO FROM TBLBELGEBAGLANTI"),
              ElementsAre("IRS000000000001|INV000000000010"));
  EXPECT_DOUBLE_EQ(Balance(company, "DEN-001", 1), before);
  EXPECT_EQ(waybill.Ust.FatIrs_No, "INV000000000010");
}

TEST_F(WaybillToInvoice, CancellingTheInvoiceGivesTheKeptWaybillBackAsItWas) {
  waybill.Prm.IrsSaklansin = u'E';
  // The snapshot holds the columns that the conversion changes, so comparing it with the rows
  // after the cancel covers the type, the quantities and the link.
  const QStringList before = company.Rows(
      "SELECT STHAR_FTIRSIP, STHAR_HTUR, STHAR_GCMIK, STHAR_MALFISK, F_YEDEK3, F_YEDEK4, IRSALIYE_NO FROM "
      "TBLSTHAR "
      "WHERE FISNO = 'IRS000000000001' ORDER BY STOK_KODU");
  const double balance = Balance(company, "DEN-001", 1);
  ASSERT_TRUE(Convert()) << Messages().toStdString();

  TGnlFat invoice(&errors, waybill.Prm, afSFat, false, nullptr, 1);
  ASSERT_TRUE(BulVeGetir(invoice, afSFat, "INV000000000010", "C001"));
  invoice.KalemleriGetir(false);
  invoice.Kalemler().KalemBackUp();
  ASSERT_TRUE(Iptal(invoice, &numbers, true, false, true, fiFromkavApi)) << Messages().toStdString();
  EXPECT_EQ(company.Rows("SELECT STHAR_FTIRSIP, STHAR_HTUR, STHAR_GCMIK, STHAR_MALFISK, F_YEDEK3, F_YEDEK4, "
                         "IRSALIYE_NO FROM TBLSTHAR WHERE FISNO = 'IRS000000000001' ORDER BY STOK_KODU"),
            before);
  // One row shows that the invoice's header is gone. The link to it comes back as an empty text,
  // not as the NULL that unlinked headers show elsewhere.
  EXPECT_THAT(company.Rows("SELECT FTIRSIP, S_YEDEK1 FROM TBLFATUIRS"), ElementsAre("3|"));
  EXPECT_EQ(company.Count("TBLSTHAR", "FISNO = 'INV000000000010'"), 0);
  EXPECT_DOUBLE_EQ(Balance(company, "DEN-001", 1), balance);
}

TEST_F(WaybillToInvoice, ATakenNumberIsRefusedAndTheEngineKeepsItsWaybill) {
  // The number is held by a document of another customer, C002, and is refused all the same.
  AddDocumentHeader(company, "1", "INV000000000010", "C002", "2026-03-02");
  waybill.Prm.IrsSaklansin = u'E';
  EXPECT_FALSE(Convert());
  // The number, type and flag are checked together, because an engine left half converted would
  // pass for an invoice on its next use.
  EXPECT_EQ(waybill.Ust.FatIrs_No, "IRS000000000001");
  EXPECT_EQ(waybill.Ust.FtIrSip, afSIrs);
  EXPECT_FALSE(waybill.Flagler.Has(fgIrsdenFata));
  EXPECT_EQ(company.Count("TBLFATUIRS", "FTIRSIP = '3'"), 1);
}

// The waybill's first line carries a detail row of its own.
void AddFirstLineDetail(Company& company) {
  // The lowest key belongs to the line stored first, DEN-001. DEN-002 gets no detail row, so the
  // tests see both cases.
  company.Insert(
      "TBLKALEMDETAY",
      {{"SUBE_KODU", 1},
       {"TABLOTIPI", 1},
       {"REFINCKEYNO", company.Int("SELECT MIN(INCKEYNO) FROM TBLSTHAR WHERE FISNO = 'IRS000000000001'")},
       {"STHAR_STISIM", "Özel ad"},
       {"STHAR_HESFIYAT1", 2.5},
       {"D_YEDEK1", "2026-02-03"},
       {"SARJSERI", "LOT-1"}});
}

constexpr char kInvoiceDetails[] =
    "SELECT STHAR.STOK_KODU, D.STHAR_STISIM, D.STHAR_HESFIYAT1, D.D_YEDEK1, D.SARJSERI FROM TBLKALEMDETAY D "
    "JOIN TBLSTHAR STHAR ON STHAR.INCKEYNO = D.REFINCKEYNO WHERE STHAR.FISNO = 'INV000000000010' "
    "ORDER BY STHAR.STOK_KODU";

TEST_F(WaybillToInvoice, TheInvoiceLinesTakeTheDetailsOfTheKeptWaybillsLinesOnce) {
  AddFirstLineDetail(company);
  waybill.Prm.IrsSaklansin = u'E';
  ASSERT_TRUE(Convert()) << Messages().toStdString();
  EXPECT_THAT(company.Rows(kInvoiceDetails),
              ElementsAre("DEN-001|Özel ad|2.5|2026-02-03|LOT-1", "DEN-002|NULL|0|NULL|NULL"));
  // Three rows are the waybill's own one plus one for each of the two invoice lines. A fourth
  // would mean that a line's details were written twice.
  EXPECT_EQ(company.Count("TBLKALEMDETAY"), 3);
}

// A conversion that stops before its posting, in a transaction of its caller's, leaves the copied lines with
// their detail rows, as the copy wrote them.
TEST_F(WaybillToInvoice, AConversionStoppedBeforeItsPostingLeavesTheCopiedLinesDetails) {
  AddFirstLineDetail(company);
  waybill.Prm.IrsSaklansin = u'E';
  // The transaction is opened before the conversion and lasts to the end of the test, so the rows
  // copied before the failure can still be read below.
  const Transaction transaction;
  // The failure is tied to a piece of SQL that sets F_YEDEK3, which comes after the lines have
  // been copied.
  company.FailSql("F_YEDEK3 = CASE");
  ASSERT_TRUE(BulVeGetir(waybill, afSIrs, "IRS000000000001", "C001") && waybill.KalemleriGetir(false));
  EXPECT_FALSE(Irs_Fat(waybill, "INV000000000010", afSFat, &numbers, EncodeDate(2026, 3, 10),
                       EncodeDate(2026, 3, 10), true, 0));
  EXPECT_THAT(company.Rows(kInvoiceDetails),
              ElementsAre("DEN-001|Özel ad|2.5|2026-02-03|LOT-1", "DEN-002|NULL|0|NULL|NULL"));
}

TEST_F(WaybillToInvoice, ImportCostsAreSpreadByValueWithoutVat) {
  waybill.Ust.Ithalat.TLFob = 10000;
  waybill.Ust.Ithalat.Kur = 32;
  // The first five costs add up to 1000, a tenth of the 10000 goods value; the last, 150, is VAT
  // and stays out. The price is 12.5 * 32 = 400, raised by a tenth to 440, and in foreign currency
  // 12.5 becomes 13.75. Counting the 150 would have given 460.
  waybill.Ust.Ithalat.Tutar = {500, 300, 200, 0, 0, 150};
  auto line = std::make_unique<TGnlKalem>();
  line->STra_DOVFIAT = 12.5;
  line->STra_DOVTIP = 1;
  line->STra_KDV = 20;
  waybill.Kalemler().KlmList().push_back(std::move(line));
  waybill.Kalemler().KalemBackUp();
  Ithalat_Dagit(waybill);
  const TGnlKalem& backup = *waybill.Kalemler().YedKlmList().front();
  EXPECT_DOUBLE_EQ(backup.STra_NF, 440);
  EXPECT_DOUBLE_EQ(backup.STra_BF, 440);
  EXPECT_DOUBLE_EQ(backup.Yed_Bf, 400);
  EXPECT_DOUBLE_EQ(backup.STra_DOVFIAT, 13.75);
  EXPECT_EQ(backup.STra_KDV, 0);
  // The spread writes to the backup lines; the working line keeps its price, so the spread can be
  // run again from it.
  EXPECT_DOUBLE_EQ(waybill.Kalemler().KlmList().front()->STra_DOVFIAT, 12.5);
  EXPECT_DOUBLE_EQ(waybill.Ust.BrutTutar, 10000);
  EXPECT_DOUBLE_EQ(waybill.Ust.GenelToplam, 10000);
  EXPECT_DOUBLE_EQ(waybill.Ust.Fat_AltM[0], 1000);
  EXPECT_EQ(waybill.Ust.DovizTip, 1);

  waybill.Ust.Ithalat.TLFob = 0;
  waybill.Ust.Ithalat.Tutar = {};
  // A fresh backup drops the 13.75 of the first run. With goods value and costs both 0 there is no
  // share to work out, and the price must come to the plain 400.
  waybill.Kalemler().KalemBackUp();
  Ithalat_Dagit(waybill);
  EXPECT_DOUBLE_EQ(waybill.Kalemler().YedKlmList().front()->STra_NF, 400);
}

}  // namespace

TEST_F(WaybillToInvoice, AnInvoiceOnAccountIsCollectedOnTheQuickCollectionBeforeItIsPosted) {
  company.Insert("TBLKASAMAS", {{"SUBE_KODU", 1}, {"KSMAS_KOD", "01"}, {"KSMAS_ISIM", "Merkez kasa"}})
      .Insert("TBLBNKPARAMSUBE", {{"SUBE_KODU", 1}});
  ASSERT_TRUE(BulVeGetir(waybill, afSIrs, "IRS000000000001", "C001") && waybill.KalemleriGetir(false));
  waybill.Ust.AcikFaturaTahsilat = true;
  waybill.Ust.KasaKodu = "01";
  // It starts at 0 and is filled from the dialog, so the check that it is above 0 also shows that
  // the dialog opened.
  double collected = 0;
  // The answer is set up before Irs_Fat, which opens the dialog while it runs. It pays the amount
  // shown in full, in cash, and moves the focus off the amount before confirming.
  ExpectDialog([&](ScreenDriver& window) {
    collected = window.Number("sbInfo4");
    window.Fill({{"RGTahTip", "Nakit"}, {"Tutar", collected}});
    window.Focus("golge_text");
    window.Click("btnTamam");
  });
  ASSERT_TRUE(Irs_Fat(waybill, "INV000000000010", afSFat, &numbers, EncodeDate(2026, 3, 10),
                      EncodeDate(2026, 3, 10), false, 0))
      << Messages().toStdString();
  EXPECT_GT(collected, 0);
  EXPECT_THAT(company.Rows("SELECT ENTEGREFKEY, TAHTIP, SOZKODU FROM TBLTAHSILAT"),
              ElementsAre("011INV000000000010C001|0|NAKİT"));
  EXPECT_EQ(company.Number("SELECT SUM(TUTAR) FROM TBLTAHSILAT"), collected);
}

// The posting run is what refuses an invoice without its collection, and says why.
TEST_F(WaybillToInvoice, GivingUpTheQuickCollectionLeavesTheWaybillAsItWas) {
  ASSERT_TRUE(BulVeGetir(waybill, afSIrs, "IRS000000000001", "C001") && waybill.KalemleriGetir(false));
  waybill.Ust.AcikFaturaTahsilat = true;
  ExpectDialog([](ScreenDriver& window) { window.Click("btnIptal"); });
  EXPECT_FALSE(Irs_Fat(waybill, "INV000000000010", afSFat, &numbers, EncodeDate(2026, 3, 10),
                       EncodeDate(2026, 3, 10), false, 0));
  EXPECT_EQ(company.Count("TBLFATUIRS", "FTIRSIP = '1'"), 0);
  // The expected text is fetched by its message number, so the test does not depend on the
  // wording.
  EXPECT_THAT(Messages().toStdString(), testing::HasSubstr(GetModulMessageText(3116, 1).toStdString()));
}
