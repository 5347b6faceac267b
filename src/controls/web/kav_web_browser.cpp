#include "controls/web/kav_web_browser.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "platform/base/text.h"
#include "platform/system/registry.h"
#include "platform/ui/guard.h"
#include "platform/web/script_text.h"

namespace {

constexpr int kConverterFailed = -7428;
constexpr int kConverterNotStarted = -7429;
constexpr int kEnginePdfFailed = -7430;
constexpr int kConverterPdfFailed = -7431;

// The engine takes inline HTML up to 2 MB; a larger document goes through a file.
constexpr qsizetype kInlineHtmlLimit = 2 * 1024 * 1024 - 4096;
// A page that never finishes loading ends the wait after this long.
qint64 wait_limit_ms = 60000;

// The headless browser that turns a saved page into PDF when the engine cannot: a program on the path, or
// its full path, set per user.
QString PdfConverter() {
  const QString name = TRegistry("Software\\Kavrel\\Web").ReadString("PdfConverter", "chromium");
  if (name.isEmpty()) return {};
  if (QFileInfo(name).isAbsolute()) return QFileInfo::exists(name) ? name : QString();
  return QStandardPaths::findExecutable(name);
}

QString TemporaryFile(const QString& extension) {
  return QDir(GetTempDir()).filePath(NewGuidStr() + extension);
}

void RunConverter(const QString& executable, const QString& html_file, const QString& pdf_file) {
  QProcess process;
  // An argument list, never a command line: the paths reach the converter as they are.
  process.setProgram(executable);
  process.setArguments({"--headless", "--no-pdf-header-footer", "--print-to-pdf=" + pdf_file,
                        QUrl::fromLocalFile(html_file).toString()});
  process.setStandardInputFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted(-1)) RaiseWarning(kConverterNotStarted);
  process.waitForFinished(-1);
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) RaiseWarning(kConverterFailed);
}

}  // namespace

QString NavigationCommand(const QString& url) {
  qsizetype slash = std::max(url.lastIndexOf('/'), url.lastIndexOf('\\'));
  const qsizetype encoded = url.lastIndexOf(QLatin1String("%5C"), -1, Qt::CaseInsensitive);
  if (encoded >= 0) slash = std::max(slash, encoded + 2);
  return QUrl::fromPercentEncoding(url.mid(slash + 1).toUtf8());
}

TKavWebBrowser::TKavWebBrowser(QWidget* parent, WebProfile profile) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (WebEngine* engine = LoadWebEngine()) {
    view_ = engine->CreateView(this, profile);
    layout->addWidget(view_->Widget());
    setFocusProxy(view_->Widget());
    view_->SetNavigationFilter([this](const QUrl& url, bool main_frame) {
      if (!main_frame || !before_navigate_) return true;
      bool cancel = false;
      // An error keeps the page where it is.
      if (!Guarded([&] { before_navigate_(url.toString(QUrl::FullyEncoded), cancel); })) return false;
      return !cancel;
    });
    view_->OnLoadFinished([this](bool) { ScheduleDocumentComplete(); });
  } else {
    plain_ = new QTextBrowser(this);
    plain_->setOpenLinks(false);
    layout->addWidget(plain_);
    setFocusProxy(plain_);
  }
}

TKavWebBrowser::~TKavWebBrowser() {
  before_navigate_ = nullptr;
  document_complete_ = nullptr;
  if (!temporary_page_.isEmpty()) QFile::remove(temporary_page_);
}

QString TKavWebBrowser::URLEncode(const QString& text) {
  QString result;
  for (const QChar c : text) {
    const char16_t code = c.unicode();
    if (code == ' ')
      result += '+';
    else if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') ||
             code == '-' || code == '.' || code == '_')
      result += c;
    else
      result += '%' + QString::number(code, 16).toUpper().rightJustified(2, '0');
  }
  return result;
}

QString TKavWebBrowser::ResourceURL(const QString& module_file_name, const TResourceId& name,
                                    const TResourceId& type) {
  QString url = "res://" + URLEncode(module_file_name);
  if (!type.IsEmpty()) url += '/' + URLEncode(type.name);
  return url + '/' + URLEncode(name.name);
}

