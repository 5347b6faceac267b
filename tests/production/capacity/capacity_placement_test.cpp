/*
 * Exercises the capacity planner on a small plant in a test database: quantities become pieces in
 * a machine's containers, one for each period, and the tests read back units, seconds, ratios,
 * errors and the written pages. The base fixture writes the master data, and Plan builds a new
 * engine from the current options and places one requirement, so options and tables must be
 * changed before it is called. One derived fixture feeds the engine with needs of an MRP run
 * instead, and another adds a second machine to compare candidates. Many figures rest on one sum:
 * 8 working hours are 28,800 seconds, which at 72 seconds a unit make 400 units a day.
 */
#include <QFile>
#include <QFileInfo>

#include "core/baselib/texts.h"
#include "platform/base/text.h"
#include "production/capacity/capacity_engine.h"
#include "production/capacity/recipe_fetch.h"
#include "production/mrp/mrp_run.h"
#include "production/mrp/process_data.h"
#include "production/mrp/process_options.h"
#include "tests/support/company_test.h"
#include "tests/support/mrp.h"

namespace {

// Station ST1 with machine M01 (key 15); the plant's shift V1 works 08:00-12:00 and 13:00-17:00 on week days.
// GOVDE is made on M01 in 72 seconds a unit, of SAC.
class CapacityPlacement : public CompanyTest {
 protected:
  CapacityPlacement() {
    company.Insert("TBLISTASYON", {{"ISTKODU", "ST1"}, {"ISTISIM", "Presler"}});
    company.Insert("TBLMAKINE",
                   {{"INCKEYNO", 15}, {"DEMIR_KODU", "M01"}, {"DEMIR_ISMI", "Pres"}, {"ISTKODU", "ST1"}});
    company.Insert("TBLURETVARDIYA", {{"VARDIYA_KOD", "V1"}});
    // Only the two stretches of kind A give working time, 4 + 4 hours or 28,800 seconds; the hour
    // of kind C between them gives none.
    for (const auto& [kind, from, to] :
         {std::tuple{"A", "08:00", "12:00"}, {"C", "12:00", "13:00"}, {"A", "13:00", "17:00"}})
      company.Insert("TBLURETVARDIYAETKINLIK", {{"VARDIYA_KOD", "V1"},
                                                {"ETKINLIK_TIPI", kind},
                                                {"BASSAATI", QString("1899-12-30 ") + from},
                                                {"BITSAATI", QString("1899-12-30 ") + to}});
    company.Insert("TBLURETVARDIYAPLANITASLAK", {{"VARSAYILAN", "E"}});
    // The plan rows are inserted without a key, so using the day as VARDIYAPLANI_ID relies on the
    // database numbering them 1 to 5 in this order. The 1 of the draft rests on the same
    // numbering.
    for (int day = 1; day <= 5; ++day) {
      company.Insert("TBLURETVARDIYAPLANI", {{"VARDIYAPLANITASLAK_ID", 1},
                                             {"ILGITIPI", "F"},
                                             {"ILGIKODU", "1"},
                                             {"BASTARIHI", "2027-01-01"},
                                             {"HAFTANINGUNU", day}});
      company.Insert("TBLURETVARDIYAPLANIVARDIYA", {{"VARDIYAPLANI_ID", day}, {"VARDIYA_KOD", "V1"}});
    }
    AddMrpStock(company, "GOVDE", true);
    AddMrpStock(company, "SAC", false);
    AddRecipeLine(company, "GOVDE", "SAC", 2, {{"OPNO", "0010"}});
    company.Insert("TBLURETROTA", {{"STOK_KODU", "GOVDE"},
                                   {"OPNO", "0010"},
                                   {"OPKODU", "PRES"},
                                   {"ISTKODU", "ST1"},
                                   {"MAK_INCKEYNO", 15},
                                   {"URETSURE", 72},
                                   {"URETMIK", 1}});
    // 1 to 5 March 2027 run from Monday to Friday, so every day of the horizon has the shift. They
    // are days 60 to 64 of the year (31 + 28 + 1 = 60), the period numbers that the tests expect.
    options.PeriodType = ptDay;
    options.StartDate = EncodeDate(2027, 3, 1);
    options.EndDate = EncodeDate(2027, 3, 5);
    options.KapasitePlanKaynakVeri = kpkCizelge;
  }

  // The engine with its periods, machines and containers, for the master schedule of GOVDE.
  void Prepare() {
    // A container belongs to one machine and one period, so the periods and machines are set up
    // before the containers. Pointers taken from an earlier engine end with it, because this
    // assignment destroys that engine.
    engine = std::make_unique<TCapacityEngine>(options, strings);
    engine->InitializeOperations();
    engine->InitializePeriods();
    engine->InitializeMachines();
    engine->InitializeContainers();
    engine->InitializeForMps({"GOVDE|#|"});
  }

  // 450 GOVDE in period 64 of 2027 (5 March), planned as the master schedule plans, with the lot size and the
  // minimum order that it gives the stock.
  void Plan(double quantity = 450, double lot = 0, double minimum = 0) {
    // Prepare comes first because it replaces the engine that the rest of the method fills.
    Prepare();
    auto requirement = std::make_unique<TCapacityRequirementItem>();
    requirement->MamKoduRecord = engine->StockRecord("GOVDE", "", "AD");
    // The rules are filed under the empty key. A quantity of zero leaves the entry out altogether,
    // which is how a test asks for a plan without rules.
    if (lot > 0) requirement->MamKoduRecord->CariLotSizeDict.insert(QString(), lot);
    if (minimum > 0) requirement->MamKoduRecord->CariMinSipDict.insert(QString(), minimum);
    requirement->Period = 64;
    requirement->Year = 2027;
    requirement->PeriodType = ptDay;
    requirement->Miktar = quantity;
    requirement->Secim = true;
    engine->FCapacityRequirementItemList.push_back(std::move(requirement));
    // The list owns the requirement after the move and the local pointer is null, so the address
    // has to be taken from the list.
    engine->SetCapacityRequirementItem(engine->FCapacityRequirementItemList.front().get());
    engine->PrepareMasterContainerItemForMps();
    // Runs after the placement, since the tests read from the requirement and the engine whether
    // all of it found a place.
    engine->SetProcessedStatus();
  }

