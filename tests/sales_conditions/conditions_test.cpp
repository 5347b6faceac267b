/*
 * Prices sales lines through TKosul against the demo company's data and checks prices, discount
 * slots and policy scripts. The usual path is to build an invoice for a customer and a date,
 * prepare a TKosul from its condition code with Hazirla, and then ask for the detail of a line.
 * TKosul is built on the invoice's address, so the invoice comes first. Two derived fixtures add
 * general discount rates and a script that runs on the lines.
 */
#include "sales_conditions/condition_engine.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/warning.h"
#include "module/start_up.h"
#include "tests/support/company_test.h"
#include "tests/support/stock_cards.h"
#include "trade/conversions/conversion_conditions.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

using testing::ElementsAre;

// The demo company's conditions on its customers, applied as an invoice would apply them.
class ConditionStories : public DemoTest {
 protected:
  // Scripts are forgotten before every test, so none that an earlier test left in memory can price
  // this one's lines.
  ConditionStories() { ForgetConditionScripts(); }

  TDateTime ThisYear(int month, int day) const { return EncodeDate(CurrentYear(), month, day); }
  // The year is taken from today, so the fixed prices hold only while the demo rows are dated
  // relative to the current year.
  static int CurrentYear() { return ToQDate(Today()).year(); }

  // An invoice to the customer on the date, priced by its condition.
  std::unique_ptr<TGnlFat> Invoice(const QString& account, TDateTime date, QChar from_lists = u'H') {
    PARAM parameters{};
    parameters.FiyatlarListeden = from_lists;
    auto fat = std::make_unique<TGnlFat>(&errors, parameters, afSFat);
    fat->Ust.FtIrSip = afSFat;
    fat->Ust.Tarih = fat->Ust.KosulTarihi = fat->Ust.FiyatTarihi = date;
    fat->Ust.Cari.Kod = account;
    fat->Ust.KosulKodu = company.Text("SELECT KOSULKODU FROM TBLCASABIT WHERE CARI_KOD = '" + account + "'");
    return fat;
  }

  TGnlKalem Line(const QString& stock, double quantity) const {
    TGnlKalem line;
    line.STra_KOD = stock;
    line.STra_GCMIK = quantity;
    line.STOK_GRKOD = company.Text("SELECT GRUP_KODU FROM TBLSTSABIT WHERE STOK_KODU = '" + stock + "'");
    line.ST_BRAGIR = 1;
    for (int i = 0; i < 4; ++i)
      line.Fiyatlar[i] = company.Number("SELECT SATIS_FIAT" + QString::number(i + 1) +
                                        " FROM TBLSTSABIT WHERE STOK_KODU = '" + stock + "'");
    return line;
  }

  // The detail of a line, as the document engine asks for it.
  TKosulDetay Price(TKosul& kosul, const TGnlFat& fat, TGnlKalem& line, int payment_days = 0) {
    const int list =
        company.Int("SELECT LISTE_FIATI FROM TBLCASABIT WHERE CARI_KOD = '" + fat.Ust.Cari.Kod + "'");
    // A customer whose list number is 0 is priced from list 1; other numbers pass through
    // unchanged.
    TKosulDetay detay = kosul.DetayVer({.Kalem = &line,
                                        .VadeGun = payment_days,
                                        .KosulTarihi = fat.Ust.KosulTarihi,
                                        .FiyatTarihi = fat.Ust.FiyatTarihi,
                                        .NullListeFiyat = list == 0 ? 1 : list});
    // The price goes back into the caller's line, which some tests then hand to IskontolariVer, so
    // they call Price first.
    line.STra_BF = detay.KalemBrutFiyat;
    return detay;
  }

  double PriceOf(const QString& account, const QString& stock, TDateTime date, QChar from_lists = u'H') {
    auto fat = Invoice(account, date, from_lists);
    TKosul kosul(fat.get());
    kosul.Hazirla(fat->Ust.KosulKodu, *fat);
    TGnlKalem line = Line(stock, 1);
    return Price(kosul, *fat, line).KalemBrutFiyat;
  }

