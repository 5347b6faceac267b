/*
 * Turns the selected requirements into pieces of work and books each piece's time in a machine's
 * container for a period. InitializeCapacityReqResults readies the recipe source, then handles one
 * requirement at a time through current_, which nearly all methods here read to file pieces, find
 * parents and report errors. For each routing step PrepareOperationMachineList makes a piece,
 * FindSuitablePeriod2 picks period and policy, and InsertIntoSuitableMachine does the booking.
 * PrepareContainerItem then repeats this down the recipe, each component starting from where its
 * parent landed. Pieces are owned by items_, while requirements, containers and periods hold plain
 * pointers, so a piece must leave those lists before it is freed.
 */
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "platform/base/exception.h"
#include "production/capacity/capacity_engine.h"
#include "production/capacity/recipe_fetch.h"
#include "production/mrp/process_data.h"
#include "production/utilities/production_parameters.h"

// Placing pieces of work into the machines' containers, backwards from their need: the machine and the
// period, splitting what does not fit, the balancing and splitting policies, and the requirements that turn
// into pieces, one for each routing step of each item of a product's recipe.

namespace {

// Quantities, times and loads come from long chains of divisions and sums, so a difference of up
// to this much counts as none. A remainder of 1e-11 is nothing left to place, and a load that
// misses 100 by 1e-11 is not below 100.
constexpr double kTolerance = 1e-10;
constexpr double kLargest = std::numeric_limits<double>::max();

bool Above0(double value) { return value > kTolerance; }
bool Below(double value, double limit) { return value < limit - kTolerance; }

std::span<const QString> Span(const QStringList& keys) { return {keys.constData(), size_t(keys.size())}; }

}  // namespace

QString TCapacityEngine::StockKey(const TStokKoduRecord* stock) {
  return stock ? AnahtarBirlestir(stock->Stok_Kodu, stock->YapKod) : QString();
}

// There is one record for each stock and variant key, shared by the pieces that use it. Other
// methods compare these records by pointer to tell whether two pieces are for the same stock, so a
// second record for the same key would break them.
TStokKoduRecord* TCapacityEngine::StockRecord(const QString& stock, const QString& variant,
                                              const QString& unit) {
  const QString key = AnahtarBirlestir(stock, variant);
  std::shared_ptr<TStokKoduRecord>& record = stock_records_[key];
  if (!record) {
    record = std::make_unique<TStokKoduRecord>();
    record->Stok_Kodu = strings_.getStringRecord(stock.trimmed());
    record->YapKod = strings_.getStringRecord(variant.trimmed());
  }
  // A null unit means the caller does not know it and leaves the shared record alone. Any other
  // value, even an empty one, replaces the unit for all pieces that share the record.
  if (!unit.isNull()) record->OlcuBr1 = strings_.getStringRecord(unit);
  return record.get();
}

TOperationRecord* TCapacityEngine::OperationRecord(const QString& code) {
  // operations_ only finds records by code; operation_records_ owns them. The records are held by
  // pointer, so those handed out stay valid when the vector grows.
  if (TOperationRecord* known = operations_.value(code)) return known;
  auto made = std::make_unique<TOperationRecord>();
  made->OpKodu = strings_.getStringRecord(code);
  operations_.insert(code, made.get());
  operation_records_.push_back(std::move(made));
  return operation_records_.back().get();
}

TIsemriNoRecord* TCapacityEngine::WorkOrderRecord(const QString& number) {
  std::shared_ptr<TIsemriNoRecord>& record = work_orders_[number];
  if (!record) {
    record = std::make_unique<TIsemriNoRecord>();
    record->IsemriNo = strings_.getStringRecord(number);
  }
  return record.get();
}

TSipNoSipKontRecord* TCapacityEngine::OrderRecord(const QString& number, int line) {
  std::shared_ptr<TSipNoSipKontRecord>& record = orders_[number + "#" + QString::number(line)];
  if (!record) {
    record = std::make_unique<TSipNoSipKontRecord>();
    record->SipNo = strings_.getStringRecord(number);
    record->SipKont = qint16(line);
  }
  return record.get();
}

// Machine time and quantity.

double TCapacityEngine::calculateCapacityFromQuantity(const TCapacityRotaOperation* operation,
                                                      double quantity,
                                                      const TCapacityContainerItem* item) const {
  if (!operation || !Above0(quantity)) return 0;
  // Setup is spread over the quantity the piece had before any split, so the parts together pay
  // for one setup. With setup 60, 30 units and 2 a unit, each unit costs 60 / 30 + 2 = 4; parts of
  // 10 and 20 take 40 and 80, the same 120 as the whole.
  const double setup =
      Above0(item->TotalQuantityBeforeDivide) ? operation->SetupTime / item->TotalQuantityBeforeDivide : 0;
  // In a continuous oven the units overlap: the first needs its full production time and each
  // later one adds a cycle. With production time 100, cycle 5 and no setup, 11 units take 10 * 5 +
  // 100 = 150.
  if (operation->CapacityCenter && operation->CapacityCenter->MachineType == emtContinuousOven)
    return quantity <= 1 ? operation->CycleTime
                         : (quantity - 1) * (setup + operation->CycleTime) + operation->ProductionTimeUnit;
  return quantity * (setup + operation->ProductionTimeUnit);
}

double TCapacityEngine::calculateQuantityFromCapacity(const TCapacityRotaOperation* operation,
                                                      const TCapacityContainerItem* item,
                                                      double capacity) const {
  // The inverse of calculateCapacityFromQuantity: how many units a given time can make. Without a
  // quantity before the split the share of setup can't be found, and the answer is 0, which
  // callers take as nothing fits.
  if (!operation || !Above0(item->TotalQuantityBeforeDivide)) return 0;
  const double setup = operation->SetupTime / item->TotalQuantityBeforeDivide;
  // Undoes the oven formula: 150 with production time 100 and cycle 5 gives 50 / 5 + 1 = 11 units.
  // A time too short for the first unit can turn the result negative, 50 giving -9, so it is held
  // at 0.
  if (operation->CapacityCenter && operation->CapacityCenter->MachineType == emtContinuousOven)
    return Above0(setup + operation->CycleTime)
               ? std::max(0.0,
                          (capacity - operation->ProductionTimeUnit) / (setup + operation->CycleTime) + 1)
               : 0;
  return Above0(capacity) && Above0(setup + operation->ProductionTimeUnit)
             ? capacity / (setup + operation->ProductionTimeUnit)
             : 0;
}