  // Adds up the pieces themselves and not the container's own total of seconds, so a test can
  // notice when the two drift apart.
  static double Units(const TCapacityContainer& container) {
    double units = 0;
    for (const TCapacityContainerItem* item : container.ContainerItemList) units += item->UsedQuantity;
    return units;
  }

  // The quantity that each day of machine 15 makes.
  QStringList UnitsPerDay() const {
    // A machine's key joins its database key and the kind of centre with |#|; the 0 is what
    // cctMachine gives. The days come in the order of the horizon, so the last entry is 5 March.
    QStringList days;
    for (const TCapacityContainer* c : engine->Machine("15|#|0")->CapacityContainerList)
      days << QString::number(Units(*c));
    return days;
  }

  // Each entry reads period, units, seconds used, load in per cent and colour: a full 5 March is
  // 64, 400, 28800, 100 and its colour. The colour keeps its single quotes because it goes into
  // the page's script as it is.
  QStringList Days() const {
    QStringList days;
    for (const TCapacityContainer* c : engine->Machine("15|#|0")->CapacityContainerList) {
      days << QString("%1: %2 %3 %4 %5")
                  .arg(c->PeriodNo)
                  .arg(Units(*c))
                  .arg(c->UsedCapacity)
                  .arg(engine->calculateContainerCapacityRatio(c))
                  .arg(engine->getColorOfRatio(engine->calculateContainerCapacityRatio(c)));
    }
    return days;
  }

  TCapacityOptions options;
  TStringRecordEngine strings;
  // Declared last, so it is destroyed before the options and strings that it was built from.
  std::unique_ptr<TCapacityEngine> engine;
};

// 5 March has room for 28,800 / 72 = 400 units. The other 50 go one day back and take 50 x 72 =
// 3,600 seconds, 12.5 per cent of 4 March; the earlier days stay empty.
TEST_F(CapacityPlacement, BackwardBalancingFillsTheDemandDayAndMovesTheRestEarlier) {
  options.KapasiteDengelemePol = kdpGeriDengeYap;
  options.KapasiteBolmePol = kbpFarkliPeriyodMakine;
  Plan();
  EXPECT_EQ(Days(), QStringList({"60: 0 0 0 '#d4f1c3'", "61: 0 0 0 '#d4f1c3'", "62: 0 0 0 '#d4f1c3'",
                                 "63: 50 3600 12.5 '#d4f1c3'", "64: 400 28800 100 '#498b21'"}));
  // The station's load is taken over the whole horizon: 32,400 of 5 x 28,800 = 144,000 seconds is
  // 22.5 per cent. It is the only station, so the factory's colour follows from the same figure.
  EXPECT_EQ(engine->calculateStationCapacityRatio("ST1"), 22.5);
  EXPECT_EQ(engine->getColorOfRatio(engine->calculateFactoryCapacityRatio()), "'#aee48e'");
  EXPECT_TRUE(engine->FCapacityRequirementItemList.front()->AllItemProcessed);
  EXPECT_TRUE(engine->HataList().empty());
}

// A recipe that holds its own product further down ends where the product comes again: the loads are those
// of the recipe without the loop.
TEST_F(CapacityPlacement, ARecipeThatHoldsItsOwnProductEndsWhereItComesAgain) {
  options.KapasiteDengelemePol = kdpDengeYapma;
  options.KapasiteBolmePol = kbpBolme;
  Plan();
  const QStringList without_loop = Days();
  // The line is added after the first plan and found by the second, whose new engine meets the
  // changed recipe. SAC now needs GOVDE, which needs SAC.
  AddRecipeLine(company, "SAC", "GOVDE", 1, {{"OPNO", "0010"}});
  Plan();
  EXPECT_EQ(Days(), without_loop);
  EXPECT_TRUE(engine->FCapacityRequirementItemList.front()->AllItemProcessed);
}

// 450 x 72 = 32,400 seconds stand against 28,800, hence 112.5 per cent. An overloaded day is no
// error here: the requirement still counts as fully processed.
TEST_F(CapacityPlacement, WithoutBalancingTheDemandDayTakesItAll) {
  options.KapasiteDengelemePol = kdpDengeYapma;
  options.KapasiteBolmePol = kbpBolme;
  Plan();
  EXPECT_EQ(Days().back(), "64: 450 32400 112.5 '#ffd5d6'");
  EXPECT_TRUE(engine->FCapacityRequirementItemList.front()->AllItemProcessed);
}

// The route goes before Plan, so the engine never sees one. cetType3 stands for a missing route; a
// route that exists but cannot be used gives cetType4 in the tests further down.
TEST_F(CapacityPlacement, WorkWithoutARouteStaysUnplacedAndIsReported) {
  company.Execute("DELETE FROM TBLURETROTA");
  Plan();
  ASSERT_EQ(engine->HataList().size(), 1u);
  EXPECT_EQ(engine->HataList().front()->ProcessErrType, cetType3);
  EXPECT_FALSE(engine->FCapacityRequirementItemList.front()->AllItemProcessed);
  EXPECT_FALSE(engine->FAllSelectedRequirementsProcessed);
}

TEST_F(CapacityPlacement, TheSummaryPagesShowTheLoadsAndLeadToTheStations) {
  options.KapasiteDengelemePol = kdpDengeYapma;
  options.KapasiteBolmePol = kbpBolme;
  options.RaporPeriodType = ptDay;
  Plan();
  // Returns the raw bytes, because line ends and code page have to be checked before the text is
  // decoded.
  const auto read = [](const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
  };
  // The summary is written first: its path becomes the home path, and the station page made later
  // links back to it.
  const QString chart_path = engine->CreateHTMLAndURLForSonuc();
  EXPECT_TRUE(QFileInfo(chart_path).fileName().startsWith("Capacity_"));
  EXPECT_EQ(engine->HomeHtmlPath(), chart_path);
  const QByteArray bytes = read(chart_path);
  EXPECT_TRUE(bytes.contains("\r\n")) << "lines end with CR LF";
  EXPECT_TRUE(bytes.contains("\xDDstasyon")) << "İ in windows-1254";
  const QString chart = FromCodePage(bytes, CodePage::kWindows1254);
  EXPECT_TRUE(chart.contains("style=\"width:940px;\"")) << "5 days of 28 px and 800";
  EXPECT_TRUE(chart.contains("VUVOro.dll/BMP/warn")) << "ST1 is over capacity";
  EXPECT_LT(chart.indexOf("VUVOro.dll/BMP/warn\" title"), chart.indexOf("IstasyonDetail_ST1\" class"));
  // The label rounds 112.5 to 113, while the table page shows 112.50 for the same load.
  EXPECT_TRUE(chart.contains(",64,\"ST1\",'<span style=\"color:#fc0001;font-size:11px;\">%113</span>']"))
      << "the point of 5 March carries what its click asks for";
  // Elements 4 and 5 of a point are its period and station, so a click on this one asks for
  // IstasyonChartClick_64|#|ST1, the same command as the link in the table.
  EXPECT_TRUE(chart.contains("'IstasyonChartClick_' + data[4] + '|#|' + data[5]"));
  EXPECT_TRUE(chart.contains("color: '#aee48e'")) << "ST1's chart in the colour of its overall 22.5 %";

  const QString table = FromCodePage(read(engine->CreateHTMLAndURLForSonuc2()), CodePage::kWindows1254);
  EXPECT_TRUE(table.contains("href=\"IstasyonChartClick_64|#|ST1\""));
  EXPECT_TRUE(table.contains(">112.50</a>"));
  EXPECT_TRUE(table.contains(">" + DateToStr(EncodeDate(2027, 3, 5)) + "</a>"))
      << "the day in the program's format";

  // A machine name with markup in it shows whether the page writes names as plain text. The new
  // plan is needed because the existing engine was set up with the old name.
  company.Execute("UPDATE TBLMAKINE SET DEMIR_ISMI = '<b>Pres & Co</b>'");
  engine = nullptr;
  Plan();
  engine->CreateHTMLAndURLForSonuc();
  const QString detail =
      FromCodePage(read(engine->CreateHTMLAndURLForIstasyonDetail("ST1")), CodePage::kWindows1254);
  EXPECT_TRUE(QFileInfo(engine->LastHtmlPath()).fileName().startsWith("CapacityIstasyonDetail_"));
  EXPECT_TRUE(detail.contains("href=\"MakineDetail_15\""));
  EXPECT_TRUE(detail.contains("ST1 İstasyonu Kapasite Raporu"));
  EXPECT_TRUE(
      detail.contains("href=\"" + QFileInfo(engine->HomeHtmlPath()).fileName() + "\" title=\"Geri\""));
  EXPECT_FALSE(detail.contains("<b>Pres")) << "names from the database are escaped";
  EXPECT_TRUE(detail.contains("min: '")) << "the axis runs over the planned periods";
  // Each CR LF holds one LF, so equal counts mean that no line ends in a bare LF.
  EXPECT_EQ(detail.count('\n'), detail.count("\r\n")) << "every line ends in CR LF";

  // The engine stays the same and only the language changes, so the page's texts must be looked up
  // when it is written, not when the engine is built.
  company.SetLanguage(Language::kEnglish);
  const QString english =
      FromCodePage(read(engine->CreateHTMLAndURLForIstasyonDetail("ST1")), CodePage::kWindows1254);
  EXPECT_TRUE(english.contains("Capacity Report of Station ST1"));
  EXPECT_TRUE(english.contains("\" title=\"Back\""));
}

}  // namespace

