/*
 * Tests what happens to the export file, line details and serial rows of a document when it is
 * cancelled, copied or turned into another one. Export file rows are keyed by file number,
 * customer, kind letter and the branch -99, and AddFileRow writes them that way for any of the
 * tables. PartialSerials has its own fixture, since its tests need a waybill and an invoice whose
 * serial rows are linked.
 */
#include "trade/library/export_files.h"

#include "tests/support/company_test.h"
#include "trade/engine/document.h"

namespace {

using testing::ElementsAre;
using ExportFiles = CompanyTest;

// The number goes into both DOSYANO and FATIRS_NO. A column given in cells replaces the default,
// as SUBE_KODU 1 does below.
void AddFileRow(Company& company, const char* table, const char* number, const Cells& cells = {}) {
  company.Insert(
      table,
      {{"DOSYANO", number}, {"FATIRS_NO", number}, {"CARI_KOD", "C1"}, {"FTIRSIP", "6"}, {"SUBE_KODU", -99}},
      cells);
}

TEST_F(ExportFiles, ACancelledExportLosesItsFileAndAnImportItsCosts) {
  AddFileRow(company, "TBLIHRDOSYAMAS", "E1");
  AddFileRow(company, "TBLIHRBANKA", "E1");
  AddFileRow(company, "TBLIHRBANKA", "E2");
  AddFileRow(company, "TBLIHRBANKA", "E1", {{"SUBE_KODU", 1}});
  company.Insert("TBLITHEKMALIYET", {{"FATIRS_NO", "I1"}, {"CARI_KOD", "C1"}, {"FTIRSIP", "2"}});
  // The last flag chooses what is deleted: true clears the export file, false the import costs.
  // Only rows of branch -99 with the same number go, so E1 of branch 1 and E2 both stay.
  IhracatDosyaKayitlariSil("E1", "C1", "6", true);
  EXPECT_EQ(company.Count("TBLIHRDOSYAMAS"), 0);
  EXPECT_THAT(company.Rows("SELECT DOSYANO, SUBE_KODU FROM TBLIHRBANKA ORDER BY 1, 2"),
              ElementsAre("E1|1", "E2|-99"));
  EXPECT_EQ(company.Count("TBLITHEKMALIYET"), 1);
  IhracatDosyaKayitlariSil("I1", "C1", "2", false);
  EXPECT_EQ(company.Count("TBLITHEKMALIYET"), 0);
}

TEST_F(ExportFiles, AFailedDeleteLeavesTheWholeFile) {
  AddFileRow(company, "TBLIHRNAKLIYETRA", "E1");
  AddFileRow(company, "TBLIHRDOSYAMAS", "E1");
  // Set after the rows are in, so that only the delete meets the failure. Rows of the other tables
  // must still be there afterwards, so the deletes have to succeed or fail as one.
  company.FailSql("TBLIHRBANKA");
  EXPECT_THROW(IhracatDosyaKayitlariSil("E1", "C1", "6", true), std::exception);
  EXPECT_EQ(company.Count("TBLIHRNAKLIYETRA"), 1);
  EXPECT_EQ(company.Count("TBLIHRDOSYAMAS"), 1);
}

TEST_F(ExportFiles, TheCopyOfALineDetailKeepsItsOtherFields) {
  TGnlKalemDetay source;
  source.STHAR_GTIP = "8471.30";
  source.DiibNoArr = {"D1", "D2"};
  source.NETKG = 12.5;
  source.EKBILGI2 = "not";
  source.I_YEDEK[0] = 7;
  TGnlKalemDetay target;
  // The source has no value for this field, and the copy must not blank it. NETKG does get
  // replaced, from 1 to 12.5.
  target.SevkBelgeNo = "IRS1";
  target.NETKG = 1;
  KalemDetayKopyala(target, source);
  EXPECT_EQ(QString(target.STHAR_GTIP), "8471.30");
  EXPECT_EQ(target.DiibNoList(), "D1;D2");
  EXPECT_EQ(target.NETKG, 12.5);
  EXPECT_EQ(QString(target.EKBILGI2), "not");
  EXPECT_EQ(target.I_YEDEK[0], 7);
  EXPECT_EQ(QString(target.SevkBelgeNo), "IRS1");
}

// A waybill line W1 (key 10) of serials S1 and S2, partly invoiced by line 20 of invoice F1.
class PartialSerials : public CompanyTest {
 protected:
  PartialSerials() {
    AddSerial("H", "W1", 10, "S1", 5);
    AddSerial("H", "W1", 10, "S2", 3);
    // Read before the invoice's row is added, because after that two rows carry the serial S1 and
    // the query would no longer name one.
    parent = company.Int("SELECT SIRA_NO FROM TBLSERITRA WHERE SERI_NO = 'S1'");
    // PARENT_ID ties the invoice's 2 pieces to the waybill row they came from. S2 gets no such
    // row.
    AddSerial("J", "F1", 20, "S1", 2, {{"PARENT_ID", parent}});
    line.IncKeyNo = 20;
    line.STra_FATIRSNO = "F1";
    line.STra_FTIRSIP = u'1';
    line.Irsaliyeno = "W1";
    line.STra_ACIK = "C1";
    line.Stra_SubeKodu = 1;
  }

