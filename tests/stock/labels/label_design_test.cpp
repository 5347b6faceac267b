#include <QApplication>

#include "core/support/cipher.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kLabelDesign = 290;

class LabelDesign : public CompanyTest {};

TEST_F(LabelDesign, StartsANewDesignWithOneLabelARowAndKeepsItsTemplateEncoded) {
  auto screen = Open(kLabelDesign);
  screen.Fill("DizaynKodu", "ETK1");
  EXPECT_EQ(screen.Value("yazici"), "0");
  EXPECT_EQ(screen.Number("EtiketSayisi"), 1);
  screen.Fill(
      {{"DizaynAdi", "Raf etiketi"}, {"yazici", 12}, {"port", 5}, {"EtiketEn", 50}, {"EtiketBoy", 30}});
  screen.Fill("OUTPUT", "^XA {STOK_KODU} ^XZ");
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT DIZAYN_KODU, PRINTER_TIPI, PORT, RIBBON, ETIKET_SAYISI, CARISTOKTIP FROM "
                           "BARKODMAS"),
              ElementsAre("ETK1|12|5|E|1|NULL"));
  const QString stored = company.Text("SELECT OUTPUT FROM BARKODMAS");
  EXPECT_NE(stored, "^XA {STOK_KODU} ^XZ");
  EXPECT_EQ(QString::fromUtf8(DecodeString(stored)), "^XA {STOK_KODU} ^XZ");

  screen.Fill("DizaynKodu", "ETK1");
  EXPECT_EQ(screen.Text("OUTPUT"), "^XA {STOK_KODU} ^XZ");
}

// A stock code as Code 128, the name, and the first sales price with two decimals.
TEST_F(LabelDesign, StoresTheFieldsOfADesign) {
  company.Insert("BARKODMAS", {{"DIZAYN_KODU", "ETK1"}, {"DIZAYN_ADI", "Raf"}, {"PRINTER_TIPI", "12"}});
  auto screen = Open(kLabelDesign);
  screen.Fill("DizaynKodu", "ETK1");
  screen.Click("tsSaha");
  screen.Fill(
      {{"BarkodMu", true}, {"cbIcerik", 0}, {"BarkodTip", 2}, {"XKoordinat", 10}, {"YKoordinat", 10}});
  screen.Save();
  screen.Fill({{"cbIcerik", 1}, {"YKoordinat", 60}});
  screen.Save();
  screen.Fill({{"cbIcerik", 20}, {"Ondalik", 2}, {"YKoordinat", 90}});
  screen.Save();
  screen.Screenshot("label_design");
  EXPECT_THAT(
      company.Rows("SELECT TEXT_PROG, BARKOD, BASILACAK_ALAN, BARKOD_TIP, ONDALIK FROM BARKODBIL ORDER BY "
                   "INCKEYNO"),
      ElementsAre("0|E|0|2|0", "0|H|1|-1|0", "0|H|20|-1|2"));
}

// A stored text field made a program field starts from the first content, upright, and keeps no text.
TEST_F(LabelDesign, AStoredTextFieldMadeAProgramFieldStartsFromTheFirstContent) {
  company.Insert("BARKODMAS", {{"DIZAYN_KODU", "ETK1"}, {"DIZAYN_ADI", "Raf"}, {"PRINTER_TIPI", "12"}});
  company.Insert("BARKODBIL", {{"DIZAYN_KODU", "ETK1"},
                               {"TEXT_PROG", "1"},
                               {"BARKOD", "H"},
                               {"BASILACAK_ALAN", -1},
                               {"ROTASYON", "1"},
                               {"TEXT", "ABC"}});
  auto screen = Open(kLabelDesign);
  screen.Fill("DizaynKodu", "ETK1");
  screen.Click("tsSaha");
  screen.Fill({{"ALAN_TIP", 0}, {"XKoordinat", 15}});
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT TEXT_PROG, BASILACAK_ALAN, ROTASYON, TEXT FROM BARKODBIL"),
              ElementsAre("0|0|0|NULL"));
}

// A change of a stored field's kind starts its symbology and angle again from the first of each.
TEST_F(LabelDesign, AStoredFieldGivenAnotherKindStartsFromTheFirstSymbologyAndAngle) {
  company.Insert("BARKODMAS", {{"DIZAYN_KODU", "ETK1"}, {"DIZAYN_ADI", "Raf"}, {"PRINTER_TIPI", "12"}});
  company.Insert("BARKODBIL", {{"DIZAYN_KODU", "ETK1"},
                               {"TEXT_PROG", "0"},
                               {"BARKOD", "E"},
                               {"BASILACAK_ALAN", 1},
                               {"BARKOD_TIP", "2"},
                               {"ROTASYON", "2"}});
  auto screen = Open(kLabelDesign);
  screen.Fill("DizaynKodu", "ETK1");
  screen.Click("tsSaha");
  screen.Fill({{"ALAN_TIP", 1}, {"Text", "ABC"}});
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT TEXT_PROG, BARKOD_TIP, ROTASYON, TEXT FROM BARKODBIL"),
              ElementsAre("1|0|0|ABC"));
}

// The part fields apply only to several labels a row: Tab goes on past them to the ribbon and on to the
// shadow edit that saves, and a click on one still lands on the row gap.
TEST_F(LabelDesign, TabPassesThePartFieldsThatDoNotApplyAndSaves) {
  auto screen = Open(kLabelDesign);
  screen.Fill({{"DizaynKodu", "ETK1"}, {"DizaynAdi", "Raf"}});
  screen.Click("ParcaEtBos");
  EXPECT_EQ(screen.Focused(), "SatirBosluk");
  screen.Focus("SutunBosluk");
  screen.Press(Qt::Key_Tab);
  EXPECT_TRUE(screen.Get<QWidget>("Ribbon").isAncestorOf(QApplication::focusWidget())) << screen.Focused();
  for (int press = 0; press < 3; ++press) screen.Press(Qt::Key_Tab);
  EXPECT_THAT(company.Rows("SELECT DIZAYN_KODU, PARCA_ET_BOS FROM BARKODMAS"), ElementsAre("ETK1|0"));
}

TEST_F(LabelDesign, ShowsTheFieldsOnlyOfAStoredDesign) {
  auto screen = Open(kLabelDesign);
  screen.Fill("DizaynKodu", "NEW");
  screen.Click("tsSaha");
  EXPECT_EQ(screen.Focused(), "DizaynKodu");
}

}  // namespace