namespace {

// With a quantity of 0 there is no time per unit to work with, so ProductionTimeUnit stays 0.
// Nothing may be placed, not even a part, and the whole 450 is reported in a single error.
TEST_F(CapacityPlacement, AStepThatNamesNoQuantityMadeIsLeftUnplacedAndReported) {
  company.Execute("UPDATE TBLURETROTA SET URETMIK = 0");
  options.KapasiteDengelemePol = kdpGeriDengeYap;
  Plan();
  EXPECT_EQ(engine->RecipeEngine().RotaGetir("GOVDE", "", {}, {}, 0)->front().front()->ProductionTimeUnit, 0);
  EXPECT_EQ(UnitsPerDay(), QStringList({"0", "0", "0", "0", "0"}));
  ASSERT_EQ(engine->HataList().size(), 1u);
  EXPECT_EQ(engine->HataList().front()->ProcessErrType, cetType4);
  EXPECT_EQ(engine->HataList().front()->TotalQuantity, 450);
  // Two balancing and four splitting policies give eight pairs, each with an engine of its own, so
  // a second error in the list would come from that same plan.
  for (const TKapDengePol balancing : {kdpGeriDengeYap, kdpDengeYapma})
    for (const TKapBolmePol2 split : {kbpFarkliPeriyodMakine, kbpFarkliPeriyod, kbpFarkliMakine, kbpBolme}) {
      options.KapasiteDengelemePol = balancing;
      options.KapasiteBolmePol = split;
      Plan();
      EXPECT_EQ(UnitsPerDay(), QStringList({"0", "0", "0", "0", "0"})) << balancing << " " << split;
      EXPECT_EQ(engine->HataList().size(), 1u) << balancing << " " << split;
    }
}

TEST_F(CapacityPlacement, APieceIsReadyByTheEndOfTheWeekItIsMadeIn) {
  // The horizon now covers two whole weeks, 9 and 10 of 2027, the latter running from 8 to 14
  // March. A period number has to be read by the period type: 10 means a week here, not a day.
  options.PeriodType = ptWeek;
  options.EndDate = EncodeDate(2027, 3, 14);
  Prepare();
  TCapacityContainerItem* item =
      engine->createCapacityContainerItem("GOVDE", "", "AD", nullptr, 2027, 10, 10, "GOVDE", "");
  // The piece is made by hand and not by Plan, so it needs its route step before it can be
  // inserted: the step tells how long a unit takes.
  item->CapacityRotaOperation =
      engine->RecipeEngine().RotaGetir("GOVDE", "", {}, {}, 0)->front().front().get();
  TCapacityContainer* week =
      engine->getCapacityContainer(engine->Machine("15|#|0"), engine->getPeriodItem(10, 2027));
  const TCapacityContainerItem* placed = engine->InsertIntoSuitableMachine(week, item);
  ASSERT_TRUE(placed);
  EXPECT_EQ(ToQDate(placed->HazirOlmaliTarih).toString(Qt::ISODate), "2027-03-14")
      << "not the tenth day of the year";
}

// The flag picks the direction: with lots of 25, false rounds 60 up to 75 and true rounds 55 down
// to 50. An exact multiple such as 50 stays as it is, and a minimum of 100 lifts 30 to 100.
TEST_F(CapacityPlacement, LotsRoundTheQuantityMade) {
  Plan();
  TStokKoduRecord* stock = engine->StockRecord("GOVDE", "", "AD");
  TCapacityContainerItem item{.StokKoduRecord = stock};
  EXPECT_EQ(engine->setMinSipAndLotSize(&item, false, 30), 30) << "without rules, unchanged";
  stock->CariMinSipDict.insert(QString(), 100);
  EXPECT_EQ(engine->setMinSipAndLotSize(&item, false, 30), 100);
  stock->CariMinSipDict.clear();
  stock->CariLotSizeDict.insert(QString(), 25);
  EXPECT_EQ(engine->setMinSipAndLotSize(&item, false, 60), 75);
  EXPECT_EQ(engine->setMinSipAndLotSize(&item, true, 55), 50);
  EXPECT_EQ(engine->setMinSipAndLotSize(&item, false, 50), 50);
  EXPECT_FALSE(engine->ControlForLotSizeAndMinSip(&item)) << "only the master schedule rounds to lots";
}

// Under the master schedule a lot size or a minimum order makes more than the need; what is more stays free
// with the piece that made it.
TEST_F(CapacityPlacement, UnderTheMasterScheduleLotsAndMinimumsAreMadeAndTheSurplusKeptFree) {
  TMpsEngine* schedule = reinterpret_cast<TMpsEngine*>(this);  // only its presence counts
  options.MpsEngine_ = schedule;
  // Looks at the last day of the horizon, 5 March. When the day does not hold exactly one piece it
  // gives their number instead, so a wrongly divided quantity shows in the failure message.
  const auto demand_day = [&] {
    const std::vector<TCapacityContainerItem*>& pieces =
        engine->Machine("15|#|0")->CapacityContainerList.back()->ContainerItemList;
    return pieces.size() == 1
               ? QString("%1 free %2").arg(pieces[0]->UsedQuantity).arg(pieces[0]->FreeQuantity)
               : QString("%1 pieces").arg(pieces.size());
  };
  // The need is 30 and the minimum 100, so 100 are made and 70 stay free.
  Plan(30, 0, 100);
  EXPECT_EQ(demand_day(), "100 free 70");
  EXPECT_EQ(UnitsPerDay(), QStringList({"0", "0", "0", "0", "100"}));
  // 60 takes three lots of 25, so 75 are made and 15 stay free. The plain plan of 60 after it also
  // shows that a rule does not carry over from one plan to the next.
  Plan(60, 25);
  EXPECT_EQ(demand_day(), "75 free 15");
  Plan(60);
  EXPECT_EQ(demand_day(), "60 free 0") << "without rules the need is made";
  options.MpsEngine_ = nullptr;
  Plan(60, 25);
  EXPECT_EQ(demand_day(), "60 free 0") << "only the master schedule rounds to lots";
}

// MAKINETIPI 3 makes the machine a subcontractor, for which URETSURE is a lead time: 172,800
// seconds are two days. With the demand day that makes three days, 3 to 5 March, of 450 / 3 = 150
// units each.
TEST_F(CapacityPlacement, ASubcontractorSpreadsItsLeadTimeOverTheDays) {
  company.Execute("UPDATE TBLMAKINE SET MAKINETIPI = 3");
  company.Execute("UPDATE TBLURETROTA SET URETSURE = 172800");
  options.KapasiteDengelemePol = kdpGeriDengeYap;
  options.KapasiteBolmePol = kbpFarkliPeriyodMakine;
  Plan();
  EXPECT_EQ(UnitsPerDay(), QStringList({"0", "0", "150", "150", "150"}))
      << "two days back, in three equal parts";
  EXPECT_NEAR(engine->calculateCapacityCenterPeriodCapacityRatio(engine->Machine("15|#|0"),
                                                                 engine->getPeriodItem(64, 2027)),
              0, 1e-10)
      << "an unlimited subcontractor never fills up";

  // The same missing quantity that leaves work unplaced on an ordinary machine does not stop a
  // subcontractor; the spread stays as it was.
  company.Execute("UPDATE TBLURETROTA SET URETMIK = 0");
  Plan();
  EXPECT_EQ(Days().value(4).section(' ', 1, 1), "150") << "its route names no quantity: a second a piece";

  // 432,000 seconds are five days, so the quantity falls into six parts of 75. The horizon has
  // only five days, and the sixth part joins the one on 5 March: 75 + 75 = 150.
  company.Execute("UPDATE TBLURETROTA SET URETMIK = 1, URETSURE = 432000");
  Plan();
  EXPECT_EQ(UnitsPerDay(), QStringList({"75", "75", "75", "75", "150"}))
      << "six days from the first: the one beyond the horizon goes to its last day";
  EXPECT_TRUE(engine->HataList().empty());
}

TEST_F(CapacityPlacement, ASubcontractorWithoutLeadTimeShipsOnTheDepartureItsTimetableKeeps) {
  company.Execute("UPDATE TBLMAKINE SET MAKINETIPI = 3");
  // With no lead time the timetable decides. In order of return the departures are days 3, 1 and
  // 2; day 1 is not later than 3, but 2 is later than 1, so Tuesday is kept. Tuesday to Friday are
  // four days of 450 / 4 = 112.5 units.
  company.Execute("UPDATE TBLURETROTA SET URETSURE = 0");
  // Three trips come back on Friday, one after the other: they left on Wednesday, Monday and Tuesday.
  for (const auto& [leaves, back] : {std::pair{3, "10:00"}, {1, "11:00"}, {2, "12:00"}})
    company.Insert("TBLURETFASONLOJISTIK", {{"MACHINE_ID", 15},
                                            {QString("GIDIS_GUN%1").arg(leaves), "E"},
                                            {"GIDIS_ZAMANI", "1899-12-30 08:00"},
                                            {"DONUS_GUNU", 5},
                                            {"DONUS_ZAMANI", QString("1899-12-30 ") + back}});
  options.KapasiteDengelemePol = kdpGeriDengeYap;
  options.KapasiteBolmePol = kbpFarkliPeriyodMakine;
  Plan();
  EXPECT_EQ(UnitsPerDay(), QStringList({"0", "112.5", "112.5", "112.5", "112.5"}))
      << "Tuesday, the last departure later than the one before it, to Friday";
}

}  // namespace

