/*
 * Keeps named settings as rows of KAVRELREGISTRY, in the manner of a registry with keys and names.
 * A caller opens a key, then reads or writes names under it; each access builds the full path from
 * the key, the session and the two flags, and passes it to the table class. Numbers and texts have
 * separate columns, and the row also holds the file version that wrote it, which decides how a
 * text is decoded. The session is the one current at construction, and each access enters it
 * again.
 */
#include "scripting/bridge/settings_registry.h"

#include <QStringDecoder>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "core/session/stack_global.h"
#include "database/dataset/xquery.h"
#include "database/driver/driver_query.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"

namespace {

// A text that code page 1254 cannot hold is stored as UTF-8, behind that encoding's mark.
constexpr QByteArrayView kUtf8Mark = "\xEF\xBB\xBF";

struct StoredValue {
  // Tells a missing row from one that holds 0 or no bytes.
  bool found = false;
  double number = 0;
  QByteArray bytes;
  QString version;
};

QByteArray Encoded(const QString& text) {
  const QByteArray bytes = ToCodePage(text);
  // The round trip shows whether the code page lost a character. A text whose own bytes begin with
  // the mark also goes the UTF-8 way, or reading would strip its first three characters.
  if (FromCodePage(bytes) == text && !bytes.startsWith(kUtf8Mark)) return bytes;
  return kUtf8Mark.toByteArray() + text.toUtf8();
}

QString Decoded(const StoredValue& value, bool utf16_without_version) {
  // Must come before the test for the mark: on SQL Server a row without a version holds UTF-16,
  // whatever its first bytes are. Rows written here carry the version and skip this.
  if (value.version.isEmpty() && utf16_without_version)
    return QStringDecoder(QStringDecoder::Utf16LE)(value.bytes);
  if (value.bytes.startsWith(kUtf8Mark)) return QString::fromUtf8(value.bytes.mid(kUtf8Mark.size()));
  return FromCodePage(value.bytes);
}

}  // namespace

// The rows of KAVRELREGISTRY, reached on a connection of their own.
class KavrelRegistry::Table {
 public:
  Table() : session_(CreateStackGlobal()) {}

  SessionScope Enter() const { return SessionScope(session_); }
  void Disconnect() { connection_.reset(); }

  StoredValue Read(const QString& path, const QString& name) {
    TKavrelADOQuery query(Connection());
    query.SetKavrelSQL(
        "SELECT REGNUMBERVAL,REGBLOBVAL,KAVVERSION FROM KAVRELREGISTRY WHERE REGKEY=:P1 AND REGNAME=:P2");
    query.Parameters.Set("P1", path).Set("P2", AsciiUpper(name));
    query.Open();
    if (query.IsEmpty()) return {};
    return {true, query.Field(0).AsFloat(), query.Field(1).AsBytes(), query.Field(2).AsString()};
  }

  // Both value columns are set on each write, so storing a number over a text clears the text, and
  // the reverse.
  void Write(const QString& path, const QString& name, const QVariant& number, const QVariant& bytes) {
    const bool exists = Read(path, name).found;
    TKavrelADOQuery query(Connection());
    query.SetKavrelSQL(exists ? "UPDATE KAVRELREGISTRY SET REGNUMBERVAL=:P3, REGBLOBVAL=:P4,KAVVERSION=:P5  "
                                "WHERE REGKEY=:P1 AND REGNAME=:P2"
                              : "INSERT INTO KAVRELREGISTRY (REGKEY, REGNAME, REGNUMBERVAL, REGBLOBVAL,"
                                "KAVVERSION) VALUES (:P1, :P2, :P3, :P4,:P5)");
    query.Parameters.Set("P1", path).Set("P2", AsciiUpper(name)).Set("P5", GetFileVersionStr());
    // The types are given explicitly since either value may be null and then shows none of its
    // own.
    query.Parameters.Set("P3", number, ftFloat).Set("P4", bytes, IsOracle() ? ftOraBlob : ftBlob);
    query.ExecSQL();
  }

