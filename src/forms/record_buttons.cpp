#include "forms/record_buttons.h"

#include <QAbstractItemView>
#include <QComboBox>

#include "controls/edits/custom_edit.h"
#include "controls/grids/grid.h"
#include "controls/grids/query_json.h"
#include "core/baselib/host_library.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/base_form.h"
#include "forms/form_navigator.h"
#include "forms/form_services.h"
#include "forms/main_menu_module.h"
#include "forms/records/form_visuals.h"
#include "forms/records/lock_dialog.h"
#include "forms/records/record_services.h"
#include "forms/services/form_keys.h"
#include "forms/services/host_window.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/focus.h"

namespace {

using enum RecordButton;

constexpr unsigned char kKeep = 2;
// clang-format off
constexpr ButtonStates kBrowse         {1, 1, 1, 1, 1, 1, 0, 0};
constexpr ButtonStates kEditing        {0, 0, 0, 0, 0, 0, 1, 1};
constexpr ButtonStates kEditNavigable  {1, 1, 1, 1, 0, 0, 1, 1};
constexpr ButtonStates kBrowseNoDelete {1, 1, 1, 1, 1, 0, 0, 0};
constexpr ButtonStates kViewOnly       {1, 1, 1, 1, 0, 0, 0, 0};
constexpr ButtonStates kAllOff         {0, 0, 0, 0, 0, 0, 0, 0};
constexpr ButtonStates kPostOnly       {0, 0, 0, 0, 0, 0, 1, 0};
constexpr ButtonStates kNoInsertDelete {2, 2, 2, 2, 0, 0, 2, 2};
constexpr ButtonStates kParamKeep      {0, 0, 0, 0, 0, 0, 2, 2};
constexpr ButtonStates kUnchanged      {2, 2, 2, 2, 2, 2, 2, 2};
// clang-format on

constexpr int kVoucherRefusesDelete = -22;
constexpr int kNoRecordToTag = -6135;
constexpr int kNoRecordToLock = -6314;
constexpr int kChangeLogProgram = 99;

constexpr const char* kAuditFields[] = {"KAYITYAPANKUL", "KAYITTARIHI", "DUZELTMEYAPANKUL", "DUZELTMETARIHI"};

struct Command {
  TKavDS command;
  RecordButton button;
  void (*run)(TXQuery&);
  const char* menu_item = nullptr;
};

// In the order of TKavDS.
constexpr Command kCommands[] = {
    {ndsFirst, kFirst, [](TXQuery& query) { query.First(); }, "Menuilk"},
    {ndsLast, kLast, [](TXQuery& query) { query.Last(); }, "MenuSon"},
    {ndsNext, kNext, [](TXQuery& query) { query.Next(); }, "MenuSonraki"},
    {ndsPrior, kPrior, [](TXQuery& query) { query.Prior(); }, "MenuOnceki"},
    {ndsInsert, kInsert, [](TXQuery& query) { query.Insert(); }},
    {ndsCancel, kCancel, [](TXQuery& query) { query.Cancel(); }},
    {ndsPost, kPost, [](TXQuery& query) { query.Post(); }},
    {ndsDelete, kDelete, [](TXQuery& query) { query.Delete(); }},
};

ButtonStates StatesOnBinding(const TXQuery& query, RecordMode mode) {
  switch (mode) {
    case RecordMode::kNoDelete:
      return kBrowseNoDelete;
    case RecordMode::kNoInsert:
      return kEditNavigable;
    case RecordMode::kViewOnly:
      return kViewOnly;
    case RecordMode::kParameters:
      return kEditing;
    default:
      if (!query.Active()) return kUnchanged;
      return query.RecStatus() == dsBrowse ? kBrowse : kEditNavigable;
  }
}

// Empty when the buttons stay as they are.
std::optional<ButtonStates> StatesOnRefresh(const TXQuery& query, RecordMode mode) {
  const bool editing = query.Editing();
  if (!query.Active()) {
    const bool restricted = mode == RecordMode::kNoInsert || mode == RecordMode::kViewOnly;
    return restricted ? std::optional(kNoInsertDelete) : std::nullopt;
  }
  switch (mode) {
    case RecordMode::kNoDelete:
      return editing ? kEditing : kBrowseNoDelete;
    case RecordMode::kNoInsert:
      return editing ? kEditing : kViewOnly;
    case RecordMode::kViewOnly:
      return editing ? kAllOff : kViewOnly;
    case RecordMode::kParameters:
      return editing ? kEditing : kParamKeep;
    case RecordMode::kPostOnly:
      return kPostOnly;
    default:
      return editing ? kEditing : kBrowse;
  }
}

TBasisKavForm* OwningForm(const QObject* component) {
  for (; component; component = component->parent())
    if (auto* form = dynamic_cast<const TBasisKavForm*>(component)) return const_cast<TBasisKavForm*>(form);
  return nullptr;
}

QSet<std::pair<int, int>> ReadMapping(const QString& table) {
  QSet<std::pair<int, int>> programs;
  for (const auto& row : TXQuery("SELECT DISTINCT MODUL_NO,PROGRAM_NO FROM " + table))
    programs.insert({row["MODUL_NO"].AsInteger(), row["PROGRAM_NO"].AsInteger()});
  return programs;
}

bool ListsCurrentProgram(const QSet<std::pair<int, int>>& programs) {
  return CurrentBasisClass && programs.contains({Session().Kavrel_Modul, Session().Kavrel_Program});
}

// The program whose rights govern the locks of a program's documents.
int LockRightsProgram(int modul, int program) {
  static const QMap<int, int> invoices{{1, 160},  {2, 161},  {3, 162}, {4, 163},
                                       {11, 164}, {12, 166}, {75, 165}};
  static const QMap<int, int> accounting{{4, 314}};
  static const QMap<int, int> others{{1, 71}, {4, 29}, {12, 70}};
  if (modul == ModulNo(nmFatura)) return invoices.value(program, program);
  return (modul == ModulNo(nmMuhasebe) ? accounting : others).value(program, program);
}

// A button that cannot be judged stays off; the user meets the cause when working with the record.
template <typename Check>
bool OffOnError(Check check) {
  try {
    return check();
  } catch (const Exception&) {
    return false;
  }
}

bool DeleteIsRefused(TBasisKavForm* form) {
  const auto& refuses = UpperFormServices().IsFormIntegrationEditable;
  return form && refuses && refuses(*form);
}

bool HasKey(TBasisKavForm& form) { return !form.GetLogKeyData().join(QString()).isEmpty(); }

// Lists and grids page by themselves.
bool PagesByItself(const QWidget* control) {
  for (; control; control = control->parentWidget())
    if (dynamic_cast<const TGrid*>(control) || dynamic_cast<const QAbstractItemView*>(control)) return true;
  return false;
}

// A combo box would take Ctrl+Home and Ctrl+End for its first and last items as well.
bool ChangesItemByKey(const QWidget* control) { return dynamic_cast<const QComboBox*>(control) != nullptr; }

std::optional<TKavDS> CommandOfKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if ((modifiers & ~Qt::ShiftModifier) == Qt::ControlModifier) {
    if (key.key() == Qt::Key_Home) return ndsFirst;
    if (key.key() == Qt::Key_End) return ndsLast;
  }
  if (modifiers != Qt::NoModifier) return {};
  static const QMap<int, TKavDS> plain{{Qt::Key_PageUp, ndsPrior}, {Qt::Key_PageDown, ndsNext},
                                       {Qt::Key_F5, ndsPost},      {Qt::Key_F6, ndsCancel},
                                       {Qt::Key_F7, ndsDelete},    {Qt::Key_F8, ndsInsert}};
  return plain.contains(key.key()) ? std::optional(plain[key.key()]) : std::nullopt;
}

}  // namespace

