#pragma once

#include <QMainWindow>
#include <memory>

#include "platform/ui/form.h"
#include "suite/host/user_session.h"

class ProgramPanel;
class QStackedWidget;
class QTabBar;

// The main window: the program menu beside a tab for each open form. It holds the user's session.
class ReminderService;

class Desktop : public QMainWindow, public FormDesktop, public MessageTarget {
 public:
  explicit Desktop(const UserAccount& account);
  ~Desktop() override;

  const std::vector<ProgramEntry>& Programs() const { return programs_; }
  // Brings the program's tab to the front, or opens it. A dialog returns when it has been closed.
  void OpenProgram(int program);
  // A program that the stock module serves outside its menu, often of another module.
  void OpenProgram(int module, int program);
  void OpenSustainabilityDashboard();
  // The window was closed so that someone else can sign in.
  bool SignedOut() const { return signed_out_; }

  QWidget* DesktopWindow() override { return this; }
  void Present(TForm& form) override;
  void Withdraw(TForm& form) override;
  void WndProc(TMessage& message) override;
  // It shows no record buttons of its own and has no add-ons to hand a written row to.
  bool Handles(int msg) const override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildWorkArea();
  void TellThatTheReminderServiceIsElsewhere();
  void BuildStatusBar(const UserAccount& account);
  void AddShortcuts();

  void OpenMenuItem(const QString& name);
  TForm* FormAt(int tab) const;
  int TabOf(const QWidget& form) const;
  void ShowCurrentTab();
  // The window's title names the screen in front, then the company.
  void ShowTitle();
  void ShowTabMenu(const QPoint& point);
  void StepTab(int step);
  void CloseTab(int tab);
  bool CloseAllTabs();
  void ToggleMenu();

  std::unique_ptr<UserSession> session_;
  std::unique_ptr<ReminderService> reminders_;
  std::vector<ProgramEntry> programs_;
  ProgramPanel* panel_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;  // the start page, then the forms
  bool signed_out_ = false;
  QString title_;
};
