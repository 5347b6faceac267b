#pragma once

#include <QIODevice>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/web/web_view.h"

class QPrinter;
class QTextBrowser;

enum TKavWebBrowserSaveStyle { wbsAll, wbsBodyHTML, wbsBodyText };

// A resource of a module, by name or by number ("#12").
struct TResourceId {
  TResourceId() = default;
  TResourceId(const QString& text) : name(text) {}
  TResourceId(const char* text) : name(QString::fromUtf8(text)) {}
  TResourceId(int number) : name(QStringLiteral("#%1").arg(number)) {}
  bool IsEmpty() const { return name.isEmpty(); }
  QString name;
};

// The suite's embedded browser: shows pages that the program writes, resources of modules ("res:"
// addresses) and local files; saves, prints and converts what it shows to PDF. Pages run in the web
// plug-in's engine; without it they show in a plain text browser without scripts (HasScripts false).
class TKavWebBrowser : public QWidget {
 public:
  explicit TKavWebBrowser(QWidget* parent = nullptr, WebProfile profile = WebProfile::kDocuments);
  ~TKavWebBrowser() override;

  bool HasScripts() const { return view_ != nullptr; }
  WebView* View() const { return view_.get(); }

  // Navigates and waits until the page is shown.
  void NavigateToURL(const QString& url);
  bool NavigateToLocalFile(const QString& file_name);
  // Starts showing a local file and returns at once; SetDocumentComplete hears when it is shown.
  void Load(const QString& file_name);
  void NavigateToResource(const QString& module_file_name, const TResourceId& name,
                          const TResourceId& type = {});
  static QString URLEncode(const QString& text);
  static QString ResourceURL(const QString& module_file_name, const TResourceId& name,
                             const TResourceId& type = {});
  // The navigation flags of the address: 2 (no history), with 4 and 8 (no cache) for local schemes.
  static int NavigationFlags(const QString& url);
  void WaitUntilReady();
  // 0 nothing shown, 1 loading, 4 complete.
  int ReadyState() const;
  QString LocationURL() const;

  void WriteDoc(const QString& html);
  void LoadFromStream(QIODevice& stream);
  void LoadFromString(const QString& html);
  void LoadFromFile(const QString& file_name);
  void SaveToStream(QIODevice& stream, TKavWebBrowserSaveStyle style);
  void SaveToFile(const QString& file_name, TKavWebBrowserSaveStyle style);
  QString SaveToString(TKavWebBrowserSaveStyle style);

  // The PDF's path, or empty when no conversion succeeded; each failed way adds a line to error_log.
  QString SaveAsPdf(const QString& pdf_file_name, QStringList* error_log = nullptr);
  void Print();
  void PrintWODlg(bool prompt_user);
  void PageSetup();

  // Runs a script in the page and waits for its value, the message queue running; invalid without
  // scripts or when the page could not answer.
  QVariant ExecScript(const QString& script);
  // The attribute of the last element of the tag whose id matches (the value of an input as it stands);
  // throws "Invalid HTML document" or "Can't find <body> element".
  QString ElementValue(const QString& tag, const QString& id, const QString& attribute = "value");

  // Asked before every navigation that the page starts, with the address percent-encoded (so that a "/"
  // inside a code does not split it): set cancel to keep the page.
  using BeforeNavigate = std::function<void(const QString& url, bool& cancel)>;
  void SetBeforeNavigate2(BeforeNavigate handler) { before_navigate_ = std::move(handler); }
  // After each load of the main frame.
  void SetDocumentComplete(std::function<void(const QString& url)> handler) {
    document_complete_ = std::move(handler);
  }

 private:
  void Navigate(const QUrl& url);
  void ScheduleDocumentComplete();
  void WaitWhile(const std::function<bool()>& busy);
  void ShowHtml(const QString& html);
  QPrinter& Printer();

  std::unique_ptr<WebView> view_;
  QPointer<QTextBrowser> plain_;
  BeforeNavigate before_navigate_;
  std::function<void(const QString&)> document_complete_;
  std::unique_ptr<QPrinter> printer_;
  QString temporary_page_;
  int waiting_ = 0;
  bool complete_pending_ = false;
};

// The suite's name for TKavWebBrowser::ElementValue.
inline QString ElementDegerOku(TKavWebBrowser& browser, const QString& tag, const QString& id,
                               const QString& attribute) {
  return browser.ElementValue(tag, id, attribute);
}

// The command of a page's navigation: what follows the encoded address's last "/" or "\", decoded.
QString NavigationCommand(const QString& url);

// A load that has not become interactive after a minute ends the caller's wait; tests wait less.
void SetWebWaitLimitForTests(qint64 milliseconds);
