/*
 * Checks FaturaUstBilgiKopyala, which stores a loaded document under another number, against real
 * rows in a test company. The fixtures insert a header, its lines and the rows that hang on them;
 * BulVeGetir then loads the header and KalemleriGetir the lines. A test takes a copy of the loaded
 * header, gives it the new number and passes it in beside the loaded document. With kCopy the
 * source rows must stay and a second set must appear, while with kRewrite the stored rows must
 * move to the new number. Results are read back from the tables by SQL, each row as its cells
 * joined by a bar.
 */
#include "trade/documents/document_copy.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/business/current_account.h"
#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/stock_cards.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/lines/document_lines.h"

namespace {

using testing::ElementsAre;

// A stored closed sales invoice INV00009 of DENIZ with two lines, an attachment, a collection, a due row and
// a cash row, loaded into an engine.
class DocumentCopy : public CompanyTest {
 protected:
  // The members below are built before this body runs, so fat starts empty and is filled only by
  // the load at the end. Rows must therefore be inserted before BulVeGetir is called.
  DocumentCopy() {
    company.Account("DENIZ", {{"CARI_ISIM", "Deniz Market"}});
    AddStock(company, "A");
    AddStock(company, "B");
    company.Insert("TBLFATUIRS", {{"SUBE_KODU", 1},
                                  {"FTIRSIP", "1"},
                                  {"FATIRS_NO", "INV00009"},
                                  {"CARI_KODU", "DENIZ"},
                                  {"TARIH", "2026-03-02"},
                                  {"TIPI", "1"},
                                  {"GENELTOPLAM", 590}});
    for (int line : {1, 2})
      company.Insert("TBLSTHAR", {{"SUBE_KODU", 1},
                                  {"DEPO_KODU", 1},
                                  {"STOK_KODU", line == 1 ? "A" : "B"},
                                  {"STHAR_TARIH", "2026-03-02"},
                                  {"FISNO", "INV00009"},
                                  {"STHAR_HTUR", "J"},
                                  {"STHAR_GCKOD", "C"},
                                  {"STHAR_GCMIK", 5 * line},
                                  {"STHAR_NF", 10},
                                  {"STHAR_BF", 10},
                                  {"STHAR_ACIKLAMA", "DENIZ"},
                                  {"STHAR_CARIKOD", "DENIZ"},
                                  {"STHAR_FTIRSIP", "1"},
                                  {"STHAR_BGTIP", "F"},
                                  {"SIRA", line},
                                  {"IRSALIYE_NO", "W1"}});
    // The key is the header's letter, number and account run together: 1, INV00009 and DENIZ. A
    // new number therefore means a new key, or the attachment would no longer belong to the
    // document.
    company.Insert("TBLEVRAK", {{"TABLOTIPI", 11}, {"KOD", "1INV00009DENIZ"}, {"ACIKLAMA", "scan"}});
    // The collection and the cash row below use the attachment's key with 01 in front. UPDATE_KODU
    // starts as X so that a copied collection, which must read Y, can be told from the stored one.
    company.Insert("TBLTAHSILAT",
                   {{"ENTEGREFKEY", "011INV00009DENIZ"}, {"TUTAR", 100}, {"UPDATE_KODU", "X"}});
    company.Insert("TBLFATUVADE", {{"SUBE_KODU", 1},
                                   {"FKOD", "1"},
                                   {"FATIRSNO", "INV00009"},
                                   {"CKOD", "DENIZ"},
                                   {"SIRANO", 1},
                                   {"ODEMEGUNU", 30},
                                   {"TUTAR", 590}});
    company.Insert("TBLKASA", {{"SUBE_KODU", 1},
                               {"KSMAS_KOD", "01"},
                               {"IO", "G"},
                               {"TUTAR", 590},
                               {"ENTEGREFKEY", "011INV00009DENIZ"}});
    // A constructor cannot use the ASSERT macros, because they return from the function. A failed
    // load is reported here but the test body still runs.
    EXPECT_TRUE(BulVeGetir(fat, afSFat, "INV00009", "DENIZ"));
    EXPECT_TRUE(fat.KalemleriGetir(true));
    // Taken after the load, so target carries the stored values and a test has to change only the
    // number.
    target = fat.Ust;
  }