void TNavButton::SetEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) != enabled && OnEnabledChanged) OnEnabledChanged();
}

RecordButtons::RecordButtons(TBasGFrmDM& module) : module_(module) {}

void RecordButtons::LoadMappings() {
  logged_ = ReadMapping("KAVRELLOG_MAPPING");
  tagged_ = ReadMapping("HASHTAGTABLEVIEW_MAPPING");
  locked_ = ReadMapping("LOCKEDDATA_MAPPING");
}

TXQuery* RecordButtons::GlobInQ() const { return static_cast<TXQuery*>(query_.data()); }

TNavButton& RecordButtons::GetButton(RecordButton button) { return buttons_.at(static_cast<int>(button)); }

void RecordButtons::SetDS(TXQuery& query, RecordMode mode) {
  custom_ = false;
  query_ = &query;
  HookNotifications(query);
  DBButonlari(StatesOnBinding(query, mode));
  if (mode == RecordMode::kFull) ShowNavigatorOf(&query);
}

void RecordButtons::SetCustomDS(TBasisKavForm& form, const ButtonStates& states) {
  query_ = nullptr;
  custom_ = true;
  DBButonlari(states);
  ShowNavigatorOf(&form);
}

void RecordButtons::ResetDS() {
  query_ = nullptr;
  custom_ = false;
  DBButonlari(kAllOff);
}

