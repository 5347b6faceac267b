#pragma once

#include <QJsonObject>
#include <QString>

#include "platform/base/date_time.h"

class TXQuery;
struct Connect_Rec;

// The month of a voucher as the database keeps it (the Persian calendar maps its months).
int ToDBMonth(int month);
// The month stored in the database as a voucher counts it, the reverse of ToDBMonth.
int FromDBMonth(int month);
// The month and the day of a date in the local calendar, by which a voucher is opened and numbered.
int LocalMonthOf(TDateTime date);
int LocalDayOf(TDateTime date);
// The text quoted, or Null when it is blank.
QString SQLValueOrNull(const QString& text);
// Whether the text holds more than digits and "-", so that it is matched as a pattern.
bool HasLikeChars(const QString& text);

// What balancing a voucher's rounding did.
struct TFisYuvRec {
  int YilKodu = 0;
  int AyKodu = 0;
  QString FisNo;
  int Sira = 0;     // the line that was inserted or increased
  double Fark = 0;  // debit minus credit
  QString HesKod;   // the rounding account
  QString HesIsim;
  int Sonuc = 0;  // one of the results below
};

enum TVoucherRoundingResult { kRoundingBalanced = 0, kRoundingNothingToDo = 1, kRoundingTooLarge = 3 };

struct TVoucherRoundingOptions {
  bool copy_integration_key = true;  // the rounding line carries the first line's key
  bool remove_old_rounding = false;  // earlier rounding lines go first
  bool execute = true;               // without it the statements are built but not run
  TXQuery* parameters = nullptr;     // the accounting parameters with the rounding accounts' names
  TXQuery* work = nullptr;
  const Connect_Rec* connect_info = nullptr;  // another company database, where a provider works on one
};

// Closes the difference between a voucher's debits and credits, when it is within the unit's allowed
// rounding: by a line of its own on the rounding account, or added to a line of a rounding account. The
// difference is compared at the amount decimals, so that a voucher balanced to the cent has nothing to do.
int BalanceVoucherRounding(const QString& voucher, int year, int month, const QString& branch,
                           QString debit_account_name, QString credit_account_name, TFisYuvRec& result,
                           const TVoucherRoundingOptions& options = {});

// The snapshot of a deleted voucher: its header row with its queries' definition, and its lines.
void StartDeletedVoucherJson(TXQuery& header, TXQuery& lines, QJsonObject& snapshot);
void AddDeletedVoucherLine(QJsonObject& snapshot, TXQuery& lines);
// Stores the snapshot with its key and summary in the deleted-records log, on a connection of its own, so
// that it stays even when the caller's transaction rolls back.
void LogDeletedVoucher(const QString& json, int year, int month, const QString& voucher, const QString& date,
                       const QString& kind, const QString& description, const QString& debit,
                       const QString& credit);
