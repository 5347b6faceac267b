/*
 * Checks two containers that planning reads from: numbered tables of variant keys and values, and
 * the weekly timetable of trips to subcontractors. The first part follows one table from its first
 * value through replacing and clearing until it is gone. The second part asks the engine for a
 * machine's departures and arrivals, and flattens them to short texts so that a whole list can be
 * compared at once. Departures and arrivals point at each other, so both directions are checked.
 */
#include "production/mrp/kav_dic_list.h"

#include "production/mrp/subcontractor_logistics.h"
#include "tests/support/company_test.h"

namespace {

TEST(KavDicList, KeepsTablesUnderNumbers) {
  TKavDicList none;
  // Counting a number that was never used gives 0, but clearing it throws.
  EXPECT_EQ(none.Count(7), 0);
  EXPECT_ANY_THROW(none.Clear(7));

  TKavDicList lists(3);
  EXPECT_FALSE(lists.AssignedItem(3));
  lists.SetVal(3, "a", 1);
  EXPECT_TRUE(lists.AssignedValue(3, "a"));
  // A null pointer as the value leaves the key in place: AssignedValue answers false, yet AddItem
  // still refuses "a" as a duplicate.
  lists.SetVal(3, "a", QVariant::fromValue(nullptr));
  EXPECT_FALSE(lists.AssignedValue(3, "a"));
  EXPECT_ANY_THROW(lists.AddItem(3, "a", 2));
  EXPECT_FALSE(lists.GetVal(3, "b").isValid());
  EXPECT_FALSE(lists.GetVal(3, 1).isValid()) << "a number is another key than a text";
  // Numbers are one key by their value, whatever their kind.
  lists.SetVal(3, 1, "one");
  lists.SetVal(3, qlonglong{1}, "one again");
  // The keys are "a" and 1, as the qlonglong 1 replaced the value of the int 1 instead of adding a
  // third.
  EXPECT_EQ(lists.Count(3), 2);
  EXPECT_EQ(lists.GetVal(3, 1.0), "one again");
  EXPECT_ANY_THROW(lists.AddItem(3, 1u, "another one"));
  // A code that reads as a number is still a text.
  lists.SetVal(3, "1", "the code");
  EXPECT_EQ(lists.Count(3), 3);
  EXPECT_EQ(lists.GetVal(3, 1), "one again");
  EXPECT_EQ(lists.GetVal(3, "1"), "the code");

  // Clear empties the table but keeps it assigned; only after ClearAll does AssignedItem answer
  // false.
  lists.Clear(3);
  EXPECT_TRUE(lists.AssignedItem(3));
  EXPECT_EQ(lists.Count(3), 0);
  lists.ClearAll();
  EXPECT_FALSE(lists.AssignedItem(3));
}

using SubcontractorLogistics = CompanyTest;

// Writes an entry as weekday, time, colon and its counterparts, each as weekday, "w" and week
// index. "50800:6w1" is a trip on day 5 at 08:00 whose counterpart is on day 6 with week index 1.
QStringList Entries(const std::vector<std::unique_ptr<TERPSubcontractorLogistic>>& list) {
  QStringList entries;
  for (const auto& entry : list) {
    QStringList counterparts;
    for (const TERPSubcontractorLogistic* other : entry->ReverseSubcontractorLogisticList())
      counterparts << QString::number(other->DayOfWeek()) + "w" + QString::number(other->WeekIndex());
    entries << QString::number(entry->DayOfWeek()) + ToQTime(entry->Time()).toString("HHmm") + ":" +
                   counterparts.join(',');
  }
  return entries;
}

TEST_F(SubcontractorLogistics, AMachineWithoutATimetableShipsDailyAtMidnight) {
  TERPSubcontractorLogisticEngine engine;
  const auto& arrivals = engine.GetArrivalList(5);
  EXPECT_EQ(Entries(arrivals).first(), "10000:7w0") << "Sunday's goods come back first, on Monday";
  EXPECT_EQ(engine.GetDepartureList(5).size(), 7u);
  // Comparing addresses shows that the second call hands out the same list, and that asking for
  // the departures in between did not replace it.
  EXPECT_EQ(&engine.GetArrivalList(5), &arrivals) << "read once";
}

TEST_F(SubcontractorLogistics, TripsKnowWhereTheirGoodsComeBack) {
  // A lower-case "e" marks a departure day just as "E" does. 1899-12-30 is day zero of a
  // TDateTime, so these columns carry a time of day alone.
  company.Insert("TBLURETFASONLOJISTIK", {{"MACHINE_ID", 1},
                                          {"GIDIS_GUN5", "E"},
                                          {"GIDIS_GUN6", "e"},
                                          {"GIDIS_ZAMANI", "1899-12-30 08:00"},
                                          {"DONUS_GUNU", 16},
                                          {"DONUS_ZAMANI", "1899-12-30 17:00"}});
  TERPSubcontractorLogisticEngine engine;
  // Friday's goods come back on Saturday a week later; Saturday's on Sunday a week later.
  EXPECT_EQ(Entries(engine.GetDepartureList(1)), QStringList({"50800:6w1", "60800:7w1"}));
  // The same two trips seen from the return side: the arrival on day 6 at 17:00 names the
  // departure on day 5.
  EXPECT_EQ(Entries(engine.GetArrivalList(1)), QStringList({"61700:5w1", "71700:6w1"}));
}

}  // namespace
