/*
 * Loads shifts and the plans that assign them to week days, then asks which shift applies to a
 * plant or machine and whether a moment is working time. The shift engine knows the length of each
 * shift; the plan engine looks up a resource's plan for a day and takes the shifts from the first
 * engine through a pointer. Plans are chosen by precedence: a week day's own plan before an
 * every-day one, a machine's before the plant's.
 */
#include "production/mrp/shift_plans.h"

#include "tests/support/company_test.h"

namespace {

// Version 1: the plant (business unit 1) works a day shift on weekdays and a night shift on Fridays.
class ShiftPlans : public CompanyTest {
 protected:
  ShiftPlans() {
    company.Insert("TBLURETVARDIYA", {{"VARDIYA_KOD", "GUNDUZ"}, {"VARDIYA_ISIM", "Gündüz"}});
    company.Insert("TBLURETVARDIYA", {{"VARDIYA_KOD", "GECE"}, {"VARDIYA_ISIM", "Gece"}});
    // Activities hold times of day, stored on 30 December 1899, which is day zero of a TDateTime.
    company.Insert(
        "TBLURETVARDIYAETKINLIK",
        {{"VARDIYA_KOD", "GUNDUZ"}, {"BASSAATI", "1899-12-30 08:00"}, {"BITSAATI", "1899-12-30 17:00"}});
    // The noon break is an activity of its own, told apart by type C.
    company.Insert("TBLURETVARDIYAETKINLIK", {{"VARDIYA_KOD", "GUNDUZ"},
                                              {"ETKINLIK_TIPI", "C"},
                                              {"BASSAATI", "1899-12-30 12:00"},
                                              {"BITSAATI", "1899-12-30 13:00"}});
    // SONRAKIGUN puts the end on the following day; without it the shift would end before it
    // begins.
    company.Insert("TBLURETVARDIYAETKINLIK", {{"VARDIYA_KOD", "GECE"},
                                              {"BASSAATI", "1899-12-30 22:00"},
                                              {"BITSAATI", "1899-12-30 06:00"},
                                              {"SONRAKIGUN", "1"}});
    company.Insert("TBLURETVARDIYAPLANITASLAK", {{"VARSAYILAN", "E"}});
    // Day 8 stands for every day and 5 for Friday, so Friday has two plans to choose from.
    Plan(1, "2027-01-01", 8, "GUNDUZ");
    Plan(2, "2027-01-01", 5, "GECE");
  }

  // The plan's row is inserted without its number, so id must be the one the table gives it: 1 for
  // the first plan, 2 for the second.
  void Plan(int id, const char* start, int day, const char* shift) {
    company.Insert("TBLURETVARDIYAPLANI", {{"VARDIYAPLANITASLAK_ID", 1},
                                           {"ILGITIPI", "F"},
                                           {"ILGIKODU", "1"},
                                           {"BASTARIHI", start},
                                           {"HAFTANINGUNU", day}});
    company.Insert("TBLURETVARDIYAPLANIVARDIYA", {{"VARDIYAPLANI_ID", id}, {"VARDIYA_KOD", shift}});
  }

  TERPShiftEngine shifts;
};

TEST_F(ShiftPlans, ShiftsCountTheirWorkingTime) {
  EXPECT_EQ(shifts.FindIt("GECE")->TotalWorkingTimeAsSecond(false), 8 * 3600)
      << "22:00 to 06:00 of the next day";
  // 08:00 to 17:00 gives the full 9 hours; with false the break from 12:00 to 13:00 is not taken
  // off.
  EXPECT_EQ(shifts.FindIt("GUNDUZ")->TotalWorkingTimeAsSecond(false), 9 * 3600);
  EXPECT_EQ(shifts.FindIt("YOK"), nullptr);
}

TEST_F(ShiftPlans, FindThePlanOfADayAndItsWorkingTimes) {
  TERPShiftPlanEngine plans(true, false, &shifts, 0, false);
  // 12 March 2027 is a Friday, matching the 5 and 6 passed as week days below.
  const TDateTime friday = EncodeDate(2027, 3, 12), saturday = friday + 1;
  EXPECT_EQ(plans.FindIt(ertPlantWork, "1", friday, 5, {}, emtSingleProcessor)->shifts.front().ShiftCode,
            "GECE")
      << "a plan for the week day wins over an every-day one";
  EXPECT_EQ(plans.FindIt(ertMachine, "M1", saturday, 6, "IST", emtSingleProcessor)->shifts.front().ShiftCode,
            "GUNDUZ")
      << "a machine without plans falls back to the plant";
  // 03:00 on Saturday lies in the shift that began on Friday at 22:00, so the day before has to be
  // looked at too.
  EXPECT_TRUE(plans.IsWorkingTime(saturday + EncodeTime(3, 0), ertPlantWork, "1", {})) << "Friday's night";
  // One minute past the end of the night shift, and the day shift does not begin until 08:00.
  EXPECT_FALSE(plans.IsWorkingTime(saturday + EncodeTime(6, 1), ertPlantWork, "1", {}));
  // A subcontractor does not fall back to the plant as machine M1 did; it gets a shift that the
  // engine makes up itself.
  EXPECT_EQ(plans.FindIt(ertMachine, "F1", saturday, 6, "IST", emtSubcontractor)->shifts.front().ShiftCode,
            "FASON_VARDIYA(SYSTEM_CREATED)");
  // All seven days count, the weekend included, because the every-day plan covers those without a
  // plan of their own.
  EXPECT_EQ(plans.TotalWorkingDayOnPeriod(friday, u'H'), 7);
}

TEST_F(ShiftPlans, AShiftWithoutActivitiesWorksNothing) {
  company.Insert("TBLURETVARDIYA", {{"VARDIYA_KOD", "BOS"}, {"VARDIYA_ISIM", "Boş"}});
  // Moves both plans to the empty shift, so no day has working time and the period counts 0 days.
  company.Execute("UPDATE TBLURETVARDIYAPLANIVARDIYA SET VARDIYA_KOD = 'BOS'");
  EXPECT_TRUE(shifts.FindIt("BOS")->activities.empty());
  TERPShiftPlanEngine plans(true, false, &shifts, 0, false);
  EXPECT_EQ(plans.TotalWorkingDayOnPeriod(EncodeDate(2027, 3, 12), u'H'), 0);
}

TEST_F(ShiftPlans, APlantWithoutPlansIsRefusedUnlessForTheMasterSchedule) {
  company.Execute("DELETE FROM TBLURETVARDIYAPLANI");
  TERPShiftPlanEngine plans(true, false, &shifts, 0, false);
  EXPECT_ANY_THROW(plans.FindIt(ertPlantWork, "1", EncodeDate(2027, 3, 12), 5, {}, emtSingleProcessor));
  // With the second flag set, a missing plan gives a null pointer instead of an exception, so such
  // callers must test the result. No shift engine is needed for that.
  TERPShiftPlanEngine for_mps(true, true, nullptr, 0, false);
  EXPECT_EQ(for_mps.FindIt(ertPlantWork, "1", EncodeDate(2027, 3, 12), 5, {}, emtSingleProcessor), nullptr);
  EXPECT_EQ(MakineTipiCevir(3), emtSubcontractor);
}

}  // namespace
