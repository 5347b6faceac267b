#pragma once

#include <QString>
#include <optional>

#include "platform/base/date_time.h"

inline constexpr int kAllBranches = -999;

// What a warehouse's row in STOKDP says about the balance that it answers for.
struct WarehouseGroup {
  QString name;
  bool consignment = false;
};

struct BalanceQuestion {
  QString StokKod;
  int SubeKod = kAllBranches;
  // 0 asks for all warehouses. One that has a group, and is no consignment warehouse, answers for the group.
  int DepoKod = 0;
  // Empty asks for all variants.
  QString YapKod;
  // True leaves the allocated quantity in the balance.
  bool StokAyirma = false;
  // Counts only the movements up to and including Tarih.
  bool TarihselBakiye = false;
  TDateTime Tarih = kNoDate;
  // Locks the balance for the rest of the caller's transaction.
  bool InTransaction = false;
  // DepoKod's group, when the caller has just read it from STOKDP; ignored when asking across branches.
  std::optional<WarehouseGroup> Group;
};

// Received minus issued minus allocated; 0 for a stock that has no balance row.
//
//   StokBakiyeVer({.StokKod = code, .SubeKod = GV().Kavrel_Sube(), .DepoKod = 1})
double StokBakiyeVer(const BalanceQuestion& question);

// Whether a computed balance is below 0 by more than the arithmetic's error.
bool IsNegativeBalance(double balance);
