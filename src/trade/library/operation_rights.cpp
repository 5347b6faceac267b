/*
 * Decides whether a user may carry out an operation on a document, and whether a customer is
 * locked for a program. KullaniciIslemYetkiKontrol tests the program right, the date window and
 * the record lock in that order, and writes the reasons to the error list. KullaniciIslemLogu
 * passes its arguments on in another order, and IslemBaslat opens the transaction for the writing
 * that follows.
 */
#include "trade/library/operation_rights.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/business/current_account.h"
#include "core/business/payments.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/rights/program_rights.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "trade/library/document_kinds.h"

namespace {

struct Operation {
  const char* text;
  int right;
};

// An unknown code is treated as viewing: it asks for the view right and later skips the record
// lock.
Operation OperationOf(int operation) {
  switch (operation) {
    case biKayit:
      return {"Kayıt", kRightInsert};
    case biDuzeltme:
      return {"Düzeltme", kRightUpdate};
    case biIptal:
      return {"İptal", kRightDelete};
    default:
      return {"İzleme", kRightView};
  }
}

QString Text(int number) { return GetModulMessageText(number, 1); }

// The window that holds for the program: its own when that is valid, else the user's.
DateWindow OpenWindow(int module, int program) {
  const DateWindow own = GetRightsLockDates(module, program);
  if (own.IsValid()) return own;
  return GetUserLockDates();
}

QString OutsideWindow(const QString& head, TDateTime date, const DateWindow& window, const QString& detail) {
  return head + Text(1566) + DateToStr(date) + kLineBreak + Text(1568) + DateToStr(window.start) + "-" +
         DateToStr(window.end) + kLineBreak + Text(1569) + kLineBreak + detail;
}

// Callers that want only the answer pass no list, so null is accepted here once for all messages.
void Add(THataForm* errors, THataTip kind, const QString& text) {
  if (errors) errors->Ekle(kind, text);
}

bool HandsOverRights() {
  return Session().KavrelPrg == npDazid && GetCachedQuery(PRM_GENEL).Letter("KULHAKDEVIR") == u'E';
}

}  // namespace

bool KullaniciIslemYetkiKontrol(int module, int program, int operation, const QString& lock_key,
                                const QString& detail, TDateTime date, THataForm* errors) {
  const Operation asked = OperationOf(operation);
  // Replaces both values, so a program passed along with module -1 is ignored.
  if (module == -1) {
    module = Session().Kavrel_Modul;
    program = Session().Kavrel_Program;
  }
  const QString head = Text(1565) + QString::fromUtf8(asked.text) + kLineBreak;
  // A missing right ends the check; neither the dates nor the lock can make up for it.
  if ((GetUserProgramRights(module, program) & asked.right) == 0) {
    Add(errors, htAciklama, head + Text(1570) + kLineBreak + detail);
    return false;
  }

  bool allowed = true;
  const DateWindow window = OpenWindow(module, program);
  // A date of 2.0 or less skips the window test, and so does an administrator. Both still need the
  // right and an unlocked record.
  if (date > 2.0 && !Session().AdminMi) {
    if (window.Contains(date)) {
      // An allowed date also leaves an entry, of the kind htBilgi, so a list that is not empty
      // does not mean a refusal.
      Add(errors, htBilgi, head + Text(1566) + DateToStr(date) + kLineBreak + Text(1567));
    } else {
      std::optional<DateWindow> handed;
      if (HandsOverRights()) handed = GetHandOverLockDates();
      if (handed) {
        // The handed-over window replaces the user's own. If that ends on 31 January and the other
        // runs from 1 to 10 February, 5 February is allowed. A refusal then quotes the handed-over
        // dates.
        allowed = handed->Contains(date);
        if (!allowed) Add(errors, htAciklama, OutsideWindow(head, date, *handed, detail));
      } else {
        allowed = false;
        Add(errors, htAciklama, OutsideWindow(head, date, window, detail));
      }
    }
  }

  const bool writes = operation == biKayit || operation == biDuzeltme || operation == biIptal;
  // Viewing is never stopped by the record lock, and an empty key means there is no record to
  // test.
  if (allowed && writes && !lock_key.isEmpty()) {
    allowed = CanEditLockedData(lock_key, LockedDataOpOf(asked.right));
    if (!allowed) Add(errors, htAciklama, GetMessageText(-6198));
  }
  return allowed;
}

bool KullaniciIslemLogu(int module, int program, int operation, TDateTime date, THataForm* errors,
                        const QString& detail, const QString& lock_key) {
  return KullaniciIslemYetkiKontrol(module, program, operation, lock_key, detail, date, errors);
}

bool BelgeCariKilitKontrol(const QString& customer, int module, int program, TAltFat kind) {
  // The shared account for miscellaneous customers never counts as locked.
  if (customer == kMiscellaneousAccount) return false;
  if (program < 1) {
    // The kinds that no program owns are checked under the program of the document they stand for, and of
    // the trade module when the caller names none, as the other kinds are under theirs.
    constexpr int kTradeModule = 1;
    if (module < 1 && AltFatProgram(kind).module == 0) module = kTradeModule;
    switch (kind) {
      case afSSIrs:
      case afSPSIrs:
      case afSBirIrs:
        program = 3;
        break;
      case afSAIrs:
      case afSPAIrs:
        program = 4;
        break;
      case afSProforma:
        program = 1;
        break;
      case afAProforma:
      case afAKProforma:
        program = 2;
        break;
      default:
        BelgeModulProgramBul(kind, module, program);
    }
  }
  return IsCariKilitli(customer, module, program, true);
}

// On true the transaction is left open, and the caller has to end it.
bool IslemBaslat(TXQuery& query) {
  if (DBBeginTrans(query.Connection().get())) return true;
  ShowMesaj(Text(1546), mkError);
  return false;
}
