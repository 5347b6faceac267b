/*
 * Inserts the card and then its TBLSTSABITEK row under the same STOK_KODU, and returns the company
 * for chaining.
 */
#include "tests/support/stock_cards.h"

Company& AddStock(Company& company, const QString& code, const Cells& card, const Cells& extension) {
  const Cells defaults{
      {"STOK_KODU", code}, {"STOK_ADI", "Stok " + code}, {"ISLETME_KODU", 1}, {"OLCU_BR1", "AD"}};
  return company.Insert("TBLSTSABIT", defaults, card)
      .Insert("TBLSTSABITEK", {{"STOK_KODU", code}}, extension);
}
