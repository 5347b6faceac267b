/*
 * Turns one use of an MRP result into machine time. The planned and covered totals kept on the
 * result decide whether the use needs new pieces, placed step by step along the route, or a share
 * of pieces that earlier uses already placed. Sharing moves or splits pieces between uses and then
 * recomputes their lot totals, because giving a use back later subtracts such a total from the
 * planned quantity. The requirement in current_ is set at the start of a preparation, and the
 * sharing relies on it to assign the pieces it hands over.
 */
#include <QDate>
#include <algorithm>

#include "core/support/profiler.h"
#include "production/capacity/capacity_engine.h"
#include "production/capacity/recipe_fetch.h"
#include "production/mrp/mrp_utilities.h"
#include "production/mrp/process_base.h"
#include "production/mrp/process_data.h"
#include "production/mrp/process_options.h"
#include "production/mrp/stock_planning.h"

// The results of the MRP planned into the machines, one use of a result at a time: the pieces of the
// result's route for what the use adds to the result, or a share of the pieces already placed for it; and
// the machine time given back when the MRP takes a use back.

namespace {

constexpr double kTolerance = 1e-10;

bool Above0(double value) { return value > kTolerance; }
bool Below(double value, double limit) { return value < limit - kTolerance; }

std::span<const QString> Span(const QStringList& keys) { return {keys.constData(), size_t(keys.size())}; }

// Yields an empty code when the operation has no code record, so the key built from it still has
// its last part.
QString OperationCode(const TCapacityRotaOperation* operation) {
  const TOpKoduRecord* code = operation->OpKoduRecordRef;
  return code && code->OperationRecRef ? code->OperationRecRef->OpKodu : QString();
}

// Profiles an operation of the engine for as long as it runs.
class Timed {
 public:
  // The profiler may be null, and then nothing is measured. Stopping in the destructor covers the
  // early returns of the timed methods as well.
  Timed(TKavProfiler* profiler, const char* operation)
      : profiler_(profiler), key_(QString("TCapacityEngine.") + operation) {
    if (profiler_) profiler_->Start(key_);
  }
  ~Timed() {
    if (profiler_) profiler_->Stop(key_);
  }

 private:
  TKavProfiler* profiler_;
  QString key_;
};

// Compares the code records by address, not by text, so steps match only when they share the same
// record.
bool OfOperation(const TCapacityContainerItem* piece, const TOpKoduRecord* operation) {
  return piece && piece->CapacityRotaOperation && piece->CapacityRotaOperation->OpKoduRecordRef == operation;
}

}  // namespace

// The date is written in ISO form without a time, so placements for the same day share a key. The
// caller appends the operation code before using it.
QStringList TCapacityEngine::PlacedOperationKey(const QString& order, int line, const TStokKoduRecord* stock,
                                                TDateTime date) const {
  return {order, QString::number(line), stock->Stok_Kodu, stock->YapKod, ToQDate(date).toString(Qt::ISODate)};
}

// Null entries are skipped, and of several pieces with the same date the last in the list wins.
// Returns null when the use has no pieces.
TCapacityContainerItem* TCapacityEngine::EarliestPieceOf(const TKullanimData& use) {
  TCapacityContainerItem* earliest = nullptr;
  for (TCapacityContainerItem* piece : use.CapacityContainerItemList)
    if (piece && (!earliest || piece->HazirOlmaliTarih <= earliest->HazirOlmaliTarih)) earliest = piece;
  return earliest;
}