double TCapacityEngine::ViewUsageAfterInsert(const TCapacityContainer* container,
                                             const TCapacityContainerItem* item,
                                             const TCapacityRotaOperation* operation) const {
  // Work on such a center is not measured: its load is a flat 100 whatever the quantity. Checks
  // that accept a load up to 100 therefore take the piece whole.
  if (ControlForInfFason(container->CapacityCenterRef) && Above0(container->TotalCapacity)) return 100;
  if (!Above0(container->TotalCapacity)) return 0;
  // The load in percent if all that remains of the piece were added: 300 used of 1000 and 400 more
  // give 70. Nothing caps it, so a result over 100 tells callers that the piece does not fit
  // whole. A container without capacity gave 0 above, which findSuitableMachine rejects.
  return (container->UsedCapacity +
          calculateCapacityFromQuantity(operation, getRemainingContainerItemUsage(item), item)) /
         container->TotalCapacity * 100;
}

double TCapacityEngine::calculateTotalContainerItemRequirement(
    const std::vector<TCapacityRotaOperation*>& operations, const TCapacityPeriodItem* period,
    const TCapacityContainerItem* item) const {
  // Adds up the units that the free time of each operation's machine could make in the given
  // period and all earlier ones. It measures room for the piece alone and reserves nothing.
  double total = 0;
  for (const TCapacityRotaOperation* operation : operations)
    for (const TCapacityPeriodItem* p = period; p; p = p->PrevPeriodItem)
      if (const TCapacityContainer* container = getCapacityContainer(operation->CapacityCenter, p))
        total += calculateQuantityFromCapacity(operation, item, getRemainingCapacity(container));
  return total;
}

// Pieces.

TCapacityContainerItem* TCapacityEngine::NewItem() {
  // The piece is stored under its own address, so FreeAndNilContainerItem can drop it knowing just
  // the raw pointer.
  auto item = std::make_unique<TCapacityContainerItem>();
  TCapacityContainerItem* made = item.get();
  items_.insert(made, std::move(item));
  return made;
}

// Files the piece twice under its requirement: in the plain list that the status check walks and
// by stock, where findParentContainerItemPeriod looks for a parent. The piece's own requirement
// comes before current_; with neither, the piece is not filed. Both entries have to be taken out
// together when the piece is freed.
void TCapacityEngine::InsertIntoRequirementItemContainerItemList(TCapacityContainerItem* item) {
  TCapacityRequirementItem* requirement =
      item->CapacityRequirementItem ? item->CapacityRequirementItem : current_;
  if (!requirement) return;
  requirement->ContainerItemList.push_back(item);
  requirement->ContainerItemDict[StockKey(item->StokKoduRecord)].push_back(item);
}

TCapacityContainerItem* TCapacityEngine::createCapacityContainerItem(
    const QString& stock, const QString& variant, const QString& unit, TCapacityContainerItem* neighbour,
    int year, int period, double quantity, const QString& product, const QString& product_variant,
    const QString& work_order, TSipNoSipKontRecord* order) {
  TCapacityContainerItem* item = NewItem();
  item->StokKoduRecord = StockRecord(stock, variant, unit);
  item->MamKoduRecord = StockRecord(product, product_variant, QString());
  item->MrpSipSipNoSipKontRecord = order ? order : current_ ? current_->SipNoSipKontRecordRef : nullptr;
  if (!work_order.isEmpty()) item->IsemriNoRecord = WorkOrderRecord(work_order);
  // TotalQuantity shrinks when the piece is split; TotalQuantityBeforeDivide keeps the old size
  // because the setup share is worked out from it.
  item->TotalQuantity = item->TotalQuantityBeforeDivide = quantity;
  // A neighbour that has a period passes it on, so work follows where the neighbour really landed
  // and not the original need. If the need is period 7 but the neighbour was moved back to 5, this
  // piece starts its search from 5. A null neighbour or one with year 0 leaves the given period.
  const bool after_neighbour = neighbour && neighbour->PeriodYear != 0;
  item->PeriodNo = item->RawPeriodNo = qint16(after_neighbour ? neighbour->PeriodNo : period);
  item->PeriodYear = item->RawPeriodYear = qint16(after_neighbour ? neighbour->PeriodYear : year);
  // The Id stands for the piece before splitting. CopyOf hands the same Id to each part, which is
  // how parts that meet in one container are recognised and merged.
  item->Id = next_item_id_++;
  item->CapacityRequirementItem = current_;
  item->prevCapacityContainerItem = neighbour;
  InsertIntoRequirementItemContainerItemList(item);
  return item;
}

TCapacityContainerItem* TCapacityEngine::PrepareCapacityContainerItem(const TCapacityContainerItemValues& v) {
  TCapacityContainerItem* item = NewItem();
  item->StokKoduRecord = StockRecord(v.StockCode, v.YapKod, v.HamOlcuBr1);
  item->MamKoduRecord = StockRecord(v.MamCode, v.MamYapCode, QString());
  item->TotalQuantity = v.TotalQuantity;
  item->TotalQuantityBeforeDivide = v.TotalQuantityBeforeDivide;
  item->UsedQuantity = v.UsedQuantity;
  item->PeriodNo = v.PeriodNo;
  item->PeriodYear = v.PeriodYear;
  item->RawPeriodNo = v.RawPeriodNo;
  item->RawPeriodYear = v.RawPeriodYear;
  item->Id = v.Id;
  item->CoppyNo = v.CoppyNo;
  item->CapacityRotaOperationList = v.CapacityRotaOperationList;
  item->CapacityRotaOperation = v.CapacityRotaOperation;
  item->CapacityRequirementItem = v.CapacityRequirementItem;
  item->CapacityContainer = v.CapacityContainer;
  item->prevCapacityContainerItem = v.prevCapacityContainerItem;
  item->KullanimData = v.KullanimData;
  item->SonucMRPProcessIEData = v.SonucMRPProcessIEData;
  item->HazirOlmaliTarih = v.HazirOlmaliTarih;
  item->MrpSipSipNoSipKontRecord = OrderRecord(v.MrpSip_SipNo, v.MrpSip_SipKont);
  item->IsemriNoRecord = WorkOrderRecord(v.IsemriNo);
  // A piece made for error control goes to the error list alone and is not filed under a
  // requirement, so it does not count as work. Other pieces are filed unless their quantity is
  // zero.
  if (v.forHata) {
    item->CreatedForErrorControl = true;
    errors_.push_back(item);
  } else {
    item->processed = v.processed;
    if (Above0(item->TotalQuantity)) InsertIntoRequirementItemContainerItemList(item);
  }
  return item;
}

TCapacityContainerItem* TCapacityEngine::coppyCapacityContainerItemForCumulateReport(
    TCapacityContainerItem* item) {
  // The copy is not filed under the requirement, so nothing that walks the requirement's pieces
  // meets this one and counts its quantity twice.
  TCapacityContainerItem* copy = CopyOf(item, item->TotalQuantity, false);
  copy->UsedQuantity = item->UsedQuantity;
  copy->CapacityRotaOperation = item->CapacityRotaOperation;
  return copy;
}

