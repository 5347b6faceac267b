/*
 * Builds made-up plants of different sizes and times the capacity engine on them: placing
 * requirements in one case, and CreateHTMLAndURLForSonuc in the other. FillPlant writes the rows
 * with plain SQL, and Model then sets up an engine over dates that start on the same day as the
 * plant's calendar. Model is given no company, so each case builds its Company first and keeps it
 * alive for as long as the engine works. Each case returns the time of the larger plant first and
 * that of the smaller one second.
 */
#include "bench/bench.h"
#include "bench/big_company.h"
#include "core/baselib/texts.h"
#include "platform/base/date_time.h"
#include "platform/base/exception.h"
#include "production/capacity/capacity_engine.h"

namespace {

// Stations of three machines each, with a calendar of one eight-hour shift a day over 90 days; products whose
// routes take three steps on machines of three stations, with one bought part each; and the plan rows that
// the requirements stand for.
constexpr int kDays = 90;
constexpr int kProducts = 100;

// Pads the number to four digits, so station 7 is IST0007. A number above 9999 is not cut, it only
// makes the code longer.
QString Code(const char* prefix, int number) {
  return prefix + QString::number(number).rightJustified(4, '0');
}

void InsertRows(Company& company, const QString& head, const QStringList& rows) {
  constexpr int kRowsAStatement = 400;
  // One statement takes at most 400 rows, so 1,000 rows go out as 400, 400 and 200. An empty list
  // sends nothing, which the pages case relies on, as it has no plan rows.
  for (int i = 0; i < rows.size(); i += kRowsAStatement)
    company.Execute(head + " VALUES " + rows.mid(i, kRowsAStatement).join(", "));
}

// Counts from zero and brings its own quotes: Day(10) is '2027-01-11'.
QString Day(int day) { return "'" + ToQDate(EncodeDate(2027, 1, 1) + day).toString(Qt::ISODate) + "'"; }

void FillPlant(Company& company, int stations, int requirements) {
  company.Execute("INSERT INTO TBLMRP2PARAM (SURETIPI) VALUES (1)");
  QStringList rows, machines, calendar, cards, masters, lines, routes, plans;
  for (int s = 0; s < stations; ++s) {
    rows << "('" + Code("IST", s) + "', 'Istasyon', 8, 1)";
    // Machine keys start at 1 and codes at 0, so station 2 owns keys 7, 8 and 9 with codes M0006
    // to M0008. The routes below compute the same keys.
    for (int m = 0; m < 3; ++m)
      machines << "(" + QString::number(s * 3 + m + 1) + ", '" + Code("M", s * 3 + m) + "', 'Makine', '" +
                      Code("IST", s) + "')";
    for (int d = 0; d < kDays; ++d) calendar << "('" + Code("IST", s) + "', " + Day(d) + ", 1, 0)";
  }
  for (int p = 0; p < kProducts; ++p) {
    cards << "('" + Code("URN", p) + "', 'Urun', 'AD', 1)"
          << "('" + Code("HAM", p) + "', 'Hammadde', 'AD', 1)";
    masters << "('" + Code("URN", p) + "', 'E')" << "('" + Code("HAM", p) + "', 'H')";
    lines << "('" + Code("URN", p) + "', '" + Code("HAM", p) + "', 1, '0010')";
    for (int step = 0; step < 3; ++step) {
      // Steps lie seven stations apart and wrap round: with 20 stations, product 15 goes through
      // stations 15, 2 and 9.
      const int station = (p + step * 7) % stations;
      // The machine key has to belong to the station named beside it. For product 15 at step 1 the
      // station is 2 and the key 2 * 3 + 16 % 3 + 1 = 8, the second of that station's machines.
      routes << "('" + Code("URN", p) + "', '" + QString::number(step + 1).rightJustified(4, '0') +
                    "', 'OP', '" + Code("IST", station) + "', " +
                    QString::number(station * 3 + (p + step) % 3 + 1) + ", 60, 1)";
    }
  }
  // Dates run from day 10 to day 89, the last day of the calendar, and then start again. PlanAll
  // repeats this arithmetic, so the two have to change together.
  for (int r = 0; r < requirements; ++r)
    plans << "('" + Code("URN", r % kProducts) + "', 10, " + Day(10 + r % (kDays - 10)) + ")";
  InsertRows(company, "INSERT INTO TBLISTASYON (ISTKODU, ISTISIM, VARDIYA1SURE, STD_VARDIYA1_ESZAMAN_OP)",
             rows);
  InsertRows(company, "INSERT INTO TBLMAKINE (INCKEYNO, DEMIR_KODU, DEMIR_ISMI, ISTKODU)", machines);
  InsertRows(company, "INSERT INTO TBLISTASYON_GENEL_TAKVIM (ISTKODU, TARIH, VARDIYASAY, TIP)", calendar);
  InsertRows(company, "INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, OLCU_BR1, ISLETME_KODU)", cards);
  InsertRows(company, "INSERT INTO TBLESNSTMAS (STOKKODU, MAMULMU)", masters);
  InsertRows(company, "INSERT INTO TBLSTOKURM (MAMUL_KODU, HAM_KODU, MIKTAR, OPNO)", lines);
  InsertRows(company,
             "INSERT INTO TBLURETROTA (STOK_KODU, OPNO, OPKODU, ISTKODU, MAK_INCKEYNO, URETSURE, URETMIK)",
             routes);
  InsertRows(company, "INSERT INTO TBLMRPPLAN (MAMUL_KODU, MIKTAR, TARIH)", plans);
}

// Both sizes are part of the name, so plants of different sizes do not share one.
std::unique_ptr<Company> Plant(int stations, int requirements) {
  return std::make_unique<Company>(QString("capacity-%1-%2").arg(stations).arg(requirements),
                                   [=](Company& company) { FillPlant(company, stations, requirements); });
}

struct Model {
  explicit Model(int days) {
    options.PeriodType = options.RaporPeriodType = ptDay;
    options.StartDate = EncodeDate(2027, 1, 1);
    // The end date is inclusive: 30 days from 1 January end on 30 January.
    options.EndDate = options.StartDate + days - 1;
    engine = std::make_unique<TCapacityEngine>(options, strings);
    engine->InitializeOperations();
    engine->InitializePeriods();
    engine->InitializeMachines();
    engine->InitializeContainers();
    engine->PrepareListOfPeriodList();
  }
  TCapacityOptions options;
  TStringRecordEngine strings;
  // Declared last, so it is destroyed before the options and strings it was built from.
  std::unique_ptr<TCapacityEngine> engine;
};

// Plans every plan row of the company, as the master schedule hands them over.
double PlanAll(int requirements) {
  Model model(kDays);
  TCapacityEngine& engine = *model.engine;
  for (int r = 0; r < requirements; ++r) {
    auto requirement = std::make_unique<TCapacityRequirementItem>();
    requirement->Id = r + 1;
    requirement->MamKoduRecord = engine.StockRecord(Code("URN", r % kProducts), "", "AD");
    // Periods are days counted from 1, while Day counts from 0: requirement 0 has period 11 here
    // and the date 11 January in its plan row.
    requirement->Period = qint16(11 + r % (kDays - 10));
    requirement->Year = 2027;
    requirement->PeriodType = ptDay;
    requirement->Miktar = 10;
    requirement->Secim = true;
    engine.FCapacityRequirementItemList.push_back(std::move(requirement));
  }
  // Only the placing is timed; setting up the model and filling the list stay outside.
  const double seconds = Seconds([&] { engine.InitializeCapacityReqResults(); });
  // A run that left requirements out would look fast, so it fails instead of giving a time.
  if (!engine.FAllSelectedRequirementsProcessed) throw Exception("Requirements stayed unplaced.");
  return seconds;
}

}  // namespace

BENCH_CASE(CapacityRun, "capacity-run") {
  const int stations = 20;
  const int small = Scaled(200), large = Scaled(2000);
  double tenth = 0, whole = 0;
  {
    // The block lets go of the small company before the large one is built.
    const auto company = Plant(stations, small);
    tenth = PlanAll(small);
  }
  {
    const auto company = Plant(stations, large);
    whole = PlanAll(large);
  }
  return {whole, tenth};
}

BENCH_CASE(CapacityPages, "capacity-pages") {
  const auto pages = [](int stations) {
    const auto company = Plant(stations, 0);
    // The engine looks at 30 of the calendar's 90 days, and with no requirements the number of
    // stations is all that differs between the two times.
    Model model(30);
    return BestSeconds(7, [&] { model.engine->CreateHTMLAndURLForSonuc(); });
  };
  const double few = pages(Scaled(20));
  const double many = pages(Scaled(200));
  return {many, few};
}
