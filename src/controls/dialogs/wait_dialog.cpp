/*
 * Shows a translucent, frameless notice while the user-interface thread is busy. Showing a dialog
 * makes it the thread's current one, and the static calls reach it through that thread-local
 * pointer until CloseCurrent or the destructor clears it. Since the working thread does not get
 * back to its event loop, each new text is put on the screen by handling the waiting events by
 * hand. The texts are set before the first show, so the window appears at its final size and
 * place.
 */
#include "controls/dialogs/wait_dialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "core/baselib/messages.h"
#include "platform/ui/form.h"

namespace {

constexpr int kPleaseWait = -5412;
constexpr QSize kFirstSize(300, 60);
constexpr int kTextMargin = 40;
constexpr int kCornerRadius = 4;
constexpr QColor kBackground(0, 0, 0, 155);

// Does not own the dialog; the caller of ShowWaitDialog does.
thread_local TWaitDialog* current = nullptr;

// Paints, but lets no click start another operation in the middle of this one.
void Repaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace

TWaitDialog::TWaitDialog()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      header_(new QLabel(GetMessageText(kPleaseWait), this)),
      message_(new QLabel(this)) {
  // Without this the area outside the rounded corners would be filled, and the half-transparent
  // background would not let the screen through.
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  QPalette white;
  white.setColor(QPalette::WindowText, Qt::white);
  setPalette(white);
  QFont bold;
  bold.setBold(true);
  header_->setFont(bold);
  header_->setObjectName("lblHeader");
  message_->setObjectName("lblMessage");

  auto* layout = new QVBoxLayout(this);
  // The dialog's width follows the text as SetWaitMessage sets it, not the labels' wishes.
  layout->setContentsMargins(0, layout->contentsMargins().top(), 0, layout->contentsMargins().bottom());
  for (QLabel* label : {header_, message_}) {
    // A message that holds < or & is shown as it stands, not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(label);
  }
  resize(kFirstSize);
}

TWaitDialog::~TWaitDialog() {
  // A dialog shown later may have taken over the pointer, and must then keep it.
  if (current == this) current = nullptr;
}

std::unique_ptr<TWaitDialog> TWaitDialog::ShowWaitDialog(const QString& caption, const QString& message,
                                                         bool close_auto) {
  auto dialog = std::make_unique<TWaitDialog>();
  dialog->SetCaption(caption);
  dialog->SetWaitMessage(message);
  dialog->CloseAuto = close_auto;
  // Creates the native window; before that windowHandle() is null and there is nothing to give a
  // transient parent.
  dialog->winId();
  if (const QWidget* over = DialogParent()) dialog->windowHandle()->setTransientParent(over->windowHandle());
  dialog->show();
  Repaint();
  return dialog;
}

TWaitDialog* TWaitDialog::Current() { return current; }

void TWaitDialog::UpdateWaitMessage(const QString& message) {
  if (!current) return;
  current->SetWaitMessage(message);
  Repaint();
}

void TWaitDialog::CloseCurrent() {
  // The pointer is cleared along with the hiding, so a later UpdateWaitMessage does nothing
  // although the owner still holds the dialog.
  if (TWaitDialog* dialog = std::exchange(current, nullptr)) dialog->hide();
}

void TWaitDialog::SetCaption(const QString& caption) {
  if (!caption.isEmpty()) header_->setText(caption);
}

void TWaitDialog::SetWaitMessage(const QString& message) {
  const int text_width = message_->fontMetrics().horizontalAdvance(message);
  // From the first width of 300, a text 350 wide makes the window 390, while one of 290 leaves it
  // at 300.
  if (text_width > width()) resize(text_width + kTextMargin, height());
  message_->setText(message);
  // Comes after the resize, because the position is worked out from the present size.
  Centre();
}

void TWaitDialog::Centre() {
  const QWidget* over = DialogParent();
  move((over ? over->frameGeometry() : screen()->availableGeometry()).center() - rect().center());
}

void TWaitDialog::WndProc(TMessage& message) {
  if (message.Msg != kWaitDialogVisibility) return;
  // Hiding here leaves the current pointer alone, so texts set in the meantime are there when the
  // dialog comes back.
  if (CloseAuto) setVisible(message.WParam != 1);
  repaint();
}

void TWaitDialog::showEvent(QShowEvent*) { current = this; }

void TWaitDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBackground);
  painter.drawRoundedRect(rect(), kCornerRadius, kCornerRadius);
}
