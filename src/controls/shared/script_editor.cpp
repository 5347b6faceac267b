/*
 * Edits script text in a fixed-width font and searches it from the keyboard. WantsKey claims the
 * keys that KeyDown then handles, so a new shortcut has to be added to both. The text last sought
 * is kept in sought_, which the find box offers again and F3 reuses.
 */
#include "controls/shared/script_editor.h"

#include <QFontDatabase>

#include "controls/dialogs/input_box.h"
#include "controls/grids/grid_texts.h"

namespace {

constexpr int kTabColumns = 4;

bool IsFindKey(const QKeyEvent& key) { return IsKey(key, Qt::Key_F, Qt::ControlModifier); }

bool IsRepeatKey(const QKeyEvent& key) {
  return IsKey(key, Qt::Key_F3) || IsKey(key, Qt::Key_F3, Qt::ShiftModifier);
}

}  // namespace

// A static local exists from the first call on, so the maker can be set at any point of program
// start. Editors built before that have a null CoreObject().
std::function<std::unique_ptr<QObject>()>& TKSCQXP::CoreObjectMaker() {
  static std::function<std::unique_ptr<QObject>()> maker;
  return maker;
}

TKSCQXP::TKSCQXP(QWidget* parent) : TMemo(parent), core_(CoreObjectMaker() ? CoreObjectMaker()() : nullptr) {
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setLineWrapMode(NoWrap);
  setTabChangesFocus(false);
  // Measured in the font set above, so the font has to come first.
  setTabStopDistance(kTabColumns * fontMetrics().horizontalAdvance(' '));
}

TKSCQXP::~TKSCQXP() = default;

bool TKSCQXP::Find(const QString& text) {
  sought_ = text;
  return RepeatFindRep();
}

bool TKSCQXP::RepeatFindRep(bool backwards) {
  const auto direction = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  if (find(sought_, direction)) return true;
  // The first search starts at the cursor; this one starts at the far end of the text, which is
  // the last position when going backwards. Unlike the editor's own find, it moves no cursor,
  // hence setTextCursor.
  const QTextCursor found =
      document()->find(sought_, backwards ? document()->characterCount() - 1 : 0, direction);
  if (!found.isNull()) setTextCursor(found);
  return !found.isNull();
}

bool TKSCQXP::WantsKey(const QKeyEvent& key) const {
  return IsKey(key, Qt::Key_Tab) || IsFindKey(key) || IsRepeatKey(key) || TMemo::WantsKey(key);
}

bool TKSCQXP::KeyDown(const QKeyEvent& key) {
  if (IsRepeatKey(key)) {
    RepeatFindRep(key.modifiers() & Qt::ShiftModifier);
  } else if (IsFindKey(key)) {
    const QVariant text = ShowInputBox({.caption = GridText("Find"), .initial = sought_});
    // A cancelled box gives an invalid answer and leaves the earlier sought text for F3.
    if (text.isValid()) Find(text.toString());
  } else if (IsKey(key, Qt::Key_Tab) && !isReadOnly()) {
    insertPlainText("\t");
  } else {
    return TMemo::KeyDown(key);
  }
  return true;
}
