#pragma once

#include <QString>
#include <QStringList>

#include "platform/base/date_time.h"

// The statements of the special closing form. Every value enters them quoted.

enum ClosingState { kOpenMovements = 0, kClosedMovements = 1, kAllMovements = 2 };

// The side's amount column: BORC for debits, ALACAK for credits.
QString BorcAlacakKolon(bool debit);

// "WHERE CARI_KOD = ..." and the side's movements in that state, measured as a closing measures them.
QString BakiyeKosulu(const QString& account, bool debit, ClosingState state, bool currency_account);

// INC_KEY_NUMBER IN (...), in groups of at most a thousand, the whole in parentheses.
QString IncKeyKosulu(const QStringList& keys);

// What the account page asks for. A filter value may be one value, or a lookup's list of them.
struct ClosingFilter {
  QString account;
  QString second_account;
  QString report_code2;
  QString currency;
  QString project;
  QString salesperson;
  bool by_due_date = true;
  TDateTime from = 0;
  TDateTime to = 0;
  ClosingState state = kAllMovements;
  // Rebuilt by the restriction editor from what the user stored.
  QString restriction;
  QString order;
  bool currency_account = false;
};

// A lookup's list of several values: its items, unquoted.
bool IsValueList(const QString& value);
QStringList ListValues(const QString& value);

QString ClosingMovementsSql(const ClosingFilter& filter, bool debit);

// The movements that a document has just posted, and what may close them.
QString OwnMovementsSql(const QString& account, bool debit, ClosingState state, bool currency_account,
                        const QStringList& keys);
struct CounterpartRules {
  QStringList projects;  // empty: any
  int contract = 0;
  QList<int> currencies;  // empty: any
};
QString CounterpartMovementsSql(const QString& account, bool own_debit, ClosingState state,
                                bool currency_account, const CounterpartRules& rules);

// The counterparts that a movement was matched with, and by how much.
QString ClosedCounterpartsSql(int key, bool debit_row, bool currency_account);
