/*
 * Checks the lookups that turn a document's letter, mark and type into its kind, movement letter,
 * detail table and program, and the search for a related waybill. Some results also depend on
 * state outside the arguments: a program parameter, the session and a stored waybill row.
 */
#include "trade/library/document_kinds.h"

#include "core/session/session.h"
#include "tests/support/company_test.h"

namespace {

using DocumentKinds = CompanyTest;

TEST_F(DocumentKinds, ALetterAndItsMarkFindTheKind) {
  struct Case {
    char letter, mark;
    bool strict;
    TAltFat kind;
  };
  // The strict flag matters for a 9 without a mark: it is afSFat when strict and afAmbarG when
  // not, while mark X gives afAmbarG even when strict.
  for (const Case& c : {Case{'8', 'X', true, afAmbarC},
                        {'8', 'D', true, afLokalDepo},
                        {'8', ' ', true, afDepo},
                        {'9', ' ', true, afSFat},
                        {'9', ' ', false, afAmbarG},
                        {'9', 'X', true, afAmbarG},
                        {'P', ' ', true, afSProforma},
                        {'K', ' ', false, afSFat},
                        {'1', 'D', true, afSFat}})
    EXPECT_EQ(AltFatBul(QChar(c.letter), QChar(c.mark), c.strict), c.kind) << c.letter << c.mark << c.strict;
}

TEST_F(DocumentKinds, TheMovementTypeFollowsTheKindTheTypeAndTheReturnSwitch) {
  EXPECT_EQ(HareketTuruGetir(afSFat, ftIhracat, 'Z'), u'J');
  EXPECT_EQ(HareketTuruGetir(afSFat, ftIade, 'Z'), u'L');
  EXPECT_EQ(HareketTuruGetir(afAFat, ftKapali, 'Z'), u'I');
  EXPECT_EQ(HareketTuruGetir(afSFat, ftBos, 'Z'), u'J');
  // The third argument comes back unchanged here, as this kind settles no letter itself.
  EXPECT_EQ(HareketTuruGetir(afDepo, ftKapali, 'X'), u'X');
  EXPECT_EQ(HareketTuruGetir(afSSIrs, ftIade, 'X'), u'N');
  EXPECT_EQ(HareketTuruGetir(afAIrs, ftIade, 'Z'), u'H');
  // The same call gives H before this switch and L after it, so the setting counts from the next
  // call on.
  company.ProgramParameter("FATURA", "IADETIPI");
  EXPECT_EQ(HareketTuruGetir(afAIrs, ftIade, 'Z'), u'L');
  EXPECT_EQ(HareketTuruGetir(afSIrs, ftZIade, 'Z'), u'M');
  EXPECT_EQ(HareketTuruGetir(afSIrs, ftKapali, 'Z'), u'H');
}

TEST_F(DocumentKinds, DetailTablesAndServiceCodes) {
  EXPECT_EQ(FtIrSipTabloTipi('Z'), 1);
  EXPECT_EQ(FtIrSipTabloTipi('6'), 2);
  EXPECT_EQ(FtIrSipTabloTipi('H'), 3);
  EXPECT_EQ(FtIrSipTabloTipi('Q'), 4);
  EXPECT_EQ(FtIrSipTabloTipi('5'), 0);
  EXPECT_TRUE(HizmetKoduMu("HIZ-KIRA"));
  EXPECT_FALSE(HizmetKoduMu("hiz-KIRA"));
  EXPECT_FALSE(HizmetKoduMu("HI"));
}

TEST_F(DocumentKinds, TheSessionTakesTheProgramOfAKindThatHasOne) {
  BelgeModulProgramAyarla(afAmbarC);
  EXPECT_EQ(Session().Kavrel_Modul, 1);
  EXPECT_EQ(Session().Kavrel_Program, 75);
  BelgeModulProgramAyarla(afSProforma);
  // This kind has no program of its own, so the 75 of the call before stays.
  EXPECT_EQ(Session().Kavrel_Program, 75);
  int module = 9, program = 9;
  BelgeModulProgramBul(afSatTeklif, module, program);
  // Folds both results into one number: module 40 and program 4 give 4004.
  EXPECT_EQ(module * 100 + program, 4004);
}

TEST_F(DocumentKinds, AWaybillFindsItsPartlyInvoicedForm) {
  company.Insert("TBLFATUIRS",
                 {{"SUBE_KODU", 1}, {"FTIRSIP", "E"}, {"FATIRS_NO", "W1"}, {"CARI_KODU", "C1"}});
  EXPECT_TRUE(IlgiliBelgeVarmi(afSIrs, "W1", "C1", false));
  EXPECT_TRUE(IlgiliBelgeVarmi(afSIrs, "W1", {}, true));
  // The waybill is stored for C1, so another customer's code finds nothing.
  EXPECT_FALSE(IlgiliBelgeVarmi(afSIrs, "W1", "C2", false));
  EXPECT_FALSE(IlgiliBelgeVarmi(afAIrs, "W1", {}, false));
  EXPECT_FALSE(IlgiliBelgeVarmi(afSFat, "W1", "C1", false));
}

}  // namespace
