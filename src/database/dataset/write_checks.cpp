#include "database/dataset/write_checks.h"

#include "core/baselib/messages.h"
#include "core/baselib/rights_request.h"
#include "core/baselib/warning.h"
#include "core/rights/date_locks.h"
#include "core/rights/program_registry.h"
#include "core/rights/program_rights.h"
#include "core/session/session.h"
#include "platform/base/variant.h"
#include "platform/data/dataset.h"

namespace {

constexpr int kDateLocked = -303;
constexpr int kAllowedDates = -819;
constexpr int kNoInsertRight = -1343;
constexpr int kNoUpdateRight = -1344;
constexpr int kNoDeleteRight = -1345;

// Tells the exception engine to offer a request for the right.
constexpr char kRightRequestMark[] = "#$$#";

TDateTime LockedDateOf(const TDataSet& row, const QString& date_fields, bool old_values) {
  const auto value = [&](const QString& name) {
    const TField& field = row[name.trimmed()];
    return old_values ? field.OldValue() : field.Value();
  };
  if (!date_fields.contains(u';')) return VarToDateTime(value(date_fields));
  QStringList names = date_fields.split(u';', Qt::SkipEmptyParts);
  const auto take_last = [&] { return names.isEmpty() ? 1 : VarToInt(value(names.takeLast())); };
  const int year = take_last();
  const int month = take_last();
  return EncodeDate(year, month, take_last());
}

}  // namespace

QString MissingRightText(int right) {
  const int module = Session().Kavrel_Modul;
  const int program = Session().Kavrel_Program;
  if (GetUserProgramRights(module, program) & right) return {};
  const int number = right == kRightInsert   ? kNoInsertRight
                     : right == kRightUpdate ? kNoUpdateRight
                                             : kNoDeleteRight;
  return GetMessageText(number) + kLineBreak +
         TModulProgManager::Instance().GetModulPrgramNameStr(module, program) +
         (IsYetkiTalepActive() ? kRightRequestMark : "");
}

QString DateLockText(TDateTime date) {
  const TBasisClass& session = Session();
  if (session.AdminMi) return {};
  DateWindow window = GetRightsLockDates(session.Kavrel_Modul, session.Kavrel_Program);
  if (!window.IsValid()) window = GetUserLockDates();
  if (window.Contains(date)) return {};
  if (session.KavrelPrg == npDazid && session.KulHakDevir) {
    window = GetHandOverLockDates().value_or(window);
    if (window.Contains(date)) return {};
  }
  return GetMessageText(kDateLocked) + kLineBreak + GetMessageText(kAllowedDates) + ' ' +
         DateToStr(window.start) + ' ' + DateToStr(window.end);
}

void RequireRight(int right) {
  if (const QString refusal = MissingRightText(right); !refusal.isEmpty()) RaiseWarning(refusal);
}

void CheckLockDateFields(const TDataSet& row, const QString& date_fields, bool old_values) {
  if (Session().AdminMi || date_fields.isEmpty()) return;
  const QString refusal = DateLockText(LockedDateOf(row, date_fields, old_values));
  if (!refusal.isEmpty()) throw EDatabaseError(refusal);
}
