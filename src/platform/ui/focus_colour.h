#pragma once

#include <QColor>

// A control that shows the focus colour in place of its text's own colour through its own paint, updating
// itself alone. A change of its palette would have Qt work out again, before the window's next paint, which
// of the widgets between it and the window cover others.
class ShowsFocusColour {
 public:
  // An invalid colour gives the text its own colour again.
  virtual void ShowFocusColour(const QColor& colour) = 0;

 protected:
  ~ShowsFocusColour() = default;
};
