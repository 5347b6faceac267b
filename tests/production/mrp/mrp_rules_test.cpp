/*
 * Checks the rules that planning applies around a run: rounding order quantities, finding loading
 * days, numbering periods and backups, choosing suppliers, writing SQL values and storing options
 * as JSON. Pure calculations are driven by tables of cases, each with its expected result. The
 * other tests put rows or parameters into the test company first and then call the rule. Some
 * values are read once and kept, so there the order of insert, reload and call is part of what is
 * tested.
 */
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "production/mrp/loading_days.h"
#include "production/mrp/mrp_utilities.h"
#include "production/mrp/process_base.h"
#include "production/mrp/process_options.h"
#include "production/mrp/stock_planning.h"
#include "production/mrp/supplier_choice.h"
#include "stock/partners/day_list.h"
#include "tests/support/company_test.h"
#include "tests/support/mrp.h"

namespace {

TDateTime Day(int year, int month, int day) { return EncodeDate(year, month, day); }

class MrpRules : public CompanyTest {};

// The wish is first raised to the minimum, and policy "S" then rounds up to whole lots: 7 becomes
// 10 and then 12 in lots of 4. Policy "P" stops at 10. A capacity of 0 sets no limit. With
// capacity 11 the answer is 0, because the rounded 12 does not fit, even though 10 would; with 13
// it is 12. A top item keeps its wish of 7, and a wish of 0 stays 0 despite the minimum.
TEST_F(MrpRules, OrderPolicyRoundsToLotsWithinCapacityAndMinimum) {
  const struct {
    double wish, minimum;
    const char* policy;
    double lot, capacity;
    bool top;
    double expected;
  } cases[] = {{7, 10, "S", 4, 0, false, 12}, {7, 10, "P", 4, 0, false, 10},  {7, 10, "S", 4, 5, false, 0},
               {7, 10, "S", 4, 11, false, 0}, {7, 10, "S", 4, 13, false, 12}, {7, 10, "S", 4, 0, true, 7},
               {0, 10, "S", 4, 0, false, 0},  {0, 10, "S", 4, 0, true, 0},    {8, 0, "S", 4, 0, false, 8}};
  for (const auto& c : cases)
    EXPECT_EQ(TMRPProcessBase::SipVerPolitika(c.wish, c.minimum, c.policy, c.lot, c.capacity, c.top),
              c.expected)
        << c.wish << " " << c.policy << " capacity " << c.capacity;
}

TEST_F(MrpRules, LoadingDayIsTheLatestOneThatStillArrivesInTime) {
  // The lists as the customer-stock records store them: Monday and Thursday, the 15th and the 31st.
  const QStringList names = WeekdayNames();
  // The expected dates make index 1 of the names Monday and index 4 Thursday.
  const QString weekdays = WriteDayList('X', {{names[1], "09:30"}, {names[4], "09:30"}});
  const QString month_days = WriteDayList('C', {{"15", "08:00"}, {"31", "10:00"}});
  const QString no_day =
      "<EKBILGILER><YUKLEMEGUNLERI><GUNLUK><GUN DEGER=\"0\" SAAT=\"08:00\"/></GUNLUK></YUKLEMEGUNLERI>"
      "</EKBILGILER>";
  // Days 10 and 25 would be valid in a month, but this list is used with kind X, which looks for
  // weekdays.
  const QString no_weekday =
      "<EKBILGILER><YUKLEMEGUNLERI><GUNLUK><GUN DEGER=\"10\" SAAT=\"08:00\"/><GUN DEGER=\"25\" "
      "SAAT=\"08:00\"/>"
      "</GUNLUK></YUKLEMEGUNLERI></EKBILGILER>";
  // Kind A with day 31 uses the last day of a shorter month: a need on 30 April loads that day,
  // but one on 15 April goes back to 31 March. Kind H numbers the weekdays from Sunday as 1, so 2
  // is Monday and 6 is Friday. Kind G keeps the day of the need, even with a transport of 2. Lists
  // without a usable day fall back to the same result.
  const struct {
    TDateTime need;
    int transport;
    char kind;
    int day;
    QString extra;
    TDateTime expected;
  } cases[] = {
      {Day(2027, 4, 20), 2, 'G', 0, {}, Day(2027, 4, 20)},
      {Day(2027, 4, 15), 0, 'A', 31, {}, Day(2027, 3, 31)},
      {Day(2027, 4, 30), 0, 'A', 31, {}, Day(2027, 4, 30)},
      {Day(2027, 3, 17), 0, 'H', 2, {}, Day(2027, 3, 15)},          // a Wednesday: back to Monday
      {Day(2027, 3, 17), 0, 'H', 6, {}, Day(2027, 3, 12)},          // and to the Friday before
      {Day(2027, 3, 16), 0, 'X', 0, weekdays, Day(2027, 3, 15)},    // a Tuesday: Thursday misses, Monday hits
      {Day(2027, 4, 30), 0, 'C', 0, month_days, Day(2027, 4, 15)},  // the 31st clamps to the 30th: a miss
      {Day(2027, 4, 28), 0, 'C', 0, no_day, Day(2027, 4, 28)},      // no day 0 of a month: as a daily loading
      {Day(2027, 4, 15), 0, 'A', 0, {}, Day(2027, 4, 15)},          // no day 0: as a daily loading
      {Day(2027, 4, 28), 0, 'X', 0, no_weekday, Day(2027, 4, 28)},  // no weekday 10: as a daily loading
  };
  for (const auto& c : cases)
    EXPECT_EQ(TUygunTarihBul::UygunTarihBul(c.need, c.transport, QChar(c.kind), c.day, c.extra, "S", {}, "C"),
              c.expected)
        << c.kind << " " << DateToStr(c.need).toStdString();
}

// The days are read once for the session's company, and again after its parameters are loaded again.
TEST_F(MrpRules, LoadingDaysAreTheCompanysOwnUntilTheParametersAreLoadedAgain) {
  const auto days = [] { return TExtraInfoYuklemeGunuEngine::Instance().FindIt("A", "", "320.001"); };
  // This first call matters: it makes the engine read the company's days while there are none.
  EXPECT_EQ(days(), nullptr);
  company.Insert("TBLCARISTOK", {{"STOK_KODU", "A"},
                                 {"CARI_KOD", "320.001"},
                                 {"YUKLEME_PERIYOD_TIPI", "C"},
                                 {"EXTRAINFO", WriteDayList('C', {{"15", "08:00"}})}});
  // The new row is not seen yet, because the engine still answers from its first reading.
  EXPECT_EQ(days(), nullptr);
  Session().PrgParam.LoadPrgItems();
  ASSERT_NE(days(), nullptr);
  EXPECT_EQ(days()->size(), 1u);
}

TEST_F(MrpRules, LoadingDaysDocumentReadsEmptyWithoutDaysAndFailsWhenMalformed) {
  // A document without the inner elements can be walked down to its list and counts 0 days; an
  // unclosed element throws.
  EXPECT_EQ(LoadEKBILGILER("<EKBILGILER/>").YUKLEMEGUNLERI().GUNLUK().Count(), 0);
  EXPECT_ANY_THROW(LoadEKBILGILER("<EKBILGILER>"));
}

TEST_F(MrpRules, PeriodsCountWholePeriodsAndWeeksAreIsoWeeks) {
  // Days are counted with both ends, so one day to itself is 1.
  EXPECT_EQ(PeriodsBetween(ptDay, Day(2027, 3, 1), Day(2027, 3, 1)), 1);
  // Weeks count the Mondays crossed, not spans of seven days: Monday to Friday is 0, while Friday
  // the 5th to Monday the 8th is 1.
  EXPECT_EQ(PeriodsBetween(ptWeek, Day(2027, 3, 1), Day(2027, 3, 5)), 0);
  EXPECT_EQ(PeriodsBetween(ptWeek, Day(2027, 3, 5), Day(2027, 3, 8)), 1);
  EXPECT_EQ(PeriodsBetween(ptMonth, Day(2027, 3, 5), Day(2027, 1, 8)), -1);
  int year = 0;
  // The year is an output, since an ISO week can belong to the year before: 1 January 2021 lies in
  // week 53 of 2020.
  EXPECT_EQ(PeriodNumberOfDate(ptWeek, year, Day(2021, 1, 1)), 53);
  EXPECT_EQ(year, 2020);
  EXPECT_EQ(PeriodNumberOfDate(ptQuarter, year, Day(2021, 8, 1)), 3);
  // A supplier's capacity week around the new year is one period of one year.
  for (const TDateTime day : {Day(2026, 12, 28), Day(2027, 1, 3)}) {
    // Monday 28 December 2026 and Sunday 3 January 2027 are the two ends of one week, so both must
    // give 53 and 2026. Two different answers would split the capacity of that week.
    EXPECT_EQ(TSipSaticiBase::PeryotBul(day, u'H', 1, &year), 53);
    EXPECT_EQ(year, 2026);
  }
  // The year pointer may be left out. August falls in the third quarter.
  EXPECT_EQ(TSipSaticiBase::PeryotBul(Day(2027, 8, 1), u'C', 1), 3);
}

// By capacity, a supplier's copy carries its shares and times but no batch: the notice time is not
// multiplied.
// The planning header comes from the company's own procedure, by the names of its columns: the stock's own
// lead time is its production time.
TEST_F(MrpRules, ThePlanningHeaderIsReadByTheProceduresColumnNames) {
  AddMrpStock(company, "A", true, 7, {{"ASGARI_STOK", 3}});
  TStringRecordEngine strings;
  TStokCariEngine stocks{u'O', strings, false, {}, 0, nullptr};
  // CurrentStok is read only after FindIt has found the item, hence the ASSERT.
  ASSERT_TRUE(stocks.FindIt("A", ""));
  EXPECT_EQ(stocks.CurrentStok()->UretimSuresi, 7);
  EXPECT_EQ(stocks.CurrentStok()->ASGARI_STOK, 3);
}

TEST_F(MrpRules, ASupplierChosenByCapacityKeepsNoBatch) {
  std::vector<std::unique_ptr<TStokCari>> suppliers;
  for (const char* code : {"TED-1", "TED-2"})
    suppliers.push_back(std::make_unique<TStokCari>(TStokCari{
        .CariKodu = code, .HaberSure = 5, .UretimMiktari = 10, .PeryotTipi = u'A', .Kapasite = 1000}));
  TStringRecordEngine strings;
  TSipSatici choice(strings);
  // The wish of 30 fits into the first supplier's capacity of 1000, so one copy comes back and
  // TED-2 is not used. The copy keeps the notice time of 5, while its batch of 10 becomes 0.
  choice.KapasiteyeGoreSaticiSec(suppliers, "A", "", Day(2027, 4, 20), 30, nullptr);
  ASSERT_EQ(choice.SaticiListesi().size(), 1u);
  const TStokCari& chosen = *choice.SaticiListesi().front();
  EXPECT_EQ(std::tuple(chosen.CariKodu, chosen.SipMiktar, chosen.HaberSure, chosen.UretimMiktari),
            std::tuple(QString("TED-1"), 30.0, 5, 0.0));
}

TEST_F(MrpRules, BackupNumbersCountOnInFifteenDigits) {
  EXPECT_EQ(NextMgpBackupNo(), "000000000000001");
  // A number that is passed in is padded with zeros to 15 digits and not raised; a text that
  // already fills 15 characters comes back unchanged.
  EXPECT_EQ(NextMgpBackupNo("12345"), "000000000012345");
  EXPECT_EQ(NextMgpBackupNo("ABCDEFGHIJKLMNO"), "ABCDEFGHIJKLMNO");
  // Without an argument, the highest number of both tables is raised by one: 41 in the backups
  // beats 7 in the current header and gives 42.
  company.Insert("BCK_MGPMAS", {{"BCKNO", "000000000000041"}});
  company.Insert("MGPMAS", {{"BCKNO", "000000000000007"}});
  EXPECT_EQ(NextMgpBackupNo(), "000000000000042");
  company.Insert("BCK_MGPMAS", {{"BCKNO", "000009999999999"}});
  EXPECT_EQ(NextMgpBackupNo(), "000010000000000") << "beyond 32 bits, the count goes on";
}

TEST_F(MrpRules, HeaderFieldsMustBeColumnsAndValuesAreQuoted) {
  company.Insert("MGPMAS", {{"BCKNO", "000000000000001"}});
  // The apostrophe and all that follows it are stored as plain text, because the value is written
  // as a quoted literal.
  UpdateMgpField({}, "ISEMNO1", "E' OR 1=1 --");
  EXPECT_EQ(company.Text("SELECT ISEMNO1 FROM MGPMAS"), "E' OR 1=1 --");
  // A column name cannot be quoted as a value can, so anything that is not a column is refused
  // before the row changes: BCKNO keeps its number.
  EXPECT_THROW(UpdateMgpField({}, "BCKNO=NULL, IUP", "E"), EKavrelWarning);
  EXPECT_EQ(company.Text("SELECT BCKNO FROM MGPMAS"), "000000000000001");
}

TEST_F(MrpRules, SqlValuesOfTheResults) {
  // Text of blanks alone counts as no value and becomes NULL without quotes.
  EXPECT_EQ(SQLTextOrNull("   "), "NULL");
  EXPECT_EQ(SQLTextOrNull("O'Brien"), "'O''Brien'");
  // The answer is a piece of SQL with its quotes included, and '1' stands in when the parameter is
  // not set.
  EXPECT_EQ(OtoReceteDegeri(), "'1'");
  company.ProgramParameter("MRP", "OTORECISEMRIURETME", "'E'");
  EXPECT_EQ(OtoReceteDegeri(), "'E'");
  company.ProgramParameter("MRP", "OTORECISEMRIURETME", "'E' OR 1=1");
  // A text that goes on after the closing quote is not one literal, so the whole of it is quoted
  // again and its own apostrophes are doubled.
  EXPECT_EQ(OtoReceteDegeri(), "'''E'' OR 1=1'") << "only one literal passes as it is";
}

TEST_F(MrpRules, OptionsTravelAsJson) {
  TMRPProcessOptions options;
  options.BasTar = Day(2027, 3, 1);
  options.BakKont = true;
  options.IsEmNo__1 = "IE001";
  options.MrpProcessSourceType = mpstIUP;
  options.SiparisOptions.NewDocCumulationType = ctWeek;
  const QString json = options.Serialize();
  // Member names go out with a small first letter, and the nested options become an object of
  // their own.
  EXPECT_TRUE(json.contains("\"isEmNo__1\":\"IE001\"")) << json.toStdString();
  EXPECT_TRUE(json.contains("\"siparisOptions\":{")) << json.toStdString();
  EXPECT_LT(json.indexOf("\"bakKont\""), json.indexOf("\"siparisOptions\"")) << "members by name";
  const auto back = TMRPProcessOptions::Deserialize(json);
  EXPECT_EQ(back->BasTar, options.BasTar);
  EXPECT_TRUE(back->BakKont);
  EXPECT_EQ(back->IsEmNo__1, "IE001");
  EXPECT_EQ(back->MrpProcessSourceType, mpstIUP);
  EXPECT_EQ(back->SiparisOptions.NewDocCumulationType, ctWeek);
  EXPECT_EQ(back->IsemriOptions.IsemriMiktarPolitika, prmMiktarDusme) << "from the production parameters";
  // Valid JSON is not enough: the top level must be an object, so an array is refused like text
  // that cannot be parsed. An empty object is accepted and leaves BakKont false.
  EXPECT_ANY_THROW(TMRPProcessOptions::Deserialize("[1]"));
  EXPECT_ANY_THROW(TMRPProcessOptions::Deserialize("not json"));
  EXPECT_FALSE(TMRPProcessOptions::Deserialize("{}")->BakKont);
}

}  // namespace
