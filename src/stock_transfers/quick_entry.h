#pragma once

#include <QString>
#include <optional>

#include "platform/base/date_time.h"
#include "stock/serials/serial_list.h"

// One row of a quick entry: what goes out, what comes in, or the difference between the two.
struct QuickEntryRow {
  QString stock;
  QString variant;  // written only for a configurable stock
  bool configurable = false;
  TDateTime date = kNoDate;
  double price = 0;
  int warehouse = 0;
  double quantity = 0;
  QString voucher;
  QString description;
  std::optional<QString> project;  // none where the company keeps no projects
  SerialList serials;
};

// The conversion of one stock into another, with a third that takes up any difference.
struct QuickEntry {
  QChar kind;  // STHAR_HTUR, the same for all rows
  QuickEntryRow issue;
  QuickEntryRow receipt;
  std::optional<QuickEntryRow> difference;
};

// What the difference row does: it receives what the receipt lacks, or issues what it has in excess.
QChar DifferenceDirection(double issued, double received);

// Writes the two or three movements in one transaction with the check of the balances, and then tells the
// user of a negative balance. A stopping balance writes nothing and aborts. A failure of the database is
// shown, and then nothing is written either; false tells of it.
bool SaveQuickEntry(const QuickEntry& entry);
