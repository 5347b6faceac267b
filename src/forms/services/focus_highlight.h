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

  // Those that show the colour themselves.
  std::vector<QPointer<QWidget>> shown_;
  // The others, each with the palette that it had of its own.
  std::vector<std::pair<QPointer<QWidget>, QPalette>> coloured_;
};
