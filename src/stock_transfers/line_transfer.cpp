/*
 * Moves stored invoice lines in STHAR from one stock to another by updating them in place.
 * FindInvoiceLines reads the lines by the invoice's key; TransferInvoiceLines works out what the
 * move does to both stocks, checks those balances and then updates line after line. Check and
 * updates share one transaction, and the verdict is reported only after it has ended.
 */
#include "stock_transfers/line_transfer.h"

#include <algorithm>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "stock/balance/negative_balance.h"
#include "stock/movements/movement.h"

namespace {

constexpr int kLineChanged = 9106;
constexpr QChar kInvoiceLine = u'F';

// A sale takes the goods from the target from now on, and is checked whatever the parameters say; a purchase
// takes them back from the source, which is checked only where they watch the changes of receipts.
std::vector<StockChange> ChangesOf(const InvoiceLines& source, const std::vector<InvoiceLine>& lines,
                                   const TransferTarget& target) {
  // A sale line of 5 gives the source 5 back and takes 5 from the target; a purchase line of 5
  // does the reverse.
  const bool sale = source.direction == kIssue;
  if (!sale && !GetCachedQuery(PRM_STOK).Yes("GIR_IPT_EKSIBAKIYEKONTROL")) return {};
  std::vector<StockChange> changes;
  for (const InvoiceLine& line : lines) {
    // MoveLine chooses the warehouse in the same way; the two must agree, or the check would look
    // at another balance than the one that changes.
    const int warehouse = GV().Local_Depo ? target.warehouse : line.warehouse;
    const double moved = sale ? line.quantity : -line.quantity;
    changes.push_back({source.stock, source.variant, line.warehouse, source.date, moved});
    changes.push_back({target.stock, target.configurable ? target.variant : source.variant, warehouse,
                       source.date, -moved});
  }
  return changes;
}

// Only the lines of the chosen variant move.
QString VariantCondition(const InvoiceLines& source) {
  // The text starts with AND because it is appended to a finished condition; empty means that
  // lines of all variants match.
  if (!GV().EsnekYapVarMi || source.variant.isEmpty()) return {};
  return FormatSQL(" AND YAPKOD = $0", source.variant);
}

void MoveLine(const InvoiceLines& source, const InvoiceLine& line, const TransferTarget& target,
              SerialTreatment serials) {
  const int warehouse = GV().Local_Depo ? target.warehouse : line.warehouse;
  QString update = FormatSQL("UPDATE STHAR SET STOK_KODU = $0", target.stock);
  if (GV().Local_Depo) update += FormatSQL(", DEPO_KODU = #0", target.warehouse);
  if (GV().EsnekYapVarMi && target.configurable) update += FormatSQL(", YAPKOD = $0", target.variant);
  // The key alone would find the line. Repeating stock, direction, kind, variant and branch makes
  // a line that was changed after it was read match nothing.
  update += FormatSQL(" WHERE INCKEYNO = #0 AND STOK_KODU = $1 AND STHAR_GCKOD = $2 AND STHAR_BGTIP = $3",
                      line.key, source.stock, QString(source.direction), QString(kInvoiceLine)) +
            VariantCondition(source) + " AND " + Session().WhereXValue();
  TXQuery query;
  query.Execute(update);
  // Raised before the commit, so the lines updated earlier in the loop are not kept either.
  if (query.RowsAffected() != 1) RaiseWarning(kLineChanged);

  // STRA_INC holds the INCKEYNO of the line. With kKeep neither statement runs, and the serials
  // stay under the old stock.
  if (serials == SerialTreatment::kFollow)
    ExecuteSQL("UPDATE SERITRA SET STOK_KODU = $0, DEPOKOD = #1 WHERE STRA_INC = #2", target.stock, warehouse,
               line.key);
  if (serials == SerialTreatment::kDelete) ExecuteSQL("DELETE FROM SERITRA WHERE STRA_INC = #0", line.key);
  if (GV().Local_Depo)
    ExecuteSQL("UPDATE TBLDEPHAR SET STOKKODU = $0 WHERE STHARINC = #1 AND GC = $2", target.stock, line.key,
               QString(source.direction));
}

}  // namespace

// The condition lands between the branch condition and ORDER BY, so it has to begin with AND.
QString InvoiceLinesSql(const QString& condition) {
  return "SELECT STHAR_GCMIK, STHAR_GCKOD, STHAR_NF, (STHAR_GCMIK * STHAR_NF) XTUTAR, STHAR_HTUR, SIRA, "
         "DEPO_KODU, INCKEYNO FROM STHAR WHERE STHAR_GCKOD = $0 AND STHAR_BGTIP = 'F' AND FISNO = $1 AND "
         "STHAR_ACIKLAMA = $2 AND STHAR_TARIH = $3 AND STOK_KODU = $4 AND " +
         Session().WhereXValue() + condition + " ORDER BY SIRA, INCKEYNO";
}

std::vector<InvoiceLine> FindInvoiceLines(const InvoiceLines& lines) {
  std::vector<InvoiceLine> found;
  for (const auto& row : TXQuery(InvoiceLinesSql(VariantCondition(lines)), QString(lines.direction),
                                 lines.invoice, lines.account, SqlDate(lines.date), lines.stock))
    found.push_back(
        {row["INCKEYNO"].AsInteger(), row["DEPO_KODU"].AsInteger(), row["STHAR_GCMIK"].AsFloat()});
  return found;
}

void TransferInvoiceLines(const InvoiceLines& source, const std::vector<InvoiceLine>& lines,
                          const TransferTarget& target, SerialTreatment serials) {
  BalanceVerdict verdict = BalanceVerdict::kFine;
  {
    Transaction transaction;
    const bool sale = source.direction == kIssue;
    // Keeps the worst verdict of all changes, which relies on BalanceVerdict being ordered by
    // severity.
    for (const NegativeChange& found : NegativeChanges(ChangesOf(source, lines, target), sale))
      verdict = std::max(verdict, found.verdict);
    if (verdict != BalanceVerdict::kStop) {
      for (const InvoiceLine& line : lines) MoveLine(source, line, target, serials);
      transaction.Commit();
    }
  }
  // Outside the block, so that no transaction stays open while the user reads a message.
  ReportBalanceVerdict(verdict);
}