TCapacityContainerItem* TCapacityEngine::PrepareContainerItemForMrp(TSonucBaseData* result,
                                                                    TCapacityContainerItem* neighbour,
                                                                    TMRPSipProcessData* need,
                                                                    TKullanimData* use) {
  const Timed timed(profiler_, "PrepareContainerItemForMrp");
  auto* s = dynamic_cast<TSonucMRPProcessBaseData*>(result);
  if (!s || !need || !use) return nullptr;
  // Must be set before any placing or sharing, since DivideAmongUses puts the pieces it hands over
  // under this requirement. It may be null.
  current_ = need->FCapacityRequirementItem;
  const bool one_machine = options_.KapasiteBolmePol == kbpFarkliPeriyod;
  const auto* route = recipes_ ? recipes_->RotaGetir(s->FStokkodu, s->FYapKod, need->FIsemriNo,
                                                     current_ ? current_->RevNo : QString(), need->FAltRecNo)
                               : nullptr;
  // An empty step is refused here because the code below takes the front operation of each step
  // unchecked. A neighbour not yet processed is freed along with the failure.
  if (!route || route->empty() ||
      std::ranges::any_of(*route, [](const auto& step) { return step.empty(); })) {
    AddErrorList(current_, nullptr, nullptr, s->FYapKod, s->FStokkodu, cetType3);
    if (neighbour && !neighbour->processed) FreeAndNilContainerItem(neighbour, current_, false, true);
    return nullptr;
  }

  // The date it must be ready by: the delivery date of the use under the stock's supplier policy, never
  // before the run starts.
  TDateTime ready = use->KullanimTarihi;
  if (s->fStokCari)
    ready =
        TMRPProcessBase::FindTesTar(*s->fStokCari, ready, s->FStokkodu, s->FYapKod, s->fStokCari->CariKodu);
  const TMRPProcessOptions* run =
      s->FMRPProcessIsemriOptions ? s->FMRPProcessIsemriOptions->MRPProcessOptions : nullptr;
  ready = std::max(ready, run ? run->BasTar : options_.StartDate);

  // Both are references into the result, so what is added here is seen by its later uses and taken
  // off again by GiveBackCapacity.
  double& planned = s->FToplamKapasitePlanMik;
  double& covered = s->FToplamKapasiteKullanimMik;
  const double taken = use->KullanimMiktari;
  // True when the planned quantity also covers this use: with 100 planned, 60 covered and 30
  // taken, 90 is within 100 and the use can share.
  const bool all_planned = !Below(planned, taken + covered);
  double to_plan = 0;
  bool share = false;        // the use takes a share of what is planned already
  bool counted_use = false;  // the use counts as covered already
  if (s->YeniBelgeNumarasi >= 1) {
    if (all_planned)
      share = true;
    else
      to_plan = s->FSiparisMiktari - planned;
  } else {
    // An order that exists already: its quantity and date follow the work order policies and how
    // far the order has progressed.
    const TMRPProcessIsemriOptions& policy = IsemriOptions();
    const double delivered = s->FTeslimMiktari, reserved = s->FRezerveMiktar, making = s->FYoldakiUretimMik;
    const bool published = s->FIsemriDurumuYayimlandi;
    const bool fixed_quantity = published && policy.YayimlandiIsemrMiktarDegismesin;
    const bool started = Above0(reserved) || Above0(making) || Above0(delivered);
    double quantity = s->FOnerilenMiktar;
    if (fixed_quantity)
      quantity = s->FEskiSiparisMiktari - delivered;
    else if (policy.IsemriMiktarPolitika == prmMiktarDusme)
      quantity = std::max(quantity, std::max({reserved, making, delivered}) - delivered);
    else if (started)
      quantity = s->FEskiSiparisMiktari - delivered;
    // The old delivery date replaces the one worked out above, including its limit at the start of
    // the run.
    if ((policy.IsemriTarihPolitika && (Above0(delivered) || Above0(making) || Above0(s->FYoldakiMiktar))) ||
        (published && policy.YayimlandiIsemrTarihDegismesin))
      ready = s->FEskiTeslimTarihi;
    // Under this policy, or with a fixed quantity, the difference may come out zero or negative;
    // the test of to_plan below then keeps anything from being placed.
    if (policy.IsemriMiktarPolitika == prmMiktarDegistirme || fixed_quantity) {
      if ((!started && !fixed_quantity) || quantity > planned + kTolerance)
        to_plan = quantity - planned;
      else if (all_planned)
        share = true;
    } else if (quantity > planned + kTolerance) {
      to_plan = quantity - planned;
    } else if (Below(planned, covered)) {
      // Less is planned than earlier uses have covered, so the gap is planned. The use is counted
      // at once and flagged, or it would be added a second time at the end.
      to_plan = covered - planned;
      covered += taken;
      counted_use = true;
    } else if (all_planned) {
      share = true;
    }
  }

  const QString work_order = s->YeniBelgeNumarasi >= 1 ? QString::number(s->YeniBelgeNumarasi) : s->FFisNo;
  if (share) {
    covered += taken;
    counted_use = true;
    // Each step of the route has its own pieces, so the share is taken once per operation.
    for (const auto& step : *route) DivideAmongUses(*s, *use, step.front()->OpKoduRecordRef, work_order);
  }
  const bool planning = Above0(to_plan);
  if (planning) {
    int year = 0;
    const int day = PeriodNumberOfDate(ptDay, year, ready);
    TSipNoSipKontRecord* order = OrderRecord(need->FTepeSipNo, need->FTepeSipKont);
    TCapacityContainerItem* previous = neighbour;
    // The steps are chained: each new piece gets the placed piece of the step before as its
    // previous one, and the first gets the neighbour.
    for (const auto& step : *route) {
      std::vector<TCapacityRotaOperation*> operations;
      for (const auto& operation : step) operations.push_back(operation.get());
      TCapacityContainerItem* piece =
          createCapacityContainerItem(need->FStokKodu, need->FYapKod, need->FStokOlcu_br1, previous, year,
                                      day, to_plan, need->FMamKod, need->FMamYapKod, work_order, order);
      piece->SonucMRPProcessIEData = s;
      piece->KullanimData = use;
      QStringList key;
      if (one_machine) {
        key = PlacedOperationKey(need->FTepeSipNo, need->FTepeSipKont, piece->StokKoduRecord, ready);
        key << OperationCode(operations.front());
        // The same operation for the same order line, stock and day goes to the machine chosen the
        // first time. If this step has no operation on that machine, all its operations stay open.
        if (placed_operations_.TryGetValue(Span(key)) && !placed_operations_.ResultArray.empty()) {
          const TCapacityCenter* machine = placed_operations_.ResultArray.front();
          std::vector<TCapacityRotaOperation*> on_it;
          for (TCapacityRotaOperation* operation : operations)
            if (operation->CapacityCenter == machine) on_it.push_back(operation);
          if (!on_it.empty()) operations = on_it;
        }
        placed_operations_.ResultArray.clear();
      }
      TCapacityContainerItem* placed = FindSuitablePeriod2(operations, piece, {}, {});
      // Only the first successful placement is recorded, so later ones follow that machine and do
      // not replace it.
      if (one_machine && placed && placed->CapacityContainer && !placed_operations_.ContainsKey(Span(key)))
        placed_operations_.Add(Span(key), placed->CapacityContainer->CapacityCenterRef);
      previous = placed;
    }
  }

  // Read after the placing and sharing, from the use's own list. If the use ended up with no
  // piece, neither total is raised here and the result is null.
  TCapacityContainerItem* earliest = EarliestPieceOf(*use);
  if (earliest) {
    // Adds the lot total of the piece, the same field that GiveBackCapacity subtracts; the two
    // must stay in step.
    if (planning) planned += earliest->TotalQuantityBeforeDivide;
    if (!counted_use) covered += taken;
  }
  return earliest;
}

