#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// The embedded browser. Its engine is a plug-in, libkavrel_web.so, loaded from beside the program or this
// library when it is first asked for; without it the desktop runs and callers say that the browser is
// missing.

// The rules a view's pages live under.
enum class WebProfile {
  // Documents, maps and files: pages may load what they name.
  kDocuments,
  // Pages written by the program: "res:" and local files only; every http and https request is refused.
  kDashboard,
};

// Asked before the view leaves for an address (a link, a form, a script or a call of Load): false keeps
// the page where it is. main_frame is false for a frame inside the page.
using NavigationFilter = std::function<bool(const QUrl& url, bool main_frame)>;

// One browser view.
class WebView {
 public:
  virtual ~WebView() = default;

  // The widget to lay out; the parent given to CreateView owns it.
  virtual QWidget* Widget() = 0;

  // Both return at once; ReadyState and OnLoadFinished follow the load.
  virtual void Load(const QUrl& url) = 0;
  virtual void SetHtml(const QString& html, const QUrl& base_url) = 0;
  virtual QUrl Url() const = 0;
  // 0 nothing loaded, 1 loading, 4 complete; a failed load is complete too.
  virtual int ReadyState() const = 0;
  // Runs after every load, true when it succeeded.
  virtual void OnLoadFinished(std::function<void(bool ok)> handler) = 0;
  virtual void SetNavigationFilter(NavigationFilter filter) = 0;

  // Runs the script in the page's main world and waits for its value while the message queue runs.
  // A value the page cannot hand over (a function, a node) is an invalid QVariant.
  virtual QVariant RunJavaScript(const QString& script) = 0;
  // The whole document, as the page holds it now.
  virtual QString ToHtml() = 0;
  virtual QString ToPlainText() = 0;

  // Prints the page to a PDF file and waits; false when the engine could not.
  virtual bool PrintToPdf(const QString& file_name) = 0;
  // Prints the page on a configured printer and waits.
  virtual bool Print(QPrinter& printer) = 0;

  // The http and https addresses that the view refused under kDashboard, for the record.
  virtual QStringList RefusedRequests() const = 0;
};

// The plug-in's side: it makes views.
class WebEngine {
 public:
  virtual ~WebEngine() = default;
  virtual std::unique_ptr<WebView> CreateView(QWidget* parent, WebProfile profile) = 0;
};

// The name of the plug-in's one export, extern "C": WebEngine* KavrelWebEngine().
inline constexpr char kWebEngineExport[] = "KavrelWebEngine";
inline constexpr char kWebPluginFile[] = "libkavrel_web.so";

// Call before the QApplication is made: the engine wants shared OpenGL contexts, and, run by root, no
// sandbox (which refuses to start so).
void PrepareWebEngine();

// The engine of the plug-in, loaded on the first call; null when the plug-in is absent or does not load.
WebEngine* LoadWebEngine();
bool WebEngineAvailable();
// Why LoadWebEngine gave null, for a log; empty when it did not.
QString WebEngineLoadError();

// Tests run without the plug-in so.
void DisableWebEngineForTests(bool disabled);
