/*
 * Registers one export that opens the closing form and hands back its result.
 */
#include "suite/siblings/special_closing_library.h"

#include "finance/accounts/account_support.h"
#include "finance/accounts/special_closing_form.h"

void RegisterSpecialClosingLibrary() {
  RegisterLibrary(kSpecialClosingLibrary)
      .Add(kOzelHesapKapatmaEx,
           [](auto&, const QString& account, bool debits, int key, const QStringList* keys) {
             // Without a list, the single key becomes a one-entry list.
             return OpenSpecialClosing({account, debits, keys ? *keys : QStringList{QString::number(key)}});
           });
}
