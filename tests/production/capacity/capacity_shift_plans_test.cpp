/*
 * Seeds one station, one machine and its shift or calendar rows, then checks the seconds of
 * capacity reported for a span of days. Tests store the shift first, then the plan that names it,
 * and create the engine last. Capacity() makes a new engine for each calculation, so rows and
 * options changed between two calls count in the next one. The engine's constructor can also
 * change the caller's options, which the last test checks.
 */
#include "production/capacity/capacity_shift_plans.h"

#include "tests/support/company_test.h"

namespace {

// Station ST1 with machine M01 (key 15).
class CapacityShiftPlans : public CompanyTest {
 protected:
  CapacityShiftPlans() {
    company.Insert("TBLISTASYON", {{"ISTKODU", "ST1"}, {"VARDIYA1SURE", 8}, {"STD_VARDIYA1_ESZAMAN_OP", 1}});
    company.Insert("TBLMAKINE",
                   {{"INCKEYNO", 15}, {"DEMIR_KODU", "M01"}, {"DEMIR_ISMI", "Pres"}, {"ISTKODU", "ST1"}});
  }

  // Times are stored on 1899-12-30, day zero of a TDateTime, so only the time of day carries
  // meaning. An end earlier than its start, such as 22:00 to 06:00, needs next_day 1 to fall on
  // the following day.
  void Shift(const char* code,
             std::initializer_list<std::tuple<const char*, const char*, const char*, int>> parts) {
    company.Insert("TBLURETVARDIYA", {{"VARDIYA_KOD", code}});
    for (const auto& [kind, from, to, next_day] : parts)
      company.Insert("TBLURETVARDIYAETKINLIK", {{"VARDIYA_KOD", code},
                                                {"ETKINLIK_TIPI", kind},
                                                {"BASSAATI", QString("1899-12-30 ") + from},
                                                {"BITSAATI", QString("1899-12-30 ") + to},
                                                {"SONRAKIGUN", next_day}});
  }

  // The shift on every day of the week, for the station.
  void Plan(const char* shift) {
    if (company.Count("TBLURETVARDIYAPLANITASLAK") == 0)
      company.Insert("TBLURETVARDIYAPLANITASLAK", {{"VARSAYILAN", "E"}});
    company.Insert("TBLURETVARDIYAPLANI", {{"VARDIYAPLANITASLAK_ID", 1},
                                           {"ILGITIPI", "I"},
                                           {"ILGIKODU", "ST1"},
                                           {"BASTARIHI", "2026-01-01"},
                                           {"HAFTANINGUNU", 8}});
    // The plan's key is taken from the row count, so the plan row must go in first, and this holds
    // only while keys run 1, 2, 3 with no row deleted.
    company.Insert("TBLURETVARDIYAPLANIVARDIYA",
                   {{"VARDIYAPLANI_ID", company.Count("TBLURETVARDIYAPLANI")}, {"VARDIYA_KOD", shift}});
  }

  double Capacity(TCapacityOptions& options, TDateTime from, TDateTime to, int year = 0, int number = 0) {
    TCapacityShiftPlanEngine engine(options);
    engine.CapacityShiftPlanOptions.StartDate = from;
    engine.CapacityShiftPlanOptions.EndDate = to;
    // The machine is named by its INCKEYNO as text, not by its DEMIR_KODU M01.
    engine.CapacityShiftPlanOptions.MachineCode = "15";
    engine.CapacityShiftPlanOptions.StationId = "ST1";
    engine.CapacityShiftPlanOptions.PeriodYear = qint16(year);
    engine.CapacityShiftPlanOptions.PeriodNo = qint16(number);
    return engine.CalculateCapacity();
  }
};

TEST_F(CapacityShiftPlans, ShiftPlansCountTheWorkOfEachDay) {
  Shift("V1", {{"A", "08:00", "12:00", 0}, {"C", "12:00", "13:00", 0}, {"A", "13:00", "17:00", 0}});
  Plan("V1");
  TCapacityOptions options;
  options.KapasitePlanKaynakVeri = kpkCizelge;
  EXPECT_EQ(Capacity(options, EncodeDate(2027, 3, 5), EncodeDate(2027, 3, 5)), 28'800)
      << "the lunch is no work";
  EXPECT_EQ(Capacity(options, EncodeDate(2027, 3, 1), EncodeDate(2027, 3, 5)), 5 * 28'800);
}

TEST_F(CapacityShiftPlans, WorkPastMidnightCountsOnTheDayItFallsOn) {
  Shift("GECE", {{"A", "22:00", "06:00", 1}});
  Plan("GECE");
  TCapacityOptions options;
  options.KapasitePlanKaynakVeri = kpkCizelge;
  // The shift that began on 4 March gives 00:00 to 06:00, 21,600 s, and the one that begins on 5
  // March gives 22:00 to 24:00, 7,200 s.
  EXPECT_EQ(Capacity(options, EncodeDate(2027, 3, 5), EncodeDate(2027, 3, 5)), 21'600 + 7'200);
  EXPECT_EQ(Capacity(options, EncodeDate(2027, 3, 5), EncodeDate(2027, 3, 6)), 21'600 + 28'800 + 7'200)
      << "the night between the two days counts its eight hours";
}

TEST_F(CapacityShiftPlans, AWeekAcrossTheNewYearIsOnePeriodOfItsIsoYear) {
  TCapacityOptions options;
  options.PeriodType = ptWeek;
  options.StartDate = EncodeDate(2026, 12, 28);
  options.EndDate = EncodeDate(2027, 1, 3);
  if (company.Count("TBLMRP2PARAM") == 0) company.Insert("TBLMRP2PARAM", {{"SURETIPI", 1}});
  company.Execute("UPDATE TBLMRP2PARAM SET SURETIPI = 1");
  for (int day = 0; day < 7; ++day)
    company.Insert("TBLISTASYON_GENEL_TAKVIM",
                   {{"ISTKODU", "ST1"},
                    {"TARIH", ToQDate(options.StartDate + day).toString(Qt::ISODate)},
                    {"VARDIYASAY", 1},
                    {"TIP", 0}});
  // 28 December 2026 is a Monday and that week's Thursday is 31 December, so ISO counts all seven
  // days as week 53 of 2026, the three in January too.
  EXPECT_EQ(Capacity(options, options.StartDate, options.EndDate, 2026, 53), 201'600) << "7 days of 8 hours";
  EXPECT_EQ(Capacity(options, options.StartDate, options.EndDate, 2027, 53), 0);

  company.Execute("UPDATE TBLMRP2PARAM SET SURETIPI = 0");
  options.PeriodType = ptDay;
  // 28 December is day 362 of 2026, which is the period number in a daily plan.
  EXPECT_EQ(Capacity(options, options.StartDate, options.StartDate, 2026, 362), 28'800) << "in minutes";
}

TEST_F(CapacityShiftPlans, WithoutShiftPlansTheRunMayGoOverToTheCalendar) {
  TCapacityOptions options;
  options.KapasitePlanKaynakVeri = kpkCizelge;
  options.ReceSistemineGecis = true;
  // Nothing has to be calculated: the constructor finds no shift plan and, as ReceSistemineGecis
  // allows it, writes the new source into the caller's options.
  TCapacityShiftPlanEngine engine(options);
  EXPECT_EQ(options.KapasitePlanKaynakVeri, kpkRecete);
}

}  // namespace
