/*
 * Answers lookup windows through ExpectDialog, so these are called before the step that opens the
 * window. The keys are captured by value because the handler outlives the call.
 */
#include "tests/support/lookup_answers.h"

#include "tests/support/screen_driver.h"

void ChooseInLookup(const QString& key) {
  ExpectDialog([key](ScreenDriver& lookup) {
    lookup.Fill("Ara", key);
    lookup.Press(Qt::Key_Return);
  });
}

void TickInLookup(const QStringList& keys) {
  ExpectDialog([keys](ScreenDriver& lookup) {
    for (const QString& key : keys) {
      lookup.Fill("Ara", key);
      lookup.Press(Qt::Key_Insert);
    }
    lookup.Press(Qt::Key_Return);
  });
}

void CancelLookup() {
  ExpectDialog([](ScreenDriver& lookup) { lookup.Press(Qt::Key_Escape); });
}
