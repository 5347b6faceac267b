/*
 * Places one item into machine containers under its lot size and minimum order, starting in the
 * period of the demand and walking back through earlier ones. Each period is measured first: what
 * its machines can still make, and what they already hold of the item, so that the rules apply to
 * the period's total and not to the new part alone. A quantity that fits is rounded up and placed;
 * otherwise it is split into whole lots or moved earlier, and what finds no room returns to the
 * demand period. The surplus is noted on the placed pieces as free quantity.
 */
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "production/capacity/capacity_engine.h"
#include "production/utilities/production_parameters.h"

// Items made only in whole lots or in a least quantity: the quantity made in a period is rounded to those
// rules, and what is made beyond the need is free for later needs of the item.

namespace {

// An absolute bound: quantities up to 1e-10 count as nothing, so that rounding residue is not
// placed as a piece of its own.
constexpr double kTolerance = 1e-10;
bool Above0(double value) { return value > kTolerance; }
// Only a view, so the list must outlive the call that takes it; a temporary list lives to the end
// of its statement.
std::span<const QString> Span(const QStringList& keys) { return {keys.constData(), size_t(keys.size())}; }

// Yields 0 for an item without a stock record or without an own entry, and 0 means that no such
// rule applies.
double LotSize(const TCapacityContainerItem* item) {
  return item->StokKoduRecord ? item->StokKoduRecord->CariLotSizeDict.value(QString()) : 0;
}
double MinimumOrder(const TCapacityContainerItem* item) {
  return item->StokKoduRecord ? item->StokKoduRecord->CariMinSipDict.value(QString()) : 0;
}

// Restores the balancing policy however the placement ends.
class BalancingFor {
 public:
  explicit BalancingFor(TCapacityOptions& options) : options_(options) {
    options_.KapasiteDengelemePol = kdpDengeYapma;
  }
  // Writes a fixed value: after the placement the policy is kdpGeriDengeYap, whatever it was on
  // entry.
  ~BalancingFor() { options_.KapasiteDengelemePol = kdpGeriDengeYap; }

 private:
  TCapacityOptions& options_;
};

}  // namespace

bool TCapacityEngine::ControlForLotSizeAndMinSip(const TCapacityContainerItem* item) const {
  return (Above0(LotSize(item)) || Above0(MinimumOrder(item))) && options_.MpsEngine_ != nullptr;
}

double TCapacityEngine::setMinSipAndLotSize(const TCapacityContainerItem* item, bool down,
                                            double quantity) const {
  // The minimum is applied before the lots. With a minimum of 50 and lots of 20, a quantity of 30
  // becomes 50, which is 2.5 lots: 60 when rounded up, 40 when rounded down. Rounding down can
  // therefore end below the minimum.
  quantity = std::max(quantity, MinimumOrder(item));
  const double lot = LotSize(item);
  if (!Above0(lot)) return quantity;
  const double lots = quantity / lot;
  // A quotient that misses a whole number by a hair is snapped to it first: 0.3 / 0.1 gives
  // 2.9999999999999996, which floor would turn into 2 lots instead of 3.
  const double whole = std::abs(lots - std::round(lots)) <= kTolerance ? std::round(lots) : lots;
  return (down ? std::floor(whole) : std::ceil(whole)) * lot;
}

// The operations count as alternatives: the remaining time of each one's machine is converted to a
// quantity by that operation, and the quantities are added. A machine without a container in the
// period adds nothing.
double TCapacityEngine::calculateAvailableCapacity(const std::vector<TCapacityRotaOperation*>& operations,
                                                   const TCapacityPeriodItem* period,
                                                   const TCapacityContainerItem* item) const {
  double available = 0;
  for (const TCapacityRotaOperation* operation : operations)
    if (const TCapacityContainer* container = getCapacityContainer(operation->CapacityCenter, period))
      available += calculateQuantityFromCapacity(operation, item, getRemainingCapacity(container));
  return available;
}

double TCapacityEngine::calculateUsedCapacityGivenItem(const std::vector<TCapacityRotaOperation*>& operations,
                                                       const TCapacityPeriodItem* period,
                                                       const TCapacityContainerItem* item) const {
  double used = 0;
  for (const TCapacityRotaOperation* operation : operations)
    if (TCapacityContainer* container = getCapacityContainer(operation->CapacityCenter, period))
      used += getUsedQuantity(container, item);
  return used;
}

double TCapacityEngine::calculateFreeItemCapacity(TCapacityPeriodItem* period,
                                                  const TCapacityContainerItem* item) {
  const QStringList key{StockKey(item->StokKoduRecord)};
  if (!period->FreeItemDict.TryGetValue(Span(key))) return 0;
  double free = 0;
  for (const TCapacityContainerItem* piece : period->FreeItemDict.ResultArray) free += piece->FreeQuantity;
  // The lookup leaves its hits in the index's own ResultArray, so they are cleared once summed.
  period->FreeItemDict.ResultArray.clear();
  return free;
}