  // Changes only target; fat.Ust still holds INV00009 when the call starts, so the function gets
  // both the old and the new number. The number controller and the error list are the fixture's
  // own, which lets a test read the messages afterwards.
  bool Copy(const QString& number, CopyMode mode = kCopy) {
    target.FatIrs_No = number;
    return FaturaUstBilgiKopyala(&errors, &numbers, fat, target, nullptr, true, kAllParts, mode);
  }

  // Sorted by number and then by place, so the source's lines come before the copy's: INV00009
  // before INV00020. An empty waybill number shows as the text NULL.
  QStringList Lines() const {
    return company.Rows(
        "SELECT FISNO, STOK_KODU, STHAR_GCMIK, IRSALIYE_NO FROM TBLSTHAR ORDER BY FISNO, SIRA");
  }

  // Declared first because numbers and fat are built with its address, and members are initialised
  // in the order of their declaration and destroyed in reverse.
  THataForm errors{true};
  TFaturaDocNumber numbers{&errors, "clerk-1"};
  TGnlFat fat{&errors, PARAM{}, afSFat};
  TUstBilgiler target;
};

// Covers the header, the lines, the attachment, the collection and the due row. Each query reads
// the whole table, so a source row that was changed or lost fails the test just like a missing
// copy.
TEST_F(DocumentCopy, ACopyStandsBesideItsSource) {
  // Stops here if the fixture did not load both lines; the comparisons below would otherwise fail
  // for a reason that has nothing to do with copying.
  ASSERT_EQ(fat.Kalemler().KalemAdedi(), 2);
  EXPECT_TRUE(Copy("INV00020"));

  EXPECT_EQ(company.Rows("SELECT FATIRS_NO FROM TBLFATUIRS ORDER BY FATIRS_NO"),
            QStringList({"INV00009", "INV00020"}));
  // Stock and quantity are carried over, but IRSALIYE_NO is NULL in the copied lines: waybill W1
  // was billed by INV00009, not by INV00020.
  EXPECT_THAT(Lines(),
              ElementsAre("INV00009|A|5|W1", "INV00009|B|10|W1", "INV00020|A|5|NULL", "INV00020|B|10|NULL"));
  EXPECT_THAT(company.Rows("SELECT KOD, ACIKLAMA FROM TBLEVRAK ORDER BY KOD"),
              ElementsAre("1INV00009DENIZ|scan", "1INV00020DENIZ|scan"));
  // Only the new collection gets Y. The source's row must keep its X, which shows that the copy
  // did not write to it.
  EXPECT_THAT(company.Rows("SELECT ENTEGREFKEY, UPDATE_KODU FROM TBLTAHSILAT ORDER BY ENTEGREFKEY"),
              ElementsAre("011INV00009DENIZ|X", "011INV00020DENIZ|Y"));
  EXPECT_THAT(company.Rows("SELECT FATIRSNO, TUTAR FROM TBLFATUVADE ORDER BY FATIRSNO"),
              ElementsAre("INV00009|590", "INV00020|590"));
  EXPECT_TRUE(std::ranges::any_of(errors.Liste(), [](const THataItem& item) {
    return item.Aciklama.startsWith("Hareketler kopyalandı");
  }));
}

// The rows checked here hang on a line's INCKEYNO, not on the document number. Copying them means
// finding the key that each new line received and writing the row under that key.
TEST_F(DocumentCopy, EachCopiedLineKeepsItsDetailRowAndItsNoteUnderItsOwnNewKey) {
  fat.Prm.c_yedek3 = u'E';
  // The two detail texts exist only in memory; no TBLKALEMDETAY row is inserted for the source.
  // They differ so that a swap between the two lines would show.
  fat.Kalemler().Kalem(0)->KalemDetay.EKBILGI1 = "birinci";
  fat.Kalemler().Kalem(1)->KalemDetay.EKBILGI1 = "ikinci";
  fat.Kalemler().KalemBackUp();
  // INCKEYNO 2 is the key of the second stored line, which the fixture inserted second. The first
  // line gets no note, so the copy must have exactly one.
  company.Insert("TBLSSATIRAC", {{"INCKEYNO", 2},
                                 {"SUBE_KODU", 1},
                                 {"BGTIP", "1"},
                                 {"FATNO", "INV00009"},
                                 {"CKOD", "DENIZ"},
                                 {"SIRANO", 2},
                                 {"ACIKLAMA1", "kırık kutu"}});
  ASSERT_TRUE(Copy("INV00020")) << errors.HatalariGetir(true).join('\n').toStdString();

  // The join goes through the key and keeps only lines of INV00020. A detail row left under a
  // source line's key would drop out and make the list too short.
  EXPECT_THAT(company.Rows("SELECT S.SIRA, D.TABLOTIPI, D.EKBILGI1 FROM TBLSTHAR S JOIN TBLKALEMDETAY D ON "
                           "D.REFINCKEYNO = S.INCKEYNO WHERE S.FISNO = 'INV00020' ORDER BY S.SIRA"),
              ElementsAre("1|1|birinci", "2|1|ikinci"));
  // One row is expected, at SIRA 2. A note attached to the wrong new line would come out with SIRA
  // 1 beside SIRANO 2.
  EXPECT_THAT(company.Rows("SELECT S.SIRA, N.SIRANO, N.ACIKLAMA1 FROM TBLSTHAR S JOIN TBLSSATIRAC N ON "
                           "N.INCKEYNO = S.INCKEYNO WHERE S.FISNO = 'INV00020' ORDER BY S.SIRA"),
              ElementsAre("2|2|kırık kutu"));
}

// By the time a line fails, the header may already have been written. The counts of 0 for INV00020
// show that nothing of a half-made copy stays in the tables.
TEST_F(DocumentCopy, ALineThatCannotBeCopiedTakesTheWholeCopyBack) {
  company.FailSql("INSERT INTO TBLSTHAR", 2);
  EXPECT_FALSE(Copy("INV00020"));

  EXPECT_EQ(company.Count("TBLFATUIRS", "FATIRS_NO = 'INV00020'"), 0);
  EXPECT_EQ(company.Count("TBLSTHAR", "FISNO = 'INV00020'"), 0);
  // Counted without a condition: 1 means that the source's attachment is still there and that no
  // second one was left behind.
  EXPECT_EQ(company.Count("TBLEVRAK"), 1);
  // Both the type and the text are checked, since the list may hold other messages and a success
  // text also begins with the word Hareketler.
  EXPECT_TRUE(std::ranges::any_of(errors.Liste(), [](const THataItem& item) {
    return item.HataTip == htHata && item.Aciklama.startsWith("Hareketler kopyalanamadı");
  }));
}

// The tables must hold one set of rows, now under INV00030. The lines keep waybill W1, unlike
// those of a copy, because this is still the same invoice.
TEST_F(DocumentCopy, ARewriteMovesTheStoredDocumentUnderItsNewNumber) {
  EXPECT_TRUE(Copy("INV00030", kRewrite));

  EXPECT_EQ(company.Rows("SELECT FATIRS_NO FROM TBLFATUIRS"), QStringList({"INV00030"}));
  EXPECT_THAT(Lines(), ElementsAre("INV00030|A|5|W1", "INV00030|B|10|W1"));
  EXPECT_EQ(company.Text("SELECT KOD FROM TBLEVRAK"), "1INV00030DENIZ");
  EXPECT_EQ(company.Text("SELECT ENTEGREFKEY FROM TBLTAHSILAT"), "011INV00030DENIZ");
  EXPECT_EQ(company.Text("SELECT FATIRSNO FROM TBLFATUVADE"), "INV00030");
  // The cash row is not checked for its key but for GECERLI, which must have become H after the
  // rewrite.
  EXPECT_EQ(company.Text("SELECT GECERLI FROM TBLKASA"), "H");
}

// Uses a document object of its own, because the fixture's fat was loaded while TIPI was still 1
// and knows nothing of the update to 2.
TEST_F(DocumentCopy, ARewriteOfACollectedOpenInvoiceTakesItsCollectionAlongAndCancelsItsCardRecords) {
  company.Update("TBLFATUIRS", {{"TIPI", "2"}});
  TGnlFat open{&errors, PARAM{}, afSFat};
  ASSERT_TRUE(BulVeGetir(open, afSFat, "INV00009", "DENIZ"));
  // The case depends on this flag, which the load has to set for an open invoice that has a
  // collection row. Without it the rest of the test would exercise the ordinary rewrite.
  ASSERT_TRUE(open.Ust.AcikFaturaTahsilat);
  TUstBilgiler renumbered = open.Ust;
  renumbered.FatIrs_No = "INV00030";
  // No number controller is passed: this rewrite must work with null there, as the new number is
  // already given in renumbered.
  ASSERT_TRUE(FaturaUstBilgiKopyala(&errors, nullptr, open, renumbered, nullptr, true, kAllParts, kRewrite))
      << errors.HatalariGetir(true).join('\n').toStdString();
  EXPECT_EQ(company.Rows("SELECT FATIRS_NO FROM TBLFATUIRS"), QStringList({"INV00030"}));
  EXPECT_EQ(company.Text("SELECT ENTEGREFKEY FROM TBLTAHSILAT"), "011INV00030DENIZ");
  // The list returns an information message with its kind in front, so the expected text is the
  // prefix (Info) followed by message 5673.
  EXPECT_TRUE(errors.HatalariGetir(true).contains("(Info) " + GetModulMessageText(5673, 1)));
}

// The invoice number is also stored in rows that are not its own: S_YEDEK1 of the waybills and
// BELGENO of the serial movements. If a rewrite left them, they would point to INV00009, which no
// longer exists.
TEST_F(DocumentCopy, ARenumberedInvoiceTakesItsWaybillsAndSerialsAlong) {
  PARAM prm;
  prm.c_yedek8 = u'E';
  prm.IrsSaklansin = u'E';
  prm.IrsaliyeParcalama = u'H';
  // The fixture loaded the document with default parameters, so they are replaced here, after the
  // load and before the rewrite that reads them.
  fat.Prm = prm;
  GV().Seri_Takibi = true;
  // Two waybills share the number W1 and differ by letter, 3 and A. Both must be updated, so a
  // change limited to one letter would fail.
  for (const char* letter : {"3", "A"})
    company.Insert("TBLFATUIRS", {{"SUBE_KODU", 1},
                                  {"FTIRSIP", letter},
                                  {"FATIRS_NO", "W1"},
                                  {"CARI_KODU", "DENIZ"},
                                  {"S_YEDEK1", "INV00009"}});
  // Stock, direction C, account and type J repeat the values of the invoice's first line, so the
  // serial row belongs to that movement.
  company.Insert("TBLSERITRA", {{"SUBE_KODU", 1},
                                {"STOK_KODU", "A"},
                                {"SERI_NO", "S-1"},
                                {"GCKOD", "C"},
                                {"BELGENO", "INV00009"},
                                {"HARACIK", "DENIZ"},
                                {"BELGETIP", "J"}});

  EXPECT_TRUE(Copy("INV00030", kRewrite));
  EXPECT_THAT(
      company.Rows("SELECT FTIRSIP, S_YEDEK1 FROM TBLFATUIRS WHERE FATIRS_NO = 'W1' ORDER BY FTIRSIP"),
      ElementsAre("3|INV00030", "A|INV00030"));
  EXPECT_EQ(company.Text("SELECT BELGENO FROM TBLSERITRA"), "INV00030");
}

// Export waybill IRS00009 of DENIZ with its export file and the packing list of its line, in a company that
// keeps export e-invoices.
class ExportWaybillCopy : public CompanyTest {
 protected:
  // The parameters must be filled before the document is built, which is why fat is a pointer
  // created here and not a plain member as in DocumentCopy.
  ExportWaybillCopy() {
    company.Account("DENIZ", {{"CARI_ISIM", "Deniz Export"}});
    AddStock(company, "A");
    company.Insert("TBLFATUIRS", {{"SUBE_KODU", 1},
                                  {"FTIRSIP", "3"},
                                  {"FATIRS_NO", "IRS00009"},
                                  {"CARI_KODU", "DENIZ"},
                                  {"TARIH", "2026-03-02"},
                                  {"TIPI", "6"}});
    company.Insert("TBLSTHAR", {{"SUBE_KODU", 1},
                                {"DEPO_KODU", 1},
                                {"STOK_KODU", "A"},
                                {"STHAR_TARIH", "2026-03-02"},
                                {"FISNO", "IRS00009"},
                                {"STHAR_HTUR", "H"},
                                {"STHAR_GCKOD", "C"},
                                {"STHAR_GCMIK", 5},
                                {"STHAR_ACIKLAMA", "DENIZ"},
                                {"STHAR_FTIRSIP", "3"},
                                {"STHAR_BGTIP", "I"},
                                {"SIRA", 1}});
    company.Insert("TBLIHRDOSYAMAS", {{"SUBE_KODU", 1},
                                      {"DOSYANO", "IRS00009"},
                                      {"FATIRS_NO", "IRS00009"},
                                      {"CARI_KOD", "DENIZ"},
                                      {"FTIRSIP", "3"},
                                      {"ACIKLAMA", "Hamburg"}});
    // IRSALIYENO and I_YEDEK1 are left out on purpose of the comparison below: the source row
    // keeps NULL and 0, while the copy must have both filled.
    company.Insert("TBLCEKILIST", {{"SUBE_KODU", 1},
                                   {"DOSYANO", "IRS00009"},
                                   {"CEKILISTNO", "IRS00009"},
                                   {"FATIRS_NO", "IRS00009"},
                                   {"FTIRSIP", "3"},
                                   {"CARI_KOD", "DENIZ"},
                                   {"STOK_KODU", "A"},
                                   {"SIRA", 1},
                                   {"PAKET_NO", "P1"}});
    PARAM prm;
    prm.EFATIHRACAT = true;
    fat = std::make_unique<TGnlFat>(&errors, prm, afSIrs);
    EXPECT_TRUE(BulVeGetir(*fat, afSIrs, "IRS00009", "DENIZ"));
    EXPECT_TRUE(fat->KalemleriGetir(true));
  }

