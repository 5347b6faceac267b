#include "platform/ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QScreen>
#include <QSet>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/base/exception.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "platform/ui/focus_controller.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_area.h"

namespace {

// Leaves room for the title bar and the frame that the window manager adds.
constexpr QSize kWindowFrame(16, 48);
// Wide enough for a short title.
constexpr QSize kSmallestWindow(320, 0);
// What a title bar holds beside its title: the icon, the buttons and their gaps.
constexpr int kTitleBarRest = 140;

FormDesktop* desktop = nullptr;
TForm* active_form = nullptr;

// The forms that exist, so that a widget's form is found among its parents without a cast at each of them.
QSet<const QWidget*>& LiveForms() {
  static QSet<const QWidget*> forms;
  return forms;
}
std::vector<TForm*> open_forms;

// A dialog that opens during a long operation must not show the busy cursor.
[[nodiscard]] auto PlainCursor() {
  const bool busy = QGuiApplication::overrideCursor();
  if (busy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  return ScopeExit([busy] {
    if (busy) QGuiApplication::restoreOverrideCursor();
  });
}

// The plain column that a page holds alone, with at most the stretch below it that a column that does not
// stretch holds of its own as well; none where the column was shown or hidden on purpose.
QWidget* LoneColumn(const QWidget& page) {
  const QLayout& layout = *page.layout();
  const bool alone = layout.count() == 1 || (layout.count() == 2 && layout.itemAt(1)->spacerItem());
  QWidget* column = layout.count() > 0 ? layout.itemAt(0)->widget() : nullptr;
  if (!alone || !column || typeid(*column) != typeid(TPanel) ||
      !qobject_cast<QVBoxLayout*>(column->layout()) || column->testAttribute(Qt::WA_WState_ExplicitShowHide))
    return nullptr;
  return column;
}

// The window manager cuts a title that its window is too narrow for, in the middle of a word.
QSize TitleRoom(const QWidget& window) {
  QFont font = window.font();
  font.setBold(true);
  return {QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarRest, 0};
}

void FitWindow(QWidget& window, const QScreen& screen) {
  if (!window.testAttribute(Qt::WA_Resized))
    window.resize(window.sizeHint()
                      .expandedTo(kSmallestWindow)
                      .expandedTo(TitleRoom(window))
                      .boundedTo(screen.availableSize() - kWindowFrame));
}

}  // namespace

FormDesktop::~FormDesktop() {
  if (desktop == this) desktop = nullptr;
}

void SetFormDesktop(FormDesktop* new_desktop) { desktop = new_desktop; }

FormDesktop* CurrentFormDesktop() { return desktop; }

TForm::TForm() : frame_(new QVBoxLayout(this)), body_(new ContentScrollArea(this)) {
  LiveForms().insert(this);
  InstallFocusController();
  frame_->setContentsMargins({});
  frame_->setSpacing(0);
  frame_->addWidget(body_, 1);
}

TForm::~TForm() {
  AbortModal();
  if (active_form == this) active_form = nullptr;
  SetOpen(false);
  in_transit_ = true;
  if (std::exchange(on_desktop_, false) && desktop) Guarded([this] { desktop->Withdraw(*this); });
  LiveForms().remove(this);
}

void TForm::EnsureCreated() {
  if (!std::exchange(created_, true)) DoCreate();
}

// A content that is one column is the page itself, one container fewer between the window and its controls
// for Qt to walk through at every paint; its margins become the page's.
void TForm::SetContent(const Node& content) {
  auto* page = new QWidget;
  body_->SetContent(page);
  Fill(*page, content);
  if (QWidget* column = LoneColumn(*page)) {
    const std::unique_ptr<QWidget> wrapper(body_->takeWidget());
    body_->SetContent(column);
    page = column;
  }
  page->layout()->setContentsMargins(kContentMargin, kContentMargin, kContentMargin, kContentMargin);
}

void TForm::AddTopBar(QWidget* bar) { frame_->insertWidget(frame_->indexOf(body_), bar); }

void TForm::AddBottomBar(QWidget* bar) { frame_->addWidget(bar); }

void TForm::SetOpen(bool open) {
  open_ = open;
  std::erase(open_forms, this);
  if (open) open_forms.push_back(this);
}

// False when the form closed itself instead of appearing.
bool TForm::Open() {
  SetOpen(true);
  try {
    DoShow();
  } catch (...) {
    SetOpen(false);
    throw;
  }
  return open_;
}

void TForm::Show() {
  EnsureCreated();
  if (!open_ && !Open()) return;
  {
    const QScopedValueRollback transit(in_transit_, true);
    if (desktop && !IsModal() && !windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
      on_desktop_ = true;
      desktop->Present(*this);
    } else {
      FitWindow(*this, *screen());
      show();
      raise();
      activateWindow();
    }
  }
  ActivateForm();
}

int TForm::ShowModal() {
  if (IsModal()) throw Exception("The form is already modal: " + Caption());
  EnsureCreated();
  const QPointer<TForm> previous = active_form == this ? nullptr : active_form;
  const QPointer<TForm> alive = this;
  Disappear();
  const QPointer<QWidget> over = DialogParent();

  QEventLoop loop;
  modal_loop_ = &loop;
  modal_result_ = mrNone;
  const auto cursor = PlainCursor();
  const ScopeExit leave([&] {
    if (alive) {
      Disappear();
      modal_loop_ = nullptr;
      setWindowModality(Qt::NonModal);
    }
    if (over) over->activateWindow();
    if (previous && previous->IsOpen()) previous->ActivateForm();
    if (alive) Guarded([this] { ModalStateChanged(false); });
  });

  ModalStateChanged(true);
  if (Open() && (modal_result_ == mrNone || !RunClose())) {
    PlaceAsDialog(over);
    ActivateForm();
    if (open_) loop.exec();
  }
  return alive && modal_result_ != mrNone ? modal_result_ : mrCancel;
}

void TForm::PlaceAsDialog(QWidget* over) {
  const QScopedValueRollback transit(in_transit_, true);
  Qt::WindowFlags flags = Qt::Dialog | (windowFlags() & ~Qt::WindowType_Mask);
  if (dialog_style_.fixed_size)
    flags = (flags & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)) |
            Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
            Qt::MSWindowsFixedSizeDialogHint;
  setParent(nullptr, flags);
  setWindowModality(Qt::ApplicationModal);
  const QScreen& display = over ? *over->screen() : *screen();
  FitWindow(*this, display);
  if (dialog_style_.fixed_size) setFixedSize(size());