// Each other use keeps its own need from its earliest pieces, and only what lies beyond that is
// handed over. If a use needs 60 and has pieces of 50 and 50, the first stays whole, the second
// keeps 10, and up to 40 go to the new use.
void TCapacityEngine::DivideAmongUses(TSonucMRPProcessBaseData& result, TKullanimData& use,
                                      const TOpKoduRecord* operation, const QString& work_order) {
  double wanted = use.KullanimMiktari;
  for (const auto& other : result.MRPSipList()) {
    TKullanimData* record = other.data.get();
    if (record == &use || !Above0(wanted)) continue;
    // A separate list, because handing over a whole piece erases it from the use's own list during
    // the walk.
    std::vector<TCapacityContainerItem*> pieces;
    for (TCapacityContainerItem* piece : record->CapacityContainerItemList)
      if (OfOperation(piece, operation)) pieces.push_back(piece);
    std::ranges::stable_sort(pieces, [](const auto* a, const auto* b) {
      return std::pair(a->PeriodYear, a->PeriodNo) < std::pair(b->PeriodYear, b->PeriodNo);
    });
    double counted = 0;
    for (TCapacityContainerItem* piece : pieces) {
      if (!Above0(wanted)) break;
      const double quantity = piece->TotalQuantity;
      // What the owner still needs from this piece, after its earlier pieces; counted must
      // therefore grow only after this line.
      const double within = std::max(0.0, record->KullanimMiktari - counted);
      counted += quantity;
      if (!Below(within, quantity)) continue;
      const double handed = std::min(quantity - within, wanted);
      wanted -= handed;
      if (!Below(handed, quantity)) {
        // The whole piece goes over to the use.
        if (piece->CapacityRequirementItem != current_) {
          // The piece leaves both the list and the dictionary of its old requirement before it is
          // entered under the current one, or it would be found under both.
          if (TCapacityRequirementItem* owner = piece->CapacityRequirementItem) {
            std::erase(owner->ContainerItemList, piece);
            std::erase(owner->ContainerItemDict[StockKey(piece->StokKoduRecord)], piece);
          }
          piece->CapacityRequirementItem = current_;
          InsertIntoRequirementItemContainerItemList(piece);
        }
        std::erase(record->CapacityContainerItemList, piece);
        piece->KullanimData = &use;
        piece->SonucMRPProcessIEData = &result;
        piece->IsemriNoRecord = WorkOrderRecord(work_order);
        piece->TotalQuantityBeforeDivide = use.KullanimMiktari;
        use.CapacityContainerItemList.push_back(piece);
        continue;
      }
      // The piece keeps its share; what the use takes is a piece of its own beside it, on machine time
      // already counted.
      TCapacityContainerItem* part = NewItem();
      part->Id = next_item_id_++;
      part->StokKoduRecord = piece->StokKoduRecord;
      part->MamKoduRecord = piece->MamKoduRecord;
      // The part is complete from the start: its used quantity equals its total and it is marked
      // processed. The piece gives up the same quantity below, so the container's UsedCapacity is
      // left as it is.
      part->TotalQuantity = part->UsedQuantity = handed;
      part->TotalQuantityBeforeDivide = use.KullanimMiktari;
      part->PeriodNo = piece->PeriodNo;
      part->PeriodYear = piece->PeriodYear;
      part->RawPeriodNo = piece->RawPeriodNo;
      part->RawPeriodYear = piece->RawPeriodYear;
      part->CapacityContainer = piece->CapacityContainer;
      part->CapacityRotaOperation = piece->CapacityRotaOperation;
      part->CapacityRotaOperationList = piece->CapacityRotaOperationList;
      part->prevCapacityContainerItem = piece;
      part->processed = true;
      // The part is ready at the end of the period it is made in; without a container period it
      // takes the date of the piece.
      part->HazirOlmaliTarih = piece->CapacityContainer && piece->CapacityContainer->CapacityPeriodItemRef
                                   ? piece->CapacityContainer->CapacityPeriodItemRef->EndTime
                                   : piece->HazirOlmaliTarih;
      part->IsemriNoRecord = WorkOrderRecord(work_order);
      part->MrpSipSipNoSipKontRecord = piece->MrpSipSipNoSipKontRecord;
      part->KullanimData = &use;
      part->SonucMRPProcessIEData = &result;
      part->CapacityRequirementItem = current_;
      piece->TotalQuantity -= handed;
      piece->UsedQuantity = std::max(0.0, piece->UsedQuantity - handed);
      // The container must know the part in both its list and its index, as lookups by stock go
      // through the index.
      if (TCapacityContainer* container = part->CapacityContainer) {
        container->ContainerItemList.push_back(part);
        container->ContainerItemDict.Add(
            Span(QStringList{part->StokKoduRecord->Stok_Kodu, part->StokKoduRecord->YapKod}), part);
      }
      InsertIntoRequirementItemContainerItemList(part);
      use.CapacityContainerItemList.push_back(part);
    }
  }
  recalculateTotalQuantityBeforeDivide(result, operation);
}

