#include "forms/base_form.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QWindow>
#include <algorithm>

#include "controls/edits/caption.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/input_control.h"
#include "controls/edits/tag_texts.h"
#include "core/baselib/host_library.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/trace.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "core/support/profiler.h"
#include "database/dataset/xquery.h"
#include "forms/application_main_form.h"
#include "forms/form_internals.h"
#include "forms/form_navigator.h"
#include "forms/main_menu_module.h"
#include "forms/records/form_filling.h"
#include "forms/screen_roles.h"
#include "forms/services/form_keys.h"
#include "forms/services/form_layout.h"
#include "forms/services/form_theme.h"
#include "forms/services/form_tools.h"
#include "forms/services/host_window.h"
#include "forms/services/parameter_search.h"
#include "forms/services/system_menu.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"

namespace {

constexpr int kDiscardTypedChanges = -92902;
constexpr int kLoseTypedChanges = -97383;

// The module's one pending CallLater, and the form that asked for it.
TNotifyEvent pending_call;
const TBasisKavForm* pending_caller = nullptr;

void SetDefaultValues(TKavFormData& data) {
  using namespace form_value;
  for (const char* name : {kKFDUygulanacak, kScriptUygulanacak, kSupportCustomMenu, kApplyKavrelTheme})
    data.SetData(name, true);
  data.SetData(kOrtakIslemTipi, QString());
  data.SetData(kImportDataFlag, false);
}

// Locks, rights and layouts read the session's current program.
void MakeProgramCurrent(const TBasisKavForm& form) {
  if (CurrentBasisClass && form.KavPrgNo() != -1) Session().SetKavrel_Program(form.KavPrgNo());
}

qint64 ProgramNumberAnswer(const TBasisKavForm& form, const TMessage& message) {
  switch (message.WParam) {
    case 0:
      return form.IsLocalMdlPrgNo();
    case 1:
      return form.KavPrgNo();
    case 2:
      return form.KavMdlNo();
    default:
      return message.Result;
  }
}

void FocusOnRequest(FormInternals& internals, QWidget* control) {
  const QScopedValueRollback quiet(internals.reports_focus, false);
  if (control && CanFocus(control)) SetFocus(control);
}

}  // namespace

TBasisKavForm::TBasisKavForm(const FormOrigin& origin)
    : origin_(origin), internals_(std::make_unique<FormInternals>(*this)) {
  SetDefaultValues(FormData);
  SetModAndPrgNo(origin.modul, origin.program);
  if (!origin_.owner) origin_.owner = TKavrelMainFormDispatcher::GetBasGFrm();
  internals_->owner = origin_.owner;
  if (origin.text_modul == -1) pending_call = nullptr;
  SetCaption(origin.caption);
  MakeProgramCurrent(*this);
}

TBasisKavForm::~TBasisKavForm() {
  internals_->records.Release();
  Guarded([this] {
    SaveFormLayout(*this);
    if (OnKavScrSys_FormKapanis) OnKavScrSys_FormKapanis();
  });
  Guarded([this] { DetachRunTimeScriptEngine(*this); });
  // The host heard of the form when it was made, so it hears of its end even if it was never shown.
  Guarded([this] { CallDesktopEvent(DesktopEvent::kClosed); });
  if (TBasGFrmDM* module = GetMainForm()) module->UnregisterForm(*this);
  if (const TBasisKavForm* active = ActiveKavForm(); active && active != this) MakeProgramCurrent(*active);
}

void TBasisKavForm::SetModAndPrgNo(int modul, int program) {
  origin_.modul = modul == -1 && CurrentBasisClass ? Session().Kavrel_Modul : modul;
  origin_.program = program == -1 && CurrentBasisClass ? Session().Kavrel_Program : program;
}

void TBasisKavForm::SetLocalMPNoToGlobal() const {
  Session().SetKavrel_Modul(KavMdlNo());
  Session().SetKavrel_Program(KavPrgNo());
}

bool TBasisKavForm::IsLocalMdlPrgNo() const { return KavMdlNo() != -1 && KavPrgNo() != -1; }