void RecordButtons::KavButonSet(RecordMode mode) {
  if (!query_) return;
  const std::optional<ButtonStates> states = StatesOnRefresh(*GlobInQ(), mode);
  if (!states) return;
  DBButonlari(*states);
  if (mode == RecordMode::kFull) ShowNavigatorOf(query_);
}

void RecordButtons::SetDSAndRefresh(TXQuery& query, RecordMode mode) {
  custom_ = false;
  query_ = &query;
  HookNotifications(query);
  // What the refresh sets overrides what the binding set; what it keeps, the binding's state keeps.
  ButtonStates states = StatesOnBinding(query, mode);
  if (const std::optional<ButtonStates> refreshed = StatesOnRefresh(query, mode))
    for (size_t index = 0; index < states.size(); ++index)
      if ((*refreshed)[index] < kKeep) states[index] = (*refreshed)[index];
  DBButonlari(states);
  if (mode == RecordMode::kFull) ShowNavigatorOf(&query);
}

void RecordButtons::HookNotifications(TXQuery& query) {
  const QPointer<TBasGFrmDM> module = &module_;
  query.OnPluginNotify = [module, &query](int event) {
    if (module) module->NotifyDataForPlugins(event, [&query] { return QueryRecordToJsonText(query); });
  };
  query.OnMasterFieldValuesChanged = [module, &query] {
    TBasisKavForm* form = module && module->Buttons().GlobInQ() == &query ? OwningForm(&query) : nullptr;
    if (form && form == module->GetActiveForm()) MasterFieldValuesChanged(*form);
  };
}

void RecordButtons::ShowNavigatorOf(const QObject* control) const {
  TBasisKavForm* form = OwningForm(control);
  if (!form) form = module_.GetActiveForm();
  if (form && !form->EnableDbNavigationMenu()) form->SetEnableDbNavigationMenu(true);
}

void RecordButtons::DBButonlari(const ButtonStates& states) {
  for (size_t index = 0; index < states.size(); ++index)
    if (states[index] < kKeep) buttons_[index].SetEnabled(states[index]);
  TBasisKavForm* form = ActiveKavForm();
  UpdateServiceButtons(form);
  if (QObject* host = HostWindow(); ::Handles(host, host_message::kButtonState))
    for (int index = 0; index <= static_cast<int>(kLastValue); ++index)
      PostMessage(host, host_message::kButtonState, index, buttons_[index].Enabled());
  MirrorTo(form);
}