int TKavWebBrowser::NavigationFlags(const QString& url) {
  constexpr int kNoHistory = 2, kNoReadFromCache = 4, kNoWriteToCache = 8;
  for (const char* local : {"res://", "file://", "about:", "javascript:", "mailto:"})
    if (url.startsWith(QLatin1String(local), Qt::CaseInsensitive))
      return kNoHistory | kNoReadFromCache | kNoWriteToCache;
  return kNoHistory;
}

void TKavWebBrowser::Navigate(const QUrl& url) {
  if (view_) {
    view_->Load(url);
  } else if (plain_) {
    if (url.isLocalFile())
      plain_->setSource(url);
    else
      plain_->clear();
  }
}

// The handler may run scripts and wait for them. The engine answers a script only in the first nested loop,
// so the handler runs from the message queue itself: after the engine's signal has returned, and after any
// wait of ours has ended.
void TKavWebBrowser::ScheduleDocumentComplete() {
  if (waiting_ > 0) {
    complete_pending_ = true;
    return;
  }
  QTimer::singleShot(0, this, [this] {
    Guarded([this] {
      if (document_complete_) document_complete_(LocationURL());
    });
  });
}

void SetWebWaitLimitForTests(qint64 milliseconds) { wait_limit_ms = milliseconds; }

void TKavWebBrowser::WaitWhile(const std::function<bool()>& busy) {
  const QPointer<TKavWebBrowser> alive(this);
  QElapsedTimer waited;
  waited.start();
  ++waiting_;
  while (alive && busy() && waited.elapsed() < wait_limit_ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(1);
  }
  if (!alive) return;
  if (--waiting_ == 0 && complete_pending_) {
    complete_pending_ = false;
    ScheduleDocumentComplete();
  }
}

void TKavWebBrowser::Load(const QString& file_name) {
  Navigate(QUrl::fromLocalFile(QFileInfo(file_name).absoluteFilePath()));
}

int TKavWebBrowser::ReadyState() const { return view_ ? view_->ReadyState() : 4; }

QString TKavWebBrowser::LocationURL() const {
  if (view_) return QUrl::fromPercentEncoding(view_->Url().toEncoded());
  return plain_ ? plain_->source().toString() : QString();
}

void TKavWebBrowser::NavigateToURL(const QString& url) {
  Navigate(QUrl(url));
  WaitWhile([this] { return ReadyState() <= 2; });
}

bool TKavWebBrowser::NavigateToLocalFile(const QString& file_name) {
  if (!QFileInfo(file_name).isFile()) return false;
  // From the path itself, so that "#", "%" or a blank in a name are part of the name.
  Navigate(QUrl::fromLocalFile(QFileInfo(file_name).absoluteFilePath()));
  WaitWhile([this] { return ReadyState() <= 2; });
  return true;
}

void TKavWebBrowser::NavigateToResource(const QString& module_file_name, const TResourceId& name,
                                        const TResourceId& type) {
  NavigateToURL(ResourceURL(module_file_name, name, type));
}

void TKavWebBrowser::WaitUntilReady() {
  WaitWhile([this] { return ReadyState() < 3; });
}

void TKavWebBrowser::ShowHtml(const QString& html) {
  if (!view_) {
    if (plain_) plain_->setHtml(html);
    return;
  }
  if (html.toUtf8().size() <= kInlineHtmlLimit) {
    view_->SetHtml(html, QUrl("about:blank"));
  } else {
    if (!temporary_page_.isEmpty()) QFile::remove(temporary_page_);
    temporary_page_ = TemporaryFile(".html");
    QFile file(temporary_page_);
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0)
      throw Exception("Cannot write " + temporary_page_);
    file.close();
    view_->Load(QUrl::fromLocalFile(temporary_page_));
  }
  WaitWhile([this] { return ReadyState() <= 2; });
}

void TKavWebBrowser::WriteDoc(const QString& html) { ShowHtml(html); }

void TKavWebBrowser::LoadFromStream(QIODevice& stream) {
  const QByteArray bytes = stream.readAll();
  // A page without a byte order mark or valid UTF-8 is in the system's 8-bit code page.
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = FromCodePage(bytes);
  NavigateToURL("about:blank");
  ShowHtml(text);
}

void TKavWebBrowser::LoadFromString(const QString& html) {
  NavigateToURL("about:blank");
  ShowHtml(html);
}

void TKavWebBrowser::LoadFromFile(const QString& file_name) {
  QFile file(file_name);
  if (!file.open(QIODevice::ReadOnly))
    throw Exception("Cannot open " + file_name + ": " + file.errorString());
  LoadFromStream(file);
}