TBasGFrmDM* TBasisKavForm::GetMainForm() const { return static_cast<TBasGFrmDM*>(internals_->owner.data()); }

bool TBasisKavForm::IsFromRaporCalistir() const { return GetMainForm() && GetMainForm()->fFromRaporCalistir; }

bool TBasisKavForm::KavFormIsReady() const { return internals_->ready; }

void TBasisKavForm::DoCreate() {
  internals_->class_name = ClassNameOf(*this);
  // Unless it has another, the form is known by the name of its class without the "T".
  if (objectName().isEmpty())
    setObjectName(internals_->class_name.mid(internals_->class_name.startsWith('T')));
  internals_->layout_key = FormLayoutKey(*this);
  MakeProgramCurrent(*this);
  if (TBasGFrmDM* module = GetMainForm()) {
    module->RegisterForm(*this);
    module->PostActiveKavrelModul();
  }
  if (!ByPassCreateParams) setWindowIcon(ThemeIcon("view-list-details"));
  DilDegistir(*this);
  if (UseFormNavigator()) internals_->navigator = TKavrelFormNavigator::CreateInstance(*this);

  {
    const CaptionModuleScope texts(KavrelModul());
    TForm::DoCreate();
  }
  if (CurrentBasisClass && !HasParamSwitch("NOTAPPLYRTTI")) ApplyTagTexts(*this, KavrelModul());
  AfterCreateHook();
  ApplyFormTheme();
  if (OnKavScrSys_FormAcilis) OnKavScrSys_FormAcilis();
  NotifyMainFormCreated(*this);
}

void TBasisKavForm::ApplyFormTheme() {
  if (!CurrentBasisClass) return;
  if (FormData.GetData(form_value::kApplyKavrelTheme).toBool()) OrvelSetKavrelThemeSettings(this);
  if (UseScriptEngine()) AttachRunTimeScriptEngine(*this);
  if (Session().RightToLeft) DoRightToLeft();
  ApplyFormFonts(*this);
}

bool TBasisKavForm::UseFormNavigator() const {
  if (!CurrentBasisClass || dynamic_cast<const IKavrelParamNotification*>(this)) return false;
  return IsDesktopFamily() || Session().KavrelPrg == npKWI;
}

bool TBasisKavForm::UseScriptEngine() const {
  return Session().ScriptSystemEnabled && FormData.GetData(form_value::kScriptUygulanacak).toBool();
}

// Qt mirrors the positions and the anchors with the layout; the controls take the menu's font, whose letters
// the right-to-left languages are written in.
void TBasisKavForm::DoRightToLeft() {
  setLayoutDirection(Qt::RightToLeft);
  ChangeUIFont(*this, QApplication::font("QMenu").family());
}

void TBasisKavForm::DoShow() {
  ProfilerMark("TBasisKavForm.DoShow");
  TForm::DoShow();
  internals_->was_shown = true;
  PostMessage(this, form_message::kBuildSystemMenu);
  if (CurrentBasisClass) DoMakeUpperCase(*this);
  LoadFormLayout(*this);
  LimitToHost(*this);
  CallDesktopEvent(DesktopEvent::kShown);
  PostMessage(this, form_message::kOnScreen);
}

void TBasisKavForm::FormReady() {
  internals_->ready = true;
  if (OnKavFormIsReady) OnKavFormIsReady();
  AddParameterSearch(*this);
}

int TBasisKavForm::ShowModal() {
  if (CurrentBasisClass && Session().KavrelAppEnv != naeWindows)
    RaiseWarning(GetModulMessageText(16847, kStockModule, ClassNameOf(*this) + " " + Caption()));
  const TForm* active_before = ActiveForm();
  const int result = TForm::ShowModal();
  if (ActiveForm() == active_before) PostMessage(MainForm().window, main_form_message::kModalClosed);
  return result;
}

void TBasisKavForm::ModalStateChanged(bool modal) {
  TForm::ModalStateChanged(modal);
  NotifyHostFormState(modal);
}

void TBasisKavForm::NotifyHostFormState(bool modal) {
  SendMessage(HostWindow(), host_message::kModalState, modal ? 0 : 1);
}

