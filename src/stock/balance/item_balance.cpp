/*
 * Works out what the balance of a set of items would be once a document's amounts are counted in,
 * and reports those that fall below zero. Items are gathered in items_, one per stock, variant and
 * warehouse; GetBalances writes their keys to a work table and joins it with the stored totals or
 * the dated movements. CheckBalances computes nothing and only judges the balances and switches
 * stored in the items, so GetBalances comes first. The work table belongs to the connection, so
 * filling and reading it must happen on the same one.
 */
#include "stock/balance/item_balance.h"

#include "controls/selection/grid_box.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "stock/balance/stock_balance.h"
#include "stock/movements/movement.h"

namespace {

constexpr int kInvoiceModule = 1;
constexpr int kProductionModule = 16;
constexpr int kNegativeStocks = -6982;
constexpr int kVariantGoesNegative = 5645;
constexpr int kStockGoesNegative = 5646;
constexpr int kNoItems = 5647;

// On SQL Server the # makes the table temporary and private to the session, so it is created for
// each check; elsewhere a table of that name is expected to exist and is only emptied.
QString KeyTable() { return IsMsSQL() ? "#TBLTEMPTABLE" : "TBLTEMPTABLE"; }

// Another check may have left the connection's table with other columns.
QString EmptyKeyTableSql() {
  if (!IsMsSQL()) return "DELETE FROM TBLTEMPTABLE";
  return "IF OBJECT_ID('tempdb..#TBLTEMPTABLE') IS NOT NULL DROP TABLE #TBLTEMPTABLE";
}

// Each item's key with every warehouse that feeds its balance: the members of its warehouse's group, or
// else that warehouse alone.
QString ItemsWithMembersSql() {
  // Without local warehouses only items of warehouse 0 yield a row. Otherwise, if warehouses 1 and
  // 2 share S_YEDEK2, an item of warehouse 1 yields rows for both. Its own warehouse meets both
  // sides of the OR but is still one row, so it is not counted twice; a null S_YEDEK2 equals
  // nothing and leaves the warehouse alone.
  const QString key = "SELECT TP.STRINGVALUE, TP.STRINGVALUE2, TP.INTEGERVALUE, ";
  if (!GV().Local_Depo) return key + "0 DEPO_KODU FROM " + KeyTable() + " TP WHERE TP.INTEGERVALUE = 0";
  return key + "ORTAK.DEPO_KODU FROM " + KeyTable() +
         " TP INNER JOIN TBLSTOKDP DP ON DP.DEPO_KODU = TP.INTEGERVALUE "
         "INNER JOIN TBLSTOKDP ORTAK ON ORTAK.DEPO_KODU = DP.DEPO_KODU OR ORTAK.S_YEDEK2 = DP.S_YEDEK2";
}

// Oracle stores an empty string as NULL, and a comparison with '' is then never true.
QString NoVariantSql() { return IsOracle() ? "I.STRINGVALUE2 IS NULL" : "I.STRINGVALUE2 = ''"; }

// The sums over the rows R of a table, a line for each item that has any.
QString SumsSql(const QString& sums, const QString& table, const QString& condition, int branch) {
  // Grouping by the item's own key, without the member warehouse, merges a group's warehouses into
  // one line. The branch test is appended with AND, so a condition containing OR must bring its
  // own parentheses, as both callers' do.
  const QString key = "I.STRINGVALUE, I.STRINGVALUE2, I.INTEGERVALUE";
  return "SELECT " + key + ", " + sums + " FROM (" + ItemsWithMembersSql() + ") I INNER JOIN " + table +
         " R ON R.STOK_KODU = I.STRINGVALUE WHERE " + condition +
         (branch == kAllBranches ? QString() : FormatSQL(" AND R.SUBE_KODU = #0", branch)) + " GROUP BY " +
         key;
}

QString ErrorTextOf(const TItem& item) {
  const QString balance = FloatToSQLStr(item.Balance);
  const QString warehouse = QString::number(item.WarehouseCode);
  if (!GV().EsnekYapVarMi)
    return GetModulMessageText(kStockGoesNegative, kInvoiceModule, item.ItemCode, warehouse, balance);
  return GetModulMessageText(kVariantGoesNegative, kInvoiceModule, item.ItemCode, item.VariantCode, warehouse,
                             balance);
}

void ShowNegativeItems(const std::vector<TItem>& items, const QString& caption) {
  TKavGridBoxParams box{
      .Caption = GetMessageText(kNegativeStocks) + (caption.isEmpty() ? QString() : " - " + caption),
      .Columns = {{"STOK_KODU", GetModulMessageText(500, kInvoiceModule)},
                  {.FieldName = "YAPKOD",
                   .Caption = GetModulMessageText(2554, kInvoiceModule),
                   .Visible = GV().EsnekYapVarMi},
                  {"DEPO_KODU", GetModulMessageText(508, kInvoiceModule), ptInteger},
                  {"BAKIYE", GetModulMessageText(3911, kProductionModule), ptDouble, kdstMiktar}},
      .Width = 550,
      .Height = 300,
      .ColumnAutoWidth = false};
  // The texts follow the order of Columns; the variant keeps its place even when its column is
  // hidden.
  for (const TItem& item : items)
    box.ListSource.push_back(
        {item.ItemCode, item.VariantCode, QString::number(item.WarehouseCode), FloatToStr(item.Balance)});
  KavGridBoxGoster(box);
}

}  // namespace