// Makes another part of the same piece, with its own quantity. The chosen operation, the used
// quantity and the processed mark are not carried over, so a caller that wants to place the copy
// must see that it gets an operation first. A copy of zero quantity is never filed.
TCapacityContainerItem* TCapacityEngine::CopyOf(const TCapacityContainerItem* source, double quantity,
                                                bool file) {
  TCapacityContainerItem* copy = NewItem();
  copy->StokKoduRecord = source->StokKoduRecord;
  copy->MamKoduRecord = source->MamKoduRecord;
  copy->TotalQuantityBeforeDivide = source->TotalQuantityBeforeDivide;
  copy->PeriodNo = source->PeriodNo;
  copy->PeriodYear = source->PeriodYear;
  copy->RawPeriodNo = source->RawPeriodNo;
  copy->RawPeriodYear = source->RawPeriodYear;
  copy->Id = source->Id;
  copy->CoppyNo = quint16(source->CoppyNo + 1);
  copy->CapacityRotaOperationList = source->CapacityRotaOperationList;
  copy->CapacityRequirementItem = source->CapacityRequirementItem;
  // The container is taken over although the copy is not in that container's list.
  // CapacityContainer on its own thus does not prove that a piece is placed;
  // FreeAndNilContainerItem looks the piece up in the list for that reason.
  copy->CapacityContainer = source->CapacityContainer;
  copy->KullanimData = source->KullanimData;
  copy->SonucMRPProcessIEData = source->SonucMRPProcessIEData;
  copy->MrpSipSipNoSipKontRecord = source->MrpSipSipNoSipKontRecord;
  copy->IsemriNoRecord = source->IsemriNoRecord;
  copy->prevCapacityContainerItem = const_cast<TCapacityContainerItem*>(source);
  copy->TotalQuantity = quantity;
  if (file && Above0(quantity)) InsertIntoRequirementItemContainerItemList(copy);
  return copy;
}

TCapacityContainerItem* TCapacityEngine::coppyCapacityContainerItem(const TCapacityContainer* container,
                                                                    TCapacityContainerItem* item,
                                                                    double quantity) {
  // The quantity selects between two jobs. A positive one makes a plain copy and leaves the item
  // alone. Zero splits the item by the room in the container: the item keeps what fits and the
  // returned copy takes the rest. With 100 units at 2 a unit and 120 free, the item keeps 60 and
  // the copy gets 40. The item must already have its operation, or nothing would fit.
  if (Above0(quantity)) return CopyOf(item, quantity);
  const double fits = std::min(
      item->TotalQuantity,
      calculateQuantityFromCapacity(item->CapacityRotaOperation, item, getRemainingCapacity(container)));
  TCapacityContainerItem* rest = CopyOf(item, item->TotalQuantity - fits);
  item->TotalQuantity = fits;
  item->UsedQuantity = 0;
  return rest;
}

TCapacityContainerItem* TCapacityEngine::coppyCapacityContainerItemForEquality(TCapacityContainerItem* item,
                                                                               double capacity) {
  // Cuts off as many units as the given time can make, but no more than the item has.
  const double quantity = std::min(
      item->TotalQuantity, calculateQuantityFromCapacity(item->CapacityRotaOperation, item, capacity));
  // Returning the item itself means that nothing was cut off. The caller has to compare pointers
  // before it treats the result as a new piece.
  if (!Above0(quantity)) return item;
  TCapacityContainerItem* copy = CopyOf(item, quantity);
  copy->CapacityRotaOperation = item->CapacityRotaOperation;
  item->TotalQuantity -= quantity;
  return copy;
}

TCapacityContainerItem* TCapacityEngine::FindContainterItem(const TCapacityContainer* container,
                                                            const TCapacityContainerItem* item) const {
  // Looks for another part of the same split piece in this container, by the shared Id.
  for (TCapacityContainerItem* placed : container->ContainerItemList)
    if (placed != item && placed->Id == item->Id) return placed;
  return nullptr;
}

void TCapacityEngine::FreeAndNilContainerItem(TCapacityContainerItem*& item,
                                              TCapacityRequirementItem* requirement, bool keep, bool pack) {
  // Takes the piece out of each list that may point to it before dropping it from items_, since a
  // pointer left behind would dangle. With keep set, nothing happens at all.
  if (!item || keep) return;
  if (requirement) {
    auto& list = requirement->ContainerItemList;
    if (const auto slot = std::ranges::find(list, item); slot != list.end()) {
      // Without pack the slot is set to null, so the positions of the other pieces do not move.
      // Code that walks the requirement's list therefore has to expect null entries.
      if (pack)
        list.erase(slot);
      else
        *slot = nullptr;
    }
  }
  if (TCapacityContainer* container = item->CapacityContainer) {
    auto& placed = container->ContainerItemList;
    if (const auto slot = std::ranges::find(placed, item); slot != placed.end()) {
      placed.erase(slot);
      const QStringList key{item->StokKoduRecord->Stok_Kodu, item->StokKoduRecord->YapKod};
      container->ContainerItemDict.RemoveItem(Span(key), item);
      // Under this policy placed operations are also recorded by order, stock and plan date. The
      // record goes with the piece, or the operation would still look placed.
      if (options_.KapasiteBolmePol == kbpFarkliPeriyod && item->MrpSipSipNoSipKontRecord && requirement) {
        const TSipNoSipKontRecord* order = item->MrpSipSipNoSipKontRecord;
        placed_operations_.Remove(Span(
            PlacedOperationKey(order->SipNo, order->SipKont, item->StokKoduRecord, requirement->PlanTarih)));
      }
      // Only a placed piece stands in its use's list.
      if (item->KullanimData) std::erase(item->KullanimData->CapacityContainerItemList, item);
    }
    if (container->CapacityPeriodItemRef)
      container->CapacityPeriodItemRef->FreeItemDict.RemoveItem(
          Span(QStringList{StockKey(item->StokKoduRecord)}), item);
  }
  if (requirement) {
    auto& by_stock = requirement->ContainerItemDict[StockKey(item->StokKoduRecord)];
    const auto slot = std::ranges::find(by_stock, item);
    // The caller's pointer is not cleared on this path, and the piece stays in items_. After a
    // call, a null pointer is the sign that the piece is gone.
    if (slot == by_stock.end()) return;  // not the requirement's: it stays
    by_stock.erase(slot);
  }
  items_.remove(item);
  item = nullptr;
}

// Choosing a machine and a period.