void RecordButtons::UpdateServiceButtons(TBasisKavForm* form) {
  const bool commercial = CurrentBasisClass && Session().KavrelPrg == npDazid;
  GetButton(kUserInfo).SetEnabled(HasAuditInfo());
  GetButton(kLastValue).SetEnabled(true);
  GetButton(kLog).SetEnabled(CheckAndGetLogButtonEnabled());
  GetButton(kTag).SetEnabled(CheckAndGetTagButtonEnabled());
  GetButton(kLink).SetEnabled(GetButton(kTag).Enabled());
  // With nothing bound the form may be closing, and no longer able to name its record.
  GetButton(kLock).SetEnabled((query_ || custom_) && CheckAndGetLockButtonEnabled(form));
  GetButton(kDataImport).SetEnabled(CheckAndGetDataImportButtonEnabled(form));
  GetButton(kDataVis).Visible = commercial;
  GetButton(kDataVis).SetEnabled(commercial && GetButton(kUserInfo).Enabled());
}

void RecordButtons::MirrorTo(TBasisKavForm* form) {
  TKavrelFormNavigator* navigator = form ? form->FormNavigator() : nullptr;
  if (!navigator) return;
  if (held_mirror_ && held_mirror_->navigator == navigator) {
    held_mirror_->looks.emplace();
    for (int index = 0; index < kRecordButtonCount; ++index)
      (*held_mirror_->looks)[index] = {buttons_[index].Enabled(), buttons_[index].Visible};
    return;
  }
  for (int index = 0; index < kRecordButtonCount; ++index) {
    navigator->SetButtonEnable(static_cast<RecordButton>(index), buttons_[index].Enabled());
    navigator->SetButtonVisible(static_cast<RecordButton>(index), buttons_[index].Visible);
  }
}

void RecordButtons::ShowHeldMirror() {
  const std::optional<HeldMirror> held = std::exchange(held_mirror_, std::nullopt);
  if (!held || !held->navigator || !held->looks) return;
  for (int index = 0; index < kRecordButtonCount; ++index) {
    held->navigator->SetButtonEnable(static_cast<RecordButton>(index), (*held->looks)[index].first);
    held->navigator->SetButtonVisible(static_cast<RecordButton>(index), (*held->looks)[index].second);
  }
}

void RecordButtons::RunHoldingBar(TBasisKavForm* form, const std::function<void()>& command) {
  // A command run within another runs under its hold; a form without a bar has nothing to hold.
  TKavrelFormNavigator* navigator = form ? form->FormNavigator() : nullptr;
  if (held_mirror_ || !navigator) return command();
  held_mirror_ = HeldMirror{navigator, std::nullopt};
  const ScopeExit release([this] { ShowHeldMirror(); });
  command();
}

void RecordButtons::UpdateLockButtonEnabled() {
  TBasisKavForm* form = ActiveKavForm();
  if (!form) return;
  GetButton(kLock).SetEnabled(CheckAndGetLockButtonEnabled(form));
  MirrorTo(form);
}

bool RecordButtons::HasAuditInfo() const {
  const TXQuery* query = GlobInQ();
  if (!query || !query->Active() || query->RecStatus() == dsInsert) return false;
  return std::ranges::any_of(kAuditFields, [query](const char* name) { return query->FindField(name); });
}

bool RecordButtons::CheckAndGetLogButtonEnabled() const {
  return ListsCurrentProgram(logged_) && Session().Log_Tutulacak && IsMsSQL() && OffOnError([] {
           return CheckDateLock(ModulNo(nmLog), kChangeLogProgram, LockOperation::kView, {.show = false});
         });
}

bool RecordButtons::CheckAndGetTagButtonEnabled() const {
  return ListsCurrentProgram(tagged_) && Session().KavrelPrg == npDazid;
}

bool RecordButtons::CheckAndGetLockButtonEnabled(TBasisKavForm* form) const {
  return form && ListsCurrentProgram(locked_) && OffOnError([form] {
           if (!form->CheckLockBtnEnable()) return false;
           const int modul = Session().Kavrel_Modul;
           return Session().AdminMi ||
                  CheckDateLock(modul, LockRightsProgram(modul, Session().Kavrel_Program),
                                LockOperation::kInsert, {.show = false});
         });
}

