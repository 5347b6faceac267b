/*
 * Reads a warehouse's settings from its STOKDP row: what it does about a negative balance, which
 * group its balance belongs to and whether it tracks goods by cell. Policy and group come from one
 * row, so a balance check can pass the group on and spare StokBakiyeVer a second read. With
 * Local_Depo off, a fixed policy replaces the one in the row.
 */
#include "stock/balance/warehouse_switches.h"

#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"

namespace {

constexpr NegativeBalancePolicy kWithoutWarehouses{.watched = true, .stops = true};
constexpr const char* kRulesColumns = "C_YEDEK2, EKSIBAKIYE, S_YEDEK2, EMANETDEPO";

QString WarehouseRowSql(const QString& columns, int warehouse, int branch) {
  QString sql = FormatSQL("SELECT #0 FROM STOKDP WHERE DEPO_KODU = #1", columns, warehouse);
  if (branch != GV().Kavrel_Sube()) sql += FormatSQL(" AND SUBE_KODU = #0", branch);
  return SQLWithNoLock(sql);
}

NegativeBalancePolicy PolicyOf(const TXQuery& row) {
  const bool stops = IsYes(row["EKSIBAKIYE"].AsString());
  // A warehouse that stops is also watched, even if C_YEDEK2 says no; otherwise the balance check
  // would leave before it looks at `stops`.
  return {.watched = stops || IsYes(row["C_YEDEK2"].AsString()), .stops = stops};
}

WarehouseBalanceRules RulesOf(const TXQuery& row) {
  return {PolicyOf(row), WarehouseGroup{row["S_YEDEK2"].AsString(), IsYes(row["EMANETDEPO"].AsString())}};
}

}  // namespace

NegativeBalancePolicy DepoEksiBakiyeBilgisi(int warehouse, int branch) {
  if (!GV().Local_Depo) return kWithoutWarehouses;
  return PolicyOf(TXQuery(WarehouseRowSql("C_YEDEK2, EKSIBAKIYE", warehouse, branch)));
}

WarehouseBalanceRules BalanceRulesOf(int warehouse, int branch) {
  // With no group given, StokBakiyeVer looks it up itself.
  if (!GV().Local_Depo) return {kWithoutWarehouses, std::nullopt};
  return RulesOf(TXQuery(WarehouseRowSql(kRulesColumns, warehouse, branch)));
}

std::optional<WarehouseBalanceRules> BranchWarehouseRules(int warehouse) {
  TXQuery reader;
  return BranchWarehouseRules(warehouse, reader);
}

std::optional<WarehouseBalanceRules> BranchWarehouseRules(int warehouse, TXQuery& reader) {
  // A code is unique across the branches, so the row is the one that BalanceRulesOf reads.
  if (!reader.RecSQL(SQLWithNoLock(
          FormatSQL("SELECT #0 FROM STOKDP WHERE DEPO_KODU = #1 AND ", kRulesColumns, warehouse) +
          Session().WhereXValue())))
    return std::nullopt;
  // This comes after the read on purpose: a warehouse that the branch does not have gives none,
  // even when stock is not kept by warehouse.
  if (!GV().Local_Depo) return WarehouseBalanceRules{kWithoutWarehouses, std::nullopt};
  return RulesOf(reader);
}

bool DepoSeriFaturadaMi(int warehouse) {
  // Without the warehouse parameters the warehouse's own mark decides.
  try {
    // A value that starts with H answers true for every warehouse. With any other value, the
    // answer is true only for a warehouse that does not track by cell, which includes an unknown
    // one.
    if (QueryString(SQLWithNoLock("SELECT SERIFATURADAMI FROM DEPPARAM")).startsWith(u'H')) return true;
  } catch (const Exception&) {
  }
  QHash<int, bool> known;
  return !DepoLokasyonTakipListesi(warehouse, known);
}

bool DepoLokasyonTakipListesi(int warehouse, QHash<int, bool>& known) {
  if (known.contains(warehouse)) return known[warehouse];
  const TXQuery row(SQLWithNoLock("SELECT C_YEDEK1 FROM STOKDP WHERE DEPO_KODU = #0"), warehouse);
  // An unknown warehouse is not put in `known`, so the next call queries for it again.
  if (!row.Found()) return false;
  return known[warehouse] = IsYes(row["C_YEDEK1"].AsString());
}