// Sums each use's pieces of the operation and writes the sum to every one of them. If a piece of
// 100 is split into 60 and 40 between two uses, each use then carries its own total, so giving
// back the second lowers the planned quantity by 40 and not by 100.
void TCapacityEngine::recalculateTotalQuantityBeforeDivide(const TSonucMRPProcessBaseData& result,
                                                           const TOpKoduRecord* operation) {
  for (const auto& use : result.MRPSipList()) {
    const auto& pieces = use.data->CapacityContainerItemList;
    double lot = 0;
    for (const TCapacityContainerItem* piece : pieces)
      if (OfOperation(piece, operation)) lot += piece->TotalQuantity;
    for (size_t i = 0; i < pieces.size(); ++i)
      if (OfOperation(pieces[i], operation)) {
        pieces[i]->TotalQuantityBeforeDivide = lot;
        // The position in the use's whole list, which also holds pieces of other operations, so
        // the numbers within one operation can have gaps.
        pieces[i]->CoppyNo = quint16(i);
      }
  }
}

// Takes off more than the list passed in: all pieces with machine time that the first piece's
// requirement holds for the same use. Without a requirement, only the given pieces are walked.
void TCapacityEngine::TakeOffCapacityContainerItem(std::vector<TCapacityContainerItem*>& pieces) {
  const Timed timed(profiler_, "TakeOffCapacityContainerItem");
  if (pieces.empty()) return;
  TCapacityContainerItem* first = pieces.front();
  TCapacityRequirementItem* requirement = first->CapacityRequirementItem;
  const TKullanimData* use = first->KullanimData;
  // A copy, so that freeing pieces does not disturb the walk.
  const std::vector<TCapacityContainerItem*> all = requirement ? requirement->ContainerItemList : pieces;
  bool first_met = false;
  for (TCapacityContainerItem* piece : all) {
    if (!piece || piece->KullanimData != use || !piece->CapacityContainer) continue;
    // The time is worked out from the piece before it is freed. Pieces that take no time are
    // skipped and stay in existence.
    const double time =
        calculateCapacityFromQuantity(piece->CapacityRotaOperation, piece->UsedQuantity, piece);
    if (!Above0(time)) continue;
    TCapacityContainer* container = piece->CapacityContainer;
    container->UsedCapacity = std::max(0.0, container->UsedCapacity - time);
    if (piece == first) {
      first_met = true;
      continue;
    }
    FreeAndNilContainerItem(piece, requirement, false, false);
  }
  // The first piece goes last, and only if the walk found machine time for it.
  if (first_met) FreeAndNilContainerItem(first, requirement, false, true);
  if (requirement) std::erase(requirement->ContainerItemList, nullptr);
}

