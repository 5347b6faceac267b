#include "production/capacity/capacity_engine.h"

#include <QStringList>
#include <cmath>
#include <limits>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/support/profiler.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "production/capacity/capacity_shift_plans.h"
#include "production/capacity/recipe_fetch.h"
#include "production/mrp/mrp_utilities.h"
#include "production/mrp/process_data.h"
#include "production/mrp/process_options.h"
#include "production/mrp/subcontractor_logistics.h"

namespace {

// Amounts up to this count as zero, so that rounding left over from sums does not pass for
// capacity or use.
constexpr double kTolerance = 1e-10;
constexpr int kPlanningModule = 16;
constexpr int kStationCode = 2949, kStationName = 4131, kDate = 151, kMachineName = 1626, kMachineNote = 2667;

bool Above0(double value) { return value > kTolerance; }

// Reads the type from the first character: "3" gives emtSubcontractor. Empty text counts as 0, and
// a character that is not a digit gives emtSingleProcessor.
TERPMachineType MachineTypeOf(const QString& text) {
  const int digit = text.trimmed().isEmpty() ? 0 : text.trimmed()[0].digitValue();
  static constexpr TERPMachineType kTypes[] = {
      emtSingleProcessor, emtSingleProcessor, emtMultipleProcessor, emtSubcontractor, emtOven,
      emtContinuousOven,  emtAssemblyLine,    emtManuelAssembly,    emtBoiler,        emtRobot};
  return digit >= 0 && digit <= 9 ? kTypes[digit] : emtSingleProcessor;
}

// The first day of the period of the kind that holds the date.
TDateTime PeriodStartOf(TPeriodType kind, TDateTime date) {
  int year = 0;
  // Also fills in the year, which GetPeriodStart needs beside the number.
  const int number = PeriodNumberOfDate(kind, year, date);
  return GetPeriodStart(kind, year, number);
}

// Profiles an operation of the engine for as long as it runs.
class Timed {
 public:
  // The destructor stops what the constructor started, so early returns are timed too. The key
  // gets the engine's name in front, as in "TCapacityEngine.InitializePeriods".
  Timed(TKavProfiler* profiler, QString key)
      : profiler_(profiler), key_("TCapacityEngine." + std::move(key)) {
    if (profiler_) profiler_->Start(key_);
  }
  ~Timed() {
    if (profiler_) profiler_->Stop(key_);
  }

 private:
  TKavProfiler* profiler_;
  QString key_;
};

}  // namespace

// Callers pass a center's ItemID as the name. The type is part of the key because a station's code
// and a machine's number may be the same text.
QString GetKeyFromCenterNameAndType(const QString& name, TCapacityContainerType type) {
  return name + "|#|" + QString::number(int(type));
}

// The separator keeps the two numbers apart; the order is period first, then year, for every
// dictionary keyed by period.
QString GetKeyFromPeriodAndYear(int period, int year) {
  return QString::number(period) + "|#|" + QString::number(year);
}

// Machine "0042" and copy 3 give "42.00003". InitializeContainers cuts the key at the point to get
// the machine back, and getMachineName to get the copy, so the form must stay the same in all
// three.
QString MachineCopyKey(const QString& machine, int copy) {
  return QString::number(machine.trimmed().toLongLong()) + '.' + QString::number(copy).rightJustified(5, '0');
}

// Counts the periods that InitializePeriods makes. A start after the end gives -1, and the loop
// there then makes none. Months are counted by their average length: 1 January to 31 March is 89
// days, 89 / 30.4375 rounds to 3 months, and that is one quarter.
int PeriodCountOfRange(TPeriodType kind, TDateTime end, TDateTime start) {
  if (start > end) return -1;
  const double days = end - start;
  switch (kind) {
    case ptYear:
      return int(std::round(days / 365.25));
    case ptQuarter:
      return int(std::round(days / 30.4375)) / 3;
    case ptMonth:
      return int(std::round(days / 30.4375));
    case ptWeek: {
      // Widens the range to whole weeks, from Monday to the last millisecond of Sunday. Wednesday
      // to the following Tuesday is only 6 days but touches two weeks: the widened range is just
      // under 14 days, which rounds to 2.
      const TDateTime first = std::floor(start) - (ToQDate(start).dayOfWeek() - 1);
      const TDateTime last = std::floor(end) + (7 - ToQDate(end).dayOfWeek()) + 1 - 1.0 / 86'400'000;
      return int(std::round((last - first) / 7));
    }
    case ptDay:
      // Both ends count, so a range that starts and ends on one day gives 1.
      return int(std::round(days + 1));
  }
  return -1;
}

