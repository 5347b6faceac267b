/*
 * Asks the host library to open help for the active form, with -1 as module and program when that
 * form is not a TBasisKavForm.
 */
#include "reporting/viewer/form_help.h"

#include "core/baselib/host_library.h"
#include "core/session/session.h"
#include "forms/base_form.h"

void AktifFormYardimGoster(QWidget* request) {
  // Without a CurrentBasisClass the request is dropped and no help opens.
  if (!CurrentBasisClass) return;
  TForm* active = ActiveForm();
  int module = -1;
  int program = -1;
  if (const auto* form = dynamic_cast<const TBasisKavForm*>(active)) {
    // The programs of the dynamic application keep their own numbers in the form.
    const bool dynamic = Session().KavrelPrg == npKWI;
    module = dynamic ? form->FormData.GetData("KWIMdlNo").toInt() : form->KavMdlNo();
    program = dynamic ? form->FormData.GetData("KWIPrgNo").toInt() : form->KavPrgNo();
  }
  OrvelShowKavrelHelp(request, active, module, program);
}
