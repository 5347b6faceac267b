/*
 * Opens the windows of a library that is loaded at run time and hands back text where a window
 * gives a choice. The functions check the code they take, if any, and then go through Call, which
 * finds the export and passes it the session data first. When no function is found, the caller
 * gets an empty result.
 */
#include "controls/lookups/commercial_windows.h"

#include "controls/lookups/lookup_exports.h"
#include "core/baselib/host_library.h"
#include "core/baselib/siblings.h"
#include "core/session/session.h"

namespace {

constexpr int kLongestCode = 16;

template <typename Result, typename... Parameters, typename... Args>
Result Call(Export<Result(const IDataGlobal&, Parameters...)> entry, Args&&... args) {
  const auto function = GuardedExport(LoadDLL(GetDazidDBDllPath()), entry);
  // Result() is valid for void too, so windows without an answer share this path, and a QString
  // export yields an empty string.
  return function ? function(CreateDataGlobal(), std::forward<Args>(args)...) : Result();
}

bool IsCode(const QString& code) { return !code.isEmpty() && code.size() <= kLongestCode; }

}  // namespace

void DazidShowCariKart(const QString& account, bool flag) {
  if (IsCode(account)) Call(kShowCariKart, account, flag);
}

void DazidShowCariHareket(const QString& account) {
  if (IsCode(account)) Call(kShowCariHareket, account);
}

void DazidShowCAltkodRehber(const QString& account) {
  if (IsCode(account)) Call(kShowCAltkodRehber, Session().Kavrel_Modul, account);
}

QString DazidEsnekYapilandirmaRehberiAc() { return Call(kEsnekYapilandirmaRehberiAc); }

void DazidShowYapilandirmaInfo(const QString& configuration) {
  if (IsCode(configuration)) Call(kShowYapilandirmaInfo, configuration);
}

void DazidShowSeriInfo(const QString& stock_code, const QString& serial, bool flag) {
  if (!stock_code.isEmpty()) Call(kShowSeriInfo, stock_code, serial, flag);
}

void DazidShowKarekodBarkod(QWidget& form) { Call(kShowKarekodBarkod, form); }

// Without the export the assignment still runs, so the thread's last value becomes empty.
QString CallF2Rehber(QWidget* control) { return LastLookupValue() = Call(kShowF2Rehber, control); }