TCapacityContainer* TCapacityEngine::findSuitableMachine(
    TCapacityPeriodItem* period, const std::vector<TCapacityRotaOperation*>& operations, bool force,
    TCapacityContainerItem* item) {
  // Picks the machine with the lowest load after the piece is added, and writes the matching
  // operation into the item. Callers rely on that side effect: the time, load and split
  // calculations that follow read item->CapacityRotaOperation.
  if (operations.empty()) return nullptr;
  // When balancing without the kbpBolme policy, a machine needs free time to be taken. Otherwise
  // the least loaded machine is taken even if the piece overfills it: of loads 130 and 120, the
  // one with 120.
  const bool balancing =
      options_.KapasiteDengelemePol == kdpGeriDengeYap && options_.KapasiteBolmePol != kbpBolme;
  // Walks back from the given period and stops at the first one with a usable machine, even if an
  // earlier one is emptier. force lifts the demand for free time in the starting period only.
  for (; period; period = period->PrevPeriodItem, force = false) {
    double best = kLargest;
    TCapacityContainer* chosen = nullptr;
    for (TCapacityRotaOperation* operation : operations) {
      TCapacityCenter* center = operation->CapacityCenter;
      if (!center) continue;
      if (!center->DummyMachine) {
        TCapacityContainer* container = getCapacityContainer(center, period);
        if (!container) continue;
        const double load = ViewUsageAfterInsert(container, item, operation);
        // Work for a result of the MRP goes only to the machines of the account that makes it.
        if (item->SonucMRPProcessIEData &&
            DBCompareStr(center->FasonCari.trimmed(), item->SonucMRPProcessIEData->FCariKodu.trimmed()) != 0)
          continue;
        bool take = false;
        // Such a center is taken without comparing loads, even over a less loaded machine met
        // before. Its load of 100 then becomes the mark to beat, so a later operation with a lower
        // load can still replace it.
        if (ControlForInfFason(center) && Above0(container->TotalCapacity))
          take = true;
        else if (Above0(load) && Below(load, best))
          take = !balancing || force || Above0(getRemainingCapacity(container));
        if (take) {
          item->CapacityRotaOperation = operation;
          chosen = container;
          best = load;
        }
        continue;
      }
      // A dummy machine stands for its whole station, so each of the station's machines competes
      // with its own container for this period. Here the lowest load alone decides; neither the
      // account nor the free time is checked.
      const TStation* station = Station(center->StationId);
      if (!station) continue;
      for (TCapacityCenter* machine : station->MakList) {
        TCapacityContainer* container = machine->CapacityContainerDict.value(
            GetKeyFromPeriodAndYear(period->PeriodNo, period->PeriodYear));
        if (!container) continue;
        const double load = ViewUsageAfterInsert(container, item, operation);
        if (Above0(load) && Below(load, best)) {
          item->CapacityRotaOperation = operation;
          // The item keeps the full list of alternatives next to the chosen operation, because the
          // operation names the dummy center and not the real machine.
          item->CapacityRotaOperationList = operations;
          chosen = container;
          best = load;
        }
      }
    }
    if (chosen) return chosen;
  }
  return nullptr;
}

TCapacityContainerItem* TCapacityEngine::InsertIntoSuitableMachine(TCapacityContainer* container,
                                                                   TCapacityContainerItem*& item) {
  // Quantity and time are worked out before anything is changed, because a merge below may free
  // the item they are read from.
  const double quantity = getRemainingContainerItemUsage(item);
  const double time = calculateCapacityFromQuantity(item->CapacityRotaOperation, quantity, item);
  // Work that takes no time is not placed. The null result leaves the item and the container as
  // they were.
  if (!Above0(time)) return nullptr;
  TCapacityContainerItem* placed = FindContainterItem(container, item);
  if (placed) {
    // The container already holds a part of this piece, so the quantity is added to that part and
    // the new one is freed. That can null the caller's pointer, so callers must go on with the
    // returned piece and test their own before using it.
    FreeAndNilContainerItem(item, current_, false, true);
    placed->TotalQuantity += quantity;
  } else {
    placed = item;
    container->ContainerItemList.push_back(item);
    const QStringList key{item->StokKoduRecord->Stok_Kodu, item->StokKoduRecord->YapKod};
    container->ContainerItemDict.Add(Span(key), item);
    if (item->KullanimData) item->KullanimData->CapacityContainerItemList.push_back(item);
  }
  // Books the time at once, so the next search sees the higher load. Parts placed one after
  // another spread over machines because of this.
  container->UsedCapacity += time;
  placed->UsedQuantity += quantity;
  placed->PeriodNo = container->PeriodNo;
  placed->PeriodYear = container->PeriodYear;
  placed->CapacityRequirementItem = current_;
  placed->CapacityContainer = container;
  placed->processed = true;
  // Ready by the last day of the period it is made in.
  placed->HazirOlmaliTarih = container->CapacityPeriodItemRef ? container->CapacityPeriodItemRef->EndTime : 0;
  // A merge can raise the total above the quantity before the split. Keeping the larger of the two
  // stops the setup shares from adding up to more than one setup.
  placed->TotalQuantityBeforeDivide = std::max(placed->TotalQuantityBeforeDivide, placed->TotalQuantity);
  return placed;
}

bool TCapacityEngine::ControlForMpsFreezePeriod(const TCapacityPeriodItem* period,
                                                const TCapacityContainerItem* item) const {
  // A frozen period is closed only to the requirement's own product, and only when it was not
  // needed in that period to begin with. If the product is needed in period 5 and period 4 is
  // frozen, it may not move back to 4, but its components may.
  if (!period->Freeze) return true;
  const bool own_period = period->PeriodNo == item->RawPeriodNo && period->PeriodYear == item->RawPeriodYear;
  const TStokKoduRecord* product = current_ ? current_->MamKoduRecord : nullptr;
  const bool the_product = product && item->StokKoduRecord &&
                           item->StokKoduRecord->Stok_Kodu == product->Stok_Kodu &&
                           item->StokKoduRecord->YapKod == product->YapKod;
  return own_period || !the_product;
}

TCapacityPeriodItem* TCapacityEngine::findParentContainerItemPeriod(const QString& code,
                                                                    const QString& variant) const {
  if (!current_) return nullptr;
  // The parent may have been split over several periods, so the earliest of its pieces counts: a
  // component must be there before the first of them starts.
  const auto found = current_->ContainerItemDict.constFind(AnahtarBirlestir(code, variant));
  if (found == current_->ContainerItemDict.cend()) return nullptr;
  const TCapacityContainerItem* first = nullptr;
  TDateTime earliest = 0;
  for (const TCapacityContainerItem* item : *found) {
    if (!item) continue;
    const TDateTime start = GetPeriodStart(options_.PeriodType, item->PeriodYear, item->PeriodNo);
    if (!first || start < earliest) {
      first = item;
      earliest = start;
    }
  }
  // Null means that the parent has no usable place, and FindSuitablePeriod2 then falls back on the
  // period of the need.
  if (!first || !first->CapacityContainer) return nullptr;
  TCapacityPeriodItem* period = first->CapacityContainer->CapacityPeriodItemRef;
  // If the parent's machine has no capacity left, the component goes one period earlier, unless
  // there is none. A parent in a full period 6 sends its components to 5; with room left they may
  // share 6.
  if (!Above0(getRemainingCapacityRatio(first->CapacityContainer)) && period->PrevPeriodItem)
    return period->PrevPeriodItem;
  return period;
}

