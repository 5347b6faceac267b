#pragma once

#include <QPointer>
#include <functional>
#include <vector>

#include "forms/menu/menu_item.h"
#include "forms/record_buttons.h"
#include "platform/ui/messages.h"

class TBasisKavForm;

// A module's main-menu data module: its menu, its record buttons and its open forms. It is its own message
// window (forms/window_messages.h).
class TBasGFrmDM : public QObject, public MessageTarget {
 public:
  TBasGFrmDM(int modul, bool only_for_menu);
  // Frees the forms that it owns.
  ~TBasGFrmDM() override;

  TMenuItem TorvanMenu;
  // Whether the desktop's button for the module's parameters is enabled.
  TNavButton ParameterButton;
  // A report is being run without a user.
  bool fFromRaporCalistir = false;

  int KavrelModul() const { return modul_; }
  void SetKavrelModul(int modul) { modul_ = modul; }
  bool CreatedForOnlyGetMenu() const { return only_for_menu_; }

  RecordButtons& Buttons() { return buttons_; }

  // Opens a program through its menu item.
  void RunProgram(int modul, int program);

  // In the order in which they were opened.
  std::vector<TBasisKavForm*> OpenFormList() const;
  TBasisKavForm* GetActiveForm() const;
  // The form opened last; null when none is open.
  TBasisKavForm* ActiveOnSorguForm() const;
  // Frees the open forms without asking them.
  void CloseOpenedForm();

  void RegisterForm(TBasisKavForm& form);
  void UnregisterForm(const TBasisKavForm& form);
  void PostActiveKavrelModul();
  void PostActiveKavrelForm(TBasisKavForm& form);
  // Hands a row to the host's add-ons; `data` makes it only for a host that can take it.
  void NotifyDataForPlugins(int event, const std::function<QString()>& data);

  // Shows a text in the module's status bar, until a call that says the work is finished.
  void Status_Yaz(const QString& text, bool finished);
  // Shows a text in the active form's status bar "StatusBarInfo" and in the module's.
  void YazStatusBar(const QString& text);
  QString StatusText() const { return progress_text_.isEmpty() ? status_text_ : progress_text_; }

  // Opens the F2 lookup and keeps the choice as the thread's last one.
  void DoOnF2rehber();

  void WndProc(TMessage& message) override;

 protected:
  // Gives the items their captions by Tag, and adds the session's own programs and reports.
  void CompleteMenu();

 private:
  int modul_;
  bool only_for_menu_;
  RecordButtons buttons_;
  std::vector<QPointer<QObject>> forms_;
  QPointer<QObject> active_form_;
  QString status_text_;
  QString progress_text_;
};

class TKavrelMainFormDispatcher {
 public:
  // The data module of the form that holds the component, else the thread's newest; null when there is none.
  static TBasGFrmDM* GetBasGFrm(const QObject* component = nullptr);
};
