#include "tests/support/headless_application.h"

#include <QApplication>

#include "platform/web/web_view.h"

HeadlessApplication::HeadlessApplication(int& argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "C.UTF-8");
  qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
  qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
  qputenv("XDG_RUNTIME_DIR", home_.path().toUtf8());
  PrepareWebEngine();
  application_ = std::make_unique<QApplication>(argc, argv);
}

HeadlessApplication::~HeadlessApplication() = default;