  THataForm errors{true};
};

TEST_F(ConditionStories, TheListOfTheBranchAndOfTheCustomersGroupWins) {
  EXPECT_DOUBLE_EQ(PriceOf("120-004", "BAK-001", ThisYear(3, 15)), 83.70);
  EXPECT_DOUBLE_EQ(PriceOf("120-005", "BAK-001", ThisYear(3, 15)), 75.60);  // OTEL has no second price
  // Branch 2 has a March price of its own, 86.80, but in January it gets 83.70, the March figure
  // from before the sign-in.
  company.SignIn("ADMIN", 2);
  EXPECT_DOUBLE_EQ(PriceOf("120-004", "BAK-001", ThisYear(3, 15)), 86.80);
  EXPECT_DOUBLE_EQ(PriceOf("120-004", "BAK-001", ThisYear(1, 15)), 83.70);
}

// A conversion, on the floor below, reaches the engine through what the start-up fills in.
TEST_F(ConditionStories, AConversionPricesItsLinesByTheSameCondition) {
  StartUp();
  auto fat = Invoice("120-004", ThisYear(3, 15));
  const ConversionConditions conditions(*fat, *fat);
  ASSERT_TRUE(conditions.HasMaster());
  const int list = company.Int("SELECT LISTE_FIATI FROM TBLCASABIT WHERE CARI_KOD = '120-004'");
  const TGnlKalem line = Line("BAK-001", 1);
  EXPECT_DOUBLE_EQ(
      conditions.Detail(line, 0, list == 0 ? 1 : list, fat->Ust.FiyatTarihi, fat->Ust.KosulTarihi)
          .KalemBrutFiyat,
      83.70);
}

TEST_F(ConditionStories, WithoutAValidRowTheCardPricesOnlyWhenListsAreNotRequired) {
  // One day before the current year no list row is valid: with H the card price 79.40 stands in,
  // with E the price is 0.
  const TDateTime new_years_eve = EncodeDate(CurrentYear() - 1, 12, 31);
  EXPECT_DOUBLE_EQ(PriceOf("120-004", "BAK-001", new_years_eve, u'H'), 79.40);
  EXPECT_DOUBLE_EQ(PriceOf("120-004", "BAK-001", new_years_eve, u'E'), 0);
}

TEST_F(ConditionStories, PaymentDaysBelowTheDetailsDueDaysDiscountThePrice) {
  company.ProgramParameter("FATURA", "KOSULFIYATYUVARLA", "2")
      .ProgramParameter("FATURA", "KOSULBRAGIRLIKKULLANMA");
  auto fat = Invoice("120-001", ThisYear(3, 15));
  TKosul kosul(fat.get());
  ASSERT_TRUE(kosul.Hazirla(fat->Ust.KosulKodu, *fat));

  TGnlKalem lentils = Line("BAK-005", 25);
  lentils.ST_BRAGIR = 0;  // the weight does not count under the switch
  EXPECT_DOUBLE_EQ(Price(kosul, *fat, lentils, 17).KalemBrutFiyat, 51.75);
  EXPECT_THAT(kosul.IskontolariVer(lentils), ElementsAre(4, 0, 0, 0, 0, 0));

  TGnlKalem rice = Line("BAK-001", 8);
  // Seventeen days earn a reduction that goes into the price and leaves the slots of this line at
  // 0: 92.07 x 0.85 = 78.2595, rounded to 78.26. At 40 days the full 92.07 is charged.
  EXPECT_DOUBLE_EQ(Price(kosul, *fat, rice, 17).KalemBrutFiyat, 78.26);
  EXPECT_THAT(kosul.IskontolariVer(rice), ElementsAre(0, 0, 0, 0, 0, 0));
  EXPECT_DOUBLE_EQ(Price(kosul, *fat, rice, 40).KalemBrutFiyat, 92.07);
}

