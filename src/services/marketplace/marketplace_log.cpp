#include "services/marketplace/marketplace_log.h"

#include <QDir>
#include <QFile>

#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "platform/system/paths.h"

namespace {

QString LogFolder() {
  if (IsDesktopWebStyle()) return GetWebTempDir("TivoraLog");
  return GetSpecialFolderPath(QStandardPaths::GenericDataLocation) + "/Quro/KavrelLogs/TivoraLog";
}

// A user's name or a date format may hold a separator, which must not make folders.
QString FileNamePart(QString text) { return text.replace('/', '-').replace('\\', '-'); }

}  // namespace

TMarketPlaceLog::TMarketPlaceLog() {
  const QString kinds = GetCachedQuery(PRM_PAZARYERI).Text("LOGATILSIN");
  if (kinds.isEmpty()) return;
  info_ = kinds.contains("INFO");
  error_ = kinds.contains("ERROR");
  request_ = kinds.contains("REQUEST");
  response_ = kinds.contains("RESPONSE");

  const QString folder = QDir::cleanPath(LogFolder());
  ForceDirectories(folder);
  log_file_ = folder + "/" + FileNamePart(Session().Kavrel_User_Name + "-" + DateToStr(Today()) + ".txt");
  QFile file(log_file_);
  if (!file.exists() && file.open(QIODevice::WriteOnly)) file.close();
}

void TMarketPlaceLog::InfoLog(const QString& info, const QString& info_detail) {
  if (info_) Write("Bilgi", info, info_detail);
}

void TMarketPlaceLog::ErrorLog(const QString& error, const QString& error_detail) {
  if (error_) Write("Hata", error, error_detail);
}

void TMarketPlaceLog::RequestLog(const QString& process, const QString& process_endpoint,
                                 const QString& request) {
  if (request_) Write("İstek", process + " " + process_endpoint, request);
}

void TMarketPlaceLog::ResponseLog(const QString& process, const QString& process_endpoint,
                                  const QString& response) {
  if (response_) Write("Cevap", process + " " + process_endpoint, response);
}

void TMarketPlaceLog::Write(const QString& label, const QString& text, const QString& detail) const {
  QFile file(log_file_);
  // A log that cannot be written must not stop the operation that it describes.
  if (!file.open(QIODevice::Append)) return;
  file.write((label + " - " + DateTimeToStr(Now()) + " " + text + " -- " + detail + "\n").toUtf8());
}