// Undoes what the preparation booked on the result. With 100 planned and covered, giving back a
// use of 40 whose pieces carry a lot total of 40 leaves 60 in both; neither total falls below
// zero.
void TCapacityEngine::GiveBackCapacity(TSonucMRPProcessBaseData& result, TKullanimData& use) {
  if (const TCapacityContainerItem* earliest = EarliestPieceOf(use))
    result.FToplamKapasitePlanMik =
        std::max(0.0, result.FToplamKapasitePlanMik - earliest->TotalQuantityBeforeDivide);
  result.FToplamKapasiteKullanimMik = std::max(0.0, result.FToplamKapasiteKullanimMik - use.KullanimMiktari);
  // Kept before the pieces are freed, because it can no longer be reached through them afterwards.
  TCapacityRequirementItem* requirement =
      use.CapacityContainerItemList.empty() ? nullptr
                                            : use.CapacityContainerItemList.front()->CapacityRequirementItem;
  TakeOffCapacityContainerItem(use.CapacityContainerItemList);
  // What stays of the use's pieces (unplaced, or without machine time) no longer serves it.
  if (requirement)
    for (TCapacityContainerItem* piece : requirement->ContainerItemList)
      if (piece && piece->KullanimData == &use) piece->KullanimData = nullptr;
  for (TCapacityContainerItem* piece : use.CapacityContainerItemList) piece->KullanimData = nullptr;
  use.CapacityContainerItemList.clear();
}