  THataForm errors{true};
  TFaturaDocNumber numbers{&errors, "clerk-1"};
  std::unique_ptr<TGnlFat> fat;
};

// The copy of an export waybill takes its export file and its packing list along, under its own number and
// its own line.
TEST_F(ExportWaybillCopy, TakesTheExportFileAndThePackingListAlong) {
  TUstBilgiler target = fat->Ust;
  target.FatIrs_No = "IRS00020";
  ASSERT_TRUE(FaturaUstBilgiKopyala(&errors, &numbers, *fat, target, nullptr, true, kAllParts, kCopy))
      << errors.HatalariGetir(true).join('\n').toStdString();
  EXPECT_THAT(company.Rows("SELECT DOSYANO, FATIRS_NO, ACIKLAMA FROM TBLIHRDOSYAMAS ORDER BY DOSYANO"),
              ElementsAre("IRS00009|IRS00009|Hamburg", "IRS00020|IRS00020|Hamburg"));
  // The new line's key is given by the database, so it is read back and put into the expected
  // text. I_YEDEK1 of the copied packing row must equal it, not the key of the source line.
  const QString line = company.Text("SELECT INCKEYNO FROM TBLSTHAR WHERE FISNO = 'IRS00020'");
  EXPECT_THAT(
      company.Rows("SELECT DOSYANO, IRSALIYENO, PAKET_NO, I_YEDEK1 FROM TBLCEKILIST ORDER BY DOSYANO"),
      ElementsAre("IRS00009|NULL|P1|0", "IRS00020|IRS00020|P1|" + line));
}

// A local transfer is stored twice under one number: letter 8 is the issue from warehouse 5 and
// letter 9 the receipt in warehouse 7. Each side has its own header and its own line.
class TransferCopy : public CompanyTest {
 protected:
  TransferCopy() {
    AddStock(company, "DEN-001");
    for (const char* letter : {"8", "9"})
      company.Insert("TBLFATUIRS", {{"SUBE_KODU", 1},
                                    {"FTIRSIP", letter},
                                    {"FATIRS_NO", "LD0001"},
                                    {"CARI_KODU", kMiscellaneousAccount},
                                    {"TARIH", "2026-03-02"},
                                    {"TIPI", "0"},
                                    {"YEDEK", "D"}});
    // DEPO_KODU is the row's own warehouse and I_YEDEK8 the other one. The issue is written with 5
    // and 7 and the receipt with 7 and 5, which also turns the description from 5-7 into 7-5.
    const auto row = [this](const char* letter, const char* direction, int from, int to) {
      company.Insert("TBLSTHAR", {{"SUBE_KODU", 1},
                                  {"DEPO_KODU", from},
                                  {"I_YEDEK8", to},
                                  {"STOK_KODU", "DEN-001"},
                                  {"STHAR_TARIH", "2026-03-02"},
                                  {"FISNO", "LD0001"},
                                  {"STHAR_HTUR", "B"},
                                  {"STHAR_GCKOD", direction},
                                  {"STHAR_GCMIK", 12},
                                  {"STHAR_ACIKLAMA", QString("%1-%2").arg(from).arg(to)},
                                  {"STHAR_CARIKOD", kMiscellaneousAccount},
                                  {"STHAR_FTIRSIP", letter},
                                  {"STHAR_BGTIP", "I"},
                                  {"C_YEDEK6", "D"},
                                  {"SIRA", 1}});
    };
    row("8", "C", 5, 7);
    row("9", "G", 7, 5);
  }