// Without a profiler of the caller's the shared instance is used. The recipe engine is given a
// pointer back to this engine, which owns it.
TCapacityEngine::TCapacityEngine(TCapacityOptions& options, TStringRecordEngine& strings,
                                 TKavProfiler* profiler)
    : options_(options),
      strings_(strings),
      profiler_(profiler ? profiler : &TKavProfiler::Instance()),
      recipes_(std::make_unique<TCapacityReceteGetirEngine>(options, this, strings)) {
  logistics_ = std::make_unique<TERPSubcontractorLogisticEngine>();
  mrp_defaults_ = std::make_unique<TMRPProcessOptions>();
  Timed timed(profiler_, "TCapacityEngine.Create");
}

TCapacityEngine::~TCapacityEngine() {
  // The uses of the MRP's results keep no pieces that go with the engine. A use lists the placed pieces that
  // serve it, and a use that went before has had its pieces forget it.
  for (const auto& container : containers_)
    for (TCapacityContainerItem* item : container->ContainerItemList)
      if (item->KullanimData) item->KullanimData->CapacityContainerItemList.clear();
}

// These are the defaults made in the constructor, not the caller's capacity options; the reference
// holds as long as the engine lives.
const TMRPProcessIsemriOptions& TCapacityEngine::IsemriOptions() const {
  return mrp_defaults_->IsemriOptions;
}

void TCapacityEngine::InitializeOperations() {
  Timed timed(profiler_, "InitializeOperations");
  for (auto& row : TXQuery("SELECT OPKODU,OPISIM FROM OPERATIONS_KATALOG " + NoLockHint())) {
    auto operation = std::make_unique<TOperationRecord>();
    operation->OpKodu = strings_.getStringRecord(row["OPKODU"].AsString());
    operation->OpIsmi = strings_.getStringRecord(row["OPISIM"].AsString());
    // The dictionary takes the plain pointer before the record moves into the list that owns it;
    // the object itself stays where it is.
    operations_.insert(operation->OpKodu, operation.get());
    operation_records_.push_back(std::move(operation));
  }
}

// Starts the model over. Centers and stations go as well as periods, so InitializeMachines and
// InitializeContainers have to follow.
void TCapacityEngine::InitializePeriods() {
  Timed timed(profiler_, "InitializePeriods");
  clearForMps();
  centers_.clear();
  machines_.clear();
  stations_.clear();
  station_dict_.clear();
  period_dict_.clear();
  const TPeriodType kind = options_.PeriodType;
  const int count = PeriodCountOfRange(kind, options_.EndDate, options_.StartDate);
  TDateTime date = options_.StartDate;
  TCapacityPeriodItem* previous = nullptr;
  for (int index = 0; index < count; ++index) {
    int year = 0;
    const int number = PeriodNumberOfDate(kind, year, date);
    // The date goes in by reference and comes back as the start of the next period, which is what
    // moves the loop on.
    auto period = prepareCapacityPeriodItem(index, number, year, date, kind, previous);
    // With a freeze length of 2 the periods with index 0 and 1 are frozen.
    period->Freeze = index < options_.FreezePeriodLength;
    previous = period.get();
    period_dict_.insert(GetKeyFromPeriodAndYear(number, year), period.get());
    periods_.push_back(std::move(period));
  }
}

std::unique_ptr<TCapacityPeriodItem> TCapacityEngine::prepareCapacityPeriodItem(
    int index, int number, int year, TDateTime& start, TPeriodType, TCapacityPeriodItem* previous) {
  // The kind comes from the options; the parameter of that type is unnamed and unused.
  const TPeriodType kind = options_.PeriodType;
  auto period = std::make_unique<TCapacityPeriodItem>();
  period->Index = index;
  period->PeriodNo = qint16(number);
  period->PeriodYear = qint16(year);
  // The first period starts at the given date even when that lies inside a calendar period, while
  // its end is the calendar period's end.
  period->StartTime = start;
  period->EndTime = GetPeriodEnd(kind, year, number);
  period->ReportPeriodNo = period->PeriodNo;
  period->ReportPeriodYear = period->PeriodYear;
  period->ReportStartTime = period->StartTime;
  period->PeriodType = kind;
  // Without a predecessor, a period already known under the same number and year takes its place.
  // In InitializePeriods the dictionary is still empty for the first period, which therefore has
  // none.
  if (!previous) previous = period_dict_.value(GetKeyFromPeriodAndYear(number, year));
  period->PrevPeriodItem = previous;
  // Links both ways, since the searches for containers walk the chain forwards and backwards.
  if (previous) previous->NextPeriodItem = period.get();
  start = IncPeriod(kind, 0, 1, start);
  return period;
}

