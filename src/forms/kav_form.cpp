#include "forms/kav_form.h"

#include "controls/lookups/lookup.h"
#include "core/baselib/host_library.h"
#include "core/baselib/trace.h"
#include "forms/child_form.h"
#include "forms/form_internals.h"
#include "forms/main_menu_module.h"
#include "forms/services/form_lookups.h"

bool TKavForm::KeyDown(const QKeyEvent& key) {
  if (TBasisKavForm::KeyDown(key)) return true;
  if (key.modifiers() & Qt::AltModifier) return false;
  if (!(key.modifiers() & Qt::ControlModifier))
    return key.key() == Qt::Key_F2 && ActiveControl() && LookUpWithF2(*ActiveControl());

  if (key.key() == Qt::Key_B) return ActiveControl() && LookUpSubCode(*ActiveControl());
  if (key.key() == Qt::Key_R) SelectEntegReferans();
  if (key.key() == Qt::Key_T) OrvelEntegreTarihi();
  return false;
}

void TFormChild::DoCreate() {
  TKavForm::DoCreate();
  ProfilerMark("TFormChild.FormCreate");
}

void TFormChild::DoClose(TCloseAction& action) {
  if (TBasGFrmDM* module = GetMainForm()) {
    module->Buttons().ResetDS();
    // A form may be closed from behind the active one, which must keep its buttons.
    if (TBasisKavForm* active = ActiveKavForm(); active && active != this)
      active->Internals().records.Apply();
  }
  TKavForm::DoClose(action);
}