// A compound step of no days, or of less, compounds nothing; the price is rounded as after any step.
TEST_F(ConditionStories, ACompoundStepOfNoDaysStillRoundsThePrice) {
  company.ProgramParameter("FATURA", "KOSULFIYATYUVARLA", "2");
  // The extra decimals make the rounding visible: 83.7049 has to come out as 83.70. In the test
  // above the same 8 units at 40 days cost 92.07, so an increase would show as well.
  company.Execute("UPDATE TBLSTOKFIAT SET FIYAT1 = 83.7049 WHERE STOKKODU = 'BAK-001'");
  for (const char* step : {"-30", "0"}) {
    company.ProgramParameter("FATURA", "KOSULBILESIKFAIZ", step);
    auto fat = Invoice("120-001", ThisYear(3, 15));
    TKosul kosul(fat.get());
    ASSERT_TRUE(kosul.Hazirla(fat->Ust.KosulKodu, *fat));
    TGnlKalem rice = Line("BAK-001", 8);
    EXPECT_DOUBLE_EQ(Price(kosul, *fat, rice, 40).KalemBrutFiyat, 83.70) << step;
  }
}

TEST_F(ConditionStories, AnExtraConditionAddsItsDiscountByTheWayItIsSummed) {
  // Writes the summing mode and the two flags first and only then prepares a fresh TKosul, so that
  // the new values are the ones applied. Returns slot 1, which is element 0.
  const auto slot1 = [this](const char* sum, const char* overwrite, const char* add) {
    company.Execute(QString("UPDATE TBLKOSULEK SET ISKTOPLAMSEKLI = ") + sum +
                    " WHERE KOSUL_KOD = 'KAMPANYA'");
    company.Execute(QString("UPDATE TBLKOSULMAS SET EKKOSULUSTEYAZ = '") + overwrite + "', EKKOSULTOPLA = '" +
                    add + "' WHERE KOSUL_KOD = 'TOPTAN2'");
    auto fat = Invoice("120-002", ThisYear(3, 15));
    TKosul kosul(fat.get());
    kosul.Hazirla(fat->Ust.KosulKodu, *fat);
    TGnlKalem line = Line("BAK-005", 1);
    return Price(kosul, *fat, line).IskOranlari[0];
  };
  // Discounts of 10 and 5 meet in slot 1. Mode 1 applies them one after the other, 1 - 0.90 x 0.95
  // = 0.145, hence 14.5; mode 2 adds them to 15. With overwriting on and adding off a single rate
  // of 10 remains.
  EXPECT_DOUBLE_EQ(slot1("1", "H", "E"), 14.5);
  EXPECT_DOUBLE_EQ(slot1("2", "H", "E"), 15);
  EXPECT_DOUBLE_EQ(slot1("1", "E", "H"), 10);
}

TEST_F(ConditionStories, NettingFoldsTheDiscountsIntoThePrice) {
  company.Execute("UPDATE TBLKOSULMAS SET KOSTABFIATNETLES = 'E' WHERE KOSUL_KOD = 'TOPTAN2'");
  auto fat = Invoice("120-002", ThisYear(3, 15));
  TKosul kosul(fat.get());
  kosul.Hazirla(fat->Ust.KosulKodu, *fat);
  TGnlKalem line = Line("BAK-005", 1);
  const TKosulDetay detay = Price(kosul, *fat, line);
  // The discounts of 10 and 5 are now inside the price, 55.35 x 0.90 x 0.95 = 47.32425, so the
  // slots must be 0 or they would be taken twice. The tolerance allows for binary fractions.
  EXPECT_NEAR(detay.KalemBrutFiyat, 47.32425, 1e-9);
  EXPECT_THAT(detay.IskOranlari, ElementsAre(0, 0, 0, 0, 0, 0));
}

