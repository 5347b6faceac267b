#include "forms/services/form_tools.h"

#include <QRubberBand>

#include "core/baselib/sibling_exports.h"
#include "core/baselib/siblings.h"
#include "core/session/data_global.h"
#include "core/session/session.h"
#include "forms/form_internals.h"
#include "forms/main_menu_module.h"
#include "platform/base/text.h"

namespace {

std::shared_ptr<const Library> CommonLibrary(const char* file_name) {
  return CurrentBasisClass ? LoadDLL(Session().OrtakProgDir() + file_name) : nullptr;
}

// What these throw comes out unchanged.
template <typename Signature>
std::function<Signature> PlainExport(const char* file_name, Export<Signature> entry) {
  const auto library = CommonLibrary(file_name);
  return library ? library->Find(entry) : nullptr;
}

}  // namespace

void ShowKFDForm(TBasisKavForm& form, bool design_mode, const QString& design_form_name) {
  const auto open = GuardedExport(CommonLibrary(kLookupLibrary), kOpenDesigner);
  if (!open) return;
  const bool local = form.IsLocalMdlPrgNo();
  QRubberBand frame(QRubberBand::Rectangle, &form);
  open(CreateDataGlobal(), form, design_mode, design_form_name, Session().Kavrel_User,
       local ? form.KavPrgNo() : Session().Kavrel_Program, local ? form.KavMdlNo() : Session().Kavrel_Modul,
       frame);
}

void KeepDesignedState(TBasisKavForm& form, const DesignedControl& control) {
  QHash<QString, bool>& designed = form.Internals().designed_enabled;
  const QString name = AsciiUpper(control.name);
  if (form.Origin().designable && !designed.contains(name)) designed[name] = control.enabled;
}

void AttachRunTimeScriptEngine(TBasisKavForm& form) {
  if (const auto attach = GuardedExport(CommonLibrary(kScriptLibrary), kSetRunTimeScriptEngine))
    form.Internals().script_engine_id = attach(CreateDataGlobal(), form);
}

void DetachRunTimeScriptEngine(TBasisKavForm& form) {
  const int engine = std::exchange(form.Internals().script_engine_id, 0);
  if (engine == 0) return;
  if (const auto detach = GuardedExport(CommonLibrary(kScriptLibrary), kRemoveRunTimeScriptEngine))
    detach(CreateDataGlobal(), engine);
}

bool OpenScriptDesigner(TBasisKavForm& form) {
  if (!Session().ScriptDesignSystem()) return false;
  const auto open = GuardedExport(CommonLibrary(kScriptLibrary), kOpenScriptDesigner);
  return open && open(CreateDataGlobal(), form);
}

void OpenRerudEzev(TBasisKavForm& form) {
  if (const auto open = PlainExport(kCodeLibrary, kOpenRuntime))
    open(CreateDataGlobal(), form, form.GetMainForm());
}

void OpenLookupConditions(TBasisKavForm& form) {
  QString text;
  if (const auto open = PlainExport(kLookupLibrary, kRehberKosulAC)) open(CreateDataGlobal(), form, text);
}

void OpenLookupCustomization(TBasisKavForm& form) {
  QString text;
  if (const auto open = PlainExport(kLookupLibrary, kOpenRehberCustomizationWizard))
    open(CreateDataGlobal(), form, text);
}
