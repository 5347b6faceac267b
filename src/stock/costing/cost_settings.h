#pragma once

#include <QString>

#include "platform/base/date_time.h"

// 1 January 1900: a range that starts here takes in every movement.
inline constexpr TDateTime kEarliestCostDate = 2;

// Which movements a cost is read from: with their extra costs, without, or with the invoiced ones only.
enum TEkMaliyetVar { emvUnassigned, emvYes, emvNo, emvSerbestDagHaric };

// Resolves emvUnassigned by the database's version. Warns when the database lacks the cost view.
TEkMaliyetVar MaliyetTablosuKontrol(TEkMaliyetVar choice = emvUnassigned);
// The choice of a form's two boxes: with extra costs, and then without the free distributions.
TEkMaliyetVar SecimKodu(bool with_extra_costs, bool without_free_distributions);
// The table of a resolved choice, and the letter by which the database's cost routines know it.
QString MaliyetTabloAdlari(TEkMaliyetVar choice);
QString MaliyetTabloHarfleri(TEkMaliyetVar choice);

// The company's costing method.
enum class CostMethod { kNone, kMonthlyAverage, kFifo, kLifo };
CostMethod CompanyCostMethod();

// Whether costs are also kept in the company's foreign currency.
bool KeepsCurrencyCosts();

// Whether each branch has cost groups of its own.
bool SubeBazindaMaliyetMi();

// The table that gives a stock its cost group (MGRUP).
struct CostGroupTable {
  QString name;
  QString stock_column;
};
CostGroupTable MaliyetGrupTablosu();

// The first day of the date's month in the session's calendar.
TDateTime AyBasiVer(TDateTime date);
// The day under which cost accounting files the month of this date.
TDateTime CostPeriodDate(TDateTime date);

// While one lives, the database's cost routines that this thread calls get the caller's start date instead of
// the first of the end date's month.
class MaliyetBasTarihKullan {
 public:
  explicit MaliyetBasTarihKullan(bool on = true);
  ~MaliyetBasTarihKullan();

  static TDateTime PeriodStart(TDateTime first_day, TDateTime last_day);

 private:
  bool was_on_;
};