// Marks the surplus as free on the pieces that share the item's Id, filling one after another. A
// surplus of 50 over pieces of 30 and 40 frees all 30 of the first and 20 of the second. The item
// must have a stock record.
void TCapacityEngine::distributeFreeQuantityToContainerItems(
    const std::vector<TCapacityRotaOperation*>& operations, TCapacityPeriodItem* period, double surplus,
    const TCapacityContainerItem* item) {
  const QStringList key{item->StokKoduRecord->Stok_Kodu, item->StokKoduRecord->YapKod};
  for (const TCapacityRotaOperation* operation : operations) {
    TCapacityContainer* container = getCapacityContainer(operation->CapacityCenter, period);
    if (!container || !container->ContainerItemDict.TryGetValue(Span(key))) continue;
    // The hits are copied and the buffer emptied before the walk, so that the early returns leave
    // nothing behind in it.
    const std::vector<TCapacityContainerItem*> pieces = container->ContainerItemDict.ResultArray;
    container->ContainerItemDict.ResultArray.clear();
    for (TCapacityContainerItem* piece : pieces) {
      if (!Above0(surplus)) return;
      if (piece->Id != item->Id) continue;
      if (piece->UsedQuantity >= surplus) {
        piece->FreeQuantity += surplus;
        period->FreeItemDict.Add(Span(QStringList{StockKey(item->StokKoduRecord)}), piece);
        return;
      }
      piece->FreeQuantity = piece->UsedQuantity;
      surplus -= piece->UsedQuantity;
    }
  }
}

// Returns the piece placed last. The item is passed by reference and, after a split, points to the
// copy that carries the remainder.
TCapacityContainerItem* TCapacityEngine::findAndInsertIntoSuitableMachineForLotAndMinSip(
    TCapacityPeriodItem* demand, const std::vector<TCapacityRotaOperation*>& operations, bool fill,
    TCapacityContainerItem*& item) {
  const BalancingFor balancing(options_);
  TCapacityContainerItem* last = item;
  // The last resort: the remainder is rounded up and given to the demand period without comparing
  // it with the capacity there.
  const auto round_up_into_demand = [&](double remaining, double used) {
    item->TotalQuantity =
        std::max(setMinSipAndLotSize(item, false, remaining + used) - used, 0.0) + item->UsedQuantity;
    last = InsertIntoSuitablePeriod(demand, operations, item);
  };
  for (TCapacityPeriodItem* period = demand; period && item;) {
    double remaining = getRemainingContainerItemUsage(item);
    if (!Above0(remaining)) break;
    const double available = calculateAvailableCapacity(operations, period, item);
    // What is free here already is kept with the pieces that made it; the rules below do not draw on it.
    [[maybe_unused]] const double free = calculateFreeItemCapacity(period, item);
    const double used = calculateUsedCapacityGivenItem(operations, period, item);
    // Rounds the period's total and takes off what is there already. With lots of 100, 60 placed
    // and 30 still needed, 90 becomes 100, so 40 are made and 10 of them are surplus.
    const double quantity = std::max(setMinSipAndLotSize(item, false, remaining + used) - used, 0.0);
    if (remaining < available - kTolerance && quantity <= available) {
      item->TotalQuantity = quantity + item->UsedQuantity;
      if (Above0(quantity)) {
        last = InsertIntoSuitablePeriod(period, operations, item);
        distributeFreeQuantityToContainerItems(operations, period, std::max(quantity - remaining, 0.0),
                                               last ? last : item);
      }
      break;
    }
    if (fill) {
      // The most that whole lots allow here. With lots of 100, 60 placed and room for 70 more, 130
      // is rounded down to 100, so 40 fit. The minimum may lift the result above the room, hence
      // the second test.
      const double fits = setMinSipAndLotSize(item, true, available + used) - used;
      if (Above0(fits) && fits <= available) {
        item->TotalQuantity = fits + item->UsedQuantity;
        TCapacityContainerItem* placed = InsertIntoSuitablePeriod(period, operations, item);
        if (placed) placed->FreeQuantity = std::max(fits - remaining, 0.0);
        last = placed ? placed : last;
        remaining = std::max(remaining - fits, 0.0);
        if (Above0(remaining)) {
          // The remainder becomes a piece of its own, which the next turn tries to place one
          // period earlier.
          item = coppyCapacityContainerItem(nullptr, placed ? placed : item, remaining);
          last = item;
        } else {
          break;
        }
      } else if (!period->PrevPeriodItem) {
        round_up_into_demand(remaining, used);
        break;
      }
    } else if (!period->PrevPeriodItem) {
      round_up_into_demand(remaining, used);
      break;
    }
    period = period->PrevPeriodItem;
    // Reached with a remainder only after a split in the earliest period. The used quantity is
    // taken anew from the demand period, since that is where the rest now goes.
    if (!period && item && Above0(getRemainingContainerItemUsage(item)))
      round_up_into_demand(getRemainingContainerItemUsage(item),
                           calculateUsedCapacityGivenItem(operations, demand, item));
  }
  return last;
}
