#pragma once

#include <QLabel>

// The one translucent hint that tells what a report's cell opens.
class TKavrelHintWindow : public QLabel {
 public:
  static TKavrelHintWindow& Instance();
  static void FreeAndNil();

  // Below the pointer; the width and the height count from it, and grow for a text that needs more.
  void ShowHintWindow(const QString& message, int width, int height);

 private:
  TKavrelHintWindow();
};
