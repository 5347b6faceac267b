/*
 * Tests the capacity engine against a small company: rows inserted into its tables become periods,
 * machines and one capacity container per machine and period. The fixture inserts the common rows,
 * each test sets the options and any further rows, and Model() then builds the engine from them in
 * fixed steps. Further tests load containers and check ratios and colours, work out machine times
 * from hand-made records, add records to a finished model, and read the HTML page written for a
 * station.
 */
#include "production/capacity/capacity_engine.h"

#include <QFile>

#include "core/baselib/texts.h"
#include "platform/base/text.h"
#include "tests/support/company_test.h"

namespace {

// Station ST1 with machine M01 (key 15) and its day shift; station ST2 without machines; machine 12 stands
// for three alike.
class CapacityModel : public CompanyTest {
 protected:
  CapacityModel() {
    company.Insert("TBLISTASYON", {{"ISTKODU", "ST1"}, {"ISTISIM", "Presler"}, {"VARDIYA1SURE", 8}});
    company.Insert("TBLISTASYON", {{"ISTKODU", "ST2"}, {"ISTISIM", "Montaj"}, {"VARDIYA1SURE", 8}});
    company.Insert("TBLMAKINE",
                   {{"INCKEYNO", 15}, {"DEMIR_KODU", "M01"}, {"DEMIR_ISMI", "Pres"}, {"ISTKODU", "ST1"}});
    company.Insert(
        "TBLMAKINE",
        {{"INCKEYNO", 12}, {"DEMIR_KODU", "M12"}, {"ISTKODU", "ST1"}, {"MAKINESAYISI", 3}, {"DURUM", "A"}});
    company.Insert("TBLURETVARDIYA", {{"VARDIYA_KOD", "V1"}});
    // Only the two A stretches count as working time: 4 + 4 hours make 28800 seconds, where
    // counting the C hour from 12:00 to 13:00 as well would give 32400. The date 1899-12-30 is day
    // zero of a TDateTime, so each value is a bare time of day.
    for (const auto& [kind, from, to] :
         {std::tuple{"A", "08:00", "12:00"}, {"C", "12:00", "13:00"}, {"A", "13:00", "17:00"}})
      company.Insert("TBLURETVARDIYAETKINLIK", {{"VARDIYA_KOD", "V1"},
                                                {"ETKINLIK_TIPI", kind},
                                                {"BASSAATI", QString("1899-12-30 ") + from},
                                                {"BITSAATI", QString("1899-12-30 ") + to}});
    company.Insert("TBLURETVARDIYAPLANITASLAK", {{"VARSAYILAN", "E"}});
    // Days 1 to 5 are Monday to Friday. The loop's day also serves as the id that links a shift to
    // its plan row, so the rows must go in in this order and be the first of their table.
    for (int day = 1; day <= 5; ++day) {
      company.Insert("TBLURETVARDIYAPLANI", {{"VARDIYAPLANITASLAK_ID", 1},
                                             {"ILGITIPI", "F"},
                                             {"ILGIKODU", "1"},
                                             {"BASTARIHI", "2027-01-01"},
                                             {"HAFTANINGUNU", day}});
      company.Insert("TBLURETVARDIYAPLANIVARDIYA", {{"VARDIYAPLANI_ID", day}, {"VARDIYA_KOD", "V1"}});
    }
  }

  // Options and company rows must be in place before this is called, as the periods and machines
  // are made here. Containers come after both, because each belongs to one machine and one period.
  std::unique_ptr<TCapacityEngine> Model() {
    auto engine = std::make_unique<TCapacityEngine>(options, strings);
    engine->InitializeOperations();
    engine->InitializePeriods();
    engine->InitializeMachines();
    engine->InitializeContainers();
    engine->PrepareListOfPeriodList();
    return engine;
  }

  // Gives one text per period in the list's order, such as "60/2027 28800" for number, year and
  // seconds. The centre must exist, as its pointer is used unchecked.
  QStringList Capacities(const TCapacityEngine& engine, const QString& center) {
    QStringList capacities;
    for (const TCapacityContainer* c : engine.Machine(center)->CapacityContainerList)
      capacities << QString("%1/%2 %3").arg(c->PeriodNo).arg(c->PeriodYear).arg(c->TotalCapacity);
    return capacities;
  }