void TBasisKavForm::CallDesktopEvent(DesktopEvent event) {
  if (CreateDesktopTaskBarButton)
    SendMessage(HostWindow(), host_message::kDesktopEvent, 0, static_cast<int>(event), FormReference(*this));
}

void TBasisKavForm::Activate() {
  if (CurrentBasisClass) {
    if (TBasGFrmDM* module = GetMainForm()) {
      module->PostActiveKavrelModul();
      module->PostActiveKavrelForm(*this);
      Session().SetKavrel_Modul(module->KavrelModul());
    }
    MakeProgramCurrent(*this);
    Session().Kavrel_Menu_Baslik = Caption();
  }
  internals_->records.Apply();
  TForm::Activate();
  CallDesktopEvent(DesktopEvent::kActivated);
}

bool TBasisKavForm::CloseQuery() { return !ImportDataFlag() && TForm::CloseQuery(); }

bool TBasisKavForm::MayThrowAwayTypedChanges() const {
  return !HasTypedChanges() || AskYesNo(GetMessageText(kDiscardTypedChanges));
}

// A record being edited into which the user has typed: an edit whose text he changed since it was last set,
// or a bound control that he changed in this edit by typing, a click or a pick.
bool TBasisKavForm::HasTypedChanges() const { return HasTypedChangesBeside(nullptr); }

bool TBasisKavForm::HasTypedChangesBeside(const QWidget* key) const {
  const TXQuery* records = internals_->records.Query();
  if (!records || !records->Active() || !records->Editing()) return false;
  return std::ranges::any_of(findChildren<QWidget*>(), [key](QWidget* widget) {
    if (key && (widget == key || key->isAncestorOf(widget))) return false;
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
      return edit->isModified() && !edit->isReadOnly();
    const auto* control = dynamic_cast<const TInputControl*>(widget);
    return control && control->UserChanged() && !control->ReadOnly();
  });
}

bool TBasisKavForm::MayLoadInPlaceOfTypedChanges(const QWidget& key) const {
  return ImportDataFlag() || !HasTypedChangesBeside(&key) || AskYesNo(GetMessageText(kLoseTypedChanges));
}

bool TBasisKavForm::KeepsTypedRecord(TCustomEdit& key, const QString& shown) const {
  if (ImportDataFlag() || !HasTypedChangesBeside(&key)) return false;
  if (key.Text().trimmed() == shown.trimmed()) return true;
  if (AskYesNo(GetMessageText(kLoseTypedChanges))) return false;
  key.SetText(shown);
  return true;
}

// A stored record being changed goes by the key it was read with. A new record may be given another key, but
// one that names a stored record would show that record in its place: it goes by the key it had when the key
// edit was entered, which a bound edit has written over by its exit.
bool TBasisKavForm::KeepsTypedRecord(TCustomEdit& key, const TXQuery& records, int key_field) const {
  if (records.State() == dsEdit) return KeepsTypedRecord(key, records.FindValues(key_field));
  if (records.State() != dsInsert || ImportDataFlag() || !HasTypedChangesBeside(&key) ||
      !records.HasStoredKey(key_field, key.Text().trimmed()))
    return false;
  return KeepsTypedRecord(key, internals_->entered == &key ? internals_->entered_text : QString());
}

void TBasisKavForm::DoClose(TCloseAction& action) {
  if (internals_->owns_itself) action = caFree;
  TForm::DoClose(action);
  if (action == caHide || action == caFree) CallDesktopEvent(DesktopEvent::kClosed);
  Guarded([] { TKavProfiler::Instance().SaveResults(); });
}

bool TBasisKavForm::KeyDown(const QKeyEvent& key) { return TForm::KeyDown(key) || HandleFormKey(*this, key); }

bool TBasisKavForm::EnterMovesFocus() const { return CurrentBasisClass && Session().EnterSupport; }

void TBasisKavForm::FocusChanged(QWidget* from, QWidget* to) {
  TForm::FocusChanged(from, to);
  internals_->highlight.Clear();
  if (auto* edit = dynamic_cast<TCustomEdit*>(to)) {
    internals_->entered = to;
    internals_->entered_text = edit->Text();
  }
  if (OnChangedFocus && internals_->reports_focus) OnChangedFocus(from ? from : to, to);
  if (to) internals_->highlight.Show(*to);
}