// Adds one center outside the database run. Its ItemType stays at the default of the class, and
// AddCenter keys the machine dictionary by it.
TCapacityCenter* TCapacityEngine::PrepareCapacityCenter(const QString& id, const QString& name, int count,
                                                        bool dummy, const QString& station_id,
                                                        const QString& station_name) {
  auto center = std::make_unique<TCapacityCenter>();
  center->ItemID = strings_.getStringRecord(id);
  center->ItemName = strings_.getStringRecord(name);
  center->ItemCount = qint16(count);
  center->DummyMachine = dummy;
  center->StationId = strings_.getStringRecord(station_id);
  // The name is copied out first, because the center is moved away in the next call.
  const QString station = center->StationName = strings_.getStringRecord(station_name);
  return AddCenter(std::move(center), station);
}

// Only fills a container in. The caller has to keep it and enter it in the lists and dictionaries
// of its center and period.
std::unique_ptr<TCapacityContainer> TCapacityEngine::PrepareCapacityContainer(int period_no, int period_year,
                                                                              TCapacityContainerType type,
                                                                              double total, double used,
                                                                              TCapacityPeriodItem* period,
                                                                              TCapacityCenter* center) {
  auto container = std::make_unique<TCapacityContainer>();
  container->ItemType = type;
  container->TotalCapacity = total;
  container->UsedCapacity = used;
  container->PeriodNo = qint16(period_no);
  container->PeriodYear = qint16(period_year);
  container->CapacityPeriodItemRef = period;
  container->CapacityCenterRef = center;
  return container;
}

// Takes ownership of the center and files it under its station and its key. The first center of a
// station creates the station, so the station's name is the one that came with that center.
// ItemID, ItemType and StationId must be set before the call.
TCapacityCenter* TCapacityEngine::AddCenter(std::unique_ptr<TCapacityCenter> center,
                                            const QString& station_name) {
  TStation* station = station_dict_.value(center->StationId);
  if (!station) {
    auto made = std::make_unique<TStation>();
    made->StationId = center->StationId;
    made->StationName = station_name;
    station = made.get();
    station_dict_.insert(made->StationId, station);
    stations_.push_back(std::move(made));
  }
  // The plain pointers are stored before the center is moved into centers_, after which the local
  // pointer is empty.
  station->MakList.push_back(center.get());
  machines_.insert(GetKeyFromCenterNameAndType(center->ItemID, center->ItemType), center.get());
  centers_.push_back(std::move(center));
  return centers_.back().get();
}

