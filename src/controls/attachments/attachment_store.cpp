#include "controls/attachments/attachment_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringEncoder>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "core/support/cipher.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/xquery.h"
#include "database/driver/driver_query.h"
#include "platform/base/string_list.h"
#include "platform/system/paths.h"
#include "platform/system/secret_store.h"

namespace {

constexpr int kServiceKeyMissing = -9705;

constexpr int kKeyCharacters = 16;
constexpr int kVectorBytes = 16;

QString JsonText(const QString& text) {
  return QString(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).sliced(1).chopped(1);
}

// Written by hand, since the service is promised the members in this order.
QString BuildArchiveRequest(TTableType type, const QString& guid) {
  return Format(R"({"integrationInfo":"KAVREL","operationType":1,"company":%s,"periodNo":%s,"recordType":%d,)"
                R"("guid":%s,"description":"","linkExpireDate":%s})",
                JsonText(GetCurrentCompanyName()), Session().GetValue(), type, JsonText(guid),
                JsonText(FormatDateTime("dd/mm/yyyy hh:nn:ss", Now() + 1)));
}

// The key's 16 characters are 256 bits in UTF-16.
QByteArray Encrypted(const QString& request) {
  const QString key = ReadSecret(kDocumentServiceKey);
  const QByteArray vector = QByteArray::fromHex(ReadSecret(kDocumentServiceVector).toLatin1());
  if (key.size() != kKeyCharacters || vector.size() != kVectorBytes) RaiseWarning(kServiceKeyMissing);
  return EncryptAes256(request.toUtf8(), QStringEncoder(QStringEncoder::Utf16LE)(key), vector).toBase64();
}

}  // namespace

QString AttachmentListSql(TTableType type, const QString& code, bool just_images) {
  const bool newest_first = GetPrgParamBool("STOK", "DOSYA_KAYIT_TARIHINE_GORE_GELSIN");
  return SQLWithNoLock(
      "SELECT KAYITNO, EVRAKTIPI, ACIKLAMA, KAYITTAR, DOSYAADI, BILGIBOYUT, EVRAKGUID FROM EVRAK" +
      FormatSQL(" WHERE TABLOTIPI = #0 AND KOD = $1", static_cast<int>(type), code) +
      (just_images ? " AND EVRAKTIPI = 0" : "") +
      (newest_first ? " ORDER BY KAYITTAR DESC, KAYITNO DESC" : " ORDER BY KAYITNO"));
}

QByteArray AttachmentContent(int number) {
  TKavrelBaseDbQuery content(IsOracle() ? TXQuery().CreateNewBlobConnection() : SessionConnection());
  content.SetKavrelSQL(SQLWithNoLock("SELECT BILGI FROM EVRAK WHERE KAYITNO = :KAYITNO"));
  content.Parameters.Set("KAYITNO", number, ftInteger);
  content.Open();
  return content["BILGI"].AsBytes();
}

bool IsImageFileName(const QString& file_name) {
  return IndexOfText({".jpg", ".jpeg", ".bmp", ".png", ".tif", ".tiff", ".gif"}, ExtractFileExt(file_name)) >=
         0;
}

QString CreateArchiveRecord(TTableType type, const QString& code) {
  const QString guid = NewGuidStr();
  ExecuteSQL("INSERT INTO EVRAK (TABLOTIPI, KOD, KULID, BILGIBOYUT, EVRAKGUID) VALUES (#0, $1, #2, 0, $3)",
             static_cast<int>(type), code, Session().Kavrel_User, guid);
  return guid;
}

QString ArchiveCommandLine(TTableType type, const QString& guid) {
  return Format(R"(/KAVREL 1 "%s" %s %d %s "")", Session().DataBaseName, Session().GetValue(), type, guid);
}

QString DocumentServiceAddress(TTableType type, const QString& guid) {
  QString address = GetCachedQuery(PRM_GENEL).Text("DOKUMANSERVISADRES").trimmed();
  if (!address.isEmpty() && !StartsWithText("http://", address, true) &&
      !StartsWithText("https://", address, true))
    address.prepend("http://");
  return address +
         "/ui/directory?code=" + Encrypted(BuildArchiveRequest(type, guid)).toPercentEncoding("!'()*");
}
