#include "services/notifications/notification_sending.h"

#include <QFile>

#include "core/baselib/servers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "forms/links/form_link.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "services/mail/recipient_lists.h"
#include "services/notifications/notification_message.h"

namespace {

int WholeNumber(const QString& text) {
  bool valid = false;
  const int number = text.trimmed().toInt(&valid);
  if (!valid) throw EConvertError(Format("'%s' is not a valid integer value", text));
  return number;
}

TNotificationMessage NewNotice(const QString& title, const QString& text, int notification_kind) {
  TNotificationMessage message;
  message.SsoUserID = GetSSOUserId();
  message.NotifyType = notification_kind;
  message.Title = title;
  message.Msg = text;
  return message;
}

void Attach(TNotificationMessage& message, const TKavFormLink* link) {
  if (!link || !link->isValid()) return;
  const QString file = link->Savetofile();
  message.AddNewAttacment().InsertFile(file, KavrelLink);
  QFile::remove(file);
}

}  // namespace

void BildirimYollaListe(const QString& title, const QString& text, int process_kind, int notification_kind,
                        const TKavFormLink* link) {
  const QString ids = KullaniciMailListesiDoldur(process_kind).SSOUserID;
  if (ids.trimmed().isEmpty()) return;
  TNotificationMessage message = NewNotice(title, text, notification_kind);
  for (const QString& id : SetDelimitedList(';', ids)) message.AddNewRecipient().SSOUserId = WholeNumber(id);

  const QString database = IsOracle() ? Session().DB_UserName : Session().DataBaseName;
  if (!message.Title.contains("[ " + database + " ]"))
    message.Title = Format("%s [ %s ]", message.Title, database);
  Attach(message, link);
  message.DoSend();
}

void BildirimYollaKullanici(const QString& title, const QString& text, const QString& sso_user_id,
                            int notification_kind, const TKavFormLink* link) {
  if (sso_user_id.trimmed().isEmpty()) return;
  TNotificationMessage message = NewNotice(title, text, notification_kind);
  message.AddNewRecipient().SSOUserId = WholeNumber(sso_user_id);
  Attach(message, link);
  message.DoSend();
}