namespace {

// Running the MRP with a capacity engine attached must write that engine's policies to the header
// row. KAPASITEDENGE 0 is the default balancing and M the split chosen here, while the 1 is the
// default draft's key, which the test never sets in the options.
TEST_F(CapacityPlacement, TheMrpHeaderKeepsTheAttachedCapacityOptions) {
  options.KapasiteBolmePol = kbpFarkliMakine;
  options.FazlaMesaiKullan = true;
  Plan();
  TMRPProcessOptions mrp;
  mrp.BasTar = options.StartDate;
  mrp.Bittar = options.EndDate;
  mrp.CapacityEngine = engine.get();
  TMRP1Process run(mrp);
  run.InitBeforeMGP();
  run.ClearMRPTables(&mrp);
  EXPECT_EQ(
      company.Rows("SELECT KAPASITEKONTROL, KAPASITEDENGE, KAPASITEIHTIYACBOL, PERIOD, FAZLAMESAIKULLAN, "
                   "VARDIYAPLANITASLAK_ID FROM MGPMAS"),
      QStringList({"E|0|M|4|E|1"}))
      << "from the shift plans, with the default version";
}

}  // namespace

namespace {

// A document of the MRP as the host would make it: a work order for GOVDE.
class WorkOrder : public TSonucMRPProcessBaseData {
 public:
  QString UniqueKey() const override { return FFisNo; }
};

// Results of the MRP planned into the machines, one use at a time, with backward balancing over periods and
// machines unless a test says otherwise.
class CapacityForMrp : public CapacityPlacement {
 protected:
  CapacityForMrp() {
    AddPlanRow(company, "GOVDE", 450, "2027-03-05");
    options.KapasiteDengelemePol = kdpGeriDengeYap;
    options.KapasiteBolmePol = kbpFarkliPeriyodMakine;
  }

