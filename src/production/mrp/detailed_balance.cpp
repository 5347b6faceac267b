/*
 * Adds up what a need can draw on: the free part of two stock balances plus the quantities that
 * FIFO controllers report for work orders, supplier orders and requests. The controller is picked
 * from a table by material group, document kind and the stock's planning basis. Each step is timed
 * when a profiler is given.
 */
#include "production/mrp/detailed_balance.h"

#include "core/support/profiler.h"

namespace {

// Starts and stops a profiler item around a scope.
class Timed {
 public:
  Timed(TKavProfiler* profiler, const char* item) : profiler_(profiler), item_(item) {
    if (profiler_) profiler_->Start(item_);
  }
  // Stopping in the destructor covers every return path, including the early null return below.
  ~Timed() {
    if (profiler_) profiler_->Stop(item_);
  }

 private:
  TKavProfiler* profiler_;
  QString item_;
};

}  // namespace

TDetailedMRPBalanceEngine::TDetailedMRPBalanceEngine(TStokCariEngine& stocks, Controllers controllers,
                                                     IBalanceProvider& first, IBalanceProvider& second,
                                                     std::array<int, kKinds> numbers, TKavProfiler* profiler)
    : stocks_(stocks),
      controllers_(controllers),
      first_(first),
      second_(second),
      numbers_(numbers),
      profiler_(profiler) {}

// Moves the stock engine to the need's stock, so its current record changes for other users of
// that engine.
IFIFOBelgeController* TDetailedMRPBalanceEngine::GetCurrentController(TMRPSipDataType type, QChar letter,
                                                                      const TMRPSipProcessData& data) {
  const Timed timed(profiler_, "TDetailedMRPBalanceEngine.GetCurrentController");
  stocks_.FindIt(data.FStokKodu, data.FYapKod);
  Group group;
  if (type == msdtMamul)
    group = kProduct;
  else if (type == msdtYariMamul || type == msdtOtorec)
    group = kSemiProduct;
  else if (type == msdtHammadde)
    group = kRawMaterial;
  else
    return nullptr;
  const Kind kind = letter == u'I' ? kWorkOrders : letter == u'S' ? kSupplierOrders : kRequests;
  const TStokMas* stock = stocks_.CurrentStok();
  // A stock that is not found counts as not order-based and takes the second controller. Requests
  // share the planning basis of supplier orders.
  const TStokPlanlamaTipi basis = !stock                ? sptSiparisBazindaDegil
                                  : kind == kWorkOrders ? stock->IsemriVePlanlamaTipi
                                                        : stock->SaticiSiparisVePlanlamaTipi;
  return controllers_[group][kind][basis == sptSiparisBazinda ? 0 : 1];
}

// Reads the need through current_, which must be set beforehand.
void TDetailedMRPBalanceEngine::PrepareBalanceDataInner() {
  const Timed timed(profiler_, "TDetailedMRPBalanceEngine.PrepareBalanceDataInner");
  first_answer_ = first_.Balance(*current_);
  second_answer_ = second_.Balance(*current_);
}

double TDetailedMRPBalanceEngine::IhtiyacIcinKullanilabilecekBakiye(const TMRPSipProcessData& data) {
  const Timed timed(profiler_, "TDetailedMRPBalanceEngine.IhtiyacIcinKullanilabilecekBakiye");
  current_ = &data;
  PrepareBalanceDataInner();
  // Each balance is floored at zero on its own: 10 with 12 used and 5 with 1 used give 0 + 4 = 4,
  // so an overdrawn balance does not reduce the other.
  double sum = first_answer_.Free() + second_answer_.Free();
  // The letters stand in the order of Kind, so one index picks both the letter and the matching
  // number.
  const QChar letters[] = {u'I', u'S', u'T'};
  for (int kind = 0; kind < kKinds; ++kind)
    if (IFIFOBelgeController* controller = GetCurrentController(data.FMRPSipDataType, letters[kind], data))
      sum += controller->Quantity(data, numbers_[kind]);
  return sum;
}
