/*
 * Tests the checks that decide whether a document has an electronic counterpart, in which state it
 * is, and whether its number belongs to an allowed series. The record checks look for rows in
 * TBLEFATURA and TBLEARSIV by kind, number and customer, while the series checks combine the
 * prefixes in PARAM with registered series, a passed list and program parameters. Rows and
 * parameters pile up within a test, so many expectations hold only at their place in the sequence.
 */
#include "trade/library/edocument_checks.h"

#include "tests/support/company_test.h"
#include "trade/engine/document_header.h"
#include "trade/totals/document_parameters.h"

namespace {

using EDocumentChecks = CompanyTest;

// Adds a row of branch 1 and customer C1; letter is the document kind as stored in FTIRSIP, and
// cells brings the columns that only some tests need.
void AddEDocument(Company& company, const char* letter, const char* number, const Cells& cells = {}) {
  company.Insert("TBLEFATURA",
                 {{"SUBE_KODU", 1}, {"FTIRSIP", letter}, {"FATIRS_NO", number}, {"CARI_KODU", "C1"}}, cells);
}

TEST_F(EDocumentChecks, AnEWaybillRowIsNoEInvoiceOfTheWaybill) {
  // The value 3 in YEDEK4 makes this an e-waybill row, which the e-invoice check must pass over
  // although kind, number and customer all fit.
  AddEDocument(company, "3", "W1", {{"YEDEK4", 3}});
  EXPECT_FALSE(IsEfaturaRecord("W1", "C1", afSIrs, {}));
  EXPECT_TRUE(IsEIrsaliyeRecord("W1", "C1", afSIrs, {}, {}));
  EXPECT_FALSE(IsEIrsaliyeRecord("W1", "C2", afSIrs, {}, {}));
  // The row belongs to C1. Asking for C2 fails by itself, but succeeds when C1 is given as the
  // further customer code.
  EXPECT_TRUE(IsEIrsaliyeRecord("W1", "C2", afSIrs, "C1", {}));

  // A row of letter 4 answers for afAmbarG without any YEDEK4, and not for a sales invoice of the
  // same number.
  AddEDocument(company, "4", "R1");
  EXPECT_TRUE(IsEIrsaliyeRecord("R1", "C1", afAmbarG, {}, {}));
  EXPECT_FALSE(IsEIrsaliyeRecord("R1", "C1", afSFat, {}, {}));
  AddEDocument(company, "1", "F1");
  EXPECT_TRUE(IsEfaturaRecord("F1", "C9", afSFat, "C1"));
  EXPECT_FALSE(IsEfaturaRecord("F1", "C1", afAIrs, {}));
}

TEST_F(EDocumentChecks, EArchiveRecordsAndTheirPaperCopies) {
  company.Insert("TBLEARSIV", {{"SUBE_KODU", 1}, {"FTIRSIP", "1"}, {"FATIRS_NO", "E1"}, {"TIP", "0"}});
  EXPECT_TRUE(IsEArsivRecord("E1", afSFat, true));
  EXPECT_FALSE(IsEArsivRecord("E1", afAFat, false));
  // A second row with TIP 1 joins the TIP 0 row of the same invoice. From then on the flag true
  // answers false, while the flag false still finds the record.
  company.Insert("TBLEARSIV", {{"SUBE_KODU", 1}, {"FTIRSIP", "1"}, {"FATIRS_NO", "E1"}, {"TIP", "1"}});
  EXPECT_FALSE(IsEArsivRecord("E1", afSFat, true));
  EXPECT_TRUE(IsEArsivRecord("E1", afSFat, false));
  EXPECT_FALSE(IsEArsivRecord("E2", afSFat, false));

  company.Insert("TBLFATUIRS",
                 {{"SUBE_KODU", 1}, {"FTIRSIP", "1"}, {"FATIRS_NO", "E3"}, {"CARI_KODU", "C1"}});
  company.Insert(
      "TBLEARSIV",
      {{"SUBE_KODU", 1}, {"FTIRSIP", "1"}, {"FATIRS_NO", "E3"}, {"CARI_KODU", "C1"}, {"DURUM", 1}});
  EXPECT_TRUE(EArsivBekleyenKayitVarmi("E3", "C1"));
  // A record waits only until it has an EARSIVID; filling that column ends the waiting although
  // DURUM is still 1.
  company.Update("TBLEARSIV", {{"EARSIVID", "X-1"}}, "FATIRS_NO = 'E3'");
  EXPECT_FALSE(EArsivBekleyenKayitVarmi("E3", "C1"));
}

TEST_F(EDocumentChecks, SeriesArePrefixesOrRegisteredSeries) {
  PARAM parameters;
  parameters.EFATBIRIMKOD = "ABC";
  parameters.EARSIVBIRIMKOD = "EAR";
  // The prefix is compared without regard to case: abc matches ABC. With the e-archive flag on,
  // EARSIVBIRIMKOD is the prefix that counts instead.
  EXPECT_TRUE(EFaturaSeriKontrol(parameters, "abc000000000001", nullptr, false, false, false, false));
  EXPECT_FALSE(EFaturaSeriKontrol(parameters, "XYZ000000000001", nullptr, false, false, false, false));
  EXPECT_TRUE(EFaturaSeriKontrol(parameters, "EAR000000000001", nullptr, true, false, false, false));

  EXPECT_FALSE(EFaturaSeriKontrol(parameters, "ABC000000000001", nullptr, false, false, true, false));
  company.Insert("TBLEFATSERI", {{"SERI", "IHR"}, {"C_YEDEK2", "I"}});
  EXPECT_TRUE(EFaturaSeriKontrol(parameters, "IHR000000000001", nullptr, false, false, true, false));
  const QStringList listed{"LST"};
  EXPECT_TRUE(EFaturaSeriKontrol(parameters, "LST000000000001", &listed, false, false, true, false));
  // This parameter lifts the check for export documents, so even XYZ passes; the last flag, when
  // true, brings the check back.
  company.ProgramParameter("EFATURA", "IHRACATNUMARAKONTROL");
  EXPECT_TRUE(EFaturaSeriKontrol(parameters, "XYZ000000000001", nullptr, false, false, true, false));
  EXPECT_FALSE(EFaturaSeriKontrol(parameters, "XYZ000000000001", nullptr, false, false, true, true));

  // Both series are registered, but the E in C_YEDEK1 takes OFF out of use.
  company.Insert("TBLEIRSSERI", {{"SERI", "IRS"}})
      .Insert("TBLEIRSSERI", {{"SERI", "OFF"}, {"C_YEDEK1", "E"}});
  EXPECT_TRUE(EIrsaliyeSeriKontrol("IRS000000000001", nullptr));
  EXPECT_FALSE(EIrsaliyeSeriKontrol("OFF000000000001", nullptr));

  // The parameter lists company names parted by semicolons. This company is the second of them, so
  // XYZ, refused at the start of the test, now passes.
  company.ProgramParameter("EFATURA", "NUMARAKONTROLYAPMA", "OTHER;" + company.Name());
  EXPECT_TRUE(EFaturaSeriKontrol(parameters, "XYZ000000000001", nullptr, false, false, false, false));
}

TEST_F(EDocumentChecks, ANumberWithoutThePrefixMayStillBeInARegisteredSeries) {
  PARAM parameters;
  parameters.EFATBIRIMKOD = "ABC";
  parameters.EARSIVBIRIMKOD = "EAR";
  // One series for each sort: XYZ is plain, IHR is for export, ARC is for e-archive, and ARE is
  // for e-archive with the class mark E. Each is accepted only for its own sort of document.
  company.Insert("TBLEFATSERI", {{"SERI", "XYZ"}})
      .Insert("TBLEFATSERI", {{"SERI", "IHR"}, {"C_YEDEK2", "I"}})
      .Insert("TBLEFATSERI", {{"SERI", "ARC"}, {"C_YEDEK1", "A"}})
      .Insert("TBLEFATSERI", {{"SERI", "ARE"}, {"C_YEDEK1", "A"}, {"C_YEDEK2", "E"}});
  struct Case {
    const char* number;
    bool earchive, earchive_class, export_document, allowed;
  };
  // ARC and ARE change places when earchive_class is set. The prefix EAR is refused there as well,
  // so with that flag the prefix alone is not enough. Number and flags are printed on failure,
  // because all rows share one expectation.
  for (const Case& c : {
           Case{"XYZ000000000001", false, false, false, true},
           Case{"IHR000000000001", false, false, false, false},
           Case{"ARC000000000001", false, false, false, false},
           Case{"XYZ000000000001", false, false, true, false},
           Case{"ARC000000000001", true, false, false, true},
           Case{"ARE000000000001", true, false, false, false},
           Case{"ARE000000000001", true, true, false, true},
           Case{"ARC000000000001", true, true, false, false},
           Case{"EAR000000000001", true, true, false, false},
           Case{"XYZ000000000001", true, false, false, false},
       })
    EXPECT_EQ(EFaturaSeriKontrol(parameters, c.number, nullptr, c.earchive, c.earchive_class,
                                 c.export_document, false),
              c.allowed)
        << c.number << " e-archive " << c.earchive << " class " << c.earchive_class << " export "
        << c.export_document;
  // A listed series passes for e-invoice and e-archive alike without being registered, but the
  // list does not open the way for others.
  const QStringList listed{"LST"};
  EXPECT_TRUE(EFaturaSeriKontrol(parameters, "LST000000000001", &listed, false, false, false, false));
  EXPECT_TRUE(EFaturaSeriKontrol(parameters, "LST000000000001", &listed, true, false, false, false));
  EXPECT_FALSE(EFaturaSeriKontrol(parameters, "QQQ000000000001", &listed, false, false, false, false));
}

TEST_F(EDocumentChecks, TheStateOfAnEWaybillAndOfADocumentBoundToIt) {
  EXPECT_EQ(EIrsaliyeDurumu("W1", afSIrs), 0);
  AddEDocument(company, "3", "W1", {{"YEDEK4", 3}, {"DURUM", 1}});
  EXPECT_EQ(EIrsaliyeDurumu("W1", afSIrs), 1);
  // The update has no condition and relies on W1 being the only row so far. DURUM 3 still answers
  // 1, even with an envelope; only DURUM 2 moves the answer to 2.
  company.Update("TBLEFATURA", {{"ZARFID", "Z1"}, {"DURUM", 3}});
  EXPECT_EQ(EIrsaliyeDurumu("W1", afSIrs), 1);
  company.Update("TBLEFATURA", {{"DURUM", 2}});
  EXPECT_EQ(EIrsaliyeDurumu("W1", afSIrs), 2);

  // F1 has no ZARFID, so it counts as a record without an envelope.
  AddEDocument(company, "1", "F1", {{"DURUM", 1}});
  EXPECT_TRUE(EBelgeZarfsizKayitVarmi("F1", afSFat));
  TUstBilgiler header;
  header.FtIrSip = afSFat;
  header.FatIrs_No = "F1";
  // F1 has an e-document row and is answered with false; F2 has none and gets true. As a purchase
  // invoice, F2 gets false with either last argument.
  EXPECT_FALSE(BelgeTarihKilidiKontrol(header, 1, 0));
  header.FatIrs_No = "F2";
  EXPECT_TRUE(BelgeTarihKilidiKontrol(header, 1, 0));
  header.FtIrSip = afAFat;
  EXPECT_FALSE(BelgeTarihKilidiKontrol(header, 1, 0));
  EXPECT_FALSE(BelgeTarihKilidiKontrol(header, 1, 3));
}

TEST_F(EDocumentChecks, ExportWaybillsAndExemptions) {
  PARAM parameters;
  parameters.EFATIHRACAT = true;
  TUstBilgiler header;
  header.FtIrSip = afSIrs;
  header.Tipi = ftIhracat;
  EXPECT_TRUE(EFatIhracatIrsaliyesiMi(header, parameters));
  EXPECT_TRUE(IstisnaGosterilir(header, parameters, false));
  // The export type ftIhrKayit overrules Tipi: the waybill no longer counts as an export one, and
  // the exemption is hidden even with the last flag true.
  header.Exporttype = ftIhrKayit;
  EXPECT_FALSE(EFatIhracatIrsaliyesiMi(header, parameters));
  EXPECT_FALSE(IstisnaGosterilir(header, parameters, true));
  header.FtIrSip = afSFat;
  // For a sales invoice the e-archive mark E is enough to show the exemption, although the export
  // type is still ftIhrKayit.
  parameters.GIBEArsiv = u'E';
  EXPECT_TRUE(IstisnaGosterilir(header, parameters, false));
}

}  // namespace