// An amount detail whose condition takes its value as the price: the document's condition decides, or under
// the switch the line's own one.
TEST_F(ConditionStories, AnAmountIsThePriceByTheDocumentsOrUnderTheSwitchTheLinesCondition) {
  company.Execute("UPDATE TBLKOSDETAY SET ORANTUTAR = 'T' WHERE KOSUL_KOD = 'KAMPANYA'");
  company.Execute("UPDATE TBLKOSULMAS SET KOSTABGIRDEGFIAT = 'E' WHERE KOSUL_KOD = 'KAMPANYA'");
  const auto price = [this] {
    auto fat = Invoice("120-004", ThisYear(3, 15));
    TKosul kosul(fat.get());
    kosul.Hazirla(fat->Ust.KosulKodu, *fat);
    TGnlKalem line = Line("BAK-005", 1);
    // The line carries KAMPANYA while the document keeps the customer's condition, so the result
    // shows whose setting decides.
    line.Stra_KosulK = "KAMPANYA";
    return Price(kosul, *fat, line).KalemBrutFiyat;
  };
  EXPECT_NE(price(), 5) << "the document's condition takes no amount as the price";
  company.ProgramParameter("FATURA", "KOSULSATIRKOSDEGFIYAT");
  EXPECT_DOUBLE_EQ(price(), 5);
}

// General rates 2 / 3 / 1 and a monthly cash discount of 1 that goes to the second slot.
class GeneralDiscounts : public ConditionStories {
 protected:
  GeneralDiscounts() {
    company.Execute("UPDATE TBLKOSGENEL SET ISKORANI = 2, ISKORANI2 = 3, ISKORANI3 = 1, PESISKORAN = 1");
    company.Execute(
        "UPDATE TBLKOSULMAS SET PESISKHANGIISK = 2, FIYATTANDUSULSUN = 'H' WHERE KOSUL_KOD = 'TOPTAN'");
  }

  // The line, due in 45 days, is copied into the document, and KalemBackUp runs after it is added
  // and before the discounts are asked for. As the only line it makes the average 45 days.
  TIskontolar Discounts(int payment_days) {
    auto fat = Invoice("120-001", ThisYear(3, 15));
    fat->Ust.OdemeGunu = payment_days;
    TGnlKalem line = Line("BAK-001", 10);
    line.STra_NF = 80;
    line.STra_ODEGUN = 45;
    fat->Kalemler().KlmList().push_back(std::make_unique<TGnlKalem>(line));
    fat->Kalemler().KalemBackUp();
    TKosul kosul(fat.get());
    kosul.Hazirla(fat->Ust.KosulKodu, *fat);
    return kosul.GenelIskontolariVer(*fat);
  }
};

TEST_F(GeneralDiscounts, PaymentBeforeTheLinesAverageEarnsTheCashDiscount) {
  // Against the average of 45 days, paying at 30 is half a month early: 3 + 0.5 = 3.5 in slot 2.
  // Paying at once is 1.5 months early, so 4.5; paying at 60 earns no cash discount and gives the
  // first rate, 2. With VADEISKVEYAFAIZ at H the three general rates stand side by side.
  EXPECT_THAT(Discounts(30), ElementsAre(0, 3.5, 0, 0, 0, 0));
  EXPECT_THAT(Discounts(0), ElementsAre(0, 4.5, 0, 0, 0, 0));
  EXPECT_THAT(Discounts(60), ElementsAre(2, 0, 0, 0, 0, 0));
  company.Execute("UPDATE TBLKOSULMAS SET VADEISKVEYAFAIZ = 'H' WHERE KOSUL_KOD = 'TOPTAN'");
  EXPECT_THAT(Discounts(30), ElementsAre(2, 3, 1, 0, 0, 0));
}

}  // namespace

namespace {

// The customer's condition runs the company's policy script on every line.
class ConditionPolicyScripts : public ConditionStories {
 protected:
  ConditionPolicyScripts() { company.Execute("UPDATE TBLCARIPARAM SET C_YEDEK3 = 'E', C_YEDEK4 = 'E'"); }

  // The table is left with exactly one script, and the remembered ones are dropped after the
  // insert; otherwise an old script could still run.
  void Script(const QString& code) {
    company.Execute("DELETE FROM TBLKOSSCRIPT");
    company.Insert("TBLKOSSCRIPT", {{"VBSCRIPT", code}});
    ForgetConditionScripts();
  }

