/*
 * Stores the conversion of one stock into another as two or three rows of STHAR. SaveQuickEntry
 * lists the movements of the entry, checks the balances for all of them together and inserts them
 * in the same transaction. Messages wait until the transaction has ended.
 */
#include "stock_transfers/quick_entry.h"

#include <algorithm>
#include <vector>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "stock/balance/negative_balance.h"
#include "stock/movements/movement.h"

namespace {

constexpr int kWriteFailed = 678;
constexpr int kBalanceGoesNegative = 3375;
constexpr int kOperationStopped = -6808;

// Refers to a row of the caller's QuickEntry without copying it, so the entry has to outlive the
// list.
struct Movement {
  const QuickEntryRow& row;
  QChar direction;
  bool difference = false;
};

std::vector<Movement> MovementsOf(const QuickEntry& entry) {
  std::vector<Movement> movements{{entry.issue, kIssue}, {entry.receipt, kReceipt}};
  // Issuing 10 and receiving 8 makes the third row a receipt of its quantity; issuing 8 and
  // receiving 10 makes it an issue.
  if (entry.difference)
    movements.push_back(
        {*entry.difference, DifferenceDirection(entry.issue.quantity, entry.receipt.quantity), true});
  return movements;
}

// Rows hold plain quantities; the sign comes from the direction. An issue of 10, a receipt of 8
// and a difference of 2 give -10, +8 and +2.
std::vector<StockChange> ChangesOf(const std::vector<Movement>& movements) {
  std::vector<StockChange> changes;
  for (const Movement& movement : movements) {
    const QuickEntryRow& row = movement.row;
    changes.push_back({.stock = row.stock,
                       .variant = row.configurable ? row.variant : QString(),
                       .warehouse = row.warehouse,
                       .date = row.date,
                       .quantity = movement.direction == kIssue ? -row.quantity : row.quantity});
  }
  return changes;
}

void Insert(const QuickEntry& entry, const Movement& movement) {
  const QuickEntryRow& row = movement.row;
  // Columns and values are built side by side, so an addition to one needs its partner at the same
  // place in the other.
  QString columns =
      "STOK_KODU,STHAR_TARIH,STHAR_NF,STHAR_BF,STHAR_HTUR,DEPO_KODU,STHAR_ACIKLAMA,STHAR_GCKOD,STHAR_GCMIK,"
      "DUZELTMETARIHI,SUBE_KODU,FISNO,PROJE_KODU";
  // #2 appears twice, so STHAR_NF and STHAR_BF get the same price. The second FormatSQL call
  // counts its parameters from 0 again.
  QString values =
      FormatSQL("$0,$1,#2,#2,$3,#4,$5,$6,#7,", row.stock, SqlDate(row.date), row.price, QString(entry.kind),
                row.warehouse, row.description, QString(movement.direction), row.quantity) +
      FormatSQL("$0,#1,$2,", SqlDate(Today()), GV().Kavrel_Sube(), row.voucher) +
      (row.project ? SQLQuotedStr(*row.project) : SQLNull());
  if (GV().EsnekYapVarMi && row.configurable) {
    columns += ",YAPKOD";
    values += ',' + SQLQuotedStr(row.variant);
  }
  TXQuery insert;
  // Has to be set before Execute, as the serials are stored under the key of the new row.
  insert.GetLastRecordId = true;
  insert.SequenceName = "STHAR_SEQ";
  insert.Execute("INSERT INTO STHAR (" + columns + ") VALUES (" + values + ")");
  if (!GV().Seri_Takibi || row.serials.empty()) return;
  if (movement.difference)
    SeriListesiKaydet(row.serials, insert.LastRecordId, {.direction = movement.direction});
  else
    SeriListesiKaydetKisa(row.serials, insert.LastRecordId);
}

QString Objection(const NegativeChange& found) {
  return GetMessageText(kBalanceGoesNegative, found.change.stock, found.change.warehouse);
}

}  // namespace

QChar DifferenceDirection(double issued, double received) { return issued > received ? kReceipt : kIssue; }

bool SaveQuickEntry(const QuickEntry& entry) {
  const std::vector<Movement> movements = MovementsOf(entry);
  // Declared outside the block, to be shown once the transaction is over.
  std::vector<NegativeChange> objections;
  std::optional<QString> failure;
  {
    Transaction transaction;
    objections = NegativeChanges(ChangesOf(movements));
    const bool stops = std::ranges::any_of(
        objections, [](const NegativeChange& found) { return found.verdict == BalanceVerdict::kStop; });
    if (!stops) {
      try {
        for (const Movement& movement : movements) Insert(entry, movement);
        // Inside the try, so that a failing commit is reported like a failing insert.
        transaction.Commit();
      } catch (const EAbort&) {
        throw;
      } catch (const Exception& error) {
        failure = error.Message();
      }
    }
  }
  // Comes first, since objections to movements that were not written would only mislead.
  if (failure) {
    ShowMesaj(GetMessageText(kWriteFailed) + kLineBreak + *failure, mkInformation);
    return false;
  }
  for (const NegativeChange& found : objections) {
    // A mere objection is shown after the movements were stored; the first stopping one ends the
    // call by Abort.
    if (found.verdict != BalanceVerdict::kStop) {
      ShowError(Objection(found));
      continue;
    }
    ShowError(Objection(found) + ' ' + GetMessageText(kOperationStopped));
    Abort();
  }
  return true;
}
