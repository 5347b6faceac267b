#pragma once

#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <vector>

// Gives the focused control's label, and a focused check box or radio button itself, the focus colour.
class FocusHighlight {
 public:
  void Show(QWidget& control);
  void Clear();

 private:
  void Colour(QWidget& widget);

  // Each with the palette that it had of its own.
  std::vector<std::pair<QPointer<QWidget>, QPalette>> coloured_;
};