QString TKavWebBrowser::SaveToString(TKavWebBrowserSaveStyle style) {
  if (!view_) {
    if (!plain_) return {};
    return style == wbsBodyText ? plain_->toPlainText() : plain_->toHtml();
  }
  if (ReadyState() == 0) return {};
  switch (style) {
    case wbsAll:
      return view_->ToHtml();
    case wbsBodyHTML:
      return ExecScript("document.body ? document.body.innerHTML : ''").toString();
    case wbsBodyText:
      return ExecScript("document.body ? document.body.innerText : ''").toString();
  }
  return {};
}

void TKavWebBrowser::SaveToStream(QIODevice& stream, TKavWebBrowserSaveStyle style) {
  if (ReadyState() == 0 && view_) return;
  stream.write(ToCodePage(SaveToString(style)));
}

void TKavWebBrowser::SaveToFile(const QString& file_name, TKavWebBrowserSaveStyle style) {
  QFile file(file_name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw Exception("Cannot write " + file_name + ": " + file.errorString());
  SaveToStream(file, style);
}

QString TKavWebBrowser::SaveAsPdf(const QString& pdf_file_name, QStringList* error_log) {
  const QString pdf = pdf_file_name.isEmpty() ? TemporaryFile(".pdf") : pdf_file_name;
  const auto note = [error_log](int number, const QString& reason) {
    if (error_log) *error_log << GetMessageText(number) + ' ' + reason;
  };
  if (view_) {
    if (view_->PrintToPdf(pdf)) return pdf;
    note(kEnginePdfFailed, QFileInfo(pdf).absolutePath());
  }
  const QString converter = PdfConverter();
  if (converter.isEmpty()) return {};
  const QString html = TemporaryFile(".html");
  try {
    SaveToFile(html, wbsAll);
    RunConverter(converter, html, pdf);
    QFile::remove(html);
    return pdf;
  } catch (const std::exception& failure) {
    note(kConverterPdfFailed, QString::fromUtf8(failure.what()));
  }
  QFile::remove(html);
  return {};
}

QPrinter& TKavWebBrowser::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>();
  return *printer_;
}

void TKavWebBrowser::Print() {
  if (IsDesktopWebStyle()) {
    WaitWhile([this] { return ReadyState() != 4; });
    TWebActionData action;
    action.WebActionType = static_cast<TWebActionType>(0);
    action.LocalFileName = TemporaryFile(".html");
    SaveToFile(action.LocalFileName, wbsAll);
    SendWebActionToMainForm(action);
    return;
  }
  PrintWODlg(true);
}

void TKavWebBrowser::PrintWODlg(bool prompt_user) {
  QPrinter& printer = Printer();
  if (prompt_user) {
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  if (view_)
    view_->Print(printer);
  else if (plain_)
    plain_->print(&printer);
}

void TKavWebBrowser::PageSetup() {
  QPageSetupDialog dialog(&Printer(), this);
  dialog.exec();
}

QVariant TKavWebBrowser::ExecScript(const QString& script) {
  return view_ ? view_->RunJavaScript(script) : QVariant();
}

QString TKavWebBrowser::ElementValue(const QString& tag, const QString& id, const QString& attribute) {
  const QString script =
      QStringLiteral(
          "(function(tag, id, attribute) {"
          "  if (!(document instanceof HTMLDocument)) return {error: 1};"
          "  if (!document.body) return {error: 2};"
          "  var found = '';"
          "  var elements = document.body.getElementsByTagName(tag);"
          "  for (var i = 0; i < elements.length; ++i) {"
          "    var e = elements[i];"
          "    if (e.id !== id) continue;"
          "    var v = (attribute.toLowerCase() === 'value' && 'value' in e) ? e.value"
          "                                                     : e.getAttribute(attribute);"
          "    found = v === null || v === undefined ? '' : String(v);"
          "  }"
          "  return {value: found};"
          "})(%1, %2, %3)")
          .arg(ScriptString(AsciiUpper(tag)), ScriptString(id), ScriptString(attribute));
  const QVariantMap answer = ExecScript(script).toMap();
  if (answer.isEmpty() || answer.value("error").toInt() == 1) throw Exception("Invalid HTML document");
  if (answer.value("error").toInt() == 2) throw Exception("Can't find <body> element");
  return answer.value("value").toString();
}
