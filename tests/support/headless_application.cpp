#include "tests/support/headless_application.h"

#include <QApplication>

#include "platform/system/secret_store.h"
#include "platform/web/web_view.h"

HeadlessApplication::HeadlessApplication(int& argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "C.UTF-8");
  qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
  qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
  qputenv("XDG_RUNTIME_DIR", home_.path().toUtf8());
  PrepareWebEngine();
  application_ = std::make_unique<QApplication>(argc, argv);
  // The companies that the tests keep between runs were sealed by the process that made them: every test
  // process is one installation with one key, as a company stays with the installation that made it.
  WriteSecret("CipherKeyMaterial", "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0");
}

HeadlessApplication::~HeadlessApplication() = default;
