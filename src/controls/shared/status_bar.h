#pragma once

#include <QStatusBar>

// A status bar that is mirrored for a right-to-left language only on the trade document screen.
class TKavStatusBar : public QStatusBar {
 public:
  explicit TKavStatusBar(QWidget* parent = nullptr);

  void FlipChildren();
  bool isFlipped() const { return isRightToLeft(); }
};

// The panel at the index; on a flipped status bar the index counts from the other end.
QWidget* GetStatusPanelBiDi(const QList<QWidget*>& panels, int index);
