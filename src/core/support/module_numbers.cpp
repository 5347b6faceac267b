#include "core/support/module_numbers.h"

#include <algorithm>

#include "platform/base/exception.h"

static_assert(static_cast<size_t>(nmBildirim) + 1 == kModulNumbers.size());

TKavrelModul ModulIndexOf(int module_number) {
  const auto found = std::ranges::find(kModulNumbers, module_number);
  if (found == kModulNumbers.end())
    throw Exception(QString::number(module_number) + " numaralı modul bulunamadı");
  return static_cast<TKavrelModul>(found - kModulNumbers.begin());
}

QString RegistryRootOf(TKavrelProgram family) {
  static constexpr std::array kNames = {"Ticari",  "Demirbas",         "Personel",
                                        "Isletme", "MuhasebeciPaketi", "KavFile"};
  if (family >= kNames.size()) return {};
  return QString(kSuiteRegistryKey) + '\\' + kNames[family];
}
