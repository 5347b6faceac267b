/*
 * Builds the main window and keeps one tab for each form it presents. A form comes in through
 * Present and goes out through Withdraw; the tab's data holds the form's pointer, and FormAt and
 * TabOf translate between the two. The page stack has the start page at index 0, so tab and page
 * numbers differ and must not be mixed. A change of tab leads to ShowCurrentTab, which picks the
 * page, activates the form and renews the title. Closing goes through CloseTab, where the form may
 * refuse.
 */
#include "suite/host/desktop.h"

#include <QCloseEvent>
#include <QLabel>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/baselib/program_names.h"
#include "core/baselib/servers.h"
#include "core/modules/module_object.h"
#include "forms/base_form.h"
#include "forms/menu/menu_item.h"
#include "forms/window_messages.h"
#include "module/entry_points.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/popup_menu.h"
#include "suite/host/notification_store.h"
#include "suite/host/program_panel.h"
#include "suite/host/reminder_service.h"
#include "suite/host/start_page.h"
#include "suite/host/task_store.h"
#include "suite/host/task_window.h"
#include "suite/host/theme.h"
#include "suite/siblings/language.h"

namespace {

constexpr QSize kWindowSize(1366, 768);
constexpr int kMenuWidth = 290;

// An unselected tab has its top border in the bar's own colour, so selecting it recolours the line
// without moving the caption.
constexpr auto kTabStyle = R"(
  QTabBar { background: #e1e6ee; }
  QTabBar::tab { background: #e1e6ee; color: #4c5666; padding: 6px 10px 7px 14px; border: none;
                 border-top: 2px solid #e1e6ee; border-right: 1px solid #cfd5df; }
  QTabBar::tab:hover { background: #ebeef4; }
  QTabBar::tab:selected { background: #f4f6f9; color: #1c2430; border-top-color: #2563c4; })";

constexpr auto kStatusStyle = R"(
  QStatusBar { background: #e9edf3; border-top: 1px solid #cfd5df; }
  QStatusBar::item { border: none; })";

// Qt takes a single & in a tab's text as a shortcut mark, so "R&D" is passed as "R&&D" to show as
// R&D.
QString TabTitle(const QWidget& form) { return form.windowTitle().replace('&', "&&"); }

// The button is made without a parent; the status bar or tab bar it is put in becomes its owner.
// It takes no focus, so a click leaves the keyboard with the form.
QToolButton* FlatButton(const QString& icon, const QString& hint, std::function<void()> click) {
  auto* button = new QToolButton;
  button->setIcon(TintedIcon(icon, theme::kMutedText));
  button->setToolTip(hint);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  Connect(button, &QToolButton::clicked, button, std::move(click));
  return button;
}

QWidget* StatusItem(const QString& icon, const QString& text) {
  auto* picture = new QLabel;
  picture->setPixmap(TintedIcon(icon, theme::kMutedText).pixmap(16));
  auto* item = new QWidget;
  auto* row = new QHBoxLayout(item);
  row->setContentsMargins(10, 0, 10, 0);
  row->addWidget(picture);
  row->addWidget(StyledLabel(text, item->palette().color(QPalette::WindowText)));
  return item;
}

// The programs of other modules that the stock module serves, where the menu has none of them.
TMenuItem OtherModulesMenu() {
  // Module and program are written into the item's name, which is all that OnChosen hands back:
  // module 3, program 15 becomes Diger__3__15.
  TMenuItem group{.Name = kOtherModulesMenu, .Caption = Localized("Diğer Modüller", "Other Modules")};
  for (const auto& [module, program] : ProgramsOutsideMenu())
    group.Add({.Name = QString("Diger__%1__%2").arg(module).arg(program),
               .Caption = GetProgramAdi(module, program)});
  return group;
}

}  // namespace

// The session receives this window before the panel, tab and page pointers have their values,
// because session_ is the first member. Nothing may call back into the widgets until the body has
// built them.
Desktop::Desktop(const UserAccount& account) : session_(std::make_unique<UserSession>(account, *this)) {
  InitDll(*session_, kStockModule);
  // Where no reminder service runs on this machine, the desktop keeps the reminders itself.
  reminders_ = std::make_unique<ReminderService>(GetNotificationPort() + 1);
  const TMenuItem menu = session_->Menu();
  programs_ = UsablePrograms(menu);

  panel_ = new ProgramPanel;
  panel_->SetMenu(menu, OtherModulesMenu());
  panel_->OnChosen = [this](const QString& name) { OpenMenuItem(name); };
  panel_->OnLeave = [this] { ShowCurrentTab(); };

  auto* splitter = new QSplitter;
  splitter->setHandleWidth(1);
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(panel_);
  splitter->addWidget(BuildWorkArea());
  // Only the work area has a stretch factor, so it takes the extra width when the window grows and
  // the menu keeps its own.
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({kMenuWidth, kWindowSize.width() - kMenuWidth});
  setCentralWidget(splitter);

  const QString company = session_->Settings().Isletme_Adi;
  // This must be the first page added: ShowCurrentTab shows index 0 when no form is open.
  pages_->addWidget(
      MakeStartPage(company, account.branch_name, programs_, [this](int program) { OpenProgram(program); }));
  BuildStatusBar(account);
  if (!reminders_->Listening()) TellThatTheReminderServiceIsElsewhere();
  AddShortcuts();
  title_ = company + Localized(" – Kavrel Stok", " – Kavrel Stock");
  setWindowTitle(title_);
  resize(kWindowSize);
  panel_->StartSearch();
  // Registered last, since Present needs the tab bar and the page stack.
  SetFormDesktop(this);
}

Desktop::~Desktop() {
  // Forms already waiting for their deferred deletion go now, while the session still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Tabs removed from here on must not run ShowCurrentTab in a window that is being taken down.
  tabs_->blockSignals(true);
  // Without this the session, as the first member, would be destroyed after all the others; here
  // the widgets and the reminder service still exist.
  session_.reset();
}

QWidget* Desktop::BuildWorkArea() {
  tabs_ = new QTabBar;
  tabs_->setObjectName("FormTabs");
  tabs_->setMovable(true);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  tabs_->setElideMode(Qt::ElideRight);
  tabs_->setFocusPolicy(Qt::NoFocus);
  tabs_->setSelectionBehaviorOnRemove(QTabBar::SelectPreviousTab);
  tabs_->setContextMenuPolicy(Qt::CustomContextMenu);
  tabs_->setAttribute(Qt::WA_StyledBackground);
  tabs_->setStyleSheet(kTabStyle);
  tabs_->hide();
  // Removing the last tab also emits this, with index -1, and that is what brings the start page
  // back.
  Connect(tabs_, &QTabBar::currentChanged, this, [this] { ShowCurrentTab(); });
  Connect(tabs_, &QTabBar::customContextMenuRequested, this, [this](QPoint point) { ShowTabMenu(point); });
  pages_ = new QStackedWidget;

  auto* area = new QWidget;
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins({});
  column->setSpacing(0);
  column->addWidget(tabs_);
  column->addWidget(pages_);
  return area;
}

void Desktop::BuildStatusBar(const UserAccount& account) {
  QStatusBar& bar = *statusBar();
  bar.setStyleSheet(kStatusStyle);
  bar.setSizeGripEnabled(false);
  bar.addWidget(FlatButton("application-menu",
                           Localized("Menüyü gizle / göster (Ctrl+B)", "Hide / show the menu (Ctrl+B)"),
                           [this] { ToggleMenu(); }));
  bar.addPermanentWidget(StatusItem("network-server-database",
                                    QString("%1 · %2").arg(account.company).arg(Session().SirketYili)));
  bar.addPermanentWidget(
      StatusItem("go-home", QString("%1 · %2").arg(account.branch).arg(account.branch_name)));
  bar.addPermanentWidget(StatusItem("im-user", account.name));
  QToolButton* notifications = FlatButton("mail-unread", Localized("Bildirimler", "Notifications"),
                                          [this] { ShowNotifications(this); });
  notifications->setObjectName("Notifications");
  bar.addPermanentWidget(notifications);
  QToolButton* tasks = FlatButton("chronometer", Localized("Zamanlanmış görevler", "Scheduled tasks"),
                                  [this] { ShowScheduledTasks(this); });
  tasks->setObjectName("ScheduledTasks");
  bar.addPermanentWidget(tasks);
  // close() returns false when a form refuses to close, so signed_out_ becomes true only if the
  // window really closed. The result is stored after close() returns, so the window must not
  // delete itself on closing. Ctrl+Q closes without setting the flag.
  QToolButton* sign_out = FlatButton({},
                                     Localized("Şirket, şube ya da kullanıcı değiştir (Ctrl+Shift+Q)",
                                               "Change company, branch or user (Ctrl+Shift+Q)"),
                                     [this] { signed_out_ = close(); });
  sign_out->setText(Localized("Oturumu kapat", "Sign out"));
  bar.addPermanentWidget(sign_out);
}

// Another program holds the port: the module's reminder calls go to it, or fail where it is no reminder
// service.
void Desktop::TellThatTheReminderServiceIsElsewhere() {
  const int port = GetNotificationPort() + 1;
  QWidget* notice = StatusItem("dialog-warning", Localized("Hatırlatıcılar: %1 kapısı başka bir programda",
                                                           "Reminders: port %1 is held by another program")
                                                     .arg(port));
  notice->setObjectName("ReminderServiceElsewhere");
  notice->setToolTip(
      Localized("Bu masaüstü hatırlatıcı servisini başlatamadı; hatırlatıcılar %1 kapısını tutan "
                "programa gider. Onu kapatıp masaüstünü yeniden açın.",
                "This desktop could not start the reminder service; reminders go to the program "
                "that holds port %1. Close it and open the desktop again.")
          .arg(port));
  statusBar()->insertPermanentWidget(0, notice);
}

void Desktop::AddShortcuts() {
  const std::pair<const char*, std::function<void()>> shortcuts[] = {
      // Ctrl+K belongs to the forms, which open the card of the focused code with it.
      {"Ctrl+Shift+K", [this] { panel_->StartSearch(); }},
      {"Ctrl+B", [this] { ToggleMenu(); }},
      {"Ctrl+W", [this] { CloseTab(tabs_->currentIndex()); }},
      {"Ctrl+F4", [this] { CloseTab(tabs_->currentIndex()); }},
      {"Ctrl+F6", [this] { StepTab(1); }},
      {"Ctrl+Shift+F6", [this] { StepTab(-1); }},
      {"Ctrl+Shift+Q", [this] { signed_out_ = close(); }},
      {"Ctrl+Q", [this] { close(); }},
  };
  for (const auto& [keys, action] : shortcuts)
    Connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, action);
}

// Searches the open tabs first and has the session run the program only if none matches. Forms
// that are not a TBasisKavForm have no program number to compare and are passed over.
void Desktop::OpenProgram(int program) {
  for (int tab = 0; tab < tabs_->count(); ++tab) {
    auto* form = dynamic_cast<TBasisKavForm*>(FormAt(tab));
    if (form && form->KavPrgNo() == program) return form->Show();
  }
  session_->RunProgram(program);
}

void Desktop::OpenProgram(int module, int program) {
  if (module == kStockModule) return OpenProgram(program);
  for (int tab = 0; tab < tabs_->count(); ++tab) {
    auto* form = dynamic_cast<TBasisKavForm*>(FormAt(tab));
    if (form && form->KavMdlNo() == module && form->KavPrgNo() == program) return form->Show();
  }
  // The last argument is false here and true for a user-designed program, as in OpenMenuItem.
  ProgramCalistir(*session_, module, program, false);
}

void Desktop::OpenSustainabilityDashboard() { Surdurebilirlik360Ac(*session_); }

// The list of programs outside the menu is asked first, because it can also hold stock programs;
// the two-number OpenProgram passes those on. In the last case the module read from the name is
// dropped and the stock module is used.
void Desktop::OpenMenuItem(const QString& name) {
  const auto [module, program] = ParseMenuItemName(name);
  if (std::ranges::count(ProgramsOutsideMenu(), std::pair{module, program}) > 0)
    OpenProgram(module, program);
  else if (module == kStockModule)
    OpenProgram(program);
  else  // a user-designed program
    ProgramCalistir(*session_, kStockModule, program, true);
}

void Desktop::Present(TForm& form) {
  if (TabOf(form) < 0) {
    pages_->addWidget(&form);
    // The first tab added to an empty bar becomes current at once. Its signal would run
    // ShowCurrentTab before the tab data is set, find no form and show the start page.
    const QSignalBlocker until_it_has_its_form(tabs_);
    const int tab = tabs_->addTab(TabTitle(form));
    tabs_->setTabData(tab, QVariant::fromValue<QWidget*>(&form));
    // The tab's index is looked up at the click, not captured, because the user can drag tabs to
    // other places.
    QToolButton* close = FlatButton("window-close-symbolic", Localized("Kapat (Ctrl+W)", "Close (Ctrl+W)"),
                                    [this, &form] { CloseTab(TabOf(form)); });
    close->setFixedSize(18, 18);
    tabs_->setTabButton(tab, QTabBar::RightSide, close);
    // The close button is the connection's context, so the connection ends with the button, which
    // the bar deletes along with the tab. A title change before that gets -1 from TabOf, which
    // setTabText ignores.
    Connect(&form, &QWidget::windowTitleChanged, close, [this, &form] {
      tabs_->setTabText(TabOf(form), TabTitle(form));
      ShowTitle();
    });
  }
  // A first tab is already current, so setCurrentIndex emits nothing for it; the direct call below
  // covers that case.
  tabs_->setCurrentIndex(TabOf(form));
  ShowCurrentTab();
}

// The page goes before the tab, because removing the current tab runs ShowCurrentTab, which then
// works on a stack without this form. The form itself is not deleted here: removeWidget only takes
// it off the stack.
void Desktop::Withdraw(TForm& form) {
  const int tab = TabOf(form);
  pages_->removeWidget(&form);
  tabs_->removeTab(tab);
}

void Desktop::WndProc(TMessage& message) {
  if (DeliverNotification(message) || DeliverScheduledTask(message)) return;
  const bool ctrl_d = message.Msg == host_message::kDesktopKey && message.WParam == 1;
  if (ctrl_d)
    ToggleMenu();
  else if (message.Msg == host_message::kFind || message.Msg == host_message::kDesktopKey)
    panel_->StartSearch();
}

// Must stay in step with WndProc: a message that is to be answered there has to be listed here
// too.
bool Desktop::Handles(int msg) const {
  return msg == host_message::kNotification || msg == host_message::kScheduleTask ||
         msg == host_message::kDesktopKey || msg == host_message::kFind;
}

// One form that stays open rejects the event, and the window stays as well.
void Desktop::closeEvent(QCloseEvent* event) { event->setAccepted(CloseAllTabs()); }

// Null for index -1, which is the current index of an empty bar: its tab data is an invalid
// variant, and that reads as a null pointer.
TForm* Desktop::FormAt(int tab) const { return dynamic_cast<TForm*>(tabs_->tabData(tab).value<QWidget*>()); }

int Desktop::TabOf(const QWidget& form) const {
  for (int tab = 0; tab < tabs_->count(); ++tab)
    if (tabs_->tabData(tab).value<QWidget*>() == &form) return tab;
  return -1;
}

void Desktop::ShowCurrentTab() {
  TForm* form = FormAt(tabs_->currentIndex());
  tabs_->setVisible(form);
  if (form) {
    pages_->setCurrentWidget(form);
    form->ActivateForm();
  } else {
    pages_->setCurrentIndex(0);
    panel_->StartSearch();
  }
  ShowTitle();
}

// With company ABC and a form titled Cards, the English title is "Cards – ABC – Kavrel Stock";
// without a form, or with an untitled one, it is "ABC – Kavrel Stock".
void Desktop::ShowTitle() {
  const TForm* form = FormAt(tabs_->currentIndex());
  setWindowTitle(form && !form->windowTitle().isEmpty() ? form->windowTitle() + " – " + title_ : title_);
}

void Desktop::ShowTabMenu(const QPoint& point) {
  const int tab = tabs_->tabAt(point);
  if (tab < 0) return;
  // The clicked tab is selected first, so the Close action below can go by the current index.
  tabs_->setCurrentIndex(tab);

  auto* menu = new TPopupMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (auto* form = dynamic_cast<TBasisKavForm*>(FormAt(tab))) {
    // The form's own popup handler runs before its actions are copied, so changes it makes to them
    // show up here. The actions still belong to the form's menu and outlive this one.
    Fire(form->SystemMenu().OnPopup);
    menu->addActions(form->SystemMenu().actions());
    menu->addSeparator();
  }
  menu->Add(
      "CloseTab", Localized("Kapat", "Close"), [this] { CloseTab(tabs_->currentIndex()); }, "tab-close");
  menu->Add("CloseAllTabs", Localized("Tümünü Kapat", "Close All"), [this] { CloseAllTabs(); });
  menu->popup(tabs_->mapToGlobal(point));
}

// Adding count keeps the sum from going negative: with 3 tabs, a step of -1 from tab 0 gives (0 -
// 1 + 3) % 3 = 2. An empty bar is skipped, which also avoids dividing by zero.
void Desktop::StepTab(int step) {
  if (const int count = tabs_->count())
    tabs_->setCurrentIndex((tabs_->currentIndex() + step + count) % count);
}

// Does not remove the tab itself; that happens in Withdraw. The tab can therefore still be there
// on return, and with index -1 nothing happens.
void Desktop::CloseTab(int tab) {
  TForm* form = FormAt(tab);
  // The form may ask about unsaved changes, so it comes to the front first.
  tabs_->setCurrentIndex(tab);
  const auto* kav_form = dynamic_cast<const TBasisKavForm*>(form);
  if (kav_form && !kav_form->MayThrowAwayTypedChanges()) return;
  if (form) form->Close();
}

// Works from the last tab to the first. A count that has not dropped, say still 3 after closing
// tab 2, means the form stayed open, and the loop stops; tabs closed before it stay closed.
bool Desktop::CloseAllTabs() {
  while (const int count = tabs_->count()) {
    CloseTab(count - 1);
    if (tabs_->count() >= count) return false;
  }
  return true;
}

// With no form open the menu stays, as the start page would be left without it. Otherwise the form
// is activated before the panel hides.
void Desktop::ToggleMenu() {
  if (panel_->isHidden()) return panel_->StartSearch();
  if (tabs_->count() == 0) return;
  ShowCurrentTab();
  panel_->hide();
}
