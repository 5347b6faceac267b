#include "core/baselib/messages.h"

#include <atomic>

#include "core/baselib/host_library.h"
#include "core/baselib/siblings.h"
#include "core/session/session.h"
#include "scripting/bridge/host_bridge.h"

namespace {

constexpr int kLongestMessage = 256;

QString& HelpFile() {
  static QString file;
  return file;
}

}  // namespace

QString GetModulMessageText(int number, int module) {
  const TBasisClass& session = Session();
  if (number < 0) return FetchMessageText(kCommonModule, session.Kavrel_Dil, -number);
  if (module == kCurrentModule) module = std::atomic_ref(const_cast<int&>(session.Kavrel_Modul)).load();
  // Foreign trade has no texts of its own.
  if (module == ModulNo(nmDisTic)) module = ModulNo(nmFatura);
  return FetchMessageText(module, session.Kavrel_Dil, number);
}

QString GetMessageText(int number) { return GetModulMessageText(number, kCurrentModule); }

QString FetchMessageText(int module, int language, int number) {
  const QString text = IsBridgeActive() ? CurrentVMGlobal->MessageText(module, number, language)
                                        : AciklamaGetMessage(module, language, number);
  return text.left(kLongestMessage);
}

void SetApplicationHelpFile(const QString& help_file) { HelpFile() = help_file; }

TMessageAnswer ShowMesaj(const QString& text, TMessageKind kind, const QString& help_file) {
  return static_cast<TMessageAnswer>(
      OrvelShowKavMesaj(kind == mkOwnHelp ? help_file : HelpFile(), text, kind));
}

void ShowError(const QString& text) { ShowMesaj(text, mkError); }

void ShowInfo(const QString& text) { ShowMesaj(text, mkInformation); }

bool AskYesNo(const QString& question, TMessageKind kind) { return ShowMesaj(question, kind) == maYes; }