void TCapacityEngine::InitializeMachines() {
  Timed timed(profiler_, "InitializeMachines");
  // The left join keeps stations without a machine, whose machine columns are null. The status
  // test takes null as active, so they pass it.
  QString sql = "SELECT I.ISTISIM,I.ISTKODU,M.ISTKODU, M.* from ISTASYON I LEFT JOIN " +
                QString(options_.KapasitePlanKaynakVeri == kpkCizelge ? " MRPMAKINE_FOR_CIZELGE M "
                                                                      : " MRPMAKINE_FOR_KAPASITE M ") +
                " ON (M.ISTKODU = I.ISTKODU) WHERE " + SQLIsNullFuncName() + "(M.DURUM,'A') = 'A'";
  // A limit on the machine code also drops the stations without a machine, since a comparison with
  // null does not hold.
  if (!options_.MakKodu1.isEmpty()) sql += " AND M.DEMIR_KODU >= " + SQLQuotedStr(options_.MakKodu1);
  if (!options_.MakKodu2.isEmpty()) sql += " AND M.DEMIR_KODU <= " + SQLQuotedStr(options_.MakKodu2);
  int dummies = 0;
  for (auto& row : TXQuery(sql)) {
    // A missing, zero or negative number of machines counts as one.
    const int count = row["MAKINESAYISI"].AsInteger() > 0 ? row["MAKINESAYISI"].AsInteger() : 1;
    const QString key = row["INCKEYNO"].AsString().trimmed();
    // No usable machine key means that the row stands for the station alone, and the center made
    // from it is a dummy.
    const bool station_only = key.isEmpty() || key.toLongLong() == 0;
    // One center for each copy: key 42 with a count of 3 gives "42.00001" to "42.00003", while a
    // single machine keeps the plain "42".
    for (int copy = 1; copy <= count; ++copy) {
      auto center = std::make_unique<TCapacityCenter>();
      center->ItemType = cctMachine;
      center->ItemID = strings_.getStringRecord(key);
      center->ItemName = strings_.getStringRecord(row["DEMIR_KODU"].AsString());
      center->ItemDescription = strings_.getStringRecord(row["DEMIR_ISMI"].AsString());
      center->ItemCount = qint16(count);
      if (station_only) {
        // The dummy goes by the station's code and the type cctStation, which keeps its key apart
        // from those of machines. Its number only serves the name and runs on through all rows.
        center->ItemID = strings_.getStringRecord(row["ISTKODU"].AsString());
        center->ItemType = cctStation;
        center->ItemName = strings_.getStringRecord("Dummy Makine " + QString::number(++dummies));
        center->DummyMachine = true;
      } else if (count > 1) {
        center->ItemID = strings_.getStringRecord(MachineCopyKey(key, copy));
      }
      center->StationId = strings_.getStringRecord(row["ISTKODU"].AsString());
      center->MachineType = MachineTypeOf(row["MAKINETIPI"].AsString());
      // A subcontractor with a quantity of its own has limited capacity; one without counts as
      // unlimited, see ControlForInfFason. MachineType has to be set before this line.
      center->CapacitatedFason =
          Above0(row["URETMIKTARI"].AsFloat()) && center->MachineType == emtSubcontractor;
      center->ProcessorCount = row["ISLEMCISAYISI"].AsInteger();
      center->FasonCari = strings_.getStringRecord(row["CARI_KOD"].AsString());
      const QString station_name = strings_.getStringRecord(row["ISTISIM"].AsString());
      center->StationName = station_name;
      AddCenter(std::move(center), station_name);
    }
  }
}

// Makes one container for every center in every period. The capacity comes from the shift plan and
// is then adjusted to the type of machine.
void TCapacityEngine::InitializeContainers() {
  Timed timed(profiler_, "InitializeContainers");
  TCapacityShiftPlanEngine shift_plans(options_);
  for (const auto& period : periods_)
    for (const auto& center : centers_) {
      // One options object serves all rounds, so every field is written anew each time; a field
      // left out would keep the value of the center before.
      TCapacityShiftPlanOptions& q = shift_plans.CapacityShiftPlanOptions;
      q.StartDate = period->StartTime;
      q.EndDate = period->EndTime;
      q.PeriodType = period->PeriodType;
      // Every copy of a machine asks for the machine's own calendar.
      q.MachineCode = center->DummyMachine ? QString() : center->ItemID.section('.', 0, 0);
      q.StationId = center->StationId;
      q.PeriodNo = period->PeriodNo;
      q.PeriodYear = period->PeriodYear;
      q.DummyMachine = center->DummyMachine;
      q.MachineType = center->MachineType;
      double capacity = shift_plans.CalculateCapacity();
      // The plan's figure is for one processor: 480 with 3 processors becomes 1440.
      if (center->MachineType == emtMultipleProcessor) capacity *= center->ProcessorCount;
      // An unlimited subcontractor gets the largest double as its capacity, but only in periods
      // where the plan gives any; a period without capacity stays at 0 and is passed over by the
      // searches.
      if (center->MachineType == emtSubcontractor && !center->CapacitatedFason && Above0(capacity))
        capacity = std::numeric_limits<double>::max();
      auto container = PrepareCapacityContainer(period->PeriodNo, period->PeriodYear, center->ItemType,
                                                capacity, 0, period.get(), center.get());
      // The same container is reached from the center by period and from the period by center. All
      // entries belong together: one that is missing makes some ratios and searches overlook the
      // container.
      center->CapacityContainerList.push_back(container.get());
      center->CapacityContainerDict.insert(GetKeyFromPeriodAndYear(period->PeriodNo, period->PeriodYear),
                                           container.get());
      period->CapacityContainerDict.insert(GetKeyFromCenterNameAndType(center->ItemID, center->ItemType),
                                           container.get());
      containers_.push_back(std::move(container));
    }
}

