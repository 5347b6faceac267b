#include "stock/counts/serials/count_serial_form.h"

#include "controls/grids/list_grid.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using CountSerialForm = CompanyTest;

SerialList TwoSerials() {
  SerialList serials(2);
  serials[0].SeriNo = "S1";
  serials[1].SeriNo = "S2";
  for (TSeri_Rec& serial : serials) serial.Miktar = serial.YedMiktar = 1;
  return serials;
}

TEST_F(CountSerialForm, ASerialTypedAfterDeletingAllIsKeptAndFillsTheLine) {
  AddStock(company, "A");
  SerialList serials = TwoSerials();
  double quantity = 2;
  ExpectDialog([this](ScreenDriver& screen) {
    auto& grid = screen.Get<TKavrelCxGrid>("SeriGrid");
    grid.FocusRecord(0);
    grid.DblClick();
    EXPECT_EQ(screen.Text("SeriNo"), "S1");
    messages.Yes();
    screen.Click("HepsiniSil");
    EXPECT_EQ(screen.Number("serimiktar"), 0);
    ASSERT_TRUE(screen.Fill({{"SeriNo", "S9"}, {"Miktar", 2}}));
    screen.Click("Sakla");
    EXPECT_FALSE(screen.IsOpen()) << "two of two are counted";
    if (screen.IsOpen()) screen.Close();
  });
  SaySeriGirisFormuAcKisa("A", {}, quantity, u'G', Today(), 0, 1, serials);
  ASSERT_EQ(serials.size(), 1);
  EXPECT_EQ(serials[0].SeriNo, "S9");
  EXPECT_EQ(serials[0].Miktar, 2);
}

TEST_F(CountSerialForm, ItClosesOnlyWhenTheSerialsMakeUpTheLine) {
  AddStock(company, "A");
  SerialList serials = TwoSerials();
  double quantity = 3;
  ExpectDialog([this](ScreenDriver& screen) {
    messages.AllowErrors();
    screen.Close();
    EXPECT_TRUE(screen.IsOpen()) << "two serials for a line of three";
    screen.Click("TamBtn");
    EXPECT_TRUE(screen.IsOpen());
    ASSERT_TRUE(screen.Fill({{"SeriNo", "S3"}, {"Miktar", 1}}));
    screen.Click("Sakla");
    EXPECT_FALSE(screen.IsOpen());
    if (screen.IsOpen()) {
      messages.Yes();
      screen.Click("HepsiniSil");
      screen.Close();
    }
  });
  SaySeriGirisFormuAcKisa("A", {}, quantity, u'G', Today(), 0, 1, serials);
  EXPECT_THAT(messages, Showed(4, 1007));
  EXPECT_EQ(serials.size(), 3);
}

// A quick range keeps the width of its first number; a first number that is none is refused. A range goes to
// a line of a quantity: on a line of 0 it adds nothing and says so.
TEST_F(CountSerialForm, AQuickRangeFillsItsLineAndNoneOfNoQuantity) {
  AddStock(company, "A");
  for (const double line : {0.0, 4.0}) {
    SCOPED_TRACE(line);
    SerialList serials;
    double quantity = line;
    ExpectDialog([this, line](ScreenDriver& screen) {
      screen.Click("tsHizliSeriGirisi");
      EXPECT_FALSE(screen.Fill("BasSeri", "a"));
      ASSERT_TRUE(screen.Fill({{"BasSeri", "0098"}, {"BitSeri", "0101"}, {"Ondeger", "X"}}));
      if (line == 0) messages.Yes();
      screen.Click("OnayBtn");
      if (screen.IsOpen()) screen.Close();
    });
    SaySeriGirisFormuAcKisa("A", {}, quantity, u'G', Today(), 0, 1, serials);
    QStringList numbers;
    for (const TSeri_Rec& serial : serials) numbers << serial.SeriNo;
    EXPECT_EQ(numbers, line == 0 ? QStringList() : QStringList({"X0098", "X0099", "X0100", "X0101"}));
    if (line == 0) EXPECT_THAT(messages, Showed(4, 2184));
    messages.Clear();
  }
}

