/*
 * Builds one SELECT over a movement table and turns its rows into CostMovement values, handing
 * them over group by group. Groups are found by comparing each row with the current codes, so they
 * depend on the ORDER BY that keeps the rows of a stock or variant together. One vector is reused
 * for all groups, so a receiver has to finish with it, or copy it, before it returns.
 */
#include "suite/company/routines/costs/movement_reader.h"

#include <cmath>

#include "platform/base/text.h"
#include "platform/base/variant.h"

namespace {

// The order must match Column, whose values are the positions in the row.
const QString kColumns =
    "STOK_KODU, YAPKOD, INCKEYNO, STHAR_TARIH, STHAR_GCKOD, STHAR_HTUR, C_YEDEK6, STHAR_FTIRSIP, "
    "STHAR_GCMIK, STHAR_NF,"
    " FIRMA_DOVTUT, STHAR_IAF, FIRMA_DOVMAL, STHAR_ACIKLAMA";
enum Column {
  kStock,
  kVariant,
  kKey,
  kDate,
  kDirection,
  kKind,
  kTransferMark,
  kDocumentKind,
  kQuantity,
  kPrice,
  kCurrencyPrice,
  kCost,
  kCurrencyCost,
  kDescription,
};

char Letter(const DbCursor& row, Column column) {
  const QByteArrayView text = row.Bytes(column);
  return text.isEmpty() ? '\0' : text.front();
}

QString TableOf(const QString& letter) {
  if (letter == "E") return "STHAREKMALIYET";
  return letter == "F" ? "STHARFATURALIEKMALIYET" : "TBLSTHAR";
}

CostMovement::Role RoleOf(const DbCursor& row, const MovementChoice& choice) {
  const char kind = Letter(row, kKind);
  if (kind == 'E') return CostMovement::kValue;
  if (kind == 'L' || kind == 'M') return CostMovement::kReturn;
  // A transfer stays inside only when no warehouse is chosen and either all branches are costed as
  // one or the row is marked D; otherwise it counts as goods that come or go.
  const bool stays_inside = choice.warehouse == 0 && (!choice.branch || Letter(row, kTransferMark) == 'D');
  return kind == 'B' && stays_inside ? CostMovement::kInternal : CostMovement::kGoods;
}

// A row without a local amount revalues the stock in the company's currency, or does nothing.
double Revaluation(const DbCursor& row, const CostMovement& movement) {
  const QString description = row.Text(kDescription).trimmed();
  const bool reversal = SameText(description, "IADE DEGERLEME");
  if (!reversal && !SameText(description, "DEGERLEME")) return 0;
  // A plain receipt or a reversed issue takes the price column, the other two take the cost. An
  // issue with 30 in its cost column and no reversal gives -30.
  const double amount = movement.receipt != reversal ? movement.price.currency : movement.cost.currency;
  return movement.receipt ? amount : -amount;
}

CostMovement MovementOf(const DbCursor& row, const MovementChoice& choice) {
  const char kind = Letter(row, kKind);
  CostMovement movement{
      .key = static_cast<int>(row.Integer(kKey)),
      .day = std::floor(row.Real(kDate)),
      .receipt = Letter(row, kDirection) == 'G',
      .role = RoleOf(row, choice),
      .quantity = row.Real(kQuantity),
      .price = {row.Real(kPrice), row.Real(kCurrencyPrice)},
      .cost = {row.Real(kCost), row.Real(kCurrencyCost)},
      .priced_at_cost = kind == 'B' || kind == 'C' || (kind == 'D' && Letter(row, kDocumentKind) != 'Z')};
  if (movement.role == CostMovement::kValue && movement.price.local == 0) {
    movement.price.currency = Revaluation(row, movement);
    // The sign is in the amount now; left as an issue, AddValue would turn it round again.
    movement.receipt = true;
  }
  return movement;
}

// A code as it stands in the previous row is compared by its bytes alone, which is nearly always enough.
class CurrentCode {
 public:
  bool Differs(QByteArrayView bytes) const {
    return bytes != QByteArrayView(bytes_) && !SameTurkish(TrimRight(QString::fromUtf8(bytes)), Text());
  }
  void Set(QByteArrayView bytes) { bytes_ = bytes.toByteArray(); }
  QString Text() const { return TrimRight(QString::fromUtf8(bytes_)); }

 private:
  QByteArray bytes_;
};

}  // namespace

void ReadMovements(
    tsql::Context& database, const MovementChoice& choice,
    const std::function<void(const QString&, const QString&, std::vector<CostMovement>&)>& take) {
  // The parentheses keep an OR in the condition from escaping the date, branch and warehouse
  // limits.
  QString sql = "SELECT " + kColumns + " FROM " + TableOf(choice.table_letter) + " WHERE (" +
                choice.condition + ") AND STHAR_TARIH < :day_after";
  DbParameters parameters = choice.parameters;
  // Takes in the last day's rows whatever their time: for the 14th, all before midnight at the
  // start of the 15th.
  parameters.push_back({"day_after", VarFromDateTime(DateOf(choice.last_day) + 1)});
  if (choice.branch) sql += " AND SUBE_KODU = " + QString::number(*choice.branch);
  if (choice.warehouse != 0) sql += " AND DEPO_KODU = " + QString::number(choice.warehouse);
  sql += choice.by_variant ? " ORDER BY STOK_KODU, ISNULL(YAPKOD, ''), STHAR_TARIH, INCKEYNO"
                           : " ORDER BY STOK_KODU, STHAR_TARIH, INCKEYNO";

  CurrentCode stock, variant;
  std::vector<CostMovement> movements;
  const auto hand_over = [&] {
    if (!movements.empty()) take(stock.Text(), variant.Text(), movements);
    movements.clear();
  };
  for (const auto row = database.Open(sql, parameters); row->Next();) {
    if (stock.Differs(row->Bytes(kStock)) || (choice.by_variant && variant.Differs(row->Bytes(kVariant)))) {
      // Runs before Set, so the finished group goes out under its own codes. On the first row
      // there is nothing to hand over yet.
      hand_over();
      stock.Set(row->Bytes(kStock));
      if (choice.by_variant) variant.Set(row->Bytes(kVariant));
    }
    movements.push_back(MovementOf(*row, choice));
  }
  // No change of code follows the last group, so it is handed over here.
  hand_over();
}