// Gathers the planning periods into the longer periods of the report. A period goes where its
// start lies: a week from 29 January to 4 February belongs to January. The periods are in order of
// time, so comparing with the start before is enough to see a new group. Reports by day get no
// groups.
void TCapacityEngine::PrepareListOfPeriodList() {
  Timed timed(profiler_, "PrepareListOfPeriodList");
  period_groups_.clear();
  if (options_.RaporPeriodType == ptDay) return;
  TDateTime previous = -1;
  for (const auto& period : periods_) {
    const TDateTime start = PeriodStartOf(options_.RaporPeriodType, period->StartTime);
    if (period_groups_.empty() || start != previous) period_groups_.emplace_back();
    previous = start;
    period_groups_.back().push_back(period.get());
  }
}

void TCapacityEngine::InitializeForMps(const QStringList& stocks) {
  Timed timed(profiler_, "InitializeForMps");
  // Does nothing once clearForEkr has dropped the recipe engine.
  if (recipes_) recipes_->InitializeEngineForMps(stocks);
}

void TCapacityEngine::InitializeForMrp() {
  Timed timed(profiler_, "InitializeForMrp");
  if (!recipes_) return;
  // Rebuilt on each call. The recipe engine gets plain pointers, while the requirements stay owned
  // by this engine's list.
  recipes_->FCapacityRequirementItemList.clear();
  for (const auto& requirement : FCapacityRequirementItemList)
    recipes_->FCapacityRequirementItemList.push_back(requirement.get());
  recipes_->InitializeEngineForMrp();
}

// Empties the model and drops the recipe engine too, after which InitializeForMps and
// InitializeForMrp return at once. The containers go first, through clearForMps, while the centers
// that they refer to still exist.
void TCapacityEngine::clearForEkr() {
  clearForMps();
  for (auto& center : centers_) center->CapacityContainerList.clear();
  centers_.clear();
  machines_.clear();
  station_dict_.clear();
  stations_.clear();
  recipes_.reset();
}

// The list of errors holds plain pointers, some of them to items that own_errors_ owns. Those are
// taken out before their owner frees them; the other order would leave pointers to freed items.
// Errors owned elsewhere stay listed.
void TCapacityEngine::clearHataListTemp() {
  std::erase_if(errors_, [this](const TCapacityContainerItem* error) {
    return std::ranges::any_of(own_errors_, [error](const auto& own) { return own.get() == error; });
  });
  own_errors_.clear();
}

// Applies a changed freeze length to the periods that exist, without building them again.
void TCapacityEngine::ReSetForFreezeMpsPeriods() {
  for (const auto& period : periods_) {
    period->Freeze = period->Index < options_.FreezePeriodLength;
    period->FreeItemDict.Clear();
  }
}

// Takes all placed work out but keeps periods, centers, containers and total capacities, so that
// planning can run again on the same model.
void TCapacityEngine::clearContainerItemList() {
  for (const auto& container : containers_) {
    for (TCapacityContainerItem* item : container->ContainerItemList)
      if (item->KullanimData) item->KullanimData->CapacityContainerItemList.clear();
    container->ContainerItemList.clear();
    container->ContainerItemDict.Clear();
    container->UsedCapacity = 0;
    container->CapacityCenterRef->OverFlowAnyContainer = false;
  }
  placed_operations_.Clear();
  // Numbering starts again, which fits only because no placed item is left in the containers.
  next_item_id_ = 1;
}

// Drops periods and containers but keeps centers and stations. The centers' pointers go first,
// then the containers, then the periods that the containers refer to.
void TCapacityEngine::clearForMps() {
  for (const auto& center : centers_) {
    center->CapacityContainerList.clear();
    center->CapacityContainerDict.clear();
  }
  containers_.clear();
  periods_.clear();
  period_dict_.clear();
  period_groups_.clear();
}

// Null when the model has no such period.
TCapacityPeriodItem* TCapacityEngine::getPeriodItem(int period, int year) const {
  return period_dict_.value(GetKeyFromPeriodAndYear(period, year));
}

// Ignores the year: where the range spans several years, the earliest period with that number is
// returned. Use getPeriodItem where the year matters.
TCapacityPeriodItem* TCapacityEngine::getPeriodFromPeriodNo(int number) const {
  for (const auto& period : periods_)
    if (period->PeriodNo == number) return period.get();
  return nullptr;
}