void TBasisKavForm::KavFormFocus(QWidget* control) {
  PostMessage(this, form_message::kFocusRequest, 0, 0, QPointer<QWidget>(control));
}

void TBasisKavForm::CallLater(TNotifyEvent call) {
  pending_call = std::move(call);
  pending_caller = this;
  PostMessage(this, form_message::kCallLater);
}

void TBasisKavForm::EditCommand(EditAction action) { RunEditCommand(ActiveControl(), action); }

void TBasisKavForm::AppActivated(bool) {}

TPopupMenu& TBasisKavForm::SystemMenu() {
  if (!internals_->system_menu) BuildSystemMenu(*this);
  return *internals_->system_menu;
}

void TBasisKavForm::WndProc(TMessage& message) {
  using namespace form_message;
  switch (message.Msg) {
    case kCopyData:
      if (const auto* json = std::any_cast<QString>(&message.Data); json && message.WParam == kLinkValues)
        ApplyLinkValues(*this, *json);
      return;
    case kSystemCommand:
      return RunSystemCommand(*this, static_cast<SystemCommand>(message.WParam));
    case kFocusRequest:
      return FocusOnRequest(*internals_, std::any_cast<QPointer<QWidget>>(message.Data));
    case kRecordCommand:
      return RecordCommand(static_cast<TKavDS>(message.WParam));
    case kBuildSystemMenu:
      SystemMenu();
      return;
    case kProgramNumbers:
      message.Result = ProgramNumberAnswer(*this, message);
      return;
    case kMirroredWindow:
      message.Result = 0;
      return;
    case kDesignedControl:
      if (const auto* control = std::any_cast<DesignedControl>(&message.Data))
        KeepDesignedState(*this, *control);
      return;
    case kEditCommand:
      return EditCommand(static_cast<EditAction>(message.WParam));
    case kCallLater:
      if (pending_caller != this) return;
      if (const TNotifyEvent call = std::exchange(pending_call, nullptr)) call();
      return;
    case kGetForm:
      message.Data = FormReference(*this);
      return;
    case kOnScreen:
      if (!IsOpen()) return;
      KeepInsideHost(*this);
      FormReady();
      return DebugTrace("Open Form", Caption());
    default:
      TForm::WndProc(message);
  }
}

bool TBasisKavForm::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowStateChange:
      Guarded([this] {
        if (isMinimized()) CallDesktopEvent(DesktopEvent::kMinimized);
        if (isMaximized()) LimitMaximized(*this);
      });
      break;
    case QEvent::Show:
      // A dialog that belongs to no window gets an entry of its own in the task bar.
      Guarded([this] {
        if (IsModal() && windowHandle() && CurrentBasisClass && IsAppWindowStyle())
          windowHandle()->setTransientParent(nullptr);
      });
      break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      Guarded([this] { AppActivated(QGuiApplication::applicationState() == Qt::ApplicationActive); });
      break;
    case QEvent::DragEnter:
      event->setAccepted(static_cast<QDropEvent*>(event)->mimeData()->hasUrls());
      return true;
    case QEvent::Drop:
      // Later, so that the drag's source is not kept waiting while the wizard is open.
      PostCall(this, [this, files = static_cast<QDropEvent*>(event)->mimeData()->urls()] {
        ImportDroppedFiles(*this, files);
      });
      event->accept();
      return true;
    default:
      break;
  }
  return TForm::event(event);
}

TBasisKavForm& ShowModeless(std::unique_ptr<TBasisKavForm> form) {
  form->Internals().owns_itself = true;
  form->Show();
  return *form.release();
}

void DestroyForm(TBasisKavForm& form) {
  form.Internals().records.Release();
  if (form.IsModal())
    form.AbortModal();
  else if (form.Internals().owns_itself)
    delete &form;
}

TBasisKavForm* ActiveKavForm() { return dynamic_cast<TBasisKavForm*>(ActiveForm()); }
