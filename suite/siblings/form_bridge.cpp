/*
 * Starts the linked program on behalf of the caller and then looks for the form that this opened,
 * to post it the link's JSON. A form counts as new when it was not open before the call and
 * carries the program's number.
 */
#include "suite/siblings/form_bridge.h"

#include "core/baselib/messages.h"
#include "core/session/data_global.h"
#include "core/support/module_numbers.h"
#include "forms/base_form.h"
#include "forms/window_messages.h"
#include "module/entry_points.h"
#include "suite/siblings/language.h"

void OpenLinkedProgram(const IDataGlobal& caller, int module, int program, const QString& link_json) {
  const auto outside_menu = ProgramsOutsideMenu();
  // The stock module passes with any program; another module needs its exact pair of module and
  // program in the list.
  if (module != kStockModule && std::ranges::count(outside_menu, std::pair{module, program}) == 0) {
    ShowInfo(Localized("Bağlantının gösterdiği modül (%1) kurulu değil.",
                       "The module that the link leads to (%1) is not installed.")
                 .arg(module));
    return;
  }

  // A dialog keeps ProgramCalistir from returning, so the link is handed over from the event loop.
  QObject pending;
  // Shared by both runs of deliver through the reference capture, so the link reaches one form
  // once.
  bool delivered = false;
  // The forms already open are copied here, before the program starts. Without that, an older
  // window of the same program could receive the link.
  const auto deliver = [&, before = OpenForms()] {
    for (TForm* form : OpenForms()) {
      const auto* opened = dynamic_cast<TBasisKavForm*>(form);
      if (delivered || !opened || opened->KavPrgNo() != program || std::ranges::count(before, form)) continue;
      delivered = true;
      PostMessage(form, form_message::kCopyData, form_message::kLinkValues, 0, link_json);
    }
  };
  PostCall(&pending, deliver);

  TBasisDataGlobal host(caller.GetBasisClass(), caller.GetBridgeGlobal(), caller.GetModulHandle(),
                        caller.GetModulRights());
  ProgramCalistir(host, module, program, false);
  // Covers a form that does not block: ProgramCalistir may return before the event loop has run
  // the posted call.
  deliver();
}
