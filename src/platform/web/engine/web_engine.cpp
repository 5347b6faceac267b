/*
 * Implements the browser plug-in on Qt WebEngine and exports the one function that hands it out.
 * Engine makes two profiles, one for documents and one for dashboards, and each View puts a Page
 * on one of them; a dashboard's page also gets a Refuser. Scripts, texts and prints are answered
 * by callbacks in the engine, which WaitFor turns into blocking calls by running a nested event
 * loop. Other code can therefore run during such a call, and the page may be gone when it ends.
 */
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <memory>

#include "platform/web/engine/resource_scheme.h"
#include "platform/web/web_view.h"

namespace {

// How long a script call or a print may take before the caller is given up on: a page that has hung
// must not freeze the window around it.
constexpr int kWaitLimitMs = 60000;
// A script's answer comes at once or, when the browser has dropped it, never: a dropped answer must not
// freeze the window for a minute.
constexpr int kScriptWaitLimitMs = 10000;

// Waits for done while the message queue runs; false when the limit passed or the object went away.
template <typename Done>
bool WaitFor(Done done, const QObject* guard, int limit_ms = kWaitLimitMs) {
  // Notices when the guard is deleted by an event that the nested loop handles.
  QPointer<const QObject> alive(guard);
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  limit.start(limit_ms);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    // Checked every 5 ms rather than on a signal, so one loop serves every kind of answer. The
    // single-shot timer is inactive once it has fired, which is how the limit is seen.
    if (done() || !alive || !limit.isActive()) loop.quit();
  });
  poll.start(5);
  if (!done()) loop.exec(QEventLoop::AllEvents);
  // Asks once more, since the loop also ends on the limit or on the guard's deletion.
  return alive && done();
}

// Addresses such as "res:", "file:" and "data:" do not count as web addresses and pass the
// Refuser.
bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" || scheme == "ftp";
}

// Records and refuses every request of a dashboard page that would leave the machine.
class Refuser : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (!IsWebAddress(info.requestUrl())) return;
    refused << info.requestUrl().toString();
    info.block(true);
  }
  // Grows with each blocked request, repeats included, for as long as the page lives.
  QStringList refused;
};

class Page : public QWebEnginePage {
 public:
  Page(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

  NavigationFilter filter;
  // Loads begun by Load or SetHtml whose navigation request has yet to arrive. Each one lets a
  // single typed main-frame navigation through without asking the filter.
  int typed_loads = 0;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool main_frame) override {
    // What the program itself loads is not the page's navigation.
    if (type == NavigationTypeTyped && main_frame && typed_loads > 0) {
      --typed_loads;
      return true;
    }
    return !filter || filter(url, main_frame);
  }

  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override {
    // Script errors are logged only when the environment variable is set; lower levels are
    // dropped.
    if (level == ErrorMessageLevel && qEnvironmentVariableIsSet("KAVREL_WEB_CONSOLE"))
      qWarning("%s:%d: %s", qPrintable(source), line, qPrintable(message));
  }
};

class View : public WebView {
 public:
  View(QWidget* parent, QWebEngineProfile* profile, bool refuse_web) : view_(new QWebEngineView(parent)) {
    // Ownership runs down from the parent widget: it owns the view, the view the page, and the
    // page the refuser. This object deletes none of them and holds them in QPointers, which turn
    // null when the parent takes them away.
    page_ = new Page(profile, view_);
    if (refuse_web) {
      refuser_ = new Refuser(page_);
      page_->setUrlRequestInterceptor(refuser_);
    }
    view_->setPage(page_);
    QObject::connect(page_, &QWebEnginePage::loadStarted, page_, [this] { ready_state_ = 1; });
    QObject::connect(page_, &QWebEnginePage::loadFinished, page_, [this](bool ok) {
      ready_state_ = 4;
      if (on_load_finished_) on_load_finished_(ok);
    });
  }

  ~View() override {
    // The page can outlive this object, so the caller's filter is taken out of it here.
    if (page_) page_->filter = nullptr;
    on_load_finished_ = nullptr;
  }

  QWidget* Widget() override { return view_; }

  void Load(const QUrl& url) override {
    if (!page_) return;
    // Set at once, not only on loadStarted, so that a caller asking right after Load does not read
    // the 4 of the page before.
    ready_state_ = 1;
    ++page_->typed_loads;
    page_->load(url);
  }

  void SetHtml(const QString& html, const QUrl& base_url) override {
    if (!page_) return;
    ready_state_ = 1;
    ++page_->typed_loads;
    page_->setHtml(html, base_url);
  }

