#include "forms/services/form_keys.h"

#include "controls/edits/control_values.h"
#include "controls/lookups/commercial_windows.h"
#include "core/baselib/host_library.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "forms/application_main_form.h"
#include "forms/main_menu_module.h"
#include "forms/services/control_dump.h"
#include "forms/services/form_lookups.h"
#include "forms/services/form_tools.h"
#include "forms/services/host_window.h"
#include "platform/base/exception.h"
#include "platform/ui/components.h"
#include "platform/ui/popup_menu.h"

namespace {

constexpr int kPaddedCodeLength = 5;

bool IsDigit(int key) { return key >= Qt::Key_0 && key <= Qt::Key_9; }

Qt::KeyboardModifiers ModifiersOf(const QKeyEvent& key) {
  return key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// On the Turkish F keyboard Ctrl+Alt+F types "@".
bool IsTurkishFKeyboard() {
  return qEnvironmentVariable("XKB_DEFAULT_LAYOUT").startsWith("tr") &&
         qEnvironmentVariable("XKB_DEFAULT_VARIANT").section(',', 0, 0) == u"f";
}

void PadWithZeros(QWidget* control) {
  try {
    if (dynamic_cast<QLineEdit*>(control))
      SetControlText(*control, PadLeft(GetControlText(control), kPaddedCodeLength, u'0'));
  } catch (const Exception&) {
    // A field that does not take the padded text keeps the one it has.
  }
}

void ActivateNextForm(const TBasisKavForm& form) {
  const std::vector<TBasisKavForm*> forms = form.GetMainForm()->OpenFormList();
  const auto place = std::ranges::find(forms, &form);
  if (place != forms.end()) (place + 1 == forms.end() ? forms.front() : place[1])->Show();
}

bool HandleControlKey(TBasisKavForm& form, int key) {
  QWidget* control = form.ActiveControl();
  if (IsDigit(key) && IsDesktopFamily())
    PostMessage(form.GetMainForm(), module_message::kSpecialLookup, key, 0, FormReference(form));
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      PadWithZeros(control);
      return false;
    case Qt::Key_Left:
      PostMessage(HostWindow(), host_message::kNavigationKey, 1);
      return false;
    case Qt::Key_G:
      OrvelSelectGridComponent(&form);
      return true;
    case Qt::Key_J:
      if (control && IsVersionAtLeast502()) OpenRerudEzev(form);
      return true;
    case Qt::Key_K:
      if (form.GetMainForm()) Session().InternalOpenMasterCard(GetControlText(control));
      return true;
    case Qt::Key_F2:
      if (control) OrvelTriggerSpeedButton(&form);
      return false;
    case Qt::Key_F4:
      // As Esc and closing its tab do, asks before it throws typed changes away.
      if (!form.IsModal() && form.MayThrowAwayTypedChanges()) form.Close();
      return !form.IsModal();
    case Qt::Key_F6:
      if (!form.IsModal() && form.GetMainForm()) ActivateNextForm(form);
      return !form.IsModal();
    default:
      return false;
  }
}

bool HandleOwnKey(TBasisKavForm& form, const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = ModifiersOf(key);
  if (modifiers == Qt::ControlModifier) return HandleControlKey(form, key.key());
  if (IsKey(key, Qt::Key_M, Qt::ControlModifier | Qt::AltModifier))
    PostMessage(HostWindow(), host_message::kMacroKey);
  if ((modifiers & ~Qt::ShiftModifier) == Qt::AltModifier && IsDigit(key.key()))
    PostMessage(HostWindow(), host_message::kMacroKey, 2, key.key());
  if (IsKey(key, Qt::Key_F4)) SendMessage(HostWindow(), host_message::kNavigationKey, 0);

  if (IsKey(key, Qt::Key_F1)) {
    OrvelShowKavrelHelp(form.ActiveControl(), &form, form.KavMdlNo(), form.KavPrgNo());
    return true;
  }
  if (IsKey(key, Qt::Key_Space, Qt::AltModifier)) {
    form.SystemMenu().popup(form.mapToGlobal(QPoint()));
    return true;
  }
  // Esc closes the form as closing its tab does: typed changes are not thrown away without a question.
  if (IsKey(key, Qt::Key_Escape) && MainForm().window != &form) {
    if (form.MayThrowAwayTypedChanges()) form.Close();
    return true;
  }
  return false;
}

}  // namespace

bool HandleFormKey(TBasisKavForm& form, const QKeyEvent& key) {
  if (form.objectName() == u"FrmKarekodBarkod") return false;
  constexpr Qt::KeyboardModifiers kControlShift = Qt::ControlModifier | Qt::ShiftModifier;
  if (IsKey(key, Qt::Key_F12, kControlShift)) {
    if (form.GetMainForm()) DumpControlsForTest(form);
    return false;
  }
  if (HandleOwnKey(form, key)) return true;
  if (form.GetMainForm() && form.GetMainForm()->Buttons().OnChildFormKeyDown(key, form)) return true;
  if (ModifiersOf(key) == kControlShift && !HasParamSwitch("CREATETESTFILE") &&
      ClassNameOf(form) != u"TRaporForm")
    SendMessage(HostWindow(), host_message::kCtrlShiftHeld);
  return false;
}

void HandleDesktopKey(TBasisKavForm& form, const QKeyEvent& key) {
  if (!(key.modifiers() & Qt::ControlModifier)) return;
  const bool alt = key.modifiers() & Qt::AltModifier;
  const int find_key = alt && IsTurkishFKeyboard() ? Qt::Key_G : Qt::Key_F;
  if (key.key() == find_key && !IsSpreadsheet(form.ActiveControl()) && !form.IsModal())
    PostMessage(HostWindow(), host_message::kFind, alt);
  if (alt && key.key() == Qt::Key_K && IsVersionAtLeast502()) DazidShowKarekodBarkod(form);
  if (!alt && (key.key() == Qt::Key_D || key.key() == Qt::Key_E))
    PostMessage(HostWindow(), host_message::kDesktopKey, key.key() == Qt::Key_D);
}

void RunEditCommand(QWidget* control, EditAction action) {
  if (!control || !(dynamic_cast<QLineEdit*>(control) || control->inherits("QPlainTextEdit"))) return;
  constexpr const char* kSlots[] = {"cut", "copy", "paste", "undo"};
  if (action > EditAction::kUndo) return;
  if (action <= EditAction::kCopy) QMetaObject::invokeMethod(control, "selectAll");
  QMetaObject::invokeMethod(control, kSlots[static_cast<int>(action)]);
}

bool IsSpreadsheet(const QWidget* control) {
  for (; control; control = control->parentWidget())
    if (ClassNameInChain(*control, "TKavrelSpreadSheet")) return true;
  return false;
}