  // MIKTAR and INIT_MIKTAR start out equal, so a later difference between them shows what the
  // tested call changed.
  void AddSerial(const char* kind, const char* number, int key, const char* serial, double quantity,
                 const Cells& cells = {}) {
    company.Insert("TBLSERITRA",
                   {{"SUBE_KODU", 1},
                    {"STOK_KODU", "A"},
                    {"GCKOD", "G"},
                    {"KAYIT_TIPI", "A"},
                    {"BELGETIP", kind},
                    {"BELGENO", number},
                    {"STRA_INC", key},
                    {"SERI_NO", serial},
                    {"MIKTAR", quantity},
                    {"INIT_MIKTAR", quantity}},
                   cells);
  }

  int parent = 0;
  TGnlKalem line;
};

TEST_F(PartialSerials, TheWaybillsSerialRowsGiveWhatTheInvoiceTakes) {
  // The header row makes W1 an existing waybill; the next test leaves it out and so stands for a
  // deleted one.
  company.Insert("TBLFATUIRS",
                 {{"SUBE_KODU", 1}, {"FTIRSIP", "3"}, {"FATIRS_NO", "W1"}, {"CARI_KODU", "C1"}});
  SerialList serials{{.SeriNo = "S1", .Miktar = 3}, {.SeriNo = "S2", .Miktar = 1}};
  const QHash<QString, double> consumed{{"S1", 1}};
  // S1 asks for 3, of which 1 is already consumed, so 2 are passed on: 5 - 2 leaves 3. No invoice
  // row points to S2, and it keeps its 3.
  ParcaliFaturaSeriBagla(serials, &consumed, false, 0, line);
  EXPECT_THAT(company.Rows(
                  "SELECT SERI_NO, MIKTAR, AKTARILAN_MIKTAR FROM TBLSERITRA WHERE BELGETIP = 'H' ORDER BY 1"),
              ElementsAre("S1|3|2", "S2|3|0"));
}

TEST_F(PartialSerials, TheRowsOfADeletedWaybillAreEmptiedAndThoseNeverPassedOnGo) {
  SerialList serials{{.SeriNo = "S1", .Miktar = 2}};
  // S1 is still the parent of the invoice's row, so its row remains with nothing left in MIKTAR
  // and with INIT_MIKTAR lowered from 5 to the 2 passed on. S2 was never passed on and is removed.
  ParcaliFaturaSeriBagla(serials, nullptr, false, 0, line);
  EXPECT_THAT(
      company.Rows(
          "SELECT SERI_NO, MIKTAR, INIT_MIKTAR, AKTARILAN_MIKTAR FROM TBLSERITRA WHERE BELGETIP = 'H'"),
      ElementsAre("S1|0|2|2"));
}

}  // namespace

namespace {

// The export order O1 of C1 with its file header and two letters of credit becomes invoice F1.
TEST_F(ExportFiles, AnExportFileFollowsTheDocumentMadeOfItsOrder) {
  AddFileRow(company, "TBLIHRDOSYAMAS", "O1", {{"TIP", "1"}});
  AddFileRow(company, "TBLIHRAKREDATIF", "O1", {{"AKREDITIF_NO", "LC-1"}, {"TUTAR", 100}});
  AddFileRow(company, "TBLIHRAKREDATIF", "O1", {{"AKREDITIF_NO", "LC-2"}, {"TUTAR", 50}});
  TGnlFat order(nullptr, PARAM(), afSSip);
  order.Ust.FtIrSip = afSSip;
  order.Ust.FatIrs_No = "O1";
  order.Ust.Cari.Kod = "C1";
  TUstBilgiler invoice;
  invoice.FtIrSip = afSFat;
  invoice.FatIrs_No = "F1";
  invoice.Cari.Kod = "C1";
  EXPECT_TRUE(IhracatDosyasiAktar(order, invoice));
  // The second call must not double the rows: the invoice still ends up with one header and two
  // letters of credit.
  EXPECT_TRUE(IhracatDosyasiAktar(order, invoice));
  // The file is copied, not moved. O1 keeps its letter 6 and TIP 1, while the copy takes the
  // invoice's letter 1 and TIP 0.
  EXPECT_THAT(company.Rows("SELECT DOSYANO, FTIRSIP, TIP, SUBE_KODU FROM TBLIHRDOSYAMAS ORDER BY 1"),
              ElementsAre("F1|1|0|-99", "O1|6|1|-99"));
  EXPECT_THAT(company.Rows("SELECT DOSYANO, FTIRSIP, AKREDITIF_NO, TUTAR, SUBE_KODU FROM TBLIHRAKREDATIF "
                           "WHERE DOSYANO = 'F1' ORDER BY 3"),
              ElementsAre("F1|1|LC-1|100|-99", "F1|1|LC-2|50|-99"));
  EXPECT_EQ(company.Count("TBLIHRBANKA"), 0);

  // An order without an export file is no failure.
  order.Ust.FatIrs_No = "NONE";
  EXPECT_TRUE(IhracatDosyasiAktar(order, invoice));
}

}  // namespace
