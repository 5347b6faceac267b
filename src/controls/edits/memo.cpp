/*
 * Ties a text of several lines to a field and tells what the user typed from what code set.
 * Changes of the text pass through the textChanged handler, which asks BeginChange unless
 * ShowField is filling the memo. A typed change is remembered in typed_ until WriteField hands it
 * on or ShowField replaces it.
 */
#include "controls/edits/memo.h"

#include "controls/edits/edit_size.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/ui/guard.h"

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent), TInputControl(static_cast<QWidget&>(*this)) {
  setTabChangesFocus(true);
  Connect(this, &QPlainTextEdit::textChanged, this, [this] {
    // Qt also reports changes of format.
    if (std::exchange(seen_, Text()) == seen_) return;
    if (!showing_ && !BeginChange()) return;
    typed_ = typed_ || (typing_ && !showing_ && IsBound());
    Fire(OnChange);
  });
}

void TMemo::SetText(const QString& text) {
  if (text == Text()) return;
  // This runs the textChanged handler before it returns, so BeginChange has been asked by the time
  // of the commit.
  setPlainText(text);
  CommitChange();
}

QStringList TMemo::Lines() const { return SplitLines(Text()); }

void TMemo::SetReadOnly(bool read_only) {
  TInputControl::SetReadOnly(read_only);
  setReadOnly(read_only);
  ShowReadOnly(*this, read_only);
}

void TMemo::SetHeightInLines(int lines) {
  // With 3 lines of 16, a frame of 1 and a margin of 4 this is 48 + 10 + 1 = 59.
  setFixedHeight(lines * fontMetrics().lineSpacing() +
                 2 * (frameWidth() + int(document()->documentMargin())) + 1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

bool TMemo::WantsKey(const QKeyEvent& key) const {
  return IsKey(key, Qt::Key_Return) || (IsKey(key, Qt::Key_Escape) && IsModified());
}

bool TMemo::KeyDown(const QKeyEvent& key) {
  if (TControl::KeyDown(key)) return true;
  if (!IsKey(key, Qt::Key_Escape) || !IsModified()) return false;
  DataLink().Reset();
  return true;
}

void TMemo::ShowField() {
  typed_ = false;
  const QScopedValueRollback showing(showing_, true);
  const QString text = Field() ? Field()->Text() : QString();
  if (text != Text()) setPlainText(text);
}

void TMemo::WriteField(TField& field) {
  // What the user typed stays his change once it is written.
  if (std::exchange(typed_, false)) NoteUserChange();
  field.SetText(Text());
}

void TMemo::keyPressEvent(QKeyEvent* event) {
  // Raised only while Qt handles the key, so a text set by code at another time does not count as
  // typed.
  const QScopedValueRollback typing(typing_, true);
  QPlainTextEdit::keyPressEvent(event);
}