TCapacityPeriodItem* TCapacityEngine::findPreviousItemCapacityContainer(const TCapacityContainerItem* item,
                                                                        TCapacityPeriodItem* period) const {
  const TCapacityContainerItem* neighbour = item->prevCapacityContainerItem;
  if (!neighbour || !neighbour->CapacityContainer) return period;
  const TCapacityContainer* container = neighbour->CapacityContainer;
  // Only the neighbour's own share of its container counts, not what other pieces take there.
  const double load = Above0(container->TotalCapacity)
                          ? calculateCapacityFromQuantity(neighbour->CapacityRotaOperation,
                                                          neighbour->UsedQuantity, neighbour) /
                                container->TotalCapacity * 100
                          : 0;
  // A neighbour that fills less than the whole period leaves time for this step in the same one;
  // otherwise the step moves one period back. With 400 of 1000 used the load is 40 and the period
  // stays; with 1000 of 1000 the one before is the candidate.
  TCapacityPeriodItem* candidate =
      Below(load, 100) ? container->CapacityPeriodItemRef : container->CapacityPeriodItemRef->PrevPeriodItem;
  if (!candidate) return period;
  if (!period) return candidate;
  // Of the candidate and the period passed in, the later one wins, so this call never moves the
  // search back. A missing candidate leaves the period as it was.
  return candidate->StartTime > period->StartTime ? candidate : period;
}

// Balancing.

TCapacityContainerItem* TCapacityEngine::findAndInsertIntoSuitableMachineForDivision(
    TCapacityPeriodItem* demand, TCapacityPeriodItem* search, TCapacityContainerItem*& item,
    const std::vector<TCapacityRotaOperation*>& operations) {
  // Asks first whether the demand period and all before it together have more room than the piece
  // needs. If they don't, or the search has run out of periods or reached one that is frozen for
  // the piece, the piece is put whole into the demand period or before it by the forced search at
  // the end, even if that overloads a machine.
  const double room = calculateTotalContainerItemRequirement(operations, demand, item);
  if (Above0(room) && room > getRemainingContainerItemUsage(item) + kTolerance && search &&
      ControlForMpsFreezePeriod(search, item)) {
    TCapacityContainer* container = findSuitableMachine(search, operations, false, item);
    if (!container) return nullptr;
    // Keeps the pieces of a requirement in adjoining periods. The machine found is accepted if the
    // placed pieces are all in its period, or if the walk from the earliest piece meets one in the
    // following period before it meets any other.
    if (options_.SadeceArdisikPeriyotlar && current_) {
      std::vector<TCapacityContainerItem*> pieces;
      for (TCapacityContainerItem* piece : current_->ContainerItemList)
        if (piece && piece->CapacityContainer && piece != item) pieces.push_back(piece);
      std::ranges::stable_sort(pieces, [](const auto* a, const auto* b) {
        return std::pair(a->PeriodYear, a->PeriodNo) < std::pair(b->PeriodYear, b->PeriodNo);
      });
      const TCapacityPeriodItem* here = container->CapacityPeriodItemRef;
      bool all_here = true, next_met = false;
      for (const TCapacityContainerItem* piece : pieces) {
        if (piece->CapacityContainer->CapacityPeriodItemRef != here) all_here = false;
        if (piece->PeriodYear == here->PeriodYear && piece->PeriodNo == here->PeriodNo + 1) {
          next_met = true;
          break;
        }
        if (!all_here) break;
      }
      // Otherwise the piece joins the container of the latest placed piece. With pieces in 6 and
      // 7, a machine found in 5 is kept because 6 follows it; one found in 4 is given up and the
      // piece goes to the container in 7.
      if (!pieces.empty() && !all_here && !next_met)
        return InsertIntoSuitableMachine(pieces.back()->CapacityContainer, item);
    }
    const double load = ViewUsageAfterInsert(container, item, item->CapacityRotaOperation);
    // A load of exactly 100 still fits, so the piece is placed whole.
    if (Above0(load) && !Below(100, load)) return InsertIntoSuitableMachine(container, item);
    if (Above0(getRemainingCapacity(container)) &&
        Above0(calculateQuantityFromCapacity(item->CapacityRotaOperation, item,
                                             getRemainingCapacity(container)))) {
      // Splits by the free time: the item keeps what fits here and rest carries the remainder on.
      // The order matters, since booking the item first would use up the room the split is
      // measured by.
      TCapacityContainerItem* rest = coppyCapacityContainerItem(container, item, 0);
      TCapacityContainerItem* placed = InsertIntoSuitableMachine(container, item);
      TCapacityContainerItem* rest_placed = nullptr;
      // The remainder searches again from the same period, where the container just filled has no
      // free time left and gives way to another machine or an earlier period. Each round measures
      // the total room anew, so the last part may end in the forced placement.
      if (Above0(getRemainingContainerItemUsage(rest)))
        rest_placed = findAndInsertIntoSuitableMachineForDivision(demand, search, rest, operations);
      else
        FreeAndNilContainerItem(rest, current_, false, true);
      // Stands for the whole split: the part placed here if there is one, otherwise what became of
      // the remainder. The other parts are reached through the requirement's list.
      return placed ? placed : rest_placed;
    }
    // Not even a part fits, so the same piece tries one period earlier.
    return findAndInsertIntoSuitableMachineForDivision(demand, search->PrevPeriodItem, item, operations);
  }
  TCapacityContainer* container = findSuitableMachine(demand, operations, true, item);
  return container ? InsertIntoSuitableMachine(container, item) : nullptr;
}

TCapacityContainer* TCapacityEngine::findSuitableMachineForHundredPercent(
    TCapacityPeriodItem* demand, TCapacityPeriodItem* search, TCapacityContainerItem* item,
    const std::vector<TCapacityRotaOperation*>& operations) {
  // Looks back for a machine that can take the piece whole with a load below 100. When the periods
  // run out, the search is made again from the demand period and its least loaded machine is
  // taken, full or not. Searching again also matters because the attempts in between have
  // overwritten the item's operation. With 130 in period 6 and 80 in 5 the answer is 5; with both
  // over 100 it is 6.
  if (!search) return findSuitableMachine(demand, operations, false, item);
  TCapacityContainer* container = findSuitableMachine(search, operations, false, item);
  if (!container) return findSuitableMachine(demand, operations, false, item);
  if (Below(ViewUsageAfterInsert(container, item, item->CapacityRotaOperation), 100)) return container;
  return findSuitableMachineForHundredPercent(demand, search->PrevPeriodItem, item, operations);
}

TCapacityContainerItem* TCapacityEngine::InsertIntoSuitablePeriod(
    TCapacityPeriodItem* period, const std::vector<TCapacityRotaOperation*>& operations,
    TCapacityContainerItem*& item) {
  // These two policies put the piece whole into one container. The others may split it over
  // machines and periods.
  if (options_.KapasiteBolmePol == kbpFarkliPeriyod || options_.KapasiteBolmePol == kbpBolme) {
    TCapacityContainer* container = findSuitableMachineForHundredPercent(period, period, item, operations);
    return container ? InsertIntoSuitableMachine(container, item) : nullptr;
  }
  return DivideAndDoNotBalance(period, operations, item);
}

