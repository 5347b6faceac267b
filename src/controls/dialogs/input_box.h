#pragma once

#include <QStringList>
#include <QVariant>
#include <functional>

class TCustomEdit;

enum TInputType { iString, iInteger, iFloat, iDateTime, iDate, iTime, iCombo };

struct InputRequest {
  QString caption;
  TInputType type = iString;
  // As the user would type it; not used by iFloat and iCombo.
  QString initial;
  QStringList choices;
  // A line above the edits.
  QString warning;
  int max_length = 0;
  // Asks for a start and an end.
  bool two_values = false;

  // False, after telling the user why, keeps the dialog open.
  std::function<bool(const QVariant& value)> validate;
  // Gives a text edit a lookup button; the thread's last lookup value then becomes its text.
  std::function<void()> lookup;
  // Leaving the first edit of iString and iInteger.
  std::function<void(TCustomEdit& edit)> on_exit;
};

// Asks for a value; invalid when the user cancels. A date is made by VarFromDateTime and a time is a number.
// iCombo gives a list of the index, as text, and the item. Two values give one list with all of that in
// order.
QVariant ShowInputBox(const InputRequest& request);
