/*
 * Runs the quick collection window for a document and returns the lines stored under its key. The
 * session's module and program are switched to the collection's while the window is open and put
 * back on every way out, Abort included. The caller's header is overwritten only after the user
 * confirms and the date passes its lock.
 */
#include "finance/banks/quick/quick_collection.h"

#include <QScopeGuard>

#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "finance/banks/quick/quick_collection_form.h"
#include "platform/base/exception.h"

namespace {

constexpr int kCashModule = 6;
constexpr int kAccountsModule = 5;
constexpr int kQuickCollection = 15;

// What the window may do, by the module that opens it.
TfrmHizliTahsilat::Options OptionsFor(int module, bool amount_control) {
  // The cash module compares the total whatever the caller passed in amount_control.
  if (module == kCashModule) return {.update_date = true, .amount_control = true, .show_remaining = false};
  if (module == kAccountsModule)
    return {.update_date = true, .amount_control = amount_control, .show_remaining = true};
  return {.update_date = false, .amount_control = amount_control, .show_remaining = true};
}

}  // namespace

std::optional<std::vector<TTahsilatList>> HizliTahsilatAc(TTahsilatFormInput& input, bool TutarKontrol,
                                                          QObject*) {
  const int module = Session().Kavrel_Modul;
  const int program = Session().Kavrel_Program;
  const auto restore = qScopeGuard([&] {
    Session().SetKavrel_Modul(module);
    Session().SetKavrel_Program(program);
  });
  Session().SetKavrel_Modul(kCashModule);
  Session().SetKavrel_Program(kQuickCollection);

  TfrmHizliTahsilat window({.modul = kCashModule, .program = kQuickCollection}, input,
                           OptionsFor(module, TutarKontrol));
  if (window.ShowModal() != mrOk) return std::nullopt;
  // The date is checked after the window closes because the user may have changed it there.
  if (!CheckDateLock(kCashModule, kQuickCollection, LockOperation::kView, {.date = window.OperationDate()}))
    Abort();
  input = window.Input();
  TXQuery query;
  return TahsilatSatirlariOku(query, input.Entegrefkey);
}
