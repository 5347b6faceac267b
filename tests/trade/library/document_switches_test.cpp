/*
 * Checks small trade helpers, from number formats and date parsing to customer locks, order risk
 * and assortment fields. Several of them read settings or tables, so a test calls once without the
 * row, adds it through company and calls again. The order of steps therefore matters: a setting
 * written early in a test stays in force for its later lines.
 */
#include "trade/library/document_switches.h"

#include "core/baselib/messages.h"
#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "stock/variants/variant_sql.h"
#include "tests/support/company_test.h"
#include "trade/engine/document_line.h"

namespace {

using DocumentSwitches = CompanyTest;

TEST_F(DocumentSwitches, NumberFormatsFollowTheirFlags) {
  // The first argument limits the decimals, and -1 leaves them as the value has them. The last
  // flag pads with zeros, 1.234,5 becoming 1.234,50, and the middle one decides whether zero is
  // shown as 0 or as empty text.
  EXPECT_EQ(SayiFormatiOlustur(2, false, false, 1234.5), "1.234,5");
  EXPECT_EQ(SayiFormatiOlustur(2, false, true, 1234.5), "1.234,50");
  EXPECT_EQ(SayiFormatiOlustur(0, false, false, 0), "");
  EXPECT_EQ(SayiFormatiOlustur(0, true, false, 0), "0");
  EXPECT_EQ(SayiFormatiOlustur(-1, false, false, 0.125), "0,125");
}

TEST_F(DocumentSwitches, SmallUtilities) {
  EXPECT_EQ(SqlEsitlikEkle("C_YEDEK6", 'X'), "C_YEDEK6 = 'X'");
  EXPECT_EQ(SqlEsitlikEkle("C_YEDEK6", QChar()), "C_YEDEK6 = NULL");
  // A mask left at zeros or blanks is no date, so the second argument comes back as the default.
  EXPECT_EQ(MaskeliTarihCevir("00/00/0000", 5), 5);
  EXPECT_EQ(MaskeliTarihCevir("  .  .    ", 5), 5);
  EXPECT_EQ(MaskeliTarihCevir("15.02.2026", 5), EncodeDate(2026, 2, 15));
  int a = 1, b = 2;
  BellekTakas(&a, &b, sizeof a);
  // After the swap a is 2 and b is 1, so 2 * 10 + 1 gives 21; one comparison covers both
  // variables.
  EXPECT_EQ(a * 10 + b, 21);
  EXPECT_EQ(AktifSirketYili(), GV().SirketYili);
  EXPECT_EQ(EntegrasyonKayitTarihi(), Today());
}

TEST_F(DocumentSwitches, CodeDescriptions) {
  company.Insert("TBLMASRAF", {{"MKOD", "M1"}, {"MUHKOD", "770"}, {"ACIKLAMA", "Genel"}});
  QString text;
  // The flag true puts the account code MUHKOD between the code and its description.
  EXPECT_TRUE(KodAciklamasiGetir('M', "M1", true, text));
  EXPECT_EQ(text, "M1 :  770 : Genel");
  EXPECT_FALSE(KodAciklamasiGetir('S', "NONE", false, text));
  // Kind F answers true even for a code that was never stored, and clears the text left by the
  // earlier call. The unknown kind Q answers false.
  EXPECT_TRUE(KodAciklamasiGetir('F', "X", false, text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(KodAciklamasiGetir('Q', "X", false, text));
}

TEST_F(DocumentSwitches, AssortmentFieldsAndKindTexts) {
  TGnlKalem line;
  line.Ekalan = "E0";
  line.ReferansKodu = "R3";
  EXPECT_EQ(AsortiSahaAdi(), "EKALAN");
  EXPECT_EQ(AsortiKoduGetir(line), "E0");
  // The setting moves both helpers together: field name S_YEDEK1 goes with the line's
  // ReferansKodu, as EKALAN goes with Ekalan when nothing is set.
  company.ProgramParameter("FATURA", "ASORTISAHA", "3");
  EXPECT_EQ(AsortiSahaAdi(), "S_YEDEK1");
  EXPECT_EQ(AsortiKoduGetir(line), "R3");
  company.ProgramParameter("FATURA", "ASORTISAHA", "X");
  EXPECT_ANY_THROW(AsortiSahaAdi()) << "a setting that is no number is refused";
  // The same bad setting that makes the field name throw gives only an empty code here.
  EXPECT_EQ(AsortiKoduGetir(line), "");

  EXPECT_EQ(AltFatMetinSec(afLokalDepo, "F", "2", "3"), "3");
  EXPECT_EQ(AltFatMetinSec(afAmbarC, "X", "2", "3"), "");
  EXPECT_EQ(AltFatMetinSec(afAmbarG, "F", "2", "3"), "2");
  // The expected text is read from the module messages without its & sign, so the test does not
  // depend on the wording.
  EXPECT_EQ(BelgeTipiMetniEkle(afSFat), RemoveText("&", GetModulMessageText(18, 1)));
  EXPECT_EQ(BelgeTipiMetniEkle(afSPSIrs), BelgeTipiMetniEkle(afSIrs));
  EXPECT_EQ(BelgeTipiMetniEkle(afSatTeklif), RemoveText("&", GetModulMessageText(10, 40)));
  EXPECT_EQ(BelgeTipiMetniEkle(afSAIrs), "");
}

TEST_F(DocumentSwitches, CustomerStockLocksRisksAndReturnSeries) {
  company.Account("C1", {}).Insert("TBLCARISTOK", {{"CARI_KOD", "C1"}, {"STOK_KODU", "A"}, {"KILIT", "E"}});
  EXPECT_TRUE(CariStokKilitli("C1", "A"));
  // An empty customer code is never locked, although a locked row for stock A exists.
  EXPECT_FALSE(CariStokKilitli("", "A"));
  EXPECT_FALSE(CariRiskTakibiVarmi('C', "C1", true));
  EXPECT_TRUE(CariRiskTakibiVarmi('C', "", true));
  EXPECT_TRUE(CariRiskTakibiVarmi('E', "", false));

  EXPECT_FALSE(IadeSeriVarmi());
  company.ProgramParameter("FATURA", "IADESERI");
  EXPECT_TRUE(IadeSeriVarmi());

  // Without RISKLIMITORAN an order carries no risk amount, even with a rate of its own. Once it is
  // set, the rate 10 gives 10 % of 200, which is 20, and a rate of 0 falls back to the parameter's
  // 25 %, which is 50. A sales invoice stays at 0.
  EXPECT_EQ(SiparisRiskTutari(afSSip, 200, 10), 0);
  company.ProgramParameter("FATURA", "RISKLIMITORAN", "25");
  EXPECT_EQ(SiparisRiskTutari(afSSip, 200, 10), 20);
  EXPECT_EQ(SiparisRiskTutari(afSSip, 200, 0), 50);
  EXPECT_EQ(SiparisRiskTutari(afSFat, 200, 10), 0);

  EXPECT_TRUE(IrsIhrCariIsleVarmi(ftKapali, afAFat));
  EXPECT_FALSE(IrsIhrCariIsleVarmi(ftIhracat, afSFat));
  // The setting is a list parted by semicolons; 7 is in it and 2 is not.
  company.ProgramParameter("DINDEPO", "OTOMATIKISLEM", "3;7");
  EXPECT_TRUE(DinamikDepoOtomatikIslem(1, 7));
  EXPECT_FALSE(DinamikDepoOtomatikIslem(1, 2));
}

}  // namespace

namespace {

TEST_F(DocumentSwitches, AFieldIsSetOnlyWhenItsValueChanges) {
  company.Account("C1", {{"CARI_ISIM", "Bir"}});
  TXQuery card;
  card.SetTable("TBLCASABIT", {"CARI_KOD"});
  card.Open();
  // The assignments below work on the current row, so the test stops here if C1 is not found.
  ASSERT_TRUE(card.FindKey({"C1"}));
  // Writing the value already there must leave the row unedited.
  SahaDegeriAta(card, "CARI_ISIM", QVariant(QString("Bir")));
  EXPECT_FALSE(card.AnyFieldEdited());
  SahaDegeriAta(card, "CARI_ISIM", QVariant(QString("İki")));
  EXPECT_TRUE(card.AnyFieldEdited());
  EXPECT_EQ(card["CARI_ISIM"].AsString(), "İki");
}

}  // namespace
