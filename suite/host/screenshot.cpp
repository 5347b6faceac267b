#include "suite/host/screenshot.h"

#include <QApplication>
#include <QBuffer>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "platform/system/paths.h"
#include "suite/host/desktop.h"
#include "suite/host/terminal.h"
#include "suite/siblings/language.h"

namespace {

// Long enough for what a form does once it is on the screen.
constexpr int kSettleMs = 200;
// The longest wait for a form that fills its page after it has opened, as a dashboard does.
constexpr int kLongestFillMs = 60'000;

// The desktop with the dialog in front of it, dimmed around it.
QPixmap Over(Desktop& desktop, QWidget& dialog) {
  QPixmap picture = desktop.grab();
  QPainter painter(&picture);
  painter.fillRect(desktop.rect(), QColor(0, 0, 0, 70));
  painter.drawPixmap(desktop.rect().center() - dialog.rect().center(), dialog.grab());
  return picture;
}

QPixmap Grab(Desktop& desktop) {
  ProcessMessagesUntil(
      [] { return std::ranges::all_of(OpenForms(), [](const TForm* form) { return form->Settled(); }); },
      kLongestFillMs);
  ProcessMessagesUntil([] { return false; }, kSettleMs);
  if (QWidget* dialog = QApplication::activeModalWidget()) return Over(desktop, *dialog);
  return desktop.grab();
}

// A program that asks before it opens, as one that deletes, is pictured with its question, unanswered.
QPixmap Question(Desktop& desktop, const QString& text) {
  QMessageBox box(QMessageBox::Question, "Kavrel", text, QMessageBox::Yes | QMessageBox::No, &desktop);
  box.setDefaultButton(QMessageBox::No);
  box.adjustSize();
  box.ensurePolished();
  return Over(desktop, box);
}

// A dialog keeps the opening from returning, so it is pictured from inside its event loop, and then ended.
QPixmap GrabProgram(Desktop& desktop, const std::function<void()>& open) {
  QPixmap picture;
  QTimer watch;
  watch.callOnTimeout([&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    if (picture.isNull()) picture = Grab(desktop);
    if (auto* form = dynamic_cast<TForm*>(dialog))
      form->AbortModal();
    else
      dialog->close();
  });
  watch.start(kSettleMs / 10);
  open();
  watch.stop();
  return picture.isNull() && !OpenForms().empty() ? Grab(desktop) : picture;
}

}  // namespace

void SaveScreenshot(Desktop& desktop, const std::function<void()>& open, const QString& path) {
  const UnattendedPrompts prompts;
  desktop.show();
  QPixmap picture = open ? GrabProgram(desktop, open) : Grab(desktop);
  if (picture.isNull() && !prompts.SawError() && !prompts.LastQuestion().isEmpty())
    picture = Question(desktop, prompts.LastQuestion());
  if (picture.isNull() || prompts.SawError())
    throw Exception(Localized("Program açılmadı. ", "The program did not open. ") +
                    prompts.Texts().join(' '));

  QBuffer png;
  picture.save(&png, "PNG");
  WriteFileBytes(path, png.data());
}
