/*
 * Answers the web engine's requests for the program's own scheme out of the Qt resources. The
 * handler takes the address apart with Parse, lets FindResource turn the parts into a resource
 * path, and replies with the bytes and the type from ContentType. A path that is not found still
 * gets a reply, so the page's request comes to an end.
 */
#include "platform/web/engine/resource_scheme.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

struct ResourceName {
  QString module;
  QString type;
  QString name;
};

// The text after "res:" in parts; "\" separates as "/" does, since module paths come from the suite.
ResourceName Parse(const QUrl& url) {
  QString text = url.toString(QUrl::FullyEncoded);
  text = text.mid(text.indexOf(':') + 1);
  QStringList parts;
  // Splits while the text is still encoded, so that "%5C" separates as well; each part is decoded
  // only afterwards.
  for (const QString& part :
       text.split(QRegularExpression(QStringLiteral(R"([/\\]|%5[Cc])")), Qt::SkipEmptyParts))
    parts << QUrl::fromPercentEncoding(part.toUtf8());
  ResourceName result;
  if (parts.isEmpty()) return result;
  // Searches backwards from the last part but one, so folders before the module drop out:
  // "//C:/app/Kit.dll/23/logo.png" gives module "kit.dll", type "23" and name "logo.png".
  qsizetype module = -1;
  for (qsizetype i = parts.size() - 2; i >= 0 && module < 0; --i)
    if (parts[i].endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive) ||
        parts[i].endsWith(QStringLiteral(".so"), Qt::CaseInsensitive))
      module = i;
  if (module < 0) module = 0;
  result.module = parts[module].toLower();
  result.name = parts.last();
  if (parts.size() - module == 3) result.type = parts[module + 1];
  return result;
}

QString FindResource(const ResourceName& resource) {
  QString folder = QStringLiteral(":/res/") + resource.module;
  if (!resource.type.isEmpty()) folder += '/' + resource.type;
  const QString exact = folder + '/' + resource.name;
  if (QFileInfo(exact).isFile()) return exact;
  // The exact name goes first; this pass ignores case and the last extension, so "LOGO" finds
  // "logo.png".
  for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
    if (file.completeBaseName().compare(resource.name, Qt::CaseInsensitive) == 0) return file.filePath();
  return {};
}

QByteArray ContentType(const QString& path) {
  static const QHash<QString, QByteArray> kTypes{
      {"js", "text/javascript"}, {"css", "text/css"},  {"html", "text/html"},    {"htm", "text/html"},
      {"png", "image/png"},      {"gif", "image/gif"}, {"svg", "image/svg+xml"}, {"json", "application/json"},
  };
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (kTypes.contains(suffix)) return kTypes.value(suffix);
  return QMimeDatabase().mimeTypeForFile(path).name().toLatin1();
}

}  // namespace

void ResourceSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QString path = FindResource(Parse(job->requestUrl()));
  // The job owns the buffer, which therefore lives as long as the engine may read from it.
  auto* buffer = new QBuffer(job);
  QByteArray type = "text/plain";
  if (!path.isEmpty()) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) buffer->setData(file.readAll());
    type = ContentType(path);
  }
  // Opened only after setData, which QBuffer ignores while it is open.
  buffer->open(QIODevice::ReadOnly);
  job->reply(type, buffer);
}

void RegisterResourceScheme() {
  QWebEngineUrlScheme scheme("res");
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                  QWebEngineUrlScheme::LocalAccessAllowed | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}