TCapacityContainerItem* TCapacityEngine::findAndInsertIntoSuitableMachineForUnBalancedDivision(
    TCapacityPeriodItem* period, const std::vector<TCapacityRotaOperation*>& operations,
    std::vector<TCapacityContainerItem*>& placed, TCapacityContainerItem*& item) {
  TCapacityContainerItem* rest = item;
  // Each round places the rest whole or fills one machine and goes on with what is left. Null
  // means that all was dealt with; otherwise the returned part found no room, and
  // DivideAndDoNotBalance spreads it.
  for (;;) {
    TCapacityContainer* container = findSuitableMachine(period, operations, false, rest);
    if (!container) return rest;
    const double load = ViewUsageAfterInsert(container, rest, rest->CapacityRotaOperation);
    if (Above0(load) && !Below(100, load)) {
      if (TCapacityContainerItem* done = InsertIntoSuitableMachine(container, rest)) placed.push_back(done);
      return nullptr;
    }
    // The least loaded machine has no usable time, so another round would find the same one and
    // never end.
    if (!Above0(getRemainingCapacity(container)) ||
        !Above0(calculateQuantityFromCapacity(rest->CapacityRotaOperation, rest,
                                              getRemainingCapacity(container))))
      return rest;
    TCapacityContainerItem* next = coppyCapacityContainerItem(container, rest, 0);
    if (TCapacityContainerItem* done = InsertIntoSuitableMachine(container, rest)) placed.push_back(done);
    rest = next;
    if (!Above0(getRemainingContainerItemUsage(rest))) {
      FreeAndNilContainerItem(rest, current_, false, true);
      return nullptr;
    }
  }
}

TCapacityContainerItem* TCapacityEngine::DivideAndDoNotBalance(
    TCapacityPeriodItem* period, const std::vector<TCapacityRotaOperation*>& operations,
    TCapacityContainerItem*& item) {
  std::vector<TCapacityContainerItem*> placed;
  TCapacityContainerItem* rest =
      findAndInsertIntoSuitableMachineForUnBalancedDivision(period, operations, placed, item);
  if (rest && Above0(getRemainingContainerItemUsage(rest)))
    DistributeRemainingContainerItems(rest, period, placed, operations);
  // The last piece placed stands for all of them, and its period is where the next step starts. If
  // none was recorded, the rest is returned as it is, which may be null.
  return !placed.empty() ? placed.back() : rest;
}

double TCapacityEngine::findEqualCapacityUsage(const TCapacityContainerItem* item,
                                               const TCapacityPeriodItem* period,
                                               std::vector<TEqualShare>& containers,
                                               const std::vector<TCapacityRotaOperation*>& operations) const {
  containers.clear();
  for (TCapacityRotaOperation* operation : operations) {
    const TCapacityCenter* center = operation->CapacityCenter;
    if (!center) continue;
    std::vector<TCapacityCenter*> machines{const_cast<TCapacityCenter*>(center)};
    // A dummy center is replaced by the real machines of its station, all with the same operation.
    if (center->DummyMachine)
      if (const TStation* station = Station(center->StationId)) machines = station->MakList;
    for (TCapacityCenter* machine : machines)
      if (TCapacityContainer* container = machine->CapacityContainerDict.value(
              GetKeyFromPeriodAndYear(period->PeriodNo, period->PeriodYear));
          container && Above0(ViewUsageAfterInsert(container, item, operation)))
        containers.push_back({operation, container});
  }
  double speed = 0;  // units a second, all machines together
  // A machine that needs 2 a unit and one that needs 3 make 1/2 + 1/3 = 5/6 units in the same
  // time, so 100 units take both 120: one makes 60, the other 40. A machine with no production
  // time adds no speed but remains a candidate.
  for (const TEqualShare& c : containers)
    if (Above0(c.operation->ProductionTimeUnit)) speed += 1 / c.operation->ProductionTimeUnit;
  return Above0(speed) ? getRemainingContainerItemUsage(item) / speed : 0;
}

void TCapacityEngine::DistributeRemainingContainerItems(
    TCapacityContainerItem*& item, TCapacityPeriodItem* period, std::vector<TCapacityContainerItem*>& placed,
    const std::vector<TCapacityRotaOperation*>& operations) {
  std::vector<TEqualShare> candidates;
  const double common = findEqualCapacityUsage(item, period, candidates, operations);
  // No machine has a container with a load in this very period, so the ordinary search is used,
  // which also looks in earlier periods.
  if (candidates.empty()) {
    if (TCapacityContainer* container = findSuitableMachine(period, operations, false, item))
      if (TCapacityContainerItem* done = InsertIntoSuitableMachine(container, item)) placed.push_back(done);
  } else {
    if (!item->CapacityRotaOperation) {
      item->CapacityRotaOperation = candidates.front().operation;
      item->CapacityRotaOperationList = operations;
    }
    // Each machine gets what it can make in the common time, regardless of its free capacity, so
    // this step may overload them. The operation is set before the cut because the number of units
    // depends on it.
    for (const TEqualShare& c : candidates) {
      item->CapacityRotaOperation = c.operation;
      TCapacityContainerItem* piece = coppyCapacityContainerItemForEquality(item, common);
      if (piece != item && !piece->processed) InsertIntoSuitableMachine(c.container, piece);
    }
  }
  // The pieces cut off have taken the whole quantity, so the empty source is removed from the
  // requirement. Otherwise SetProcessedStatus would find it unprocessed and report an error.
  if (item && !item->processed && !Above0(item->TotalQuantity))
    FreeAndNilContainerItem(item, current_, false, true);
}

