/*
 * Checks how planning dates move over days off, first in the factory's calendar and then in the
 * calendars of suppliers. Each test writes its rows through the company fixture before it builds
 * the object under test, then compares the date it gets back with a fixed one. The factory test
 * shifts a date by a production time in working days. The supplier tests start on a day off and
 * expect the nearest free day in the direction asked for.
 */
#include <QDate>

#include "core/baselib/texts.h"
#include "production/mrp/mrp_run.h"
#include "production/mrp/supplier_calendars.h"
#include "tests/support/company_test.h"

namespace {

TDateTime Day(int year, int month, int day) { return EncodeDate(year, month, day); }

class MrpCalendars : public CompanyTest {};

TEST_F(MrpCalendars, LeadTimesWalkTheFactoryCalendarsWorkingDays) {
  // The parameter and the days without shifts are in the tables before the run object is built and
  // its calendar loaded.
  company.Insert("TBLMRP2PARAM", {{"ISEMRITAKVIMKONTROL", "E"}});
  for (const char* weekend : {"2027-03-06", "2027-03-07", "2027-03-13", "2027-03-14"})
    company.Insert("TBLGENEL_TAKVIM", {{"TARIH", weekend}, {"VARDIYASAYI", 0}});
  TMRPProcessOptions options;
  options.BasTar = Day(2027, 3, 1);
  options.Bittar = Day(2027, 3, 31);
  TMRP1Process run(options);
  // Calistir is not called here, so the calendar is loaded by hand before the first shift. The
  // range reaches about a year beyond the plan on both sides.
  run.LoadFactoryCalendar(Day(2026, 3, 1), Day(2028, 3, 31));
  const TDateTime monday = Day(2027, 3, 8);
  // Halves go to the even number. From Monday the 8th two working days back are Friday the 5th and
  // Thursday the 4th, as the weekend is not counted.
  EXPECT_EQ(run.ShiftByProductionTime(false, 1, 0, 0, 2.5, monday), Day(2027, 3, 4)) << "2.5 walks two days";
  // 3.5 becomes 4, so the walk passes the 5th, 4th and 3rd and ends on the 2nd.
  EXPECT_EQ(run.ShiftByProductionTime(false, 1, 0, 0, 3.5, monday), Day(2027, 3, 2)) << "3.5 walks four";
  // True walks forward. 10 pieces in lots of 4 are 2.5 batches, counted as 3, so Thursday the 11th
  // moves over the 12th and 15th to the 16th.
  EXPECT_EQ(run.ShiftByProductionTime(true, 10, 4, 0, 1, Day(2027, 3, 11)), Day(2027, 3, 16))
      << "three batches of a day each, over the weekend";
}

TEST_F(MrpCalendars, SuppliersSkipTheirHolidays) {
  // L_YEDEK1 ties the account to calendar number 5; TED-02 has no such tie.
  company.Account("TED-01", {{"L_YEDEK1", 5}});
  company.Account("TED-02");
  company.Execute("INSERT INTO KAVREL..TAKVIMMAS (KOD, ACIKLAMA) VALUES (5, 'Tedarikçi')");
  for (const char* holiday : {"2027-03-10", "2027-03-11", "2027-03-12"})
    company.Execute(
        QString("INSERT INTO KAVREL..TAKVIMTRA (KOD, TARIH, FIX) VALUES (5, '%1', 'H')").arg(holiday));
  // FIX 'E' marks a day that counts for suppliers without a calendar too, while the 'H' days above
  // stay with calendar 5.
  company.Execute("INSERT INTO KAVREL..TAKVIMTRA (KOD, TARIH, FIX) VALUES (5, '2027-04-23', 'E')");
  TStringRecordEngine strings;
  TSaticiTkvmEng calendars(strings);
  // A start on a day off moves to the first free day: forward from the 10th to the 13th, back from
  // the 12th to the 9th.
  EXPECT_EQ(calendars.FindIt("TED-01", Day(2027, 3, 10), tkIleri), Day(2027, 3, 13));
  EXPECT_EQ(calendars.FindIt("TED-01", Day(2027, 3, 12), tkGeri), Day(2027, 3, 9));
  EXPECT_EQ(calendars.FindIt("TED-02", Day(2027, 3, 10), tkIleri), Day(2027, 3, 10))
      << "without a calendar only the fixed holidays count";
  EXPECT_EQ(calendars.FindIt("TED-02", Day(2027, 4, 23), tkIleri), Day(2027, 4, 24));
}

// A day off belongs to its calendar: two suppliers' calendars can both keep the same holiday.
TEST_F(MrpCalendars, TwoCalendarsKeepTheSameDayOff) {
  company.Account("TED-01", {{"L_YEDEK1", 1}});
  company.Account("TED-02", {{"L_YEDEK1", 2}});
  company.Execute("INSERT INTO KAVREL..TAKVIMMAS (KOD, ACIKLAMA) VALUES (1, 'Bir'), (2, 'İki')");
  // The two rows differ in KOD alone, so a key on the date by itself would refuse the second one.
  for (int calendar : {1, 2})
    company.Execute(QString("INSERT INTO KAVREL..TAKVIMTRA (TARIH, KOD, FIX, ISLEMTURU) "
                            "VALUES ('2027-01-05', %1, 'H', 1)")
                        .arg(calendar));
  TStringRecordEngine strings;
  TSaticiTkvmEng calendars(strings);
  for (const char* supplier : {"TED-01", "TED-02"})
    EXPECT_EQ(calendars.FindIt(supplier, Day(2027, 1, 5), tkIleri), Day(2027, 1, 6)) << supplier;
}

// Days off are rows of their calendar, so even more than ten years of them in a row end: the walk comes out
// on the first day after them.
TEST_F(MrpCalendars, AWalkOverTenYearsOfDaysOffEndsOnTheFirstFreeDay) {
  company.Account("TED-01", {{"L_YEDEK1", 5}});
  company.Execute("INSERT INTO KAVREL..TAKVIMMAS (KOD, ACIKLAMA) VALUES (5, 'Kapalı')");
  const QDate first(2027, 3, 10);
  // 3700 days go in as four inserts of 925 rows, each below the 1000 rows that SQL Server takes in
  // one VALUES list.
  for (int from = 0; from < 3700; from += 925) {
    QStringList rows;
    for (int day = from; day < from + 925; ++day)
      rows << QString("(5, '%1', 'H')").arg(first.addDays(day).toString(Qt::ISODate));
    company.Execute("INSERT INTO KAVREL..TAKVIMTRA (KOD, TARIH, FIX) VALUES " + rows.join(','));
  }
  TStringRecordEngine strings;
  TSaticiTkvmEng calendars(strings);
  EXPECT_EQ(calendars.FindIt("TED-01", Day(2027, 3, 10), tkIleri), Day(2027, 3, 10) + 3700);
}

}  // namespace