// Codes that differ only in case or trailing blanks become one item: "ab1 " and "AB1" share a key.
// Codes read back from the database pass through here too, so padding does not hide them from the
// map.
TItemBalance::Key TItemBalance::KeyOf(const QString& item_code, const QString& variant_code,
                                      int warehouse_code) {
  return {DBUpperCase(TrimRight(item_code)), DBUpperCase(TrimRight(variant_code)), warehouse_code};
}

// The rows come from keys that FillKeyTable wrote, so the item is expected to exist; at() throws
// instead of quietly adding one.
TItem& TItemBalance::ItemOf(const TDataSet& sums) {
  return items_.at(KeyOf(sums["STRINGVALUE"].AsString(), sums["STRINGVALUE2"].AsString(),
                         sums["INTEGERVALUE"].AsInteger()));
}

void TItemBalance::AddItem(const QString& item_code, const QString& variant_code, int warehouse_code,
                           double amount, QChar direction) {
  if (amount == 0) return;
  const TItem fresh{.ItemCode = item_code, .VariantCode = variant_code, .WarehouseCode = warehouse_code};
  // An existing item is kept and its amount added to, so several document lines of one key are
  // summed. A receipt of 5 and an issue of 3 leave DocAmount at 2; under DeleteControl the receipt
  // counts as -5.
  TItem& item = items_.try_emplace(KeyOf(item_code, variant_code, warehouse_code), fresh).first->second;
  item.DocAmount += direction == kReceipt && !options_.DeleteControl ? amount : -amount;
}

// The items are taken over with the amounts they already hold. Unlike in AddItem, a second item
// with the same key is ignored and not summed.
void TItemBalance::AddItems(const std::vector<TItem>& items) {
  for (const TItem& item : items)
    items_.try_emplace(KeyOf(item.ItemCode, item.VariantCode, item.WarehouseCode), item);
}

void TItemBalance::AddItemsWithQuery(const QString& sql, const QString& item_field,
                                     const QString& variant_field, const QString& warehouse_field,
                                     const QString& amount_field, QChar direction) {
  TXQuery rows(sql);
  if (!rows.Found()) RaiseWarning(GetModulMessageText(kNoItems, kInvoiceModule));
  // AddItem skips amounts of zero, so a query with rows may still leave the set empty;
  // RequireItems catches that later.
  for (const auto& row : rows) {
    AddItem(row[item_field].AsString(), row[variant_field].AsString(), row[warehouse_field].AsInteger(),
            row[amount_field].AsFloat(), direction);
  }
}

void TItemBalance::RequireItems() const {
  if (items_.empty()) RaiseWarning(GetModulMessageText(kNoItems, kInvoiceModule));
}

void TItemBalance::FillKeyTable() const {
  ExecuteSQL(EmptyKeyTableSql());
  if (IsMsSQL())
    ExecuteSQL(
        "CREATE TABLE #TBLTEMPTABLE (STRINGVALUE VARCHAR(35), STRINGVALUE2 VARCHAR(35), INTEGERVALUE "
        "SMALLINT)");
  QStringList inserts;
  // The codes are written as they were given, not in the normalized form of the key; ItemOf
  // normalizes them again on the way back. All inserts go to the server as one block.
  for (const auto& [key, item] : items_) {
    inserts << FormatSQL("INSERT INTO #0 (STRINGVALUE, STRINGVALUE2, INTEGERVALUE) VALUES ($1, $2, #3)",
                         KeyTable(), item.ItemCode, item.VariantCode, item.WarehouseCode);
  }
  TXQuery().ExecStatement(WrapInBlock(inserts, IsOracle() ? dtOracle : dtMsSQL));
}

