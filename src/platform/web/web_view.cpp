/*
 * Finds the browser plug-in, loads it on first use and keeps the outcome for the whole process.
 * LoadWebEngine does the work on the one shared Loaded record, and the other queries go through
 * it. PrepareWebEngine stands apart, as it must run before the application object exists.
 */
#include "platform/web/web_view.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

struct Loaded {
  bool tried = false;
  bool disabled = false;
  WebEngine* engine = nullptr;
  QString error;
};

Loaded& State() {
  static Loaded loaded;
  return loaded;
}

// Beside the program first, then beside this library (the tests' programs lie a folder below it).
QStringList PluginCandidates() {
  QStringList folders;
  if (QCoreApplication::instance()) folders << QCoreApplication::applicationDirPath();
  Dl_info info{};
  // Asks the loader which file holds this function, which gives the library's own folder even when
  // the program lies elsewhere.
  if (dladdr(reinterpret_cast<void*>(&LoadWebEngine), &info) && info.dli_fname)
    folders << QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
  QStringList files;
  for (const QString& folder : folders) {
    const QString file = QDir(folder).filePath(kWebPluginFile);
    if (!files.contains(file)) files << file;
  }
  return files;
}

}  // namespace

void PrepareWebEngine() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // A value already set in the environment is left alone.
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

WebEngine* LoadWebEngine() {
  Loaded& state = State();
  // Checked before the cached engine, so tests can hide one that is loaded and get it back later.
  if (state.disabled) return nullptr;
  if (state.tried) return state.engine;
  // Set before the attempt, so a failure is kept too and the folders are not searched again.
  state.tried = true;
  for (const QString& file : PluginCandidates()) {
    if (!QFileInfo::exists(file)) continue;
    QLibrary library(file);
    // The engine keeps threads and static state: the library stays loaded for the process's life.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    using Make = WebEngine* (*)();
    auto make = reinterpret_cast<Make>(library.resolve(kWebEngineExport));
    if (!make) {
      state.error = library.errorString();
      continue;
    }
    state.engine = make();
    if (state.engine) {
      state.error.clear();
      return state.engine;
    }
  }
  if (state.error.isEmpty()) state.error = QStringLiteral("%1 was not found").arg(kWebPluginFile);
  return nullptr;
}

bool WebEngineAvailable() { return LoadWebEngine() != nullptr; }

QString WebEngineLoadError() {
  // Makes sure that an attempt was made before its error is read.
  LoadWebEngine();
  return State().error;
}

void DisableWebEngineForTests(bool disabled) { State().disabled = disabled; }