  void Start() {
    // Sets up as Prepare does but places nothing: the machine stays empty until Use hands over a
    // need. The requirement carries no quantity or period, since those come with each need.
    engine = std::make_unique<TCapacityEngine>(options, strings);
    engine->InitializeOperations();
    engine->InitializePeriods();
    engine->InitializeMachines();
    engine->InitializeContainers();
    auto requirement = std::make_unique<TCapacityRequirementItem>();
    requirement->MamKoduRecord = engine->StockRecord("GOVDE", "", "AD");
    requirement->Secim = true;
    engine->FCapacityRequirementItemList.push_back(std::move(requirement));
    engine->InitializeForMrp();
    engine->SetCapacityRequirementItem(engine->FCapacityRequirementItemList.front().get());
  }

  // A need of the run for GOVDE on a day of March 2027, made while the planner is on the requirement.
  std::unique_ptr<TMRPSipProcessData> Need(int day, const QString& work_order = {}) {
    // The need is given the engine, so Start has to run first. The unit is set to AD to match the
    // stock record that Start asked for.
    auto need = std::make_unique<TMRPSipProcessData>(
        "GOVDE", QString(), 0, "SIP-1", 1, 0, EncodeDate(2027, 3, day), msdtMamul, 0, engine.get(), nullptr,
        nullptr, "GOVDE", QString(), 0, false, false, work_order, 0, QString());
    need->FStokOlcu_br1 = "AD";
    return need;
  }

  // The use of a need and what the planner answers for it.
  TCapacityContainerItem* Use(WorkOrder& result, const TMRPSipProcessData& need, double quantity) {
    auto use = std::make_unique<TKullanimData>();
    use->KullanimTarihi = need.FTarih;
    use->KullanimMiktari = quantity;
    // The result takes ownership of the use in the next step, so the plain pointer is kept for the
    // planner. It stays valid as long as the result holds the use.
    TKullanimData* kept = use.get();
    result.YeniKullanimEkle(&need, std::move(use));
    return engine->PrepareContainerItemForMrp(&result, nullptr, const_cast<TMRPSipProcessData*>(&need), kept);
  }