TCapacityContainer* TCapacityEngine::getCapacityContainer(const TCapacityCenter* center,
                                                          const TCapacityPeriodItem* period) const {
  if (!center || !period) return nullptr;
  // Looks under cctMachine whatever the center's own type is, so only containers of machines are
  // found.
  return period->CapacityContainerDict.value(GetKeyFromCenterNameAndType(center->ItemID, cctMachine));
}

// Goes to the next period in which the same center has any capacity, skipping those without. When
// none follows, the container passed in comes back instead of null, so a caller that walks on must
// compare the two to see the end.
TCapacityContainer* TCapacityEngine::getNextContainer(TCapacityContainer* container) const {
  TCapacityPeriodItem* period = container->CapacityPeriodItemRef->NextPeriodItem;
  for (; period; period = period->NextPeriodItem) {
    TCapacityContainer* next = getCapacityContainer(container->CapacityCenterRef, period);
    if (next && Above0(next->TotalCapacity)) return next;
  }
  return container;
}

// The same walk backwards in time, with the same answer at the beginning of the range.
TCapacityContainer* TCapacityEngine::getPreviousContainer(TCapacityContainer* container) const {
  TCapacityPeriodItem* period = container->CapacityPeriodItemRef->PrevPeriodItem;
  for (; period; period = period->PrevPeriodItem) {
    TCapacityContainer* previous = getCapacityContainer(container->CapacityCenterRef, period);
    if (previous && Above0(previous->TotalCapacity)) return previous;
  }
  return container;
}

// Unlike the two walks above, this one tries the given period itself first and returns null when
// no period in the chosen direction has capacity.
TCapacityContainer* TCapacityEngine::getAvailableCapacityContainer(const TCapacityCenter* center,
                                                                   TCapacityPeriodItem* period,
                                                                   bool forward) const {
  for (; period; period = forward ? period->NextPeriodItem : period->PrevPeriodItem) {
    TCapacityContainer* container = getCapacityContainer(center, period);
    if (container && Above0(container->TotalCapacity)) return container;
  }
  return nullptr;
}

double TCapacityEngine::getRemainingCapacity(const TCapacityContainer* container) {
  // An overfilled container has 0 left, not a negative amount.
  return container ? std::max(0.0, container->TotalCapacity - container->UsedCapacity) : 0;
}

double TCapacityEngine::getRemainingCapacityRatio(const TCapacityContainer* container) {
  // Guards the division. Otherwise the result is a percentage: a total of 480 with 120 used leaves
  // 360, which is 75.
  if (!container || !Above0(container->TotalCapacity)) return 0;
  return std::max(0.0, getRemainingCapacity(container) / container->TotalCapacity * 100);
}

double TCapacityEngine::getRemainingContainerItemUsage(const TCapacityContainerItem* item) {
  return std::max(0.0, item->TotalQuantity - item->UsedQuantity);
}

// Sums what the container holds of the item's stock code and YapKod, over all placed items that
// share both; the item itself counts if it is placed there.
double TCapacityEngine::getUsedQuantity(TCapacityContainer* container, const TCapacityContainerItem* item) {
  const QStringList key{item->StokKoduRecord->Stok_Kodu, item->StokKoduRecord->YapKod};
  if (!container->ContainerItemDict.TryGetValue(std::span<const QString>(key.constData(), 2))) return 0;
  double used = 0;
  for (const TCapacityContainerItem* placed : container->ContainerItemDict.ResultArray)
    used += placed->UsedQuantity;
  // The search leaves its hits in the dictionary's own ResultArray, which is emptied here once
  // they are summed.
  container->ContainerItemDict.ResultArray.clear();
  return used;
}

// True for a subcontractor without a limit, whose container may hold the largest double as its
// total.
bool TCapacityEngine::ControlForInfFason(const TCapacityCenter* center) {
  return center && center->MachineType == emtSubcontractor && !center->CapacitatedFason;
}

// True for any subcontractor, limited or not; the operation only has to be there.
bool TCapacityEngine::FasonControl(const TCapacityRotaOperation* operation, const TCapacityCenter* center) {
  return operation && center && center->MachineType == emtSubcontractor;
}

bool TCapacityEngine::capacitatedFasonControl(const TCapacityRotaOperation*,
                                              const TCapacityContainer* container) {
  const TCapacityCenter* center = container ? container->CapacityCenterRef : nullptr;
  return center && center->MachineType == emtSubcontractor && center->CapacitatedFason;
}