 private:
  // Opened on first use and kept until Disconnect; the next access after that opens a new one.
  std::shared_ptr<TKavrelBaseDbConnection> Connection() {
    if (!connection_) {
      TXQuery system;
      system.SwitchMultiLogin("KAVREL");
      connection_ = system.CreateNewBlobConnection();
    }
    return connection_;
  }

  IStackGlobal session_;
  std::shared_ptr<TKavrelBaseDbConnection> connection_;
};

KavrelRegistry::KavrelRegistry(bool internal_using)
    : table_(std::make_unique<Table>()), internal_using_(internal_using) {}

KavrelRegistry::~KavrelRegistry() = default;

// Touches no table. A blank key is refused only at the first read or write.
void KavrelRegistry::OpenKey(const QString& key, bool for_user) {
  key_ = key.trimmed();
  for_user_ = for_user;
}

void KavrelRegistry::CloseKey() {
  table_->Disconnect();
  key_.clear();
}

QString KavrelRegistry::KeyPath() const {
  const SessionScope scope = table_->Enter();
  const TBasisClass& session = Session();
  const QStringList user{session.LoginName, IsOracle() ? session.DB_UserName : session.DataBaseName,
                         session.GetValue(), QString::number(session.Kavrel_User)};
  // With both flags false, the key "Print" gives 0\0\MACHINE\PRINT. For a user, the third part
  // joins login, database, branch value and user number with underscores.
  const QStringList parts{internal_using_ ? "1" : "0", for_user_ ? "1" : "0",
                          for_user_ ? user.join('_') : "Machine", key_};
  return AsciiUpper(parts.join('\\'));
}

QString KavrelRegistry::CheckedPath(const QString& name) const {
  if (key_.isEmpty() || name.trimmed().isEmpty())
    throw KavRegistryException("Kavrel key/AName value cannot be null");
  return KeyPath();
}

// A missing row reads as 0 with an empty version.
double KavrelRegistry::ReadFloat(const QString& name) {
  const SessionScope scope = table_->Enter();
  const StoredValue value = table_->Read(CheckedPath(name), name);
  version_ = value.version;
  return value.number;
}

int KavrelRegistry::ReadInteger(const QString& name) { return VarToInt(ReadFloat(name)); }

// Only the low byte counts: -1 gives 255 and is true, 256 gives 0 and is false.
bool KavrelRegistry::ReadBool(const QString& name) { return (ReadInteger(name) & 0xFF) != 0; }

QString KavrelRegistry::ReadString(const QString& name) {
  const SessionScope scope = table_->Enter();
  const StoredValue value = table_->Read(CheckedPath(name), name);
  version_ = value.version;
  return Decoded(value, IsMsSQL());
}

void KavrelRegistry::Write(const QString& name, const QVariant& number, const QVariant& bytes) {
  const SessionScope scope = table_->Enter();
  table_->Write(CheckedPath(name), name, number, bytes);
  version_ = GetFileVersionStr();
}

void KavrelRegistry::WriteBool(const QString& name, bool value) { WriteInteger(name, value ? -1 : 0); }

void KavrelRegistry::WriteInteger(const QString& name, int value) { WriteFloat(name, value); }

void KavrelRegistry::WriteFloat(const QString& name, double value) {
  constexpr int kSignificantDigits = 15;
  // Rounding to 15 digits drops binary noise: 0.1 + 0.2 is stored as 0.3. Integers have at most
  // ten digits and pass unchanged.
  Write(name, QString::number(value, 'g', kSignificantDigits).toDouble(), {});
}

void KavrelRegistry::WriteString(const QString& name, const QString& value) {
  // A text of blanks alone is stored as null; other texts keep their outer blanks.
  Write(name, {}, value.trimmed().isEmpty() ? QVariant() : QVariant(Encoded(value)));
}