  // Gives one entry for each use, its pieces in the order in which they were attached. Backward
  // planning puts the demand day first, as in 400 on 64, then 50 on 63.
  static QStringList Pieces(const WorkOrder& result) {
    QStringList pieces;
    for (const auto& use : result.MRPSipList()) {
      QStringList of_use;
      for (const TCapacityContainerItem* piece : use.data->CapacityContainerItemList)
        of_use << QString("%1 on %2 (%3)")
                      .arg(piece->UsedQuantity)
                      .arg(piece->PeriodNo)
                      .arg(piece->IsemriNoRecord ? piece->IsemriNoRecord->IsemriNo : QString());
      pieces << of_use.join(", ");
    }
    return pieces;
  }

  // Gives the seconds each container has booked, so that time wrongly taken twice or not given
  // back shows at once.
  QStringList Used() const {
    QStringList used;
    for (const TCapacityContainer* c : engine->Machine("15|#|0")->CapacityContainerList)
      used << QString::number(c->UsedCapacity);
    return used;
  }

  TMRPProcessOptions mrp;  // only its work-order policies matter
};

// The load is the one of backward balancing, 400 units on 5 March and 50 on 4 March, now reached
// through a use. Taking the use back must clear every place that knew the pieces: seconds,
// container, requirement and the result's own totals.
TEST_F(CapacityForMrp, AResultIsPlannedBackwardsAndGivesItsTimeBackWhenItsUseIsTakenBack) {
  Start();
  WorkOrder result;
  result.FStokkodu = "GOVDE";
  result.FFisNo = "IE-1";
  result.FOnerilenMiktar = 450;
  const auto need = Need(5);
  TCapacityContainerItem* first = Use(result, *need, 450);
  EXPECT_EQ(Used(), QStringList({"0", "0", "0", "3600", "28800"}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->PeriodNo, 63) << "what must be ready first is made on 4 March";
  EXPECT_EQ(Pieces(result), QStringList({"400 on 64 (IE-1), 50 on 63 (IE-1)"}));
  EXPECT_EQ(result.FToplamKapasitePlanMik, 450);
  EXPECT_EQ(result.FToplamKapasiteKullanimMik, 450);
  EXPECT_EQ(first->MrpSipSipNoSipKontRecord->SipNo, "SIP-1");

  result.KullanimlariIptalEt(need.get(), engine.get());
  EXPECT_EQ(Used(), QStringList({"0", "0", "0", "0", "0"}));
  EXPECT_EQ(result.FToplamKapasitePlanMik, 0);
  EXPECT_TRUE(engine->Machine("15|#|0")->CapacityContainerList.back()->ContainerItemList.empty());
  EXPECT_TRUE(engine->FCapacityRequirementItemList.front()->ContainerItemList.empty());
}

// Where the capacity is planned from the recipes and the stations' calendar (a shift of 8 hours a day), a
// need of a work order takes the work order's own route, which the database gathers for it: half the time of
// the standard one.
TEST_F(CapacityForMrp, ANeedOfAWorkOrderTakesTheWorkOrdersOwnRoute) {
  options.KapasitePlanKaynakVeri = kpkRecete;
  company.Execute("UPDATE TBLISTASYON SET VARDIYA1SURE = 8, STD_VARDIYA1_ESZAMAN_OP = 1");
  // An update of an empty table changes nothing, so the row is made sure of before SURETIPI is
  // set.
  if (company.Count("TBLMRP2PARAM") == 0) company.Insert("TBLMRP2PARAM", {{"SURETIPI", 1}});
  company.Execute("UPDATE TBLMRP2PARAM SET SURETIPI = 1");
  for (int day = 1; day <= 5; ++day)
    company.Insert(
        "TBLISTASYON_GENEL_TAKVIM",
        {{"ISTKODU", "ST1"}, {"TARIH", QString("2027-03-0%1").arg(day)}, {"VARDIYASAY", 1}, {"TIP", 0}});
  // The second row differs from the standard route in its time, 36 seconds, and in the work order
  // it names. 450 x 36 = 16,200 seconds fit into one day, whereas the standard 72 would spill
  // 3,600 onto 4 March.
  company.Insert("TBLURETROTA", {{"STOK_KODU", "GOVDE"},
                                 {"OPNO", "0010"},
                                 {"OPKODU", "PRES"},
                                 {"ISTKODU", "ST1"},
                                 {"MAK_INCKEYNO", 15},
                                 {"URETSURE", 36},
                                 {"URETMIK", 1},
                                 {"ISEMRINO", "IE-9"}});
  Start();
  WorkOrder result;
  result.FStokkodu = "GOVDE";
  result.FFisNo = "IE-9";
  result.FOnerilenMiktar = 450;
  const auto need = Need(5, "IE-9");
  ASSERT_TRUE(Use(result, *need, 450));
  EXPECT_EQ(Used(), QStringList({"0", "0", "0", "0", "16200"}));
}

TEST_F(CapacityForMrp, ALaterUseOfAPlannedNewDocumentTakesItsShareOfThePlacedPieces) {
  Start();
  WorkOrder result;
  result.FStokkodu = "GOVDE";
  result.YeniBelgeNumarasi = 7;
  // The whole 450 of the document is placed with the first use, though that use needs only 300. It
  // takes the 50 of 4 March and 250 of 5 March; the remaining 150 wait on 5 March for the next
  // use.
  result.FSiparisMiktari = 450;
  const auto early = Need(5), late = Need(5);
  Use(result, *early, 300);
  TCapacityContainerItem* share = Use(result, *late, 150);
  EXPECT_EQ(Used(), QStringList({"0", "0", "0", "3600", "28800"})) << "no machine time is taken twice";
  EXPECT_EQ(Pieces(result), QStringList({"250 on 64 (7), 50 on 63 (7)", "150 on 64 (7)"}));
  ASSERT_TRUE(share);
  EXPECT_EQ(share->TotalQuantityBeforeDivide, 150);
  EXPECT_EQ(result.MRPSipList().front().data->CapacityContainerItemList.front()->TotalQuantityBeforeDivide,
            300);
  EXPECT_EQ(result.FToplamKapasitePlanMik, 450);
  EXPECT_EQ(result.FToplamKapasiteKullanimMik, 450);

  // Only the later use is cancelled: 150 x 72 = 10,800 seconds leave 5 March, 28,800 - 10,800 =
  // 18,000 remain, and the first use keeps its 300 units.
  result.KullanimlariIptalEt(late.get(), engine.get());
  EXPECT_EQ(Used(), QStringList({"0", "0", "0", "3600", "18000"})) << "the 150 units' 10,800 s come back";
  EXPECT_EQ(result.FToplamKapasiteKullanimMik, 300);
}

// The first order has a route, but its account does not match the machine, which gives cetType4;
// SAC has no route at all, which gives cetType3. In both cases the planner answers null, and the
// errors gather in one list in the order they arose.
TEST_F(CapacityForMrp, WorkForAnotherAccountOrWithoutARouteStaysUnplacedAndIsReported) {
  Start();
  WorkOrder subcontracted;
  subcontracted.FStokkodu = "GOVDE";
  subcontracted.FOnerilenMiktar = 10;
  subcontracted.FCariKodu = "FSN-01";
  const auto need = Need(5);
  EXPECT_EQ(Use(subcontracted, *need, 10), nullptr) << "M01 belongs to no subcontractor";
  ASSERT_EQ(engine->HataList().size(), 1u);
  EXPECT_EQ(engine->HataList().front()->ProcessErrType, cetType4);

  WorkOrder unknown;
  unknown.FStokkodu = "SAC";
  unknown.FOnerilenMiktar = 10;
  EXPECT_EQ(Use(unknown, *need, 10), nullptr);
  ASSERT_EQ(engine->HataList().size(), 2u);
  EXPECT_EQ(engine->HataList().back()->ProcessErrType, cetType3);
  EXPECT_EQ(engine->HataList().back()->StokKoduRecord->Stok_Kodu, "SAC");
}

TEST_F(CapacityForMrp, SplittingOverPeriodsKeepsAnOrdersOperationOnOneMachine) {
  company.Insert("TBLMAKINE",
                 {{"INCKEYNO", 16}, {"DEMIR_KODU", "M02"}, {"DEMIR_ISMI", "Pres 2"}, {"ISTKODU", "ST1"}});
  company.Insert("TBLURETROTA", {{"STOK_KODU", "GOVDE"},
                                 {"OPNO", "0010"},
                                 {"OPKODU", "PRES"},
                                 {"ISTKODU", "ST1"},
                                 {"MAK_INCKEYNO", 16},
                                 {"URETSURE", 72},
                                 {"URETMIK", 1}});
  // The first order puts 100 x 72 = 7,200 seconds on M01. Splitting over periods alone keeps the
  // second order on M01 even though M02 is empty; splitting over machines as well sends it to M02.
  for (const auto [policy, second] :
       {std::pair{kbpFarkliPeriyod, "15|#|0"}, std::pair{kbpFarkliPeriyodMakine, "16|#|0"}}) {
    options.KapasiteBolmePol = policy;
    Start();
    WorkOrder one, two;
    one.FStokkodu = two.FStokkodu = "GOVDE";
    one.FOnerilenMiktar = 100;
    two.FOnerilenMiktar = 50;
    const auto need = Need(5);
    const TCapacityContainerItem* first = Use(one, *need, 100);
    const TCapacityContainerItem* then = Use(two, *need, 50);
    ASSERT_TRUE(first && then);
    EXPECT_EQ(first->CapacityContainer->CapacityCenterRef->ItemName, "M01");
    EXPECT_EQ(GetKeyFromCenterNameAndType(then->CapacityContainer->CapacityCenterRef->ItemID, cctMachine),
              second)
        << "otherwise the less loaded machine";
  }
  // Placing again forgets which machine an order's operation was on: its containers were emptied.
  options.KapasiteBolmePol = kbpFarkliPeriyod;
  Start();
  WorkOrder first, again_planned;
  first.FStokkodu = again_planned.FStokkodu = "GOVDE";
  first.FOnerilenMiktar = again_planned.FOnerilenMiktar = 100;
  const auto need = Need(5);
  ASSERT_EQ(Use(first, *need, 100)->CapacityContainer->CapacityCenterRef->ItemName, "M01");
  engine->clearContainerItemList();
  // The load set by hand makes M02 the better choice. If the planner still remembered M01 for this
  // operation after the clearing, the order would land there again.
  engine->getCapacityContainer(engine->Machine("15|#|0"), engine->getPeriodItem(64, 2027))->UsedCapacity =
      20000;
  const TCapacityContainerItem* again = Use(again_planned, *need, 100);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->CapacityContainer->CapacityCenterRef->ItemName, "M02");
}

// Pieces and uses point at each other, so whichever side ends first has to clear the other's
// pointers. The inner block ends a result before the planner, and the reset below ends the planner
// before a result.
TEST_F(CapacityForMrp, AResultAndThePlannerMayEndInEitherOrder) {
  Start();
  WorkOrder kept;
  kept.FStokkodu = "GOVDE";
  kept.FOnerilenMiktar = 10;
  const auto need = Need(5);
  Use(kept, *need, 10);
  {
    WorkOrder gone;
    gone.FStokkodu = "GOVDE";
    gone.FOnerilenMiktar = 20;
    Use(gone, *need, 20);
  }
  // A piece left in the container either has no use any more or belongs to the result that still
  // lives; one that still named the other result would point to freed memory.
  for (const TCapacityContainerItem* piece :
       engine->Machine("15|#|0")->CapacityContainerList.back()->ContainerItemList)
    EXPECT_TRUE(piece->KullanimData == nullptr || piece->SonucMRPProcessIEData == &kept);
  engine = nullptr;
  EXPECT_TRUE(kept.MRPSipList().front().data->CapacityContainerItemList.empty());
}

TEST_F(CapacityForMrp, APieceMadeForAnErrorStandsInTheListUnplaced) {
  Start();
  TCapacityContainerItemValues values;
  values.StockCode = "GOVDE";
  values.HamOlcuBr1 = "AD";
  values.TotalQuantity = 5;
  // With this flag the piece goes to the error list and to no requirement. Without it, as further
  // down, the same values give a piece that the current requirement holds.
  values.forHata = true;
  TCapacityContainerItem* error = engine->PrepareCapacityContainerItem(values);
  EXPECT_TRUE(error->CreatedForErrorControl);
  EXPECT_FALSE(error->processed);
  EXPECT_EQ(engine->HataList(), std::vector<TCapacityContainerItem*>{error});
  EXPECT_TRUE(engine->FCapacityRequirementItemList.front()->ContainerItemList.empty());
  engine->clearHataListTemp();
  EXPECT_EQ(engine->HataList().size(), 1u) << "it is not one of the engine's own error pieces";

  values.forHata = false;
  values.UsedQuantity = 2;
  TCapacityContainerItem* piece = engine->PrepareCapacityContainerItem(values);
  EXPECT_EQ(engine->FCapacityRequirementItemList.front()->ContainerItemList.size(), 1u);
  // The copy takes over the quantity and gets a copy number of its own. It must stay out of the
  // requirement, where it would count the same work twice.
  const TCapacityContainerItem* copy = engine->coppyCapacityContainerItemForCumulateReport(piece);
  EXPECT_EQ(copy->UsedQuantity, 2);
  EXPECT_EQ(copy->CoppyNo, 1);
  EXPECT_EQ(engine->FCapacityRequirementItemList.front()->ContainerItemList.size(), 1u)
      << "a report's copy belongs to no requirement";
}

}  // namespace

