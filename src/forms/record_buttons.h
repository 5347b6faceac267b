#pragma once

#include <QPointer>
#include <QSet>
#include <array>
#include <functional>
#include <optional>

#include "forms/record_commands.h"

class QKeyEvent;
class TBasGFrmDM;
class TBasisKavForm;
class TKavrelFormNavigator;
class TXQuery;

// The state of one shared record button.
class TNavButton {
 public:
  std::function<void()> OnEnabledChanged;
  bool Visible = true;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

 private:
  bool enabled_ = false;
};

// A module's one set of record buttons. They act on the bound query and are mirrored to the active form's
// record bar and to the host. Screens normally leave all this to TBasisKavForm::UseRecords.
class RecordButtons {
 public:
  explicit RecordButtons(TBasGFrmDM& module);

  // Reads which programs have change logs, tags and locks.
  void LoadMappings();

  // Binds the query, as SetDS and its variants do.
  void SetDS(TXQuery& query, RecordMode mode = RecordMode::kFull);
  // The form drives the buttons itself.
  void SetCustomDS(TBasisKavForm& form, const ButtonStates& states = kAllButtonsOn);
  void ResetDS();
  // Sets the buttons from the bound query's state, as KavButonSet and its variants do.
  void KavButonSet(RecordMode mode = RecordMode::kFull);
  // SetDS and then KavButonSet, the buttons switched once to where the two leave them.
  void SetDSAndRefresh(TXQuery& query, RecordMode mode);
  void DBButonlari(const ButtonStates& states);

  // The bound query, or null.
  TXQuery* GlobInQ() const;
  TNavButton& GetButton(RecordButton button);

  // Does nothing when the button is disabled.
  void Press(RecordButton button);
  // The record keys and the desktop's keys, for every key that a form sees. True when the key was used up,
  // so that the control in focus must not act on it as well.
  bool OnChildFormKeyDown(const QKeyEvent& key, TBasisKavForm& form);

  void UpdateLockButtonEnabled();
  bool CheckAndGetLogButtonEnabled() const;
  bool CheckAndGetTagButtonEnabled() const;
  bool CheckAndGetLockButtonEnabled(TBasisKavForm* form) const;
  static bool CheckAndGetDataImportButtonEnabled(const TBasisKavForm* form);

 private:
  using ProgramSet = QSet<std::pair<int, int>>;

  void HookNotifications(TXQuery& query);
  void ShowNavigatorOf(const QObject* control) const;
  void UpdateServiceButtons(TBasisKavForm* form);
  void MirrorTo(TBasisKavForm* form);
  void ShowHeldMirror();
  // Runs a record command with the form's bar held: a save turns the buttons off and on again as its query
  // closes, opens and starts a new row, and the bar is shown only where the command leaves it.
  void RunHoldingBar(TBasisKavForm* form, const std::function<void()>& command);
  bool HasAuditInfo() const;
  void RunCommand(TKavDS command);
  void RunKeyCommand(TKavDS command, TBasisKavForm& form);
  void RunService(RecordButton button, TBasisKavForm& form);
  void ShowAuditInfo() const;
  void WriteLastValue() const;

  TBasGFrmDM& module_;
  std::array<TNavButton, kRecordButtonCount> buttons_;
  QPointer<QObject> query_;
  bool custom_ = false;
  ProgramSet logged_;
  ProgramSet tagged_;
  ProgramSet locked_;
  // The bar held while a command runs, and what it is to show once the command ends: each button's enabled
  // and visible, if the buttons were mirrored to it meanwhile.
  struct HeldMirror {
    QPointer<TKavrelFormNavigator> navigator;
    std::optional<std::array<std::pair<bool, bool>, kRecordButtonCount>> looks;
  };
  std::optional<HeldMirror> held_mirror_;
};
