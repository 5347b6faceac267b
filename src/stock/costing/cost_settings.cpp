/*
 * Settles the choices that cost calculations share: the movement table to read, the costing
 * method, the table of cost groups and the days that bound a period. A table choice goes through
 * MaliyetTablosuKontrol first, as only a resolved one has a name and a letter.
 * MaliyetBasTarihKullan and its PeriodStart work through one flag of the thread, so a guard does
 * not reach calculations in other threads.
 */
#include "stock/costing/cost_settings.h"

#include <utility>

#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/support/module_numbers.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/sql_text.h"
#include "database/driver/database_errors.h"

namespace {

constexpr int kCostViewMissing = 2561;

thread_local bool use_callers_start = false;

void RequireCostView() {
  try {
    // The condition matches no row, so the query only shows whether the view can be read.
    GetCachedQueryBySQL("STHAREKMALIYET", SQLWithNoLock("SELECT COUNT(*) FROM STHAREKMALIYET WHERE 1 = 2"));
  } catch (const Exception& error) {
    if (!IsDBErrorKind(error, DBErrorKind::kTableMissing)) throw;
    throw EKavrelWarning(GetModulMessageText(kCostViewMissing, kStockModule));
  }
}

}  // namespace

TEkMaliyetVar MaliyetTablosuKontrol(TEkMaliyetVar choice) {
  // Comes before the choice is looked at, so a missing view warns even for emvNo.
  RequireCostView();
  if (choice != emvUnassigned) return choice;
  return IsVersionAtLeast502() ? emvYes : emvNo;
}

TEkMaliyetVar SecimKodu(bool with_extra_costs, bool without_free_distributions) {
  if (!with_extra_costs) return emvNo;
  return without_free_distributions ? emvSerbestDagHaric : emvYes;
}

QString MaliyetTabloAdlari(TEkMaliyetVar choice) {
  // Indexed by the enum's value, so the order must follow TEkMaliyetVar: emvNo is 2 and gives
  // STHAR.
  return QStringList{"", "STHAREKMALIYET", "STHAR", "STHARFATURALIEKMALIYET"}.value(choice);
}

QString MaliyetTabloHarfleri(TEkMaliyetVar choice) { return QStringList{"", "E", "H", "F"}.value(choice); }

CostMethod CompanyCostMethod() {
  switch (GetCachedQuery(PRM_STOK).Letter("C_YEDEK3", u'A').unicode()) {
    case u'A':
      return CostMethod::kMonthlyAverage;
    case u'F':
      return CostMethod::kFifo;
    case u'L':
      return CostMethod::kLifo;
    default:
      return CostMethod::kNone;
  }
}

bool KeepsCurrencyCosts() { return GV().Dovizli_Muhasebe == u'F' || GV().Dovizli_Muhasebe == u'I'; }

bool SubeBazindaMaliyetMi() {
  return IsVersionAtLeast(7, 0, 0) && GV().Sube_Sayisi() >= 1 && !GV().SubeDahilMaliyetSis &&
         GetPrgParamBool("MALIYET", "SUBE_BAZINDA_MALIYET") &&
         GetCachedQueryBySQL("MALIPRM", "SELECT * FROM MALIPRM").Text("YEDEK1").isEmpty();
}

CostGroupTable MaliyetGrupTablosu() {
  if (SubeBazindaMaliyetMi()) return {"STMGRUP", "STOKKODU"};
  return {"STSABITEK", "STOK_KODU"};
}

TDateTime AyBasiVer(TDateTime date) { return LocalizationConvert::GetFirstDayDateOfMonth(date); }

// The day is fixed rather than the month's real last one: in the Gregorian calendar any date in
// January gives 30 January, and 29 February 2024 gives 28 February.
TDateTime CostPeriodDate(TDateTime date) {
  const int month = LocalizationConvert::GetLocalMonthFromDateTime(date).toInt();
  const int day = IsIranCulture() ? (month == 12 ? 29 : 30) : (month == 2 ? 28 : 30);
  return AyBasiVer(date) + day - 1;
}

// Keeps the earlier state for the destructor, so that guards can nest.
MaliyetBasTarihKullan::MaliyetBasTarihKullan(bool on) : was_on_(std::exchange(use_callers_start, on)) {}

MaliyetBasTarihKullan::~MaliyetBasTarihKullan() { use_callers_start = was_on_; }

TDateTime MaliyetBasTarihKullan::PeriodStart(TDateTime first_day, TDateTime last_day) {
  return use_callers_start ? std::max(first_day, kEarliestCostDate) : AyBasiVer(last_day);
}