// Divides the summed use by the summed capacity, so large containers weigh more than in a mean of
// ratios. With unlimited_by_use an unlimited subcontractor counts its use as its capacity: 50 of
// 100 on a machine and 30 at such a subcontractor give 80 / 130, about 61.5. Without it the huge
// total presses the result to nearly 0.
double TCapacityEngine::Ratio(const std::vector<const TCapacityContainer*>& containers,
                              bool unlimited_by_use) {
  double used = 0, total = 0;
  for (const TCapacityContainer* container : containers) {
    // The period lookups give null for a center that has no container there.
    if (!container) continue;
    used += container->UsedCapacity;
    total += unlimited_by_use && ControlForInfFason(container->CapacityCenterRef) ? container->UsedCapacity
                                                                                  : container->TotalCapacity;
  }
  return Above0(total) ? std::max(0.0, used / total * 100) : 0;
}

// No list of periods means all of them. With a list the result may hold nulls, which Ratio skips.
// An unknown station gives an empty list, and so a ratio of 0.
std::vector<const TCapacityContainer*> TCapacityEngine::StationContainers(
    const QString& station, const std::vector<TCapacityPeriodItem*>* periods) const {
  std::vector<const TCapacityContainer*> containers;
  const TStation* found = Station(station);
  if (!found) return containers;
  for (const TCapacityCenter* center : found->MakList) {
    if (!periods) {
      containers.insert(containers.end(), center->CapacityContainerList.begin(),
                        center->CapacityContainerList.end());
      continue;
    }
    for (const TCapacityPeriodItem* period : *periods)
      containers.push_back(
          center->CapacityContainerDict.value(GetKeyFromPeriodAndYear(period->PeriodNo, period->PeriodYear)));
  }
  return containers;
}

double TCapacityEngine::calculateContainerCapacityRatio(const TCapacityContainer* container) const {
  if (!container || !Above0(container->TotalCapacity)) return 0;
  // Not capped at 100: 600 used of 480 gives 125, which shows the overload.
  return std::max(0.0, container->UsedCapacity / container->TotalCapacity * 100);
}

double TCapacityEngine::calculateCapacityCenterCapacityRatio(const TCapacityCenter* center) const {
  if (!center) return 0;
  return Ratio({center->CapacityContainerList.begin(), center->CapacityContainerList.end()}, false);
}

double TCapacityEngine::calculateCapacityCenterPeriodCapacityRatio(const TCapacityCenter* center,
                                                                   const TCapacityPeriodItem* period) const {
  if (!center || !period) return 0;
  // Uses the center's own type in the key, so it finds the containers of station dummies too,
  // unlike getCapacityContainer.
  return calculateContainerCapacityRatio(
      period->CapacityContainerDict.value(GetKeyFromCenterNameAndType(center->ItemID, center->ItemType)));
}

double TCapacityEngine::calculateCapacityCenterPeriodListCapacityRatio(
    const TCapacityCenter* center, const std::vector<TCapacityPeriodItem*>& periods) const {
  if (!center) return 0;
  std::vector<const TCapacityContainer*> containers;
  for (const TCapacityPeriodItem* period : periods)
    containers.push_back(
        center->CapacityContainerDict.value(GetKeyFromPeriodAndYear(period->PeriodNo, period->PeriodYear)));
  // Ratios over a list of periods count unlimited subcontractors by their use; those over the
  // whole range do not.
  return Ratio(containers, true);
}

double TCapacityEngine::calculatePeriodItemCapacityRatio(const TCapacityPeriodItem* period) const {
  if (!period) return 0;
  // Kept in a variable because both iterators must come from the same list.
  const auto values = period->CapacityContainerDict.values();
  return Ratio({values.begin(), values.end()}, false);
}

double TCapacityEngine::calculatePeriodItemListCapacityRatio(
    const std::vector<TCapacityPeriodItem*>& periods) const {
  std::vector<const TCapacityContainer*> containers;
  for (const TCapacityPeriodItem* period : periods)
    for (const TCapacityContainer* container : period->CapacityContainerDict) containers.push_back(container);
  return Ratio(containers, true);
}

double TCapacityEngine::calculateStationCapacityRatio(const QString& station) const {
  return Ratio(StationContainers(station, nullptr), false);
}

