/*
 * Tests how official numbers are formed from document numbers, checked for earlier use, remembered
 * per series and linked to an e-document row. An official number is a three-letter prefix, the
 * year and nine digits; registered series, program parameters and the customer's e-document status
 * decide which prefix is used and whether a number is given at all. Tests add rows and parameters
 * step by step, so the same call may answer differently further down.
 */
#include "trade/library/official_numbers.h"

#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "trade/engine/document_header.h"
#include "trade/totals/document_parameters.h"

namespace {

using testing::ElementsAre;
using OfficialNumbers = CompanyTest;

// A fixed day, since its year becomes part of the expected numbers.
const TDateTime kDay = EncodeDate(2026, 3, 10);

TEST_F(OfficialNumbers, ThePrefixIsTheRegisteredSeriesOrGib) {
  // ABC is not registered yet, so GIB takes its place. Of the twelve digits the last nine are
  // kept: 000000001234 becomes 2026 and 000001234.
  EXPECT_EQ(GibFatirsNoOlustur("ABC000000001234", "ABC", true, kDay, true), "GIB2026000001234");
  company.Insert("TBLEFATSERI", {{"SERI", "ABC"}});
  EXPECT_EQ(GibFatirsNoOlustur("ABC000000001234", "ABC", true, kDay, true), "ABC2026000001234");
  // With the third argument false no year is put in; the number comes back as it was, but in
  // capitals.
  EXPECT_EQ(GibFatirsNoOlustur("abc000000001234", "", false, kDay, true), "ABC000000001234");
  // The last argument false keeps the letters XYZ although that series is not registered.
  EXPECT_EQ(GibFatirsNoOlustur("XYZ000000001234", "XYZ", true, kDay, false), "XYZ2026000001234");
  // The e-archive prefix here is EAR, so ABC gives way to GIB even though it is now registered as
  // a series.
  EXPECT_EQ(GibEArsivNoOlustur("ABC000000001234", "EAR", true, kDay), "GIB2026000001234");
  // From 123456789012 only the last eight digits are kept, with a zero before them: 056789012.
  // Under the parameter set below, the last nine are kept instead: 456789012.
  EXPECT_EQ(GibFatirsNoSeridenOlustur("abc123456789012", kDay), "abc2026056789012");

  company.ProgramParameter("FATURA", "GIBFATIRSNOYILSONKAR");
  EXPECT_EQ(GibFatirsNoSeridenOlustur("abc123456789012", kDay), "abc2026456789012");
  // With this parameter the number's own letters are kept, although QQQ is neither the given
  // prefix nor registered.
  company.ProgramParameter("EFATURA", "FATNOSERIDEGISKEN");
  EXPECT_EQ(GibFatirsNoOlustur("QQQ000000001234", "ABC", true, kDay, true), "QQQ2026000001234");
}

TEST_F(OfficialNumbers, APurchaseInvoiceOfAnEInvoiceCustomerTakesNoneUnlessAsked) {
  // S1 has been an e-invoice user since 2020, well before the document's day, which makes its
  // purchase invoice an electronic one.
  company.Account("S1").Insert("TBLEBELGEKULLANICI",
                               {{"EFATVERGI", "1"}, {"KAVCARI", "S1"}, {"EFATTARIH", "2020-01-01"}});
  PARAM parameters;
  parameters.EFATUYGULANSIN = u'E';
  EXPECT_EQ(OtoAlisFatNoVer(afAFat, parameters, "S1", kDay, "ABC000000001234", ftKapali, ftBosTip, false),
            "");
  // The parameter is the request for a number: the same call that answered with empty text now
  // forms one.
  company.ProgramParameter("FATURA", "OTOALISFATNO");
  EXPECT_EQ(OtoAlisFatNoVer(afAFat, parameters, "S1", kDay, "ABC000000001234", ftKapali, ftBosTip, false),
            "ABC2026000001234");
  // C9 is no e-invoice user and e-archive is not switched on, so a sales invoice keeps its plain
  // number and a waybill gets none.
  EXPECT_EQ(OtoAlisFatNoVer(afSFat, parameters, "C9", kDay, "ABC000000001234", ftKapali, ftBosTip, false),
            "ABC000000001234");
  EXPECT_EQ(OtoAlisFatNoVer(afSIrs, parameters, "C9", kDay, "ABC000000001234", ftKapali, ftBosTip, false),
            "");
  // With e-archive in place of e-invoice the same sales invoice for C9 now gets an official
  // number.
  parameters.EFATUYGULANSIN = u'H';
  parameters.EARSIVUYGULANSIN = u'E';
  EXPECT_EQ(OtoAlisFatNoVer(afSFat, parameters, "C9", kDay, "ABC000000001234", ftKapali, ftBosTip, false),
            "ABC2026000001234");
}

TEST_F(OfficialNumbers, AnOfficialNumberIsUsedOnceAmongSalesDocuments) {
  EXPECT_FALSE(GibFatirsNoKontrol(afSFat, "ABC2026000001234", false));
  company.Insert("TBLFATUIRS", {{"SUBE_KODU", 1},
                                {"FTIRSIP", "1"},
                                {"FATIRS_NO", "ABC000000001234"},
                                {"CARI_KODU", "C1"},
                                {"GIB_FATIRS_NO", "ABC2026000001234"}});
  // True means the number is taken. An invoice blocks it for sales waybills as well, but neither
  // for a proforma nor for a purchase invoice.
  EXPECT_TRUE(GibFatirsNoKontrol(afSFat, "ABC2026000001234", false));
  EXPECT_TRUE(GibFatirsNoKontrol(afSIrs, "ABC2026000001234", false));
  EXPECT_FALSE(GibFatirsNoKontrol(afSProforma, "ABC2026000001234", false));
  EXPECT_FALSE(GibFatirsNoKontrol(afAFat, "ABC2026000001234", false));
  // This parameter switches the check off, so a number in use is no longer reported.
  company.ProgramParameter("FATURA", "GIBFATIRSNOKONTROL");
  EXPECT_FALSE(GibFatirsNoKontrol(afSFat, "ABC2026000001234", false));

  EXPECT_FALSE(GibFatirsNoEBelgedeVarmi(afSIrs, "IRS2026000000001", false));
  company.Insert("TBLEFATURA", {{"SUBE_KODU", 1}, {"FTIRSIP", "3"}, {"GIB_FATIRS_NO", "IRS2026000000001"}});
  EXPECT_TRUE(GibFatirsNoEBelgedeVarmi(afSIrs, "IRS2026000000001", false));
  // The last argument true leaves the row just found out of account. A sales invoice does not see
  // it either, because the row has the waybill's letter 3.
  EXPECT_FALSE(GibFatirsNoEBelgedeVarmi(afSIrs, "IRS2026000000001", true));
  EXPECT_FALSE(GibFatirsNoEBelgedeVarmi(afSFat, "IRS2026000000001", false));
}

TEST_F(OfficialNumbers, TheLastEDocumentNumberIsOneRowPerSeries) {
  TXQuery query;
  EXPECT_TRUE(EFatuNoGuncelle(query, "ABC", afSFat, "ABC000000000005"));
  // The second store updates the row of the first, so the series still has one row.
  EXPECT_TRUE(EFatuNoGuncelle(query, "ABC", afSFat, "ABC000000000006"));
  EXPECT_THAT(company.Rows("SELECT SUBE_KODU, TIP, SERI, NUMARA FROM TBLEFATUNO"),
              ElementsAre("1|1|ABC|ABC000000000006"));
  company.Insert("TBLFATUIRS",
                 {{"SUBE_KODU", 1}, {"FTIRSIP", "1"}, {"FATIRS_NO", "ABC000000000009"}, {"CARI_KODU", "C1"}});
  // With this parameter the highest number among the stored documents wins: 9 is kept although the
  // call passes 7.
  company.ProgramParameter("EFATURA", "SONNUMARAKULLAN");
  EXPECT_TRUE(EFatuNoGuncelle(query, "ABC", afSFat, "ABC000000000007"));
  EXPECT_EQ(company.Text("SELECT NUMARA FROM TBLEFATUNO"), "ABC000000000009");
  company.FailSql("TBLEFatuNo");
  // A database error is answered with false and does not reach the caller as an exception.
  EXPECT_FALSE(EFatuNoGuncelle(query, "ABC", afSFat, "ABC000000000010"));
}

class LinkedEInvoice : public CompanyTest {
 protected:
  // Two e-document rows are set up: the first is tied to the invoice under an old official number,
  // the second lies in envelope Z1 with no document. key is the second row, the one to be linked.
  LinkedEInvoice() {
    company.Insert(
        "TBLFATUIRS",
        {{"SUBE_KODU", 1}, {"FTIRSIP", "1"}, {"FATIRS_NO", "ABC000000001234"}, {"CARI_KODU", "C1"}});
    company.Insert("TBLEFATZARF", {{"ZARFID", "Z1"}, {"SUBE_KODU", 1}, {"CARI_KODU", "OLD"}});
    company.Insert("TBLEFATURA", {{"SUBE_KODU", 1},
                                  {"FTIRSIP", "1"},
                                  {"FATIRS_NO", "ABC000000001234"},
                                  {"CARI_KODU", "C1"},
                                  {"GIB_FATIRS_NO", "OLD2026000000001"}});
    company.Insert("TBLEFATURA", {{"SUBE_KODU", 1}, {"ZARFID", "Z1"}, {"GIB_FATIRS_NO", "ABC2026000001234"}});
    key = company.Int("SELECT INCKEYNO FROM TBLEFATURA WHERE ZARFID = 'Z1'");
    header.FtIrSip = afSFat;
    header.FatIrs_No = "ABC000000001234";
    header.Cari.Kod = "C1";
  }

