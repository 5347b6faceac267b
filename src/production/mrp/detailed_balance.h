#pragma once

#include <QString>
#include <array>
#include <functional>

#include "production/mrp/process_data.h"
#include "production/mrp/stock_planning.h"

class TKavProfiler;

// A FIFO controller of one kind of open documents for one material group and planning basis: what those
// documents can give to a need.
class IFIFOBelgeController {
 public:
  virtual ~IFIFOBelgeController() = default;
  virtual double Quantity(const TMRPSipProcessData& data, int number) = 0;
};

// A balance and what of it is used already.
struct TBalanceRecord {
  double Quantity = 0;
  double UsedQuantity = 0;
  double Free() const { return std::max(0.0, Quantity - UsedQuantity); }
};

// Gives a stock's balance record for a need.
class IBalanceProvider {
 public:
  virtual ~IBalanceProvider() = default;
  virtual TBalanceRecord Balance(const TMRPSipProcessData& data) = 0;
};

// What a need can still draw on: the free part of its stock balances, and what the open work orders, supplier
// orders and requests of its stock can give.
class TDetailedMRPBalanceEngine {
 public:
  enum Group { kProduct, kSemiProduct, kRawMaterial, kGroups };
  enum Kind { kWorkOrders, kSupplierOrders, kRequests, kKinds };
  // A controller for each group, kind and basis (order-based first).
  using Controllers = std::array<std::array<std::array<IFIFOBelgeController*, 2>, kKinds>, kGroups>;

  TDetailedMRPBalanceEngine(TStokCariEngine& stocks, Controllers controllers, IBalanceProvider& first,
                            IBalanceProvider& second, std::array<int, kKinds> numbers,
                            TKavProfiler* profiler);

  // Null for a kind of need without controllers.
  IFIFOBelgeController* GetCurrentController(TMRPSipDataType type, QChar letter,
                                             const TMRPSipProcessData& data);
  void PrepareBalanceDataInner();
  double IhtiyacIcinKullanilabilecekBakiye(const TMRPSipProcessData& data);

 private:
  TStokCariEngine& stocks_;
  Controllers controllers_;
  IBalanceProvider& first_;
  IBalanceProvider& second_;
  std::array<int, kKinds> numbers_;
  TKavProfiler* profiler_;
  const TMRPSipProcessData* current_ = nullptr;
  TBalanceRecord first_answer_, second_answer_;
};
