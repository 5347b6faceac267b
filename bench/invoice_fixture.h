#pragma once

#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "platform/base/date_time.h"
#include "trade/engine/document.h"

// What the document benchmarks share: their customer and stocks, and the floor that inserts again, through
// SQLite's own interface, the rows that one of their runs wrote.

inline constexpr char kInvoiceCustomer[] = "C001";

// The customer Deniz Market, with those further columns.
void AddInvoiceCustomer(Company& company, const Cells& more = {});
// Stocks "STK-00000" and on, each a screw counted in pieces, with its row of extra columns.
void AddInvoiceStocks(Company& company, int count);

// Opens `fat`'s document for the invoice customer under that number and date, with `lines` lines of the
// stocks above, 2 to 4 pieces each at 50 and up, at that VAT rate, in warehouse 1 and each naming `waybill`
// if one is given; its amounts and prices of two decimals. Its totals are the caller's to make.
void FillInvoiceDocument(TGnlFat& fat, const QString& number, TDateTime date, int lines, double vat,
                         const QString& waybill = {});

// The rows of one table that a run wrote, read inside the run's transaction.
struct WrittenRows {
  QString table;
  QStringList columns;
  std::vector<std::vector<QVariant>> rows;
};

// The table's rows that meet the condition, without the columns named in `left_out`.
WrittenRows ReadWrittenRows(const QString& table, const QString& condition = "1 = 1",
                            const QStringList& left_out = {});
int RowCount(const std::vector<WrittenRows>& written);

// Inserts them all again, in the copy's open transaction, each table with one prepared statement.
void InsertWrittenRows(SqliteCopy& copy, const std::vector<WrittenRows>& written);

// The best of `runs` runs of `rows` in a transaction that is rolled back, as the document benchmarks run
// theirs. Each run first reserves the document number as the number controller does: a row of TBLDOCNUMBER
// written and committed on its own, so that other workstations see it at once; the run gives it back before
// its transaction ends. The row is removed again after each run, outside the time.
double SecondsWithReservedNumber(SqliteCopy& copy, const WrittenRows& reservation, int runs,
                                 const std::function<void()>& rows);
// One such run, to be timed in turn with ours (`InTurn`); the copy and the reservation must outlive it.
Timing ReservedNumberTiming(SqliteCopy& copy, const WrittenRows& reservation, std::function<void()> rows);
