#include "forms/main_menu_module.h"

#include <QStatusBar>

#include "controls/grids/grid_texts.h"
#include "controls/lookups/commercial_windows.h"
#include "core/baselib/messages.h"
#include "core/session/exception_engine.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/form_internals.h"
#include "forms/menu/base_menu.h"
#include "forms/menu/program_dispatch.h"
#include "forms/services/form_lookups.h"
#include "forms/services/host_window.h"
#include "platform/base/format_settings.h"
#include "platform/system/registry.h"
#include "platform/ui/components.h"

namespace {

// The thread's data modules, the newest at the end.
thread_local std::vector<TBasGFrmDM*> live_modules;

// A service has no user whose date format it could take.
void ApplyServiceDateFormat() {
  if (Session().LoginName != u"SYSTEM") return;
  const QString format = TRegistry(kSuiteRegistryKey).ReadString("UIFormatSettings");
  if (format.isEmpty()) return;
  TFormatSettings settings = FormatSettings();
  settings.ShortDateFormat = format;
  settings.DateSeparator = u'.';
  SetFormatSettings(settings);
}

TBasisKavForm* AsForm(const QPointer<QObject>& form) { return static_cast<TBasisKavForm*>(form.data()); }

TBasisKavForm* FormIn(const TMessage& message) {
  const auto* form = std::any_cast<QPointer<TBasisKavForm>>(&message.Data);
  return form ? form->data() : nullptr;
}

}  // namespace

TBasGFrmDM::TBasGFrmDM(int modul, bool only_for_menu)
    : TorvanMenu(BaseMenu()), modul_(modul), only_for_menu_(only_for_menu), buttons_(*this) {
  ApplyServiceDateFormat();
  TXQuery().OpenForTestConnection();
  TKavExpEngine::Install();
  if (!only_for_menu) LocalizeGridResourceStrings();
  buttons_.LoadMappings();
  live_modules.push_back(this);
}

TBasGFrmDM::~TBasGFrmDM() {
  CloseOpenedForm();
  std::erase(live_modules, this);
}

void TBasGFrmDM::CompleteMenu() {
  SetCaptionsByTag(TorvanMenu, modul_);
  if (Session().KWIVarMi) AddKwiPrograms(TorvanMenu, modul_);
  AddUserReports(TorvanMenu, modul_);
}

void TBasGFrmDM::RunProgram(int modul, int program) {
  RunMenuProgram(objectName(), TorvanMenu, modul, program);
}

std::vector<TBasisKavForm*> TBasGFrmDM::OpenFormList() const {
  std::vector<TBasisKavForm*> open;
  for (const auto& form : forms_)
    if (form && AsForm(form)->IsOpen()) open.push_back(AsForm(form));
  return open;
}

TBasisKavForm* TBasGFrmDM::GetActiveForm() const {
  return active_form_ && AsForm(active_form_)->IsOpen() ? AsForm(active_form_) : nullptr;
}

TBasisKavForm* TBasGFrmDM::ActiveOnSorguForm() const {
  const std::vector<TBasisKavForm*> open = OpenFormList();
  return open.empty() ? nullptr : open.back();
}

void TBasGFrmDM::CloseOpenedForm() {
  // The newest first: it may lean on the form that opened it.
  while (!forms_.empty()) {
    TBasisKavForm* form = AsForm(forms_.back());
    forms_.pop_back();
    if (form) DestroyForm(*form);
  }
}

void TBasGFrmDM::RegisterForm(TBasisKavForm& form) {
  UnregisterForm(form);
  forms_.emplace_back(&form);
}

void TBasGFrmDM::UnregisterForm(const TBasisKavForm& form) {
  std::erase_if(forms_, [&form](const QPointer<QObject>& listed) { return listed == &form; });
  if (active_form_ == &form) active_form_ = nullptr;
}

void TBasGFrmDM::PostActiveKavrelModul() {
  PostMessage(HostWindow(), host_message::kModuleActivated, modul_, 0, QPointer<QObject>(this));
}

void TBasGFrmDM::PostActiveKavrelForm(TBasisKavForm& form) {
  active_form_ = &form;
  PostMessage(HostWindow(), host_message::kFormActivated, modul_, 0, FormReference(form));
}

void TBasGFrmDM::NotifyDataForPlugins(int event, const std::function<QString()>& data) {
  QObject* host = HostWindow();
  if (ActiveKavForm() && ::Handles(host, host_message::kPluginData))
    SendMessage(host, host_message::kPluginData, event, 0, data());
}

void TBasGFrmDM::Status_Yaz(const QString& text, bool finished) {
  progress_text_ = finished ? QString() : text;
}

void TBasGFrmDM::YazStatusBar(const QString& text) {
  const TBasisKavForm* form = GetActiveForm();
  if (!form) return;
  for (QStatusBar* bar : ComponentsOf<QStatusBar>(*form)) {
    if (bar->objectName() != u"StatusBarInfo") continue;
    bar->showMessage(text);
    bar->repaint();
  }
  status_text_ = text;
}

void TBasGFrmDM::DoOnF2rehber() { CallF2Rehber(nullptr); }

void TBasGFrmDM::WndProc(TMessage& message) {
  TBasisKavForm* form = FormIn(message);
  if (message.Msg == module_message::kSpecialLookup && form) {
    OpenSpecialLookup(*form, static_cast<int>(message.WParam) - Qt::Key_0);
  } else if (message.Msg == module_message::kDbOperation) {
    const auto button = static_cast<RecordButton>(message.WParam);
    // A press is queued, so by now the button may have been switched off; it must not switch itself on.
    if (!message.LParam) buttons_.GetButton(button).SetEnabled(false);
    if (button == RecordButton::kLastValue && form) form->ActivateForm();
    buttons_.Press(button);
  }
}

TBasGFrmDM* TKavrelMainFormDispatcher::GetBasGFrm(const QObject* component) {
  for (; component; component = component->parent())
    if (const auto* form = dynamic_cast<const TBasisKavForm*>(component); form && form->GetMainForm())
      return form->GetMainForm();
  return live_modules.empty() ? nullptr : live_modules.back();
}
