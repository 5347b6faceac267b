/*
 * Sends an item by its machine type from PlaceOnSpecialMachine to a method that cuts it into
 * pieces and places these. For a subcontractor the timetable gives an arrival day and from it a
 * departure day, and the pieces fill the containers from there onwards; batch ovens go backwards,
 * one period per batch. Pieces are cut by coppyCapacityContainerItemForFason, which lowers the
 * item's quantity, so what the item still holds is what is still unplaced. A used-up item is freed
 * through the caller's reference, so no other pointer to it may be used afterwards.
 */
#include <algorithm>
#include <cmath>

#include "production/capacity/capacity_engine.h"
#include "production/mrp/mrp_utilities.h"
#include "production/mrp/subcontractor_logistics.h"

// Machines that are not filled like the others: a subcontractor, whose goods travel on its timetable and who
// either takes its lead time or has a capacity of its own, and ovens, which take whole batches.

namespace {

// Amounts up to this size count as zero, so that the rounding left by divisions does not make
// another piece.
constexpr double kTolerance = 1e-10;
constexpr double kSecondsADay = 86'400;
bool Above0(double value) { return value > kTolerance; }

using Entries = std::vector<TERPSubcontractorLogistic*>;

// The result only borrows the entries, so the list must stay alive while it is used.
Entries Pointers(const std::vector<std::unique_ptr<TERPSubcontractorLogistic>>& list) {
  Entries entries;
  for (const auto& entry : list) entries.push_back(entry.get());
  return entries;
}

// An ItemID of "12.3" gives 12; a first part that is no number gives 0.
int MachineNumber(const TCapacityCenter* center) { return center->ItemID.section('.', 0, 0).toInt(); }
int WeekDay(TDateTime day) { return ToQDate(day).dayOfWeek(); }

}  // namespace

// Goes back from the container's day to the nearest weekday that has an entry. With entries on
// Monday and Friday, a Wednesday goes back 2 days to Monday; with Friday alone it goes back 7 - (5
// - 3) = 5 days to the Friday before. The choice is returned in entry, and chosen gets every entry
// of that weekday. Without entries the container itself comes back and chosen stays as it was.
TCapacityContainer* TCapacityEngine::findPreviousDateAsFasonPolicy(
    const Entries& entries, TCapacityContainer* container, std::vector<TERPSubcontractorLogistic*>* chosen,
    TERPSubcontractorLogistic*& entry) {
  if (entries.empty()) return container;
  const TDateTime start = container->CapacityPeriodItemRef->StartTime;
  const int d = WeekDay(start);
  // entry is an input too: when one is passed in and the weekday found is the container's own, its
  // time of day or the WeekIndex of the new choice can move the day back a whole week.
  TERPSubcontractorLogistic* held = entry;
  int w = 0;
  entry = nullptr;
  for (TERPSubcontractorLogistic* e : entries)
    if (e->DayOfWeek() <= d && e->DayOfWeek() > w) {
      w = e->DayOfWeek();
      entry = e;
    }
  // Nothing lies on this day or earlier in the week, so the latest weekday is taken, which then
  // means the week before.
  if (!entry)
    for (TERPSubcontractorLogistic* e : entries)
      if (e->DayOfWeek() > w) {
        w = e->DayOfWeek();
        entry = e;
      }
  if (chosen) {
    chosen->clear();
    for (TERPSubcontractorLogistic* e : entries)
      if (e->DayOfWeek() == w) chosen->push_back(e);
  }
  TDateTime day = start;
  if (w < d)
    day -= d - w;
  else if (w > d)
    day -= 7 - (w - d);
  else if (held && (entry->Time() - std::floor(entry->Time()) < held->Time() - std::floor(held->Time()) ||
                    entry->WeekIndex() >= 1))
    day -= 7;
  // A day before the horizon becomes its start date, whatever weekday that is. If the day has no
  // period or container, the container that came in is returned.
  day = std::max(day, options_.StartDate);
  int year = 0;
  const int number = PeriodNumberOfDate(options_.PeriodType, year, day);
  TCapacityPeriodItem* period = getPeriodItem(number, year);
  if (!period) return container;
  TCapacityContainer* found = getCapacityContainer(container->CapacityCenterRef, period);
  if (!found) return container;
  if (!Above0(found->TotalCapacity)) found = getPreviousContainer(found);
  return found;
}

void TCapacityEngine::SpreadOverDays(TCapacityContainerItem*& item, TCapacityContainer* from, int days) {
  TCapacityContainer* container = from;
  for (int left = days; left > 0 && container; --left) {
    // The item shrinks with each piece, so dividing the rest by the days left keeps the shares
    // equal: 90 over 3 days is 90 / 3, 60 / 2 and 30 / 1.
    TCapacityContainerItem* piece = coppyCapacityContainerItemForFason(item, item->TotalQuantity / left);
    InsertIntoSuitableMachine(container, piece);
    // At the horizon's end the next container is the last one itself, which takes the days beyond it.
    container = getNextContainer(container);
  }
  if (!Above0(getRemainingContainerItemUsage(item))) FreeAndNilContainerItem(item, current_, false, true);
}

