/*
 * Checks BulVeGetir, which finds a stored document by kind, number and account and fills a TGnlFat
 * from its row. A test stores a row that differs from a common default in a few cells, loads it
 * and compares the fields, the flags and the remembered copy. The remaining tests cover the ways a
 * search can end without a document, the text mark for old extra costs, and documents of the demo
 * company.
 */
#include "trade/documents/document_loading.h"

#include "controls/dialogs/error_list.h"
#include "platform/base/exception.h"
#include "tests/support/company_test.h"
#include "trade/engine/document.h"

namespace {

class DocumentLoading : public CompanyTest {
 protected:
  DocumentLoading() { company.Account("DENIZ", {{"CARI_ISIM", "Deniz Market"}}); }

  // The defaults describe an open sales invoice, and the cells given by the test are laid over
  // them. Passing FTIRSIP as A, for example, replaces the 1 and leaves the date and the total as
  // they are.
  void Stored(const QString& table, const Cells& cells) {
    company.Insert(table,
                   {{"SUBE_KODU", 1},
                    {"FTIRSIP", "1"},
                    {"FATIRS_NO", "INV00009"},
                    {"CARI_KODU", "DENIZ"},
                    {"TARIH", "2026-03-02"},
                    {"TIPI", "2"},
                    {"GENELTOPLAM", 590}},
                   cells);
  }

