#include "core/baselib/servers.h"

#include <QRandomGenerator>

#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "core/support/cipher.h"
#include "core/support/sign_on.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"
#include "platform/system/secret_store.h"

namespace {

constexpr int kDefaultNotificationPort = 2024;
constexpr int kDefaultRedisPort = 6379;

constexpr char kFixedTokenSetting[] = "ServiceToken";
constexpr int kRandomPartLength = 16;

// The host part of the sign-on server's REST address; none when that server does not answer.
std::optional<QString> SignOnHost() {
  try {
    return AsciiUpper(TSsoCtrl(0).GetRestAddress().section(':', 0, 0).remove("//"));
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// The rest of the last line of the Redis configuration that begins with the prefix.
std::optional<QString> RedisSetting(const QString& prefix) {
  const QString path = Session().RootProgDir + "Servis\\redis-serverForKavrel.conf";
  std::optional<QString> value;
  if (!FileExists(path)) return value;
  for (const QString& line : SplitLines(QString::fromUtf8(ReadFileBytes(path))))
    if (line.startsWith(prefix)) value = line.mid(prefix.size()).trimmed();
  return value;
}

QString RandomPart() {
  constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QString part;
  while (part.size() < kRandomPartLength)
    part += kCharacters[QRandomGenerator::system()->bounded(static_cast<int>(kCharacters.size()))];
  return part;
}

}  // namespace

QString GetNotificationHost() {
  if (GetPrgParamBool("NOTIFICATION", "HOST")) return ReadPrgParam("NOTIFICATION", "HOST");
  return SignOnHost().value_or(Session().ServerName);
}

// Companies have the port under this spelling of the section.
int GetNotificationPort() {
  return StrToIntDef(ReadPrgParam("NOTIFICATON", "PORT"), kDefaultNotificationPort);
}

QString GetRedisHost() { return RedisSetting("bind ").value_or("localhost"); }

QString GetRedisPassword() { return RedisSetting("requirepass ").value_or(QString()); }

int GetRedisPort() {
  const auto port = RedisSetting("port ");
  return port ? StrToInt(*port) : kDefaultRedisPort;
}

int GetSSOUserId() {
  const TXQuery user("SELECT SSOUSERID FROM REHKULLANP WHERE KULLANICI_NO = $0", Session().Kavrel_User);
  return user.Found() ? user["SSOUSERID"].AsInteger() : -1;
}

QString BuildServiceToken(const QString& text, QString* random_part) {
  // Systems that write in the Arabic script use a token that is agreed beforehand.
  if (QLocale::system().script() == QLocale::ArabicScript) return ReadSecret(kFixedTokenSetting);
  const QString random = RandomPart();
  if (random_part) *random_part = random;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  return EncryptText(random + '|' + text + '|' + now.toString("yyyyMMddHHmm"), text,
                     now.toString("yyyyMMdd"));
}