bool RecordButtons::CheckAndGetDataImportButtonEnabled(const TBasisKavForm* form) {
  return form && form->EnableDragDropExcelImport();
}

void RecordButtons::Press(RecordButton button) {
  if (!GetButton(button).Enabled()) return;
  if (const auto* command = std::ranges::find(kCommands, button, &Command::button);
      command != std::end(kCommands))
    return RunCommand(command->command);
  if (button == kUserInfo) return ShowAuditInfo();
  if (button == kLastValue) return WriteLastValue();
  if (TBasisKavForm* form = ActiveKavForm()) RunService(button, *form);
}

void RecordButtons::RunCommand(TKavDS command) {
  const QPointer<TBasisKavForm> form = ActiveKavForm();
  if (command == ndsDelete && DeleteIsRefused(form)) return ShowError(kVoucherRefusesDelete);
  if (command == ndsPost && form && !CommitActiveControl(form)) return;
  if (const char* item = kCommands[command].menu_item) module_.TorvanMenu[item].Click();
  if (query_) RunHoldingBar(form, [&] { kCommands[command].run(*GlobInQ()); });
  if (form) form->KavDSMes(command);
}

void RecordButtons::RunService(RecordButton button, TBasisKavForm& form) {
  switch (button) {
    case kLog:
      return LogAc(form);
    case kTag:
      if (!HasKey(form) || !form.ValidateLogKeyData()) return ShowError(kNoRecordToTag);
      return ShowTagEditor(form, TagTarget::kRecord);
    case kLink:
      if (HasKey(form)) GenerateLink(form, true);
      return;
    case kLock:
      if (!HasKey(form) || !form.ValidateLogKeyData()) return ShowError(kNoRecordToLock);
      return ShowLockSettings(form, Session().Kavrel_Modul, Session().Kavrel_Program);
    case kDataImport:
      return form.DataImportWizardShow({});
    case kDataVis:
      return ShowDV(form);
    default:
      return;
  }
}

void RecordButtons::ShowAuditInfo() const {
  if (!HasAuditInfo()) return;
  QString text;
  for (const char* name : kAuditFields)
    if (const TField* field = GlobInQ()->FindField(name))
      text += name + ("=" + field->AsString()) + kLineBreak;
  OrvelKayitDetayGoster(text);
}

void RecordButtons::WriteLastValue() const {
  const TBasisKavForm* form = module_.GetActiveForm();
  QWidget* control = form ? form->ActiveControl() : ScreenActiveControl();
  if (auto* edit = dynamic_cast<TCustomEdit*>(control)) return edit->SonDegerYaz();
  if (!control) return;
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent key(type, Qt::Key_Right, Qt::ControlModifier);
    QCoreApplication::sendEvent(control, &key);
  }
}

bool RecordButtons::OnChildFormKeyDown(const QKeyEvent& key, TBasisKavForm& form) {
  const std::optional<TKavDS> command = CommandOfKey(key);
  if (!command) {
    HandleDesktopKey(form, key);
    return false;
  }
  const bool to_an_end = *command == ndsFirst || *command == ndsLast;
  const bool used_up = to_an_end && ChangesItemByKey(form.ActiveControl());
  RunKeyCommand(*command, form);
  return used_up;
}

void RecordButtons::RunKeyCommand(TKavDS command, TBasisKavForm& form) {
  if (command == ndsDelete && DeleteIsRefused(ActiveKavForm())) return;
  // A save first finishes the field being typed in, as leaving it would; a refusal there stops the save.
  if (command == ndsPost && !CommitActiveControl(&form)) return;
  const bool paging = command == ndsPrior || command == ndsNext;
  const bool left_to_control = paging && (!form.ActiveControl() || PagesByItself(form.ActiveControl()));
  const QPointer<TBasisKavForm> alive = &form;
  if (query_ && OwningForm(query_) == &form && GetButton(kCommands[command].button).Enabled() &&
      !left_to_control)
    RunHoldingBar(&form, [&] { kCommands[command].run(*GlobInQ()); });
  if (alive) form.KavDSMes(command);
}