// A totals row without a variant counts for an item without one. Reserved amounts stay at zero
// when StokAyirma is set.
void TItemBalance::ReadTotals() {
  const QString sql = SumsSql(
      "SUM(R.TOP_GIRIS_MIK) TOP_GIRIS_MIK, SUM(R.TOP_CIKIS_MIK) TOP_CIKIS_MIK, "
      "SUM(R.STOK_DAGITIM) STOK_DAGITIM",
      "TBLSTOKPH",
      "R.DEPO_KODU = I.DEPO_KODU AND (R.YAPKOD = I.STRINGVALUE2 OR (R.YAPKOD IS NULL AND " + NoVariantSql() +
          "))",
      options_.BranchCode);
  for (const auto& row : TXQuery(sql)) {
    TItem& item = ItemOf(row);
    if (!options_.StokAyirma) item.ItemReserved = row["STOK_DAGITIM"].AsFloat();
    // For a balance at a date only the reserved amount is taken from here; receipts and issues
    // then come from AddHistoricalMovements.
    if (options_.CheckHistoricalBalance) continue;
    item.EnterAmount = row["TOP_GIRIS_MIK"].AsFloat();
    item.ExitAmount = row["TOP_CIKIS_MIK"].AsFloat();
  }
}

// As in the totals, warehouse 0 stands for all warehouses and no variant for all variants.
void TItemBalance::AddHistoricalMovements() {
  const QString sql = SumsSql(
      "SUM(CASE WHEN R.STHAR_GCKOD = 'G' THEN R.STHAR_GCMIK END) TOP_GIRIS_MIK, "
      "SUM(CASE WHEN R.STHAR_GCKOD = 'C' THEN R.STHAR_GCMIK END) TOP_CIKIS_MIK",
      "TBLSTHAR",
      FormatSQL("R.STHAR_TARIH <= $0 AND I.DEPO_KODU IN (0, R.DEPO_KODU) AND "
                "(R.YAPKOD = I.STRINGVALUE2 OR #1)",
                SqlDate(options_.BalanceDate), NoVariantSql()),
      options_.BranchCode);
  for (const auto& row : TXQuery(sql)) {
    TItem& item = ItemOf(row);
    // These values are set, not added, which is correct because ReadTotals leaves both fields
    // alone in this mode.
    item.EnterAmount = row["TOP_GIRIS_MIK"].AsFloat();
    item.ExitAmount = row["TOP_CIKIS_MIK"].AsFloat();
  }
}

// The first switch decides whether a negative item is reported at all, the second whether it stops
// the document. An item whose warehouse has no row in TBLSTOKDP keeps the switches it had.
void TItemBalance::ReadWarehouseSwitches() {
  for (const auto& row :
       TXQuery("SELECT TP.STRINGVALUE, TP.STRINGVALUE2, TP.INTEGERVALUE, DP.C_YEDEK2, DP.EKSIBAKIYE "
               "FROM #0 TP INNER JOIN TBLSTOKDP DP ON DP.DEPO_KODU = TP.INTEGERVALUE",
               KeyTable())) {
    TItem& item = ItemOf(row);
    item.ShowNegativeBalance = IsYes(row["C_YEDEK2"].AsString());
    item.StopOnNegativeBalance = IsYes(row["EKSIBAKIYE"].AsString());
  }
}

void TItemBalance::GetBalances() {
  RequireItems();
  FillKeyTable();
  // Items without any rows get no line from the sums, so old figures would survive a second call
  // without this reset.
  for (auto& [key, item] : items_) item.EnterAmount = item.ExitAmount = item.ItemReserved = 0;
  // With both options set, ReadTotals would have nothing to store, so its query is saved.
  if (!options_.StokAyirma || !options_.CheckHistoricalBalance) ReadTotals();
  if (options_.CheckHistoricalBalance) AddHistoricalMovements();
  if (GV().Local_Depo) ReadWarehouseSwitches();
  // With 100 received, 70 issued, 10 reserved and a document amount of -25, the balance is -5.
  for (auto& [key, item] : items_)
    item.Balance = item.EnterAmount - item.ExitAmount - item.ItemReserved + item.DocAmount;
}

// Returns false only if a reported item also stops on a negative balance; true can therefore come
// with a list shown or an error text set. Without the list, error describes just the last negative
// item, and it is left untouched when there is none.
bool TItemBalance::CheckBalances(bool show_balances, QString& error, const QString& window_caption) const {
  RequireItems();
  std::vector<TItem> negative = Items();
  // Items that are not to be shown are dropped here, so their StopOnNegativeBalance has no effect
  // on the result.
  std::erase_if(negative, [](const TItem& item) {
    return !item.ShowNegativeBalance || !IsNegativeBalance(item.Balance);
  });
  if (negative.empty()) return true;

  if (show_balances)
    ShowNegativeItems(negative, window_caption);
  else
    error = ErrorTextOf(negative.back());
  return std::ranges::none_of(negative, &TItem::StopOnNegativeBalance);
}

// Returns copies, which lets CheckBalances remove entries without touching the gathered set.
std::vector<TItem> TItemBalance::Items() const {
  std::vector<TItem> items;
  for (const auto& [key, item] : items_) items.push_back(item);
  return items;
}
