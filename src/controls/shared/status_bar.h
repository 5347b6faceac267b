#pragma once

#include <QStatusBar>

// A status bar that is mirrored for a right-to-left language only on the trade document screen.
class TKavStatusBar : public QStatusBar {
 public:
  explicit TKavStatusBar(QWidget* parent = nullptr);

  void FlipChildren();
  bool isFlipped() const { return isRightToLeft(); }
};