// Where each serial is one and made by itself, leaving its second quantity starts the next serial; a row of
// the list chosen by a double click puts the focus into its serial.
TEST_F(CountSerialForm, LeavingTheQuantityOfAnAutomaticSerialStartsTheNext) {
  AddStock(company, "A", {{"SERI_GIR_OT", "E"}, {"SERI_MIK", "E"}});
  company.Update("SERIPARAM", {{"OPSIYONEL_SAHALAR", 1}});
  SerialList serials = TwoSerials();
  double quantity = 2;
  ExpectDialog([](ScreenDriver& screen) {
    auto& grid = screen.Get<TKavrelCxGrid>("SeriGrid");
    ASSERT_TRUE(screen.Focus("SeriGrid"));
    grid.FocusRecord(0);
    grid.DblClick();
    EXPECT_EQ(screen.Focused(), "SeriNo");
    ASSERT_EQ(screen.Text("SeriNo"), "S1");
    ASSERT_TRUE(screen.Fill("Miktar2", "2"));
    EXPECT_EQ(screen.Text("SeriNo"), "");
    EXPECT_EQ(screen.Number("Miktar2"), 0);
    screen.Click("TamBtn");
  });
  SaySeriGirisFormuAcKisa("A", {}, quantity, u'G', Today(), 0, 1, serials);
  EXPECT_EQ(serials.size(), 2);
}

// The list's columns go by the serial parameters' optional fields: here the second quantity alone.
TEST_F(CountSerialForm, TheListShowsTheOptionalFieldsThatTheParametersAskFor) {
  AddStock(company, "A");
  company.Update("SERIPARAM", {{"OPSIYONEL_SAHALAR", 1}});
  SerialList serials = TwoSerials();
  double quantity = 2;
  ExpectDialog([](ScreenDriver& screen) {
    const auto& grid = screen.Get<TKavrelCxGrid>("SeriGrid");
    QStringList shown;
    for (const int column : grid.VisibleColumns()) shown << grid.ColumnAt(column).Title;
    EXPECT_EQ(shown, QStringList({"SERİ NO", "SERİ NO 2", "MİKTAR", "MİKTAR 2", "AÇIKLAMA 1", "AÇIKLAMA 2"}));
    EXPECT_TRUE(screen.IsVisible("Miktar2"));
    EXPECT_FALSE(screen.IsVisible("SeriNo3"));
    screen.Click("TamBtn");
  });
  SaySeriGirisFormuAcKisa("A", {}, quantity, u'G', Today(), 0, 1, serials);
}

// A row opened by a double click shows its expiry, and saving it again keeps that expiry.
TEST_F(CountSerialForm, AnEditedSerialKeepsItsExpiry) {
  AddStock(company, "A");
  company.Update("SERIPARAM", {{"OPSIYONEL_SAHALAR", 2}});
  SerialList serials = TwoSerials();
  serials[0].SKT = EncodeDate(2027, 6, 30);
  double quantity = 2;
  ExpectDialog([](ScreenDriver& screen) {
    auto& grid = screen.Get<TKavrelCxGrid>("SeriGrid");
    grid.FocusRecord(0);
    grid.DblClick();
    EXPECT_EQ(screen.Text("dtpSonKulTar"), "30.06.2027");
    ASSERT_TRUE(screen.Fill("aciklama1", "raf 3"));
    screen.Click("Sakla");
    if (screen.IsOpen()) screen.Click("TamBtn");
  });
  SaySeriGirisFormuAcKisa("A", {}, quantity, u'G', Today(), 0, 1, serials);
  ASSERT_EQ(serials.size(), 2);
  EXPECT_EQ(serials[0].SeriAciklama1, "raf 3");
  EXPECT_EQ(serials[0].SKT, EncodeDate(2027, 6, 30));
}

// The serial's pop-up menu traces what a serial from production was made of.
TEST_F(CountSerialForm, TheSerialsMenuTracesAProductionSerial) {
  AddStock(company, "A");
  SerialList serials = TwoSerials();
  double quantity = 2;
  ExpectDialog([](ScreenDriver& screen) {
    ASSERT_TRUE(screen.Fill("SeriNo", "S7"));
    bool traced = false;
    ExpectDialog([&traced](ScreenDriver& trace) {
      traced = true;
      trace.Close();
    });
    screen.Click("UretimSeriTakibi1");
    EXPECT_TRUE(traced);
    screen.Click("TamBtn");
  });
  SaySeriGirisFormuAcKisa("A", {}, quantity, u'G', Today(), 0, 1, serials);
}

}  // namespace
