#pragma once

#include <QString>
#include <optional>

#include "core/rights/rights_table.h"

enum class LockOperation { kInsert, kUpdate, kDelete, kView };

// Which operations a record's lock covers, as KILITLENECEK_ISLEM stores them.
enum TCheckLockedOpr { cloAll, cloPost, cloDelete };

struct DateLockCheck {
  double date = 0;       // the record's date; without one only the right is tested
  QString key;           // the record's key text; with one, the record must not be locked
  bool details = false;  // a refusal also names the module and the program
  bool show = true;      // a refusal is shown to the user
};

// Whether the user holds the right for the operation, the date lies in the user's window and the record
// is not locked. Module -1 stands for the session's current module and program.
//
//   if (!CheckDateLock(4, 18, LockOperation::kDelete, {.date = row.date})) Abort();
bool CheckDateLock(int module, int program, LockOperation operation, const DateLockCheck& check = {});

// The same on windows read afresh; returns the refusal, which is empty when the operation is allowed.
QString CheckDateLockMsg(int module, int program, LockOperation operation, const DateLockCheck& check = {});

// The check for the accounting-voucher program of the session's program family.
bool CheckAccountingDateLock(LockOperation operation, double date, bool show = true);

// The window that the host's rights table carries for a program; empty when it has none.
DateWindow GetRightsLockDates(int module, int program);
// The user's own window, which holds wherever a program has no valid one.
DateWindow GetUserLockDates();
// The window of the user who has handed the current program over to this one, if anybody has.
std::optional<DateWindow> GetHandOverLockDates();

// False when the record of the current program is locked for the operation and the user is not listed.
bool CanEditLockedData(const QString& key, TCheckLockedOpr operation);
TCheckLockedOpr LockedDataOpOf(int right);