  TCapacityOptions options;
  TStringRecordEngine strings;
};

TEST_F(CapacityModel, DaysOfTheShiftPlanHoldTheMachinesWorkingSeconds) {
  options.PeriodType = ptDay;
  options.StartDate = EncodeDate(2027, 3, 1);
  options.EndDate = EncodeDate(2027, 3, 7);
  options.KapasitePlanKaynakVeri = kpkCizelge;
  options.FreezePeriodLength = 2;
  const auto engine = Model();
  ASSERT_EQ(engine->PeriodList().size(), 7u);
  // 1 March 2027 is a Monday and the 60th day of its year (31 + 28 + 1), so periods 60 to 64 are
  // working days and 65 and 66 the weekend.
  EXPECT_EQ(Capacities(*engine, "15|#|0"),
            QStringList({"60/2027 28800", "61/2027 28800", "62/2027 28800", "63/2027 28800", "64/2027 28800",
                         "65/2027 0", "66/2027 0"}))
      << "a plant day without a plan is stopped";
  // With a freeze length of 2, the periods at index 0 and 1 are frozen and the one at index 2 is
  // the first free one.
  EXPECT_TRUE(engine->PeriodList()[1]->Freeze);
  EXPECT_FALSE(engine->PeriodList()[2]->Freeze);

  TCapacityCenter* second = engine->Machine("12.00002|#|0");
  ASSERT_NE(second, nullptr) << "the copies of machine 12";
  EXPECT_EQ(engine->getMachineName(second), "M12/2");
  EXPECT_EQ(engine->getMachineName(engine->Machine("15|#|0")), "M01");
  // The centre of a station without machines is found under the station's code with the ending 2,
  // while the machines' keys here end in 0.
  TCapacityCenter* station = engine->Machine("ST2|#|2");
  ASSERT_NE(station, nullptr) << "a station without machines stands for one";
  EXPECT_EQ(station->ItemName, "Dummy Makine 1");
  EXPECT_EQ(engine->getMachineName(station), "ISTASYON/ST2");
  EXPECT_EQ(engine->getMachineDescription(station), "Montaj");

  // Index 4 is Friday, period 64. The search for a next container passes over the weekend's zero
  // capacities, finds nothing and gives back the container it was given, not null.
  TCapacityContainer* friday = engine->Machine("15|#|0")->CapacityContainerList[4];
  EXPECT_EQ(engine->getNextContainer(friday), friday) << "no later day has capacity";
  EXPECT_EQ(engine->getPreviousContainer(friday)->PeriodNo, 63);
  EXPECT_EQ(engine->getPeriodItem(64, 2027)->StartTime, EncodeDate(2027, 3, 5));
  // The number alone does not identify a period; the year has to match too.
  EXPECT_EQ(engine->getPeriodItem(64, 2026), nullptr);
}

TEST_F(CapacityModel, AWeekAcrossTheNewYearIsOnePeriodWithOneCapacity) {
  options.PeriodType = ptWeek;
  options.StartDate = EncodeDate(2026, 12, 28);
  options.EndDate = EncodeDate(2027, 1, 3);
  // Whether or not the table already had a row, every row holds SURETIPI 1 afterwards.
  if (company.Count("TBLMRP2PARAM") == 0) company.Insert("TBLMRP2PARAM", {{"SURETIPI", 1}});
  company.Execute("UPDATE TBLMRP2PARAM SET SURETIPI = 1");
  // The calendar gives all seven days one shift of the station's 8 hours, so the week holds 7 *
  // 28800 = 201600 seconds, weekend included. The Monday to Friday shift plan could not reach that
  // figure.
  for (int day = 0; day < 7; ++day)
    company.Insert("TBLISTASYON_GENEL_TAKVIM",
                   {{"ISTKODU", "ST1"},
                    {"TARIH", ToQDate(options.StartDate + day).toString(Qt::ISODate)},
                    {"VARDIYASAY", 1},
                    {"TIP", 0}});
  const auto engine = Model();
  EXPECT_EQ(Capacities(*engine, "15|#|0"), QStringList({"53/2026 201600"}));
  EXPECT_EQ(engine->PeriodList().front()->EndTime, EncodeDate(2027, 1, 3));
}

TEST_F(CapacityModel, LoadsAreUsedOverTotalTimeAndColouredByBands) {
  options.PeriodType = ptDay;
  options.StartDate = EncodeDate(2027, 3, 1);
  options.EndDate = EncodeDate(2027, 3, 5);
  options.KapasitePlanKaynakVeri = kpkCizelge;
  const auto engine = Model();
  TCapacityCenter* machine = engine->Machine("15|#|0");
  machine->CapacityContainerList[4]->UsedCapacity = 28'800;
  machine->CapacityContainerList[3]->UsedCapacity = 3'600;
  // Thursday's 3600 of 28800 seconds is 12.5 percent. The machine's ratio divides the sums, 32400
  // by 5 * 28800 = 144000, which gives 22.5.
  EXPECT_EQ(engine->calculateContainerCapacityRatio(machine->CapacityContainerList[4]), 100);
  EXPECT_EQ(engine->calculateContainerCapacityRatio(machine->CapacityContainerList[3]), 12.5);
  EXPECT_EQ(engine->calculateCapacityCenterCapacityRatio(machine), 22.5);
  EXPECT_EQ(engine->getRemainingCapacity(machine->CapacityContainerList[3]), 25'200);
  // Friday's load of 28800 is set against all five centres, 5 * 28800 = 144000, hence 20 percent.
  EXPECT_EQ(engine->calculatePeriodItemCapacityRatio(engine->PeriodList()[4].get()), 20)
      << "with the three copies of machine 12 and the station without machines";
  // Exactly 100 is still green and the reds begin above it. Ratios beyond either end still get a
  // colour: -4 shares that of 12.5. The quotes are part of the returned text.
  for (const auto& [ratio, colour] : {std::pair{12.5, "'#d4f1c3'"},
                                      {22.5, "'#aee48e'"},
                                      {84.5, "'#549d27'"},
                                      {100.0, "'#498b21'"},
                                      {112.5, "'#ffd5d6'"},
                                      {125.0, "'#ffd5d6'"},
                                      {3000.0, "'#fc0001'"},
                                      {-4.0, "'#d4f1c3'"}})
    EXPECT_EQ(engine->getColorOfRatio(ratio), colour) << ratio;
  EXPECT_EQ(TCapacityEngine::getMachineTitle("M<1>", "Pres \"A\""),
            "title=\"Makine : M&lt;1&gt;&#13;Makine Açıklaması   : Pres &quot;A&quot;\"");
  // The empty third argument leaves no line of its own in the title.
  EXPECT_EQ(TCapacityEngine::getStationTitle("ST1", "Presler", ""),
            "title=\"İstasyon Kodu&#09;: ST1&#13;İstasyon Adı&#09;: Presler\"");
}

TEST_F(CapacityModel, MachineTimeSharesTheSetUpOverTheLot) {
  // The engine needs no model here, since the operation and lot records passed in carry the
  // figures for the calculation.
  TCapacityEngine engine(options, strings);
  TCapacityCenter belt, oven;
  oven.MachineType = emtContinuousOven;
  TCapacityRotaOperation on_belt{.ProductionTimeUnit = 60, .SetupTime = 600, .CapacityCenter = &belt};
  TCapacityRotaOperation in_oven{.ProductionTimeUnit = 300, .CapacityCenter = &oven, .CycleTime = 30};
  TCapacityContainerItem lot{.TotalQuantity = 10, .TotalQuantityBeforeDivide = 10};
  // Ten pieces at 60 plus the set-up of 600 make 1200. The reverse agrees: the set-up adds 60 to
  // each of the ten, so a piece takes 120 and 1200 yields 10.
  EXPECT_EQ(engine.calculateCapacityFromQuantity(&on_belt, 10, &lot), 1200);
  EXPECT_EQ(engine.calculateQuantityFromCapacity(&on_belt, &lot, 1200), 10);
  // In a continuous oven one piece counts as the cycle time of 30, while four count as 300 for the
  // first and 30 for each of the other three, 390 together.
  EXPECT_EQ(engine.calculateCapacityFromQuantity(&in_oven, 1, &lot), 30);
  EXPECT_EQ(engine.calculateCapacityFromQuantity(&in_oven, 4, &lot), 300 + 3 * 30);
  // A lot with no total gives quantity 0, so the set-up is never divided by zero.
  lot.TotalQuantityBeforeDivide = 0;
  EXPECT_EQ(engine.calculateQuantityFromCapacity(&on_belt, &lot, 1200), 0);
}

}  // namespace

namespace {

TEST_F(CapacityModel, TheRecordBuildersMakeWhatACallerAddsToTheModel) {
  options.PeriodType = ptWeek;
  options.StartDate = EncodeDate(2027, 3, 1);
  options.EndDate = EncodeDate(2027, 3, 14);
  auto engine = Model();
  // The builder moves this variable on to the day after the period it makes, so it has to be a
  // variable and can be handed to the next call as it is.
  TDateTime start = EncodeDate(2027, 3, 15);
  auto extra = engine->prepareCapacityPeriodItem(2, 11, 2027, start, ptDay, nullptr);
  EXPECT_EQ(extra->PeriodType, ptWeek) << "the kind is the options'";
  EXPECT_EQ(extra->EndTime, EncodeDate(2027, 3, 21));
  EXPECT_EQ(start, EncodeDate(2027, 3, 22));
  EXPECT_EQ(extra->PrevPeriodItem, nullptr) << "no period of its number and year";
  // The model holds weeks 9 and 10. The previous item is looked up under the new item's own number
  // and year, so week 10 finds one and week 11 above does not.
  auto again = engine->prepareCapacityPeriodItem(3, 10, 2027, start, ptWeek, nullptr);
  EXPECT_EQ(again->PrevPeriodItem, engine->getPeriodItem(10, 2027));

  // Unlike the period builder, this one enters its result in the model: the centre can be found by
  // key at once, and its station ST3 is created with it.
  TCapacityCenter* center = engine->PrepareCapacityCenter("99", "M99", 1, false, "ST3", "Boya");
  EXPECT_EQ(engine->Machine("99|#|0"), center);
  ASSERT_TRUE(engine->Station("ST3"));
  EXPECT_EQ(engine->Station("ST3")->MakList, std::vector<TCapacityCenter*>{center});
  EXPECT_EQ(center->MachineType, emtSingleProcessor);
  // The caller owns this container. It refers to the centre, but the centre's own list stays empty
  // until someone adds it there.
  const auto container = TCapacityEngine::PrepareCapacityContainer(10, 2027, cctMachine, 100, 20,
                                                                   engine->getPeriodItem(10, 2027), center);
  EXPECT_EQ(TCapacityEngine::getRemainingCapacity(container.get()), 80);
  EXPECT_TRUE(center->CapacityContainerList.empty()) << "entered nowhere";
}

TEST_F(CapacityModel, TheStationPageDrawsEachCopyOfAMachineUnderAnIdItsScriptFinds) {
  options.PeriodType = options.RaporPeriodType = ptDay;
  options.StartDate = options.EndDate = EncodeDate(2027, 3, 1);
  const std::unique_ptr<TCapacityEngine> engine = Model();
  QFile file(engine->CreateHTMLAndURLForIstasyonDetail("ST1"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString page = FromCodePage(file.readAll(), CodePage::kWindows1254);
  // The copy's key 12.00002 is written with an underscore in the id, the selector and the link
  // alike; if one of them differed, the script or the link would miss its target.
  EXPECT_TRUE(page.contains("$('#pie12_00002')"));
  EXPECT_TRUE(page.contains("id=\"pie12_00002\""));
  EXPECT_TRUE(page.contains("href=\"MakineDetail_12_00002\""));
  EXPECT_TRUE(page.contains(">M12/2<")) << "the copy keeps its name";
  EXPECT_FALSE(page.contains("#pie12.0")) << "a point would make a class of the rest of the id";
  EXPECT_TRUE(page.contains(",\"12.00002\",'<span")) << "a click on its chart names the copy by its key";
}

}  // namespace
