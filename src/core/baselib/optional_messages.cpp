#include "core/baselib/optional_messages.h"

#include "core/baselib/messages.h"
#include "core/baselib/sibling_exports.h"
#include "core/baselib/siblings.h"
#include "core/session/session.h"

QString GetOptionalMessageText(int number, int module) {
  if (module == kCurrentModule) module = Session().Kavrel_Modul;
  if (!IsBridgeActive()) {
    const auto has = GetDllProc(lkMessages, Session().Ortak64ProgDir() + kMessageLibrary, kHasMessage);
    if (has && !has(number < 0 ? kCommonModule : module, std::abs(number))) return {};
  }
  return GetModulMessageText(number, module);
}
