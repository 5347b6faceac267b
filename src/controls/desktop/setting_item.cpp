#include "controls/desktop/setting_item.h"

#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "database/driver/driver_query.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

// SQL Server rows hold wide text, or narrow text when an older program wrote them.
QString ReadFieldText(const QVariant& value) {
  if (value.typeId() != QMetaType::QByteArray) return value.toString();
  const QByteArray bytes = value.toByteArray();
  if (!bytes.contains('\0')) return FromCodePage(bytes);
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

QVariant BlobOf(const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  if (IsOracle()) return ToCodePage(text);
  return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

}  // namespace

TDesktopSettingItem::TDesktopSettingItem(const QString& name, bool for_user)
    : name_(AsciiUpper(name)), for_user_(for_user) {
  TXQuery system;
  system.SwitchMultiLogin("KAVREL");
  connection_ = system.CreateNewBlobConnection();
}

QString TDesktopSettingItem::GetFullKeyString(const QString& name, bool for_user, bool internal_using) {
  const QString owner = for_user ? Format("%s_%s_%s_%d", Session().LoginName, GetCurrentCompanyName(),
                                          Session().GetValue(), Session().Kavrel_User)
                                 : "Machine";
  return AsciiUpper(Format("%d\\%d\\%s\\%s", internal_using, for_user, owner, name));
}

TDesktopSettingItem TDesktopSettingItem::GetSettingItem(const QString& name, bool for_user) {
  TDesktopSettingItem item(name, for_user);
  TKavrelBaseDbQuery row(item.connection_);
  row.SetSQL("SELECT REGKEY,REGNAME,REGBLOBVAL FROM KAVRELREGISTRY" + NoLockHint() +
             "WHERE REGNAME = :P1 AND REGKEY = :P2");
  row.Parameters.Set("P1", item.name_).Set("P2", item.GetRegKey());
  row.Open();
  item.new_record_ = row.IsEmpty();
  if (!item.new_record_) item.RegData = ReadFieldText(row["REGBLOBVAL"].Value());
  return item;
}

void TDesktopSettingItem::SaveSettingItem() {
  TKavrelBaseDbQuery statement(connection_);
  statement.SetSQL(new_record_ ? "INSERT INTO KAVRELREGISTRY (REGKEY, REGNAME, REGNUMBERVAL, REGBLOBVAL) "
                                 "VALUES (:P1, :P2, :P3, :P4)"
                               : "UPDATE KAVRELREGISTRY SET REGNUMBERVAL=:P3, REGBLOBVAL=:P4 "
                                 "WHERE REGKEY=:P1 AND REGNAME=:P2");
  statement.Parameters.Set("P1", GetRegKey())
      .Set("P2", name_)
      .Set("P3", {}, ftFloat)
      .Set("P4", BlobOf(RegData), ftBlob);
  statement.ExecSQL();
  new_record_ = false;
}
