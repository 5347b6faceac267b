#pragma once

#include <functional>
#include <optional>

#include "stock/balance/warehouse_switches.h"
#include "stock/cards/stock_card.h"
#include "stock/movements/movement.h"

// Whether the movement screen may change or delete a row. What a document wrote is changed in that document.
bool IsEditableMovement(const TStharData& row, const StockCard& card);

// The first field that keeps the row from being saved, and the message that says why.
struct IncompleteField {
  QString field;
  int message = 0;
};
std::optional<IncompleteField> IncompleteFieldOf(const TStharData& row);

// Whether serial numbers must come with the row.
bool NeedsSerials(const TStharData& row, const StockCard& card);

// What forbids a row to be saved, for a row whose quantity comes from its serials too.
enum class PostRefusal { kNone, kStockLocked, kSerialsMissing };
PostRefusal RefusalOf(const TStharData& row, const StockCard& card, bool has_serials = false);
// Tells the user what forbids it, and aborts; nothing for kNone.
void Refuse(PostRefusal refusal);

// These tell the user what forbids it, and abort.
void CheckBeforePost(const TStharData& row, const StockCard& card, bool has_serials = false);
void CheckBeforeDelete(const TStharData& row);

// Fills the fields that follow from the others.
void CompleteMovement(TDataSet& row);

// Whether the currency is the company's own and so has the rate 1.
bool HasRateOne(int currency);

// Each runs the write in one transaction with the check of the balances; a new row has no key. `rules` are
// those of the row's warehouse where the checks before the save have just read them (BranchWarehouseRules).
void SaveMovement(const TStharData& row, bool all_branches, const std::optional<WarehouseBalanceRules>& rules,
                  const std::function<void()>& write);
void DeleteMovement(int key, const std::function<void()>& write);

// Mails those who subscribe to deleted movements.
void AnnounceDeletedMovement(const TStharData& row, const StockCard& card, const QString& title);