TCapacityContainerItem* TCapacityEngine::coppyCapacityContainerItemForFason(TCapacityContainerItem* item,
                                                                            double quantity) {
  // Never takes more than the item still has open, so the item and its pieces together keep the
  // original quantity.
  const double taken = std::min(quantity, getRemainingContainerItemUsage(item));
  TCapacityContainerItem* copy = CopyOf(item, taken);
  copy->CapacityRotaOperation = item->CapacityRotaOperation;
  item->TotalQuantity -= taken;
  item->UsedQuantity = 0;
  return copy;
}

TCapacityContainerItem* TCapacityEngine::InsertIntoSuitableMachineInfFason(TCapacityContainer* container,
                                                                           TCapacityContainerItem*& item) {
  const TCapacityRotaOperation* operation = item->CapacityRotaOperation;
  const int machine = MachineNumber(container->CapacityCenterRef);
  TERPSubcontractorLogistic* entry = nullptr;
  if (operation && Above0(operation->ProductionTimeTotal)) {
    // Only whole days count: 200,000 seconds give 2, so the start goes 2 containers back, then on
    // to a departure day, and the quantity is spread over 3 containers.
    const int days = int(std::floor(operation->ProductionTimeTotal / kSecondsADay));
    TCapacityContainer* start = container;
    for (int i = 0; i < days; ++i) start = getPreviousContainer(start);
    start =
        findPreviousDateAsFasonPolicy(Pointers(logistics_->GetDepartureList(machine)), start, nullptr, entry);
    SpreadOverDays(item, start, days + 1);
    return item;
  }
  // Without a lead time on the operation, the timetable alone decides how long the goods are away.
  std::vector<TERPSubcontractorLogistic*> arrivals;
  TCapacityContainer* arrival = findPreviousDateAsFasonPolicy(Pointers(logistics_->GetArrivalList(machine)),
                                                              container, &arrivals, entry);
  // Of the departures of the arrival's entries, the last one that comes later than the one before it; the
  // last one when none does.
  TCapacityContainer *kept = nullptr, *previous = nullptr;
  for (TERPSubcontractorLogistic* a : arrivals) {
    TERPSubcontractorLogistic* departure = nullptr;
    const Entries& departures = a->ReverseSubcontractorLogisticList();  // the arrival's own departures
    TCapacityContainer* found =
        departures.empty() ? arrival : findPreviousDateAsFasonPolicy(departures, arrival, nullptr, departure);
    if (previous && found->CapacityPeriodItemRef->StartTime > previous->CapacityPeriodItemRef->StartTime)
      kept = found;
    previous = found;
  }
  if (!kept) kept = previous ? previous : arrival;
  // Both end days count: an arrival on Friday and a departure on Tuesday give 3 + 1 = 4 days. With
  // an empty timetable both are the same container and the result is 1.
  const int days =
      int(std::round(arrival->CapacityPeriodItemRef->StartTime - kept->CapacityPeriodItemRef->StartTime)) + 1;
  SpreadOverDays(item, kept, days);
  return item;
}

// Walks back from the arrival until the free capacity covers the quantity, moves from there to a
// departure day and then fills forwards. What finds no room up to the last container stays in the
// item.
TCapacityContainerItem* TCapacityEngine::InsertIntoSuitableMachineCapacitatedFason(
    TCapacityContainer* container, TCapacityContainerItem*& item) {
  const TCapacityRotaOperation* operation = item->CapacityRotaOperation;
  const int machine = MachineNumber(container->CapacityCenterRef);
  TERPSubcontractorLogistic* entry = nullptr;
  std::vector<TERPSubcontractorLogistic*> arrivals;
  TCapacityContainer* arrival = findPreviousDateAsFasonPolicy(Pointers(logistics_->GetArrivalList(machine)),
                                                              container, &arrivals, entry);
  TCapacityContainer* back = arrival;
  double covered = 0;
  // For a quantity of 100 with room for 40 in each container the sums are 40, 80 and 120, so back
  // ends two containers before the arrival. The walk also ends when the previous container is the
  // same one again.
  for (TCapacityContainer* c = arrival;;) {
    back = c;
    covered += calculateQuantityFromCapacity(operation, item, getRemainingCapacity(c));
    if (covered >= item->TotalQuantity - kTolerance) break;
    TCapacityContainer* previous = getPreviousContainer(c);
    if (previous == c) break;
    c = previous;
  }
  // Of the departures of the arrival's entries, the last one that comes no later than the one before it, the
  // first one counting as such.
  TCapacityContainer *kept = nullptr, *previous = nullptr;
  for (TERPSubcontractorLogistic* a : arrivals) {
    TERPSubcontractorLogistic* departure = nullptr;
    const Entries& departures = a->ReverseSubcontractorLogisticList();
    TCapacityContainer* found =
        departures.empty() ? back : findPreviousDateAsFasonPolicy(departures, back, nullptr, departure);
    if (!previous || found->CapacityPeriodItemRef->StartTime <= previous->CapacityPeriodItemRef->StartTime)
      kept = found;
    previous = found;
  }
  if (!kept) kept = back;
  double open = getRemainingContainerItemUsage(item);
  for (TCapacityContainer* c = kept; c && Above0(open);) {
    const double room = calculateQuantityFromCapacity(operation, item, getRemainingCapacity(c));
    if (Above0(room)) {
      TCapacityContainerItem* piece = coppyCapacityContainerItemForFason(item, std::min(room, open));
      open -= piece->TotalQuantity;
      InsertIntoSuitableMachine(c, piece);
    }
    TCapacityContainer* next = getNextContainer(c);
    // Getting the same container again means there is no later one; without this test an item that
    // does not fit would loop for ever.
    c = next == c ? nullptr : next;
  }
  if (!Above0(getRemainingContainerItemUsage(item))) FreeAndNilContainerItem(item, current_, false, true);
  return item;
}

