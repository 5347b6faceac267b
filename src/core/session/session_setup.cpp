#include "core/session/session_setup.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <mutex>
#include <optional>

#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/session/data_global.h"
#include "core/session/session.h"
#include "platform/base/format.h"
#include "platform/base/string_list.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"
#include "platform/system/registry.h"
#include "platform/system/secret_store.h"

namespace {

constexpr int kRightToLeftLanguage = 2;
constexpr int kLongestMachineName = 50;
// In the key file: a length byte and up to 38 characters.
constexpr int kKeyRecordSize = 39;

std::optional<TDataBaseType> DataBaseTypeNamed(const QString& name) {
  for (const TDataBaseType type : {dtMsSQL, dtReserved, dtOracle, dtAS400})
    if (SameText(DataBaseTypeName(type), name)) return type;
  return std::nullopt;
}

void ReadSharedSettings(TBasisClass& session, const TRegistry& key) {
  session.SetDataBaseName(key.ReadString("VeriTabaniAdi"));
  session.DataBaseType = DataBaseTypeNamed(key.ReadString("VeriTabaniTipi")).value_or(dtMsSQL);
  session.DB_HostName = key.ReadString("VeriTabaniSunucusu");
  session.DB_UserName = key.ReadString("VeriTabaniKullanicisi");
  session.DB_PassWord = ReadSecret(session.KavrelKey + "\\VeriTabaniSifresi");
  session.AutoTranslateChar = key.ReadBool("VeriTabaniKarakterCevir");
  session.Kavrel_Dil = session.RightToLeft ? kRightToLeftLanguage : key.ReadInteger("DilNumarasi");
  const int culture = key.ReadInteger("CalismaKulturNumarasi", session.KavrelCulture);
  if (culture >= ncTurkey && culture <= ncGerman)
    session.KavrelCulture = static_cast<TKavrelCulture>(culture);
}

void ReadProgramKey(TBasisClass& session) {
  const TRegistry key(session.KavrelKey);
  if (session.KavrelKey.isEmpty() || !key.KeyExists()) return;
  if (!session.VMGlobalActive) ReadSharedSettings(session, key);

  session.FormatDate = key.ReadString("VeriTabaniTarihFormati");
  if (session.FormatDate.isEmpty() && session.DataBaseType == dtMsSQL) session.FormatDate = "mm/dd/yyyy";
  if (session.FormatDate.isEmpty() && session.DataBaseType == dtOracle) session.FormatDate = "dd/mm/yyyy";
  session.FormatFloat = FirstCharOr(key.ReadString("VeriTabaniSayiFormati"), '.');
  const QString folder = key.ReadString("ProgramDizini");
  session.Prog_Dir = IncludeBackslash(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder);
}

// A name is read without any of its slashes, so "/VeriTabaniAdi=" and "Veri/TabaniAdi=" are the same; a
// value keeps them, since a folder is written with them.
QStringList NameValueArguments() {
  QStringList pairs;
  for (const QString& argument : CommandLineArguments()) {
    const qsizetype equals = argument.indexOf(u'=');
    QString name = equals < 0 ? argument : argument.left(equals);
    name.remove(u'/');
    pairs.append((name + (equals < 0 ? QString() : argument.mid(equals))).trimmed());
  }
  return pairs;
}

QString MachineName(const QString& name) { return AsciiUpper(name.left(kLongestMachineName).trimmed()); }

QString SystemUserName() {
  const passwd* user = getpwuid(geteuid());
  return user ? QString::fromLocal8Bit(user->pw_name) : qEnvironmentVariable("USER");
}

// All empty when the file is missing or has no suite-wide key.
TKavDBKeys ReadKeyFile(const QString& path) {
  TKavDBKeys keys;
  QFile file(NativePath(path));
  if (!file.open(QIODevice::ReadOnly)) return keys;
  for (QString& key : keys) {
    const QByteArray record = file.read(kKeyRecordSize);
    if (!record.isEmpty()) key = FromCodePage(record.mid(1, static_cast<quint8>(record[0])));
  }
  return keys[npKavrel].isEmpty() ? TKavDBKeys() : keys;
}

}  // namespace

void ReadRegistrySettings(TBasisClass& session) {
  session.KavrelDebug = HasParamSwitch("DEBUG");
  const TRegistry suite(kSuiteRegistryKey);
  if (!suite.KeyExists()) return;
  session.RootProgDir = IncludeBackslash(suite.ReadString("KokDizin"));
  session.RightToLeft = HasParamSwitch("RIGHTTOLEFT") || suite.ReadBool("RightToLeft");
  // The settings store is always the user's own, which is all that "KullaniciDetayliTS" could ask for.
  ReadProgramKey(session);
}

void ReadCommandLineValues(TBasisClass& session) {
  const QStringList pairs = NameValueArguments();
  const auto given = [&](const char* name) -> std::optional<QString> {
    const QString value = ValueOfName(pairs, name);
    return value.isEmpty() ? std::nullopt : std::optional(value);
  };

  if (const auto folder = given("KokDizin")) session.RootProgDir = IncludeBackslash(*folder);
  if (const auto folder = given("ProgramDizini")) session.Prog_Dir = IncludeBackslash(*folder);

  // The database values may be meant for another program family.
  if (const auto family = given("Paket"); family && (StrToInt(*family) & 0xFF) != session.KavrelPrg) return;
  if (const auto name = given("VeriTabaniAdi")) session.SetDataBaseName(*name);
  session.DB_UserName = given("VeriTabaniKullanicisi").value_or(session.DB_UserName);
  session.DB_PassWord = given("VeriTabaniSifresi").value_or(session.DB_PassWord);
  session.DB_HostName = given("VeriTabaniSunucusu").value_or(session.DB_HostName);
  if (const auto type = given("VeriTabaniTipi"))
    session.DataBaseType = DataBaseTypeNamed(*type).value_or(session.DataBaseType);
}

void ReadMachineInfo(TBasisClass& session) {
  session.IsTerminalServer =
      qEnvironmentVariableIsSet("XRDP_SESSION") || qEnvironmentVariableIsSet("X2GO_SESSION");
  session.LoginName = MachineName(SystemUserName());
  session.ClientName = MachineName(QSysInfo::machineHostName());
}

void LoadDBSecurityKeys(TBasisClass& session) {
  // Read once for each file: a session of another installation has keys of its own.
  static std::mutex lock;
  static QString read_from;
  static TKavDBKeys read;
  const QString file = session.DBGuvenlikDir() + "DBSecur.Key";
  TKavDBKeys keys;
  {
    const std::scoped_lock reading(lock);
    if (read_from != file) {
      read = ReadKeyFile(file);
      read_from = file;
    }
    keys = read;
  }
  if (keys[npKavrel].isEmpty()) return;
  session.KavDBKeys = keys;
  if (IsBridgeActive()) return;
  session.DBSecurityKey = keys[session.KavrelPrg].trimmed();
  session.DBKavSecurityKey = keys[npKavrel].trimmed();
  session.DB_PassWord =
      session.CalcDBPassword(session.DataBaseType, session.DB_UserName, session.DB_PassWord);
}