// Writes to the model as well as reading it: an unlimited subcontractor without use in the period
// gets a total of 0, so that its huge capacity does not swamp the station's ratio. The 0 stays,
// and later searches pass over that container. The period must not be null.
double TCapacityEngine::calculateStationPeriodCapacityRatio(const QString& station,
                                                            const TCapacityPeriodItem* period) {
  const std::vector<TCapacityPeriodItem*> one{const_cast<TCapacityPeriodItem*>(period)};
  const std::vector<const TCapacityContainer*> containers = StationContainers(station, &one);
  for (const TCapacityContainer* container : containers)
    if (container && ControlForInfFason(container->CapacityCenterRef) && !Above0(container->UsedCapacity))
      const_cast<TCapacityContainer*>(container)->TotalCapacity = 0;
  return Ratio(containers, false);
}

double TCapacityEngine::calculateStationPeriodListCapacityRatio(
    const QString& station, const std::vector<TCapacityPeriodItem*>& periods) const {
  return Ratio(StationContainers(station, &periods), true);
}

double TCapacityEngine::calculateFactoryCapacityRatio() const {
  std::vector<const TCapacityContainer*> containers;
  for (const auto& container : containers_) containers.push_back(container.get());
  return Ratio(containers, false);
}

// Gives the colour already quoted. The bands are upper limits, included, and are tried in rising
// order, so the table must stay sorted. The ratio is rounded first: 12.4 falls in the band up to
// 12, 12.6 in the one up to 24. Above 100 the greens turn to reds, and beyond 2999 the last colour
// applies.
QString TCapacityEngine::getColorOfRatio(double ratio) const {
  Timed timed(profiler_, "getColorOfRatio");
  static constexpr std::pair<int, const char*> kBands[] = {
      {12, "#d4f1c3"},  {24, "#aee48e"},  {36, "#9cde74"},  {48, "#7bd247"},
      {60, "#66bf2f"},  {72, "#5eae2b"},  {84, "#549d27"},  {100, "#498b21"},
      {149, "#ffd5d6"}, {399, "#ffacaa"}, {999, "#ff7e79"}, {2999, "#ff4d41"}};
  if (!std::isfinite(ratio)) return SQLQuotedStr(QString());
  const double rounded = std::nearbyint(ratio);
  for (const auto& [limit, colour] : kBands)
    if (rounded <= limit) return SQLQuotedStr(colour);
  return SQLQuotedStr("#fc0001");
}

QString TCapacityEngine::getMachineName(const TCapacityCenter* center) const {
  Timed timed(profiler_, "getMachineName");
  if (!center) return {};
  if (center->DummyMachine) return "ISTASYON/" + center->StationId;
  if (center->ItemCount < 2) return center->ItemName;
  // The part behind the point is the copy's number: "42.00003" gives 3, so the third copy reads as
  // the name followed by "/3".
  const QString fraction = center->ItemID.section('.', 1, 1);
  return center->ItemName + "/" + QString::number(fraction.isEmpty() ? 0 : fraction.toInt());
}

QString TCapacityEngine::getMachineDescription(const TCapacityCenter* center) const {
  Timed timed(profiler_, "getMachineDescription");
  if (!center) return {};
  // A dummy has no description of its own worth showing, so the station's name stands in.
  return center->DummyMachine ? center->StationName : center->ItemDescription;
}

// Builds a whole title attribute, with character references for the tabs and line breaks of the
// tooltip. Code, name and date are escaped, so a quotation mark in them does not end the
// attribute. The line for the date is left out when it is empty.
QString TCapacityEngine::getStationTitle(const QString& code, const QString& name, const QString& date) {
  QString title = "title=\"" + GetModulMessageText(kStationCode, kPlanningModule) +
                  "&#09;: " + code.toHtmlEscaped() + "&#13;" +
                  GetModulMessageText(kStationName, kPlanningModule) + "&#09;: " + name.toHtmlEscaped();
  if (!date.isEmpty())
    title += "&#13;" + GetModulMessageText(kDate, kPlanningModule) + "&#09;: " + date.toHtmlEscaped();
  return title + "\"";
}

QString TCapacityEngine::getMachineTitle(const QString& name, const QString& description) {
  // Codes and names come from the database: they are escaped where they stand in the page.
  QString title =
      "title=\"" + GetModulMessageText(kMachineName, kPlanningModule) + " : " + name.toHtmlEscaped();
  if (!description.isEmpty())
    title +=
        "&#13;" + GetModulMessageText(kMachineNote, kPlanningModule) + "   : " + description.toHtmlEscaped();
  return title + "\"";
}