  THataForm errors{true};
  TFaturaDocNumber numbers{&errors, "clerk-1"};
};

TEST_F(TransferCopy, ALocalTransferIsCopiedAsItsIssueAndItsReceipt) {
  GV().Local_Depo = true;  // the key of a copied row is found also where stock is kept by warehouse
  PARAM prm;
  prm.LokalDepoOnay = u'E';
  TGnlFat fat(&errors, prm, afLokalDepo);
  ASSERT_TRUE(BulVeGetir(fat, afLokalDepo, "LD0001", ""));
  ASSERT_TRUE(fat.KalemleriGetir(true));
  // Two line rows are stored but one line is loaded, since issue and receipt are the two sides of
  // the same line. Copying it must produce two rows again.
  ASSERT_EQ(fat.Kalemler().KalemAdedi(), 1);
  TUstBilgiler target = fat.Ust;
  target.FatIrs_No = "LD0002";
  // The receipt has a header of its own, so the new number has to be set on it too; it is passed
  // as the last argument.
  TUstBilgiler receipt = fat.KarsiUst();
  receipt.FatIrs_No = "LD0002";

  const bool copied = FaturaUstBilgiKopyala(&errors, &numbers, fat, target, nullptr, true,
                                            kHeaderPart | kLinesPart, kCopy, &receipt);
  EXPECT_TRUE(copied);
  // Letter, direction, warehouse, receiving warehouse, description, quantity and the quantity to approve.
  EXPECT_THAT(
      company.Rows("SELECT STHAR_FTIRSIP, STHAR_GCKOD, DEPO_KODU, I_YEDEK8, STHAR_ACIKLAMA, STHAR_GCMIK, "
                   "EXPORTMIK FROM TBLSTHAR WHERE FISNO = 'LD0002' ORDER BY INCKEYNO"),
      ElementsAre("8|C|5|7|5-7|12|0", "9|G|7|5|7-5|0|12"));
  // The mark D must be copied along, because letter 8 alone does not make a document a local
  // transfer.
  EXPECT_EQ(company.Text("SELECT YEDEK FROM TBLFATUIRS WHERE FATIRS_NO = 'LD0002'"), "D");
}

}  // namespace
