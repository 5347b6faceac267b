#include "stock/variants/stock_restriction.h"

#include "controls/restrictions/view_kisit.h"
#include "core/baselib/messages.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/ui/focus.h"

void ActivateStockRestriction(TViewKisit& editor) {
  TXQuery fields("SELECT * FROM ESNSTOKANA WHERE 1=2");
  editor.Activate(fields, {}, "ESNSTOKANA");
  editor.SetShowOrderTab(false);
}

QString CheckedStockRestriction(TViewKisit& editor) {
  const QString condition = editor.SQLTxt().trimmed();
  if (condition.isEmpty()) return {};
  try {
    TXQuery test(
        "SELECT * FROM ESNSTOKANA WHERE 1=2\n AND ESNSTOKANA.STOK_KODU IN (SELECT STOK_KODU FROM "
        "ESNSTOKANA WHERE " +
        condition + ")");
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
    SetFocus(&editor);
    Abort();
  }
  return condition;
}