  TKosulDetay PriceRice(TKosul& kosul, const TGnlFat& fat) {
    TGnlKalem rice = Line("BAK-001", 8);
    return Price(kosul, fat, rice);
  }
};

TEST_F(ConditionPolicyScripts, TheScriptChangesTheResultAndReadsTheDatabase) {
  auto fat = Invoice("120-001", ThisYear(3, 15));
  TKosul plain(fat.get());
  ASSERT_TRUE(plain.Hazirla(fat->Ust.KosulKodu, *fat));
  Script("");
  const double before = [&] {
    try {
      return PriceRice(plain, *fat).KalemBrutFiyat;
    } catch (const KosulException&) {
      return -1.0;
    }
  }();
  ASSERT_EQ(before, -1.0) << "an empty script refuses";

  // The script names the table STSABIT, and the query reads TBLSTSABIT. The length of the stock
  // name in slot 1 proves that the row was read, and the 0 in the report code that there are no
  // extra details.
  Script(
      "KavDB.RecSQL(\"SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU = 'BAK-001'\");<br>"
      "SonucDetay.Set_IskOranlari(1, KavDB.FieldByName('STOK_ADI').AsString.length);<br>"
      "SonucDetay.RaporKodu = SonucDetay.KalemStokKodu + '/' + KosulDetaylar.DetaySayisi;");
  TKosul kosul(fat.get());
  ASSERT_TRUE(kosul.Hazirla(fat->Ust.KosulKodu, *fat));
  const TKosulDetay detay = PriceRice(kosul, *fat);
  const QString name = company.Text("SELECT STOK_ADI FROM TBLSTSABIT WHERE STOK_KODU = 'BAK-001'");
  EXPECT_DOUBLE_EQ(detay.IskOranlari[0], name.size());
  EXPECT_EQ(detay.RaporKodu, "BAK-001/0");
}

// Dates cross as the script's Dates, both ways.
TEST_F(ConditionPolicyScripts, TheScriptReadsAndWritesDatesAsDates) {
  auto fat = Invoice("120-001", ThisYear(3, 15));
  // JavaScript counts months from 0, so 1 is added to show March as 3, and month 3 in the new Date
  // means April: SabitVadeTar must become 30 April.
  Script(
      "var d = SonucDetay.BelgeTarihi;<br>"
      "SonucDetay.RaporKodu = typeof d + '/' + (d.getMonth() + 1) + '/' + d.getDate() + '/' + "
      "(SonucDetay.FiyatTarihi < new Date(d.getFullYear() + 1, 0, 1));<br>"
      "SonucDetay.SabitVadeTar = new Date(d.getFullYear(), 3, 30);");
  TKosul kosul(fat.get());
  ASSERT_TRUE(kosul.Hazirla(fat->Ust.KosulKodu, *fat));
  const TKosulDetay detay = PriceRice(kosul, *fat);
  EXPECT_EQ(detay.RaporKodu, "object/3/15/true");
  EXPECT_EQ(detay.SabitVadeTar, ThisYear(4, 30));
}

TEST_F(ConditionPolicyScripts, AScriptThatFailsStopsThePricing) {
  auto fat = Invoice("120-001", ThisYear(3, 15));
  // One script for each kind of failure: text that is no JavaScript, a slot outside 1 to 6, and an
  // unknown property, which a plain JavaScript object would simply accept. Hazirla still succeeds;
  // the exception comes with the pricing of a line.
  for (const char* script : {"Dim x: x = 1", "SonucDetay.Set_IskOranlari(9, 1)", "SonucDetay.Yok = 1"}) {
    Script(script);
    TKosul kosul(fat.get());
    ASSERT_TRUE(kosul.Hazirla(fat->Ust.KosulKodu, *fat));
    EXPECT_THROW(PriceRice(kosul, *fat), Exception) << script;
  }
}

}  // namespace