  QUrl Url() const override { return page_ ? page_->url() : QUrl(); }
  int ReadyState() const override { return ready_state_; }
  void OnLoadFinished(std::function<void(bool)> handler) override { on_load_finished_ = std::move(handler); }
  void SetNavigationFilter(NavigationFilter filter) override {
    if (page_) page_->filter = std::move(filter);
  }

  QVariant RunJavaScript(const QString& script) override {
    if (!page_) return {};
    // Shared with the callback, which may still run after the wait has given up and this call has
    // returned.
    auto result = std::make_shared<std::optional<QVariant>>();
    page_->runJavaScript(script, QWebEngineScript::MainWorld,
                         [result](const QVariant& value) { *result = value; });
    WaitFor([result] { return result->has_value(); }, page_, kScriptWaitLimitMs);
    return result->value_or(QVariant());
  }

  QString ToHtml() override { return Text(&QWebEnginePage::toHtml); }
  QString ToPlainText() override { return Text(&QWebEnginePage::toPlainText); }

  bool PrintToPdf(const QString& file_name) override {
    if (!page_) return false;
    auto bytes = std::make_shared<std::optional<QByteArray>>();
    page_->printToPdf([bytes](const QByteArray& pdf) { *bytes = pdf; });
    // Empty bytes mean that the engine failed. The file is opened only after this check, so a
    // failed print leaves an existing file as it was.
    if (!WaitFor([bytes] { return bytes->has_value(); }, page_) || (*bytes)->isEmpty()) return false;
    QFile file(file_name);
    return file.open(QIODevice::WriteOnly) && file.write(**bytes) == (*bytes)->size();
  }

  bool Print(QPrinter& printer) override {
    if (!view_) return false;
    auto done = std::make_shared<std::optional<bool>>();
    // Connected before the print starts, so that its end cannot be missed.
    const auto connection =
        QObject::connect(view_, &QWebEngineView::printFinished, view_, [done](bool ok) { *done = ok; });
    view_->print(&printer);
    const bool finished = WaitFor([done] { return done->has_value(); }, view_);
    // If the view went away during the wait, its connection went with it.
    if (view_) QObject::disconnect(connection);
    return finished && **done;
  }

  QStringList RefusedRequests() const override { return refuser_ ? refuser_->refused : QStringList(); }

 private:
  using TextGetter = void (QWebEnginePage::*)(const std::function<void(const QString&)>&) const;
  // Runs one of the page's text getters and waits under the longer limit; the result is empty when
  // no answer came.
  QString Text(TextGetter getter) {
    if (!page_) return {};
    auto text = std::make_shared<std::optional<QString>>();
    (page_->*getter)([text](const QString& value) { *text = value; });
    WaitFor([text] { return text->has_value(); }, page_);
    return text->value_or(QString());
  }

  QPointer<QWebEngineView> view_;
  QPointer<Page> page_;
  QPointer<Refuser> refuser_;
  int ready_state_ = 0;
  std::function<void(bool)> on_load_finished_;
};

class Engine : public WebEngine {
 public:
  Engine() {
    // The scheme must be known to the engine before MakeProfile creates the first profile.
    RegisterResourceScheme();
    documents_ = MakeProfile(false);
    dashboards_ = MakeProfile(true);
  }

  std::unique_ptr<WebView> CreateView(QWidget* parent, WebProfile profile) override {
    // Views of one kind share a profile; the refuser, however, belongs to the single view, so its
    // list covers that view alone.
    const bool dashboard = profile == WebProfile::kDashboard;
    return std::make_unique<View>(parent, dashboard ? dashboards_ : documents_, dashboard);
  }

 private:
  static QWebEngineProfile* MakeProfile(bool dashboard) {
    // Off the record: nothing of a page is kept on disk between sessions.
    auto* profile = new QWebEngineProfile(qApp);
    profile->installUrlSchemeHandler("res", new ResourceSchemeHandler(profile));
    QWebEngineSettings* settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    // Closes remote addresses to a dashboard's local content in the settings too, beside the
    // Refuser that blocks the requests.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, !dashboard);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, !dashboard);
    return profile;
  }

  QWebEngineProfile* documents_;
  QWebEngineProfile* dashboards_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) WebEngine* KavrelWebEngine() {
  // The profiles hang on the application object, so nothing is made before it exists. The engine
  // is made once and not deleted here.
  if (!qApp) return nullptr;
  static Engine* engine = new Engine;
  return engine;
}
