#pragma once

#include <QString>
#include <vector>

#include "platform/base/date_time.h"

// The lines of one stock on one purchase or sales invoice, as STHAR holds them.
struct InvoiceLines {
  QString stock;
  QString variant;  // the one whose lines move; empty for all
  TDateTime date = kNoDate;
  QString invoice;  // FISNO
  QString account;  // STHAR_ACIKLAMA
  QChar direction;  // kReceipt for a purchase, kIssue for a sale
};

struct InvoiceLine {
  int key = 0;
  int warehouse = 0;
  double quantity = 0;
};

// In the session's branch, in the order of the invoice.
std::vector<InvoiceLine> FindInvoiceLines(const InvoiceLines& lines);
// The statement that the screen lists them by: its parameters are $0 direction, $1 invoice, $2 account,
// $3 date and $4 stock, and a condition may follow theirs.
QString InvoiceLinesSql(const QString& condition = {});

// Where the lines go.
struct TransferTarget {
  QString stock;
  int warehouse = 0;  // with warehouse-based stock only
  QString variant;    // for a configurable stock only
  bool configurable = false;
};

// What becomes of the serial numbers of the lines.
enum class SerialTreatment { kKeep, kFollow, kDelete };

// Moves every line with its serial numbers and cells in one transaction with the check of the balances, and
// then tells the user of a negative balance. A stopping balance writes nothing and aborts. A line that has
// changed meanwhile fails the whole transfer.
void TransferInvoiceLines(const InvoiceLines& source, const std::vector<InvoiceLine>& lines,
                          const TransferTarget& target, SerialTreatment serials);
