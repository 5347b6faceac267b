#pragma once

#include "platform/ui/form.h"

class QStatusBar;

// A small borderless "loading" window. It can be dragged anywhere, any key closes it, and closing frees it.
class TFormSplash : public TForm {
 public:
  TFormSplash();

  // Centres the window over the control.
  void SetLocation(const QWidget& control);
  void HideIt() { hide(); }

 protected:
  void DoClose(TCloseAction& action) override { action = caFree; }
  bool KeyDown(const QKeyEvent& key) override;
  void mousePressEvent(QMouseEvent* event) override;
};

// The see-through frame with which the form designer marks a control.
class TKFDShape : public QWidget {
 public:
  explicit TKFDShape(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

void SetStatusBarText(QStatusBar& bar, const QString& text);
