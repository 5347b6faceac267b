#pragma once

#include <functional>

#include "platform/ui/popup_menu.h"
#include "stock/cards/stock_card.h"
#include "stock/movements/movement.h"

// What the movement screen shows at the moment. Without a card there is no row; a new row has no key.
struct MovementSelection {
  std::optional<StockCard> card;
  std::optional<TStharData> row;
};

// The detail window of the trade document with the kind letter, number, account and branch, which sits above
// stock; module/start_up.cpp fills it in.
std::function<void(QChar kind_letter, const QString& number, const QString& account, int branch)>&
DocumentDetailWindow();

// The screen's context menu, which leads to what stands behind the current row.
TPopupMenu& MakeMovementMenu(QWidget& screen, std::function<MovementSelection()> selection);