namespace {

// ST1 with a second press, M02 (key 16), that can run GOVDE's step as well.
class MachineChoice : public CapacityPlacement {
 protected:
  // Plan is run only to get an engine with periods, machines and the route; its pieces are then
  // cleared, so each test starts with two empty machines. day5 and operations point into this
  // engine, so a test must not call Plan again.
  MachineChoice() {
    company.Insert("TBLMAKINE",
                   {{"INCKEYNO", 16}, {"DEMIR_KODU", "M02"}, {"DEMIR_ISMI", "Pres 2"}, {"ISTKODU", "ST1"}});
    company.Insert("TBLURETROTA", {{"STOK_KODU", "GOVDE"},
                                   {"OPNO", "0010"},
                                   {"OPKODU", "PRES"},
                                   {"ISTKODU", "ST1"},
                                   {"MAK_INCKEYNO", 16},
                                   {"URETSURE", 72},
                                   {"URETMIK", 1}});
    options.KapasiteDengelemePol = kdpDengeYapma;
    options.KapasiteBolmePol = kbpBolme;
    Plan();
    day5 = engine->getPeriodItem(64, 2027);
    const auto* route = engine->RecipeEngine().RotaGetir("GOVDE", "", {}, {}, 0);
    for (const auto& operation : route->front()) operations.push_back(operation.get());
    engine->clearContainerItemList();
  }