  // Puts all three tables into one list in a fixed order, so that one comparison shows a change in
  // any of them.
  QStringList State() const {
    return company.Rows("SELECT INCKEYNO, FATIRS_NO, CARI_KODU, FTIRSIP FROM TBLEFATURA ORDER BY INCKEYNO") +
           company.Rows("SELECT GIB_FATIRS_NO FROM TBLFATUIRS") +
           company.Rows("SELECT CARI_KODU FROM TBLEFATZARF");
  }

  int key = 0;
  TUstBilgiler header;
};

TEST_F(LinkedEInvoice, TheChosenRowTakesTheDocumentOver) {
  EFaturaNoBagla(header, key);
  const QString linked = QString::number(key);
  // The old row, inserted just before and so numbered key - 1, loses its document number. The
  // chosen row takes over number, customer and kind, the invoice takes that row's official number,
  // and the envelope's customer changes from OLD to C1.
  EXPECT_THAT(State(), ElementsAre(QString::number(key - 1) + "|NULL|C1|1", linked + "|ABC000000001234|C1|1",
                                   "ABC2026000001234", "C1"));
}

TEST_F(LinkedEInvoice, AFailureLeavesEveryTableAsItWas) {
  const QStringList before = State();
  // Only the envelope update fails, so the other tables match their earlier state only if the
  // whole link is undone.
  company.FailSql("Update TBLEFATZARF");
  EXPECT_THROW(EFaturaNoBagla(header, key), std::exception);
  EXPECT_EQ(State(), before);
  // Key 0 stands for no row chosen: nothing is changed and nothing is thrown.
  EFaturaNoBagla(header, 0);
  EXPECT_EQ(State(), before);
}

}  // namespace