TCapacityContainerItem* TCapacityEngine::FindSuitablePeriod2(
    const std::vector<TCapacityRotaOperation*>& operations, TCapacityContainerItem*& item,
    const QString& parent_variant, const QString& parent_code) {
  if (operations.empty()) return nullptr;
  // All operations in the list are alternatives for one step, so the first one's operation record
  // is enough to name the step.
  const TOperationRecord* step =
      operations.front()->OpKoduRecordRef ? operations.front()->OpKoduRecordRef->OperationRecRef : nullptr;
  // Under this policy the same step of the same stock stays together: a later piece joins the
  // container of the one already placed. Taking over its Id makes InsertIntoSuitableMachine merge
  // the two. The merge can remove an entry from the list being walked, so the method returns at
  // once.
  if (options_.KapasiteBolmePol == kbpBolme && current_)
    for (TCapacityContainerItem* other : current_->ContainerItemList)
      if (other && other != item && other->processed && other->CapacityContainer &&
          other->StokKoduRecord == item->StokKoduRecord &&
          other->SonucMRPProcessIEData == item->SonucMRPProcessIEData && other->CapacityRotaOperation &&
          other->CapacityRotaOperation->OpKoduRecordRef &&
          other->CapacityRotaOperation->OpKoduRecordRef->OperationRecRef == step) {
        item->CapacityRotaOperation = other->CapacityRotaOperation;
        item->CapacityRotaOperationList = other->CapacityRotaOperationList;
        item->Id = other->Id;
        return InsertIntoSuitableMachine(other->CapacityContainer, item);
      }
  item->CapacityRotaOperationList = operations;
  TCapacityPeriodItem* period =
      parent_code.isEmpty() ? nullptr : findParentContainerItemPeriod(parent_code, parent_variant);
  // Without a placed parent the search starts at the piece's own raw period. If that lies outside
  // the known periods there is nowhere to place it, and the piece itself goes on the error list.
  if (!period) period = getPeriodItem(item->RawPeriodNo, item->RawPeriodYear);
  if (!period) {
    AddErrorList(current_, item, nullptr, {}, {}, cetType4);
    return nullptr;
  }
  if (operations.front()->QuantitiyToNextOp == 0) period = findPreviousItemCapacityContainer(item, period);
  // The container found here serves the machine types just below and the last branch. The call is
  // needed for the other branches too, since it sets the item's operation, which the
  // kbpFarkliPeriyod case narrows its choice to.
  TCapacityContainer* container = findSuitableMachine(period, operations, false, item);
  const TCapacityCenter* center = container ? container->CapacityCenterRef : nullptr;
  // These machine types do not follow the splitting and balancing policies and have a placement of
  // their own.
  if (center && (center->MachineType == emtSubcontractor || center->MachineType == emtContinuousOven ||
                 center->MachineType == emtAssemblyLine || center->MachineType == emtOven))
    return PlaceOnSpecialMachine(container, period, item);
  TCapacityContainerItem* placed = nullptr;
  const bool lots = ControlForLotSizeAndMinSip(item);
  std::vector<TCapacityRotaOperation*> chosen_only = operations;
  if (options_.KapasiteDengelemePol == kdpGeriDengeYap) {
    switch (options_.KapasiteBolmePol) {
      case kbpBolme:
        if (lots) {
          placed = findAndInsertIntoSuitableMachineForLotAndMinSip(period, operations, false, item);
        } else if (TCapacityContainer* whole =
                       findSuitableMachineForHundredPercent(period, period, item, operations)) {
          placed = InsertIntoSuitableMachine(whole, item);
        }
        break;
      case kbpFarkliPeriyod:
        // Keeping just the chosen operation makes the split run over periods and not over
        // alternative machines.
        if (item->CapacityRotaOperation) chosen_only = {item->CapacityRotaOperation};
        placed = lots ? findAndInsertIntoSuitableMachineForLotAndMinSip(period, chosen_only, true, item)
                      : findAndInsertIntoSuitableMachineForDivision(period, period, item, chosen_only);
        break;
      // This policy goes through the lot method whether or not the item has lot limits.
      case kbpFarkliMakine:
        placed = findAndInsertIntoSuitableMachineForLotAndMinSip(period, operations, false, item);
        break;
      case kbpFarkliPeriyodMakine:
        placed = lots ? findAndInsertIntoSuitableMachineForLotAndMinSip(period, operations, true, item)
                      : findAndInsertIntoSuitableMachineForDivision(period, period, item, operations);
        break;
    }
  } else if (options_.KapasiteBolmePol == kbpFarkliPeriyodMakine) {
    // Without balancing, only this policy splits a piece. The others put it whole into the
    // container found above, even if that goes over 100.
    return DivideAndDoNotBalance(period, operations, item);
  } else if (container) {
    placed = InsertIntoSuitableMachine(container, item);
  }
  // The item may be null here because a merge has freed it. Only a piece that still exists and
  // found no place is an error.
  if (!placed && item)
    AddErrorList(current_, nullptr, operations.front()->OpKoduRecordRef, item->StokKoduRecord->YapKod,
                 item->StokKoduRecord->Stok_Kodu, cetType4);
  return placed;
}

// Requirements.

void TCapacityEngine::AddErrorList(TCapacityRequirementItem* requirement, TCapacityContainerItem* item,
                                   TOpKoduRecord* operation, const QString& variant, const QString& stock,
                                   TCapacityErrorType kind) {
  // A requirement that is not selected reports nothing.
  if (!requirement || !requirement->Secim) return;
  const TStokKoduRecord* own = item ? item->StokKoduRecord : StockRecord(stock, variant, QString());
  // One entry is enough for each product, stock and order, so a component that fails at several
  // steps is listed once. Because the records are shared, comparing pointers is enough.
  const auto same = [&](const TCapacityContainerItem* error) {
    const TCapacityRequirementItem* r = error->CapacityRequirementItem;
    return r && r->MamKoduRecord == requirement->MamKoduRecord && error->StokKoduRecord == own &&
           r->SipNoSipKontRecordRef == requirement->SipNoSipKontRecordRef;
  };
  if (item) {
    // The kind is noted on the piece even if the list already has an entry like it.
    // SetProcessedStatus reads it to see that the piece has been reported.
    item->ProcessErrType = kind;
    item->CreatedForErrorControl = false;
    if (std::ranges::none_of(errors_, same)) errors_.push_back(item);
    return;
  }
  // With no piece to show, one is made from the requirement's period and quantity. It is kept out
  // of items_ and the requirement's lists, so it can't be taken for work; own_errors_ owns it and
  // errors_ only points to it.
  auto error = std::make_unique<TCapacityContainerItem>();
  error->StokKoduRecord = const_cast<TStokKoduRecord*>(own);
  error->MamKoduRecord = requirement->MamKoduRecord;
  error->MrpSipSipNoSipKontRecord = requirement->SipNoSipKontRecordRef;
  error->RawPeriodNo = error->PeriodNo = requirement->Period;
  error->RawPeriodYear = error->PeriodYear = requirement->Year;
  error->TotalQuantity = error->TotalQuantityBeforeDivide = requirement->Miktar;
  error->ProcessErrType = kind;
  error->CreatedForErrorControl = true;
  error->CapacityRequirementItem = requirement;
  // Carries nothing but the reference to the failed step, so that the entry can be read like a
  // piece with an operation. error_operations_ keeps it alive as long as the entry needs it.
  auto& empty = error_operations_.emplace_back(std::make_unique<TCapacityRotaOperation>());
  empty->OpKoduRecordRef = operation;
  error->CapacityRotaOperation = empty.get();
  if (std::ranges::none_of(errors_, same)) errors_.push_back(error.get());
  own_errors_.push_back(std::move(error));
}

