#pragma once

#include <QPointer>
#include <QWidget>

struct TMenuItem;

// A window that carries a module's menu in place of the desktop. Whoever makes one installs it here.
struct ApplicationMainForm {
  QPointer<QWidget> window;
  TMenuItem* menu = nullptr;
  // Whether the window is to be shown when the application starts running.
  bool show = true;
};

ApplicationMainForm& MainForm();