TCapacityContainerItem* TCapacityEngine::InsertIntoSuitableMachineFason(TCapacityContainer* container,
                                                                        TCapacityContainerItem*& item) {
  return capacitatedFasonControl(item->CapacityRotaOperation, container)
             ? InsertIntoSuitableMachineCapacitatedFason(container, item)
             : InsertIntoSuitableMachineInfFason(container, item);
}

TCapacityContainerItem* TCapacityEngine::InsertIntoSuitableMachineContOwen(TCapacityPeriodItem* period,
                                                                           TCapacityContainerItem*& item) {
  // The list holds the item's own operation alone and both period arguments are the same, so the
  // shared search is not offered another operation or period.
  std::vector<TCapacityRotaOperation*> only{item->CapacityRotaOperation};
  return findAndInsertIntoSuitableMachineForDivision(period, period, item, only);
}

TCapacityContainerItem* TCapacityEngine::InsertIntoSuitableMachineOwen(TCapacityContainer* container,
                                                                       TCapacityContainerItem*& item) {
  const TCapacityRotaOperation* operation = item->CapacityRotaOperation;
  std::vector<TCapacityContainerItem*> batches;
  // Without capacity in the container, left would never go down, and a zero ProductionQuantity
  // would be a divisor; in both cases no batch is cut and the item keeps its quantity.
  if (operation && Above0(container->TotalCapacity) && Above0(operation->ProductionQuantity)) {
    const double per_batch = calculateQuantityFromCapacity(operation, item, container->TotalCapacity) *
                             item->TotalQuantityBeforeDivide / operation->ProductionQuantity;
    // One batch for each container's worth of production time: 250,000 seconds at 86,400 a
    // container leave 163,600 and then 77,200, which makes three batches, or fewer if the quantity
    // runs out first.
    for (double left = operation->ProductionTimeTotal; Above0(left) && Above0(item->TotalQuantity);
         left -= container->TotalCapacity)
      batches.push_back(coppyCapacityContainerItemForFason(item, per_batch));
  }
  // All batches are cut before the first is placed, so the emptied item is no longer needed here.
  if (!Above0(item->TotalQuantity)) FreeAndNilContainerItem(item, current_, false, true);
  TCapacityContainerItem* last = nullptr;
  TCapacityPeriodItem* period = container->CapacityPeriodItemRef;
  // The first batch goes into the container's period and the following ones each a period earlier.
  // When there is no earlier period, the batch's own raw period is looked up and the walk goes on
  // from that.
  for (TCapacityContainerItem* batch : batches) {
    TCapacityPeriodItem* at = period ? period : getPeriodItem(batch->RawPeriodNo, batch->RawPeriodYear);
    last = InsertIntoSuitableMachineContOwen(at, batch);
    period = at ? at->PrevPeriodItem : nullptr;
  }
  return last;
}

TCapacityContainerItem* TCapacityEngine::PlaceOnSpecialMachine(TCapacityContainer* container,
                                                               TCapacityPeriodItem* period,
                                                               TCapacityContainerItem*& item) {
  switch (container->CapacityCenterRef->MachineType) {
    case emtSubcontractor:
      return InsertIntoSuitableMachineFason(container, item);
    case emtContinuousOven:
    case emtAssemblyLine:
      return InsertIntoSuitableMachineContOwen(period, item);
    // Every type not named above is handled as a batch oven, so an ordinary machine must not be
    // sent here.
    default:
      return InsertIntoSuitableMachineOwen(container, item);
  }
}