  THataForm errors{true};
};

TEST_F(DocumentLoading, LoadsTheHeaderAndRemembersItAsStored) {
  Stored("TBLFATUIRS", {{"ACIKLAMA", "Mart"},
                        {"KOD1", "A"},
                        {"PLA_KODU", "P1"},
                        {"DOVIZTIP", 1},
                        {"DOVIZTUT", 20},
                        {"TOPLAM_MIK", 12.5},
                        {"UPDATE_KODU", "Y"},
                        {"GEN_ISK3O", 4}});
  TGnlFat fat(&errors, PARAM{}, afSFat);
  // Set before the load to show that loading adds fgDuzeltme to the flags and does not replace
  // them; both are expected below.
  fat.Flagler += fgKopyalama;
  bool completed = false;
  fat.OnBulveGetirComplated = [&completed](TGnlFat&) { completed = true; };

  ASSERT_TRUE(BulVeGetir(fat, afSFat, "INV00009", "DENIZ"));
  const TUstBilgiler& ust = fat.Ust;
  EXPECT_EQ(ust.FtIrSip, afSFat);
  // TIPI is stored as the text 2 and must arrive as ftAcik.
  EXPECT_EQ(ust.Tipi, ftAcik);
  EXPECT_EQ(ust.Cari.Isim, "Deniz Market");
  EXPECT_EQ(ust.Aciklama, "Mart");
  EXPECT_EQ(ust.Kod1, u'A');
  EXPECT_EQ(ust.Pla_Kodu, "P1");
  EXPECT_EQ(ust.GenelToplam, 590);
  EXPECT_EQ(ust.DovizTut, 20);
  EXPECT_EQ(ust.Toplam_Mal_Agirligi, 12.5);
  // The field takes its value from the third general discount rate, GEN_ISK3O, so the 4 stored
  // there must turn up here.
  EXPECT_EQ(ust.Bolge_Farki_Isk, 4);
  EXPECT_EQ(ust.Update_Kodu, u'Y');
  // The row stores no such date; it must come out equal to the document's own date, 2 March 2026.
  EXPECT_EQ(ust.DovBazTar, EncodeDate(2026, 3, 2));
  EXPECT_TRUE(fat.Flagler == TFlagler({fgDuzeltme, fgKopyalama}));
  EXPECT_FALSE(fat.Yeni());
  // EskiUst is the header as it was stored. It must be filled by the load, so that later changes
  // to Ust can be compared with it.
  EXPECT_EQ(fat.EskiUst.FatIrs_No, "INV00009");
  EXPECT_EQ(fat.EskiUst.GenelToplam, 590);
  EXPECT_TRUE(completed);
}

// A failed search must not leave the values of an earlier document behind: the number X is set
// first and has to be empty afterwards. The same object can then be used for another search.
TEST_F(DocumentLoading, AMissingDocumentLeavesANewOne) {
  Stored("TBLFATUIRS", {});
  TGnlFat fat(&errors, PARAM{}, afSFat);
  fat.Ust.FatIrs_No = "X";
  EXPECT_FALSE(BulVeGetir(fat, afSFat, "INV00010", ""));
  EXPECT_TRUE(fat.Yeni());
  EXPECT_EQ(fat.Ust.FatIrs_No, "");

  EXPECT_TRUE(BulVeGetir(fat, afSFat, "INV00009", ""));
  // The row exists, but with letter 1 of a sales invoice. Number alone is not enough; the kind
  // asked for has to fit the letter.
  EXPECT_FALSE(BulVeGetir(fat, afAFat, "INV00009", ""));
}

// The kind asked for only starts the search, and the kind loaded follows from the row. FTIRSIP
// gives the family, and for letter 8 the D in YEDEK separates a local transfer from other
// warehouse documents.
TEST_F(DocumentLoading, TheStoredLetterAndMarkDecideTheKind) {
  Stored("TBLFATUIRS", {{"FTIRSIP", "A"}, {"FATIRS_NO", "W1"}});
  Stored("TBLFATUIRS", {{"FTIRSIP", "8"}, {"FATIRS_NO", "LD0001"}, {"YEDEK", "D"}, {"CARI_KOD2", ""}});
  Stored("TBLFATUIRS", {{"FTIRSIP", "8"}, {"FATIRS_NO", "T1"}});
  Stored("TBLSIPAMAS",
         {{"FTIRSIP", "6"}, {"FATIRS_NO", "S1"}, {"SUBE_KODU", 2}, {"TIPI", "3"}, {"C_YEDEK6", "E"}});

  // Builds a new document for each call, so one result cannot influence the next. The answer is
  // the loaded kind's name and type, or none.
  const auto loaded = [this](TAltFat kind, const QString& number, bool mark_check = true) {
    TGnlFat fat(&errors, PARAM{}, kind);
    if (!BulVeGetir(fat, kind, number, "", {.Yedekkontrol = mark_check})) return QString("none");
    return QString("%1 %2").arg(AltFatInfo(fat.Ust.FtIrSip).name).arg(fat.Ust.Tipi);
  };
  EXPECT_EQ(loaded(afSIrs, "W1"), "afSSIrs 2");
  EXPECT_EQ(loaded(afLokalDepo, "LD0001"), "afLokalDepo 2");
  // T1 has letter 8 but no mark, so the search with the mark check refuses it. Without the check
  // it is found, and comes back as afDepo although afAmbarC was asked for.
  EXPECT_EQ(loaded(afAmbarC, "T1"), "none");
  EXPECT_EQ(loaded(afAmbarC, "T1", false), "afDepo 2");
  // The order is stored with TIPI 3 and E in C_YEDEK6 and must load as ftYurtDisi. It also lies in
  // branch 2, not in branch 1 like the others.
  EXPECT_EQ(loaded(afSSip, "S1"), QString("afSSip %1").arg(ftYurtDisi));
}

// The header is there but its account is deleted, so the load can neither succeed nor report a
// missing document. It ends with EAbort, and the empty list shows that no message goes with it.
TEST_F(DocumentLoading, ADocumentWhoseAccountIsGoneStopsSilently) {
  company.Insert("TBLCASABIT", {{"CARI_KOD", "GONE"}});
  Stored("TBLFATUIRS", {{"CARI_KODU", "GONE"}});
  company.Execute("DELETE FROM TBLCASABIT WHERE CARI_KOD = 'GONE'");
  TGnlFat fat(&errors, PARAM{}, afSFat);
  EXPECT_THROW(BulVeGetir(fat, afSFat, "INV00009", "GONE"), EAbort);
  EXPECT_TRUE(errors.Liste().empty());
}

// The mark is put in as text just before the closing brace, so the spaces in the expected string
// matter. A text that already has fYeni, or is empty, must come back unchanged.
TEST_F(DocumentLoading, OldExtraCostsReadAsOldStyle) {
  EXPECT_EQ(WithOldExtraCostMark(R"({"FFatAltMTip": "1"})"), R"({"FFatAltMTip": "1" , "fYeni":false })");
  EXPECT_EQ(WithOldExtraCostMark(R"({"FFatAltMTip": "1", "fYeni": true})"),
            R"({"FFatAltMTip": "1", "fYeni": true})");
  EXPECT_EQ(WithOldExtraCostMark(""), "");
}

// The notes lie in a table of their own and are read when Ekr is asked for and SATISTAEK is E.
// ACIK1 becomes Acik[0], as the array counts from zero.
TEST_F(DocumentLoading, TheExtraNotesComeWithTheHeader) {
  Stored("TBLFATUIRS", {});
  company.Insert("TBLFATUEK", {{"SUBE_KODU", 1},
                               {"FKOD", "1"},
                               {"FATIRSNO", "INV00009"},
                               {"CKOD", "DENIZ"},
                               {"ACIK1", "Kapıda teslim"}});
  PARAM prm;
  prm.SATISTAEK = u'E';
  TGnlFat fat(&errors, prm, afSFat);
  ASSERT_TRUE(BulVeGetir(fat, afSFat, "INV00009", "DENIZ", {.Ekr = true}));
  EXPECT_EQ(fat.Ek.Acik[0], "Kapıda teslim");
  EXPECT_EQ(fat.EskiEk.Acik[0], "Kapıda teslim");
  EXPECT_TRUE(fat.EkrGoster);
}

using DemoDocuments = DemoTest;

// Stores nothing itself and relies on the rows of the demo company, so a change to these documents
// there has to be followed here.
TEST_F(DemoDocuments, TheDemoDocumentsLoad) {
  THataForm errors{true};
  TGnlFat invoice(&errors, PARAM{}, afSFat);
  ASSERT_TRUE(BulVeGetir(invoice, afSFat, "SAT2026000201", "120-001", {.Ekr = true}));
  EXPECT_EQ(invoice.Ust.GenelToplam, 2996.4);
  EXPECT_FALSE(invoice.Ust.Cari.Isim.isEmpty());

  TGnlFat transfer(&errors, PARAM{}, afLokalDepo);
  ASSERT_TRUE(BulVeGetir(transfer, afLokalDepo, "LD0000000000012", ""));
  EXPECT_EQ(transfer.Ust.FtIrSip, afLokalDepo);

  // The order belongs to branch 2; an order is found from any branch.
  TGnlFat order(&errors, PARAM{}, afSSip);
  ASSERT_TRUE(BulVeGetir(order, afSSip, "SIP2026000031", "120-005"));
  EXPECT_EQ(order.Ust.Sube, 2);
}

}  // namespace