  if (!testAttribute(Qt::WA_Moved)) {
    const QRect room = display.availableGeometry();
    const bool centred = dialog_style_.screen_centre || !over;
    const QPoint corner = (centred ? room : over->frameGeometry()).center() - rect().center();
    move(std::max(room.left(), std::min(corner.x(), room.right() - width())),
         std::max(room.top(), std::min(corner.y(), room.bottom() - height() - kWindowFrame.height())));
  }
  // The window stays above the one it opens over without being owned by it.
  winId();
  if (over) windowHandle()->setTransientParent(over->windowHandle());
  show();
  activateWindow();
}

void TForm::SetModalResult(int result) {
  modal_result_ = result;
  if (result == mrNone || !IsModal()) return;
  PostCall(this, [this] {
    if (IsModal() && open_ && !deciding_ && modal_result_ != mrNone) RunClose();
  });
}

bool TForm::DecideModalResult(int result, const TNotifyEvent& handler) {
  modal_result_ = result;
  try {
    const QScopedValueRollback deciding(deciding_, true);
    if (handler) handler();
  } catch (...) {
    modal_result_ = mrNone;
    throw;
  }
  SetModalResult(modal_result_);
  return modal_result_ != mrNone;
}

void TForm::AbortModal() {
  if (!IsModal()) return;
  modal_result_ = mrCancel;
  SetOpen(false);
  modal_loop_->quit();
}

bool TForm::Close() {
  if (IsModal() && !open_) return true;
  if (IsModal() && modal_result_ == mrNone) modal_result_ = mrCancel;
  return RunClose();
}

bool TForm::RunClose() {
  if (closing_) return false;
  const QScopedValueRollback closing(closing_, true);
  TCloseAction action = caNone;
  Guarded([&] {
    if (!CloseQuery()) return;
    TCloseAction chosen = caHide;
    DoClose(chosen);
    action = chosen;
  });

  if (action == caMinimize && !IsModal()) showMinimized();
  if (action == caNone || action == caMinimize) {
    modal_result_ = mrNone;
    return false;
  }
  Disappear();
  if (IsModal())
    modal_loop_->quit();
  else if (action == caFree)
    deleteLater();
  return true;
}

void TForm::Disappear() {
  SetOpen(false);
  if (active_form == this) MakeActive(nullptr);
  const QScopedValueRollback transit(in_transit_, true);
  if (std::exchange(on_desktop_, false)) {
    if (desktop) Guarded([this] { desktop->Withdraw(*this); });
    setParent(nullptr);
  }
  hide();
}

void TForm::MakeActive(TForm* form) {
  TForm* previous = std::exchange(active_form, form);
  if (previous == form) return;
  if (previous) Guarded([previous] { previous->Deactivate(); });
  if (form && active_form == form) Guarded([form] { form->Activate(); });
}

void TForm::ActivateForm() {
  if (!open_ || in_transit_) return;
  MakeActive(this);
  if (active_form == this) FocusController::Instance().Restore(*this);
}

void TForm::SetCaption(const QString& caption) { setWindowTitle(caption); }

QWidget* TForm::ActiveControl() const { return ActiveControlOf(this); }

QObject* TForm::FindComponent(const QString& name) const { return ::FindComponent(*this, name); }

void TForm::WndProc(TMessage&) {}

void TForm::DoCreate() { BuildScreen(); }

void TForm::DoShow() {
  if (OnShow) OnShow();
}

void TForm::Activate() {
  if (OnActivate) OnActivate();
}

void TForm::Deactivate() {
  if (OnDeactivate) OnDeactivate();
}

bool TForm::CloseQuery() { return !OnCloseQuery || OnCloseQuery(); }

void TForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(action);
}

bool TForm::KeyDown(const QKeyEvent& key) { return OnKeyDown && OnKeyDown(key); }

void TForm::FocusChanged(QWidget*, QWidget*) {}

void TForm::ModalStateChanged(bool) {}

void TForm::closeEvent(QCloseEvent* event) { event->setAccepted(!open_ || Close()); }

bool TForm::focusNextPrevChild(bool next) {
  if (!isVisible()) return QWidget::focusNextPrevChild(next);
  // Qt also comes here while it hides or disables the focused control.
  const QWidget* focused = focusWidget();
  if (focused && (!focused->isVisibleTo(this) || !focused->isEnabled()))
    FocusController::Instance().SettleLater(*this);
  else
    Guarded([&] { SelectNext(this, next); });
  return true;
}

TForm* ParentForm(const QWidget* widget) {
  const QSet<const QWidget*>& forms = LiveForms();
  for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
    if (forms.contains(widget)) return static_cast<TForm*>(const_cast<QWidget*>(widget));
  return nullptr;
}

TForm* ActiveForm() { return active_form; }

std::vector<TForm*> OpenForms() { return open_forms; }

QWidget* DialogParent() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (desktop) return desktop->DesktopWindow();
  return active_form ? active_form->window() : QApplication::activeWindow();
}