  TCapacityContainer* Day5(const QString& machine) const {
    return engine->getCapacityContainer(engine->Machine(machine + "|#|0"), day5);
  }

  TCapacityPeriodItem* day5 = nullptr;
  std::vector<TCapacityRotaOperation*> operations;
};

// What counts is the load with the new piece included, 10 x 72 = 720 seconds. From 20,000 and
// 10,000 that gives 20,720 against 10,720, so M02 wins; at 0 and 0 both reach 720 and the first
// machine is taken.
TEST_F(MachineChoice, TheLeastLoadedMachineAfterTheInsertIsChosenAndTheFirstOnATie) {
  TCapacityContainerItem* item =
      engine->createCapacityContainerItem("GOVDE", "", "AD", nullptr, 2027, 64, 10, "GOVDE", "");
  const struct {
    double m01, m02;
    const char* chosen;
  } cases[] = {{0, 0, "M01"}, {20000, 10000, "M02"}, {10000, 20000, "M01"}};
  for (const auto& c : cases) {
    // The loads are written straight into the containers, which hold no pieces for them, so each
    // case overwrites the one before without any clearing.
    Day5("15")->UsedCapacity = c.m01;
    Day5("16")->UsedCapacity = c.m02;
    const TCapacityContainer* chosen = engine->findSuitableMachine(day5, operations, false, item);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->CapacityCenterRef->ItemName, c.chosen) << c.m01 << " against " << c.m02;
  }
}

TEST_F(MachineChoice, APieceOfTheSameLotIsAbsorbedIntoTheOneAlreadyThere) {
  TCapacityContainerItem* first =
      engine->createCapacityContainerItem("GOVDE", "", "AD", nullptr, 2027, 64, 10, "GOVDE", "");
  first->CapacityRotaOperation = operations.front();
  TCapacityContainerItem* placed = engine->InsertIntoSuitableMachine(Day5("15"), first);
  TCapacityContainerItem* second =
      engine->createCapacityContainerItem("GOVDE", "", "AD", nullptr, 2027, 64, 5, "GOVDE", "");
  // The shared Id marks the two pieces as one lot. The insert then adds 5 to the 10 already there,
  // books 15 x 72 = 1,080 seconds in all, answers with the first piece and sets the caller's
  // pointer to null, so the second must not be used afterwards.
  second->Id = placed->Id;
  second->CapacityRotaOperation = operations.front();
  EXPECT_EQ(engine->InsertIntoSuitableMachine(Day5("15"), second), placed);
  EXPECT_EQ(second, nullptr) << "the second piece is freed";
  EXPECT_EQ(Day5("15")->ContainerItemList, std::vector<TCapacityContainerItem*>{placed});
  EXPECT_EQ(placed->TotalQuantity, 15);
  EXPECT_EQ(placed->UsedQuantity, 15);
  EXPECT_EQ(Day5("15")->UsedCapacity, 15 * 72);
  EXPECT_EQ(placed->HazirOlmaliTarih, EncodeDate(2027, 3, 5));
}

}  // namespace