TCapacityContainerItem* TCapacityEngine::PrepareOperationMachineList(const TCapacityReceteKalem* line,
                                                                     const QString& parent_code,
                                                                     TCapacityContainerItem* parent, int year,
                                                                     int period, double quantity,
                                                                     const QString& parent_variant) {
  const TStokKoduRecord* product = current_->MamKoduRecord;
  // Without a recipe line the work is for the requirement's product itself, and quantity and
  // period come from the requirement. With a line it is for that component.
  const QString stock = line ? line->Ham_Kodu : product->Stok_Kodu;
  const QString variant = line ? line->HamYapKod : product->YapKod;
  const auto* route = recipes_ ? recipes_->RotaGetir(stock, variant, {}, {}, 0) : nullptr;
  if (!route || route->empty()) {
    AddErrorList(current_, nullptr, nullptr, variant, stock, cetType3);
    if (parent) FreeAndNilContainerItem(parent, current_, false, true);
    return nullptr;
  }
  TCapacityContainerItem* neighbour = parent;
  TCapacityContainerItem* last = nullptr;
  for (const auto& step : *route) {
    // An empty step is reported and passed over. The neighbour does not change, so the next step
    // follows the last one that was tried.
    if (step.empty()) {
      AddErrorList(current_, nullptr, nullptr, variant, stock, cetType3);
      continue;
    }
    // A fixed line needs the same amount however much is made. Any other scales with the parent: 5
    // for a formula total of 10 and 40 to make gives 5 / 10 * 40 = 20. A formula total of zero
    // gives 0 and avoids the division.
    const double amount = !line                 ? current_->Miktar
                          : line->MiktarSabitle ? line->Miktar
                          : Above0(line->MamulFormulToplami)
                              ? line->Miktar / line->MamulFormulToplami * quantity
                              : 0;
    TCapacityContainerItem* piece = createCapacityContainerItem(
        stock, variant, line ? line->HAM_OLCUBR1 : product->OlcuBr1, neighbour, line ? year : current_->Year,
        line ? period : current_->Period, amount, product->Stok_Kodu, product->YapKod);
    std::vector<TCapacityRotaOperation*> operations;
    for (const auto& operation : step) operations.push_back(operation.get());
    TCapacityContainerItem* placed = FindSuitablePeriod2(operations, piece, parent_variant, parent_code);
    // The next step follows the piece as placed, which may be another one than was passed in after
    // a merge or split. A step that failed leaves null, so the next one starts again from the
    // period handed to this method.
    neighbour = placed;
    last = placed;
  }
  return last;
}

void TCapacityEngine::PrepareContainerItem(const QString& code, const QString& variant,
                                           TCapacityContainerItem* parent, int year, int period,
                                           double quantity, QSet<QString>& path) {
  TPointerArray lines;
  if (recipes_) recipes_->ReceteGetir(lines, code, variant, 0, {}, 0, {});
  // A product already on the path is not exploded again, so a recipe that holds itself ends.
  const QString product = AnahtarBirlestir(code, variant);
  path.insert(product);
  for (const TCapacityReceteKalem* line : lines) {
    // If A holds B and B holds A, the line for A under B is skipped before any piece is made for
    // it.
    if (!line || path.contains(AnahtarBirlestir(line->Ham_Kodu, line->HamYapKod))) continue;
    TCapacityContainerItem* piece =
        PrepareOperationMachineList(line, code, parent, year, period, quantity, variant);
    // No place for the component's last step means that there is no period to plan its own parts
    // from, so that branch ends here.
    if (!piece) continue;
    // The component's own amount becomes the quantity to make one level down. It must follow the
    // same rule as in PrepareOperationMachineList, or the parts would not match the piece that was
    // placed.
    const double component = line->MiktarSabitle ? line->Miktar
                             : Above0(line->MamulFormulToplami)
                                 ? line->Miktar / line->MamulFormulToplami * quantity
                                 : 0;
    PrepareContainerItem(line->Ham_Kodu, line->HamYapKod, piece, year, period, component, path);
  }
  // The path holds only the products above the current one. Taking this one off again lets it be
  // exploded on another branch: if A holds B and C and both hold D, the parts of D are planned
  // under each.
  path.remove(product);
}

void TCapacityEngine::PrepareMasterContainerItemForMps() {
  TCapacityRequirementItem* requirement = current_;
  if (!requirement || !requirement->Secim || !requirement->MamKoduRecord) return;
  try {
    // The product goes first and its recipe only if it found a place, because the components take
    // their period from it.
    TCapacityContainerItem* piece = PrepareOperationMachineList(nullptr, {}, nullptr, requirement->Year,
                                                                requirement->Period, requirement->Miktar, {});
    QSet<QString> path;
    if (piece)
      PrepareContainerItem(requirement->MamKoduRecord->Stok_Kodu, requirement->MamKoduRecord->YapKod, piece,
                           requirement->Year, requirement->Period, requirement->Miktar, path);
  } catch (const std::exception& error) {
    RaiseWarning(ExceptionText(error));
  }
}

void TCapacityEngine::PrepareMasterContainerItem() {
  for (const auto& requirement : FCapacityRequirementItemList) {
    if (!requirement || !requirement->Secim) continue;
    // Must be set before the call: the methods below read the requirement from here and not from a
    // parameter.
    current_ = requirement.get();
    PrepareMasterContainerItemForMps();
  }
}

void TCapacityEngine::InitializeCapacityReqResults() {
  if (!recipes_) return;
  // The recipe source gets plain pointers to the same requirements, while this engine keeps owning
  // them. The list is emptied first so that a second run does not add them twice, and it has to be
  // full before InitializeEngine is called.
  recipes_->FCapacityRequirementItemList.clear();
  for (const auto& requirement : FCapacityRequirementItemList)
    recipes_->FCapacityRequirementItemList.push_back(requirement.get());
  recipes_->InitializeEngine();
  PrepareMasterContainerItem();
  SetProcessedStatus();
}

void TCapacityEngine::SetProcessedStatus() {
  // An empty list does not count as processed.
  FAllSelectedRequirementsProcessed = !FCapacityRequirementItemList.empty();
  for (const auto& requirement : FCapacityRequirementItemList) {
    if (!requirement) {
      FAllSelectedRequirementsProcessed = false;
      continue;
    }
    // Requirements that are not selected neither change nor spoil the overall result.
    if (!requirement->Secim) continue;
    requirement->AllItemProcessed = true;
    // A selected requirement without a single piece has not been planned, so it counts as
    // unprocessed.
    if (requirement->ContainerItemList.empty()) {
      requirement->AllItemProcessed = FAllSelectedRequirementsProcessed = false;
      continue;
    }
    for (TCapacityContainerItem* item : requirement->ContainerItemList) {
      if (!item || item->processed) continue;
      requirement->AllItemProcessed = FAllSelectedRequirementsProcessed = false;
      // A piece that already has an error kind keeps it, since that tells more than the general
      // one given here.
      if (item->ProcessErrType == cetNone) {
        current_ = requirement.get();
        AddErrorList(requirement.get(), item, nullptr, {}, {}, cetType1);
      }
      // The first unprocessed piece settles the result for the requirement, so at most one such
      // error is added for it.
      break;
    }
  }
}
