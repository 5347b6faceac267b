/*
 * Shows messages, errors and record details to the user in Qt dialogs, unless a replacement has
 * been set. Callers go through CurrentUserPrompts, which picks the object at each call. Messages
 * and errors end in RunBox, inside Synchronize; RunBox derives icon and buttons from the message
 * kind and turns the pressed button into a modal result. UserText prepares an exception's text for
 * display, while the full text goes into the details of a failure box.
 */
#include "suite/siblings/user_prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>

#include "core/baselib/siblings.h"
#include "core/baselib/warning.h"
#include "core/session/exception_engine.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "suite/siblings/language.h"

namespace {

// Marks where the SQL statement starts in an exception's text; ShowError cuts the visible message
// here.
constexpr auto kStatementMark = "\nSQL : ";

QMessageBox::Icon IconOf(int kind) {
  if (kind == mkError || kind == mkCaution) return QMessageBox::Warning;
  if (kind == mkFailure) return QMessageBox::Critical;
  return IsQuestion(kind) ? QMessageBox::Question : QMessageBox::Information;
}

QMessageBox::StandardButtons ButtonsOf(int kind) {
  if (kind == mkYesNoCancel) return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  return IsQuestion(kind) ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
}

// A dialog may open in the middle of work that shows the busy cursor.
int Run(QDialog& dialog) {
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  // Qt stacks override cursors, so this removes just the one set above, however the function is
  // left.
  const ScopeExit restore(QApplication::restoreOverrideCursor);
  return dialog.exec();
}

int RunBox(const QString& text, int kind, const QString& details = {}) {
  QMessageBox box(IconOf(kind), "Kavrel", text, ButtonsOf(kind), DialogParent());
  // Without this, Qt would guess the format, and a message with angle brackets could be drawn as
  // HTML.
  box.setTextFormat(Qt::PlainText);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.setDetailedText(details);
  // Enter then answers No, so a hasty key press does not confirm.
  if (kind == mkCaution || kind == mkYesNoCancel) box.setDefaultButton(QMessageBox::No);
  if (!IsQuestion(kind)) box.setEscapeButton(QMessageBox::Ok);
  // Ctrl+C copies the text, as message boxes do on the suite's home platform.
  const QShortcut copy(QKeySequence::Copy, &box, [&box] { QApplication::clipboard()->setText(box.text()); });

  const int button = Run(box);
  if (button == QMessageBox::Yes) return maYes;
  if (button == QMessageBox::No) return maNo;
  return button == QMessageBox::Ok ? maOk : maCancel;
}

QString AuditCaption(const QString& field) {
  if (field == "KAYITYAPANKUL") return Localized("Kaydeden", "Created by");
  if (field == "KAYITTARIHI") return Localized("Kayıt tarihi", "Created on");
  if (field == "DUZELTMEYAPANKUL") return Localized("Son düzelten", "Last changed by");
  if (field == "DUZELTMETARIHI") return Localized("Düzeltme tarihi", "Last changed on");
  return field;
}

class WindowPrompts : public UserPrompts {
 public:
  int ShowMessage(const QString& text, int kind) override {
    int answer = maCancel;
    // The answer is written by reference and read on the next line, so this relies on Synchronize
    // returning after the box has closed.
    Synchronize([&] { answer = RunBox(text, kind); });
    return answer;
  }

  void ShowError(const std::exception& error) override {
    const QString text = UserText(error);
    // A warning shows its whole text and no details. For other exceptions, "Bad value\nSQL :
    // SELECT 1" shows "Bad value" and keeps the statement in the details.
    if (dynamic_cast<const EKavrelWarning*>(&error))
      ShowMessage(text, mkError);
    else
      Synchronize([&] { RunBox(text.section(kStatementMark, 0, 0), mkFailure, ExceptionText(error)); });
  }

  void ShowRecordDetails(const QString& details) override {
    QDialog dialog(DialogParent());
    dialog.setWindowTitle(Localized("Kayıt Bilgileri", "Record Details"));
    auto* rows = new QFormLayout(&dialog);
    rows->setHorizontalSpacing(24);
    for (const QString& line : SplitLines(details)) {
      // Splits at the first equals sign, so "A=b=c" gives the value "b=c".
      const QString text = line.section('=', 1).trimmed();
      auto* value = new QLabel(text.isEmpty() ? "—" : text);
      value->setTextFormat(Qt::PlainText);
      value->setMinimumWidth(180);
      rows->addRow(AuditCaption(line.section('=', 0, 0)), value);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    rows->addRow(buttons);
    Run(dialog);
  }
};

// Not owned: whoever sets it keeps it alive until it is reset. Null means the windows.
UserPrompts* replacement = nullptr;

}  // namespace

UserPrompts& CurrentUserPrompts() {
  static WindowPrompts windows;
  return replacement ? *replacement : windows;
}

void SetUserPrompts(UserPrompts* prompts) { replacement = prompts; }

bool IsQuestion(int kind) {
  return kind == mkQuestion || kind == mkConfirmation || kind == mkCaution || kind == mkYesNoCancel;
}

QString UserText(const std::exception& error) {
  static const QStringList kLogKeys{"File Name", "File Path", "File Ver", kDllNameKey};
  QStringList lines = SplitLines(ExceptionText(error).remove(kMissingRightMark));
  // Compares the part before the first equals sign, so "File Name=x" is dropped and "File Name
  // missing" stays.
  lines.removeIf([](const QString& line) { return kLogKeys.contains(line.section('=', 0, 0)); });
  return lines.join('\n').trimmed();
}
