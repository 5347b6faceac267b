#include "services/notifications/notification_message.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include "core/baselib/messages.h"
#include "core/baselib/servers.h"
#include "core/baselib/shell.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/session/exception_engine.h"
#include "core/session/session.h"
#include "core/support/cipher.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "forms/links/form_link.h"
#include "forms/window_messages.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/ui/messages.h"
#include "services/rest/rest_client.h"

namespace {

constexpr qint64 kLargestFile = 5'242'880;
constexpr int kDefaultTitle = -6119;
constexpr int kReachedSomebody = -6132;
constexpr int kFileTooLarge = -6154;
constexpr int kEncipheredType = 201;
constexpr int kNotYours = -22;
constexpr unsigned long kPauseAfterSending = 200;  // milliseconds
const QString kDateFormat = "yyyy-MM-dd HH:mm:ss";
// Addresses that a notification may open; anything else could start a program.
const QStringList kOpenableSchemes{"http", "https", "mailto", "ftp"};

QString DateText(TDateTime value) { return ToQDateTime(value).toString(kDateFormat); }

// The services' rule: absent, unreadable or no later than 2001 is no date.
TDateTime DateOf(const QJsonValue& value) {
  const QDateTime read = QDateTime::fromString(value.toString().trimmed(), kDateFormat);
  if (!read.isValid() || read.date().year() <= 2001) return kNotificationEmptyDate;
  return FromQDateTime(read);
}

bool IsSet(TDateTime date) { return date > kNotificationEmptyDate; }

// The services' formats keep their keys in a fixed order, which QJsonObject would sort.
using Members = std::vector<std::pair<QString, QString>>;

QString Raw(const QJsonValue& value) {
  const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

QString Ordered(const Members& members) {
  QStringList texts;
  for (const auto& [key, raw] : members) texts << Raw(key) + ":" + raw;
  return "{" + texts.join(',') + "}";
}

QString RawArray(const QStringList& raw_elements) { return "[" + raw_elements.join(',') + "]"; }

QString Table(const QString& name) { return KavrelTableName(name); }

std::unique_ptr<TXQuery> NotificationQuery() {
  auto query = std::make_unique<TXQuery>();
  query->SetIPSSessionId(kNotificationSession);
  return query;
}

// Only the sender and the recipients see a notification.
QString VisibleTo(int user) {
  return FormatSQL(
      "(N.SSOUSERID = #0 OR EXISTS (SELECT 1 FROM #1 V WHERE V.NOTIFICATIONID = N.ID AND "
      "V.SSOUSERID = #0))",
      user, Table("TBLRECIPIENTS"));
}

QString Decipher(const QString& text, bool utf8) {
  const QString plain = DecryptText(text, {}, {});
  return utf8 ? QString::fromUtf8(ToCodePage(plain)) : plain;
}

// The extension as a file name may carry it: a dot and letters or digits.
QString SafeExtension(const QString& extension) {
  QString letters = extension;
  letters.remove(QRegularExpression("[^A-Za-z0-9]"));
  return letters.isEmpty() ? QString() : "." + letters.left(16);
}

int NameMessage(int type) {
  if (type >= 100 && type <= 103) return -6171;
  static const QMap<int, int> kNames{{104, -6173}, {200, -6147}, {201, -6145}, {202, -6159},
                                     {203, -6299}, {204, -6350}, {205, -6785}};
  return kNames.value(type);
}

QString SystemSenderName() {
  const QString configured = ReadPrgParam("BILDIRIM", "SISTEMGONDEREN").trimmed();
  return configured.isEmpty() ? QStringLiteral("Kavrel") : configured;
}

}  // namespace

// --- recipients

QJsonObject TNotificationRecipient::ToJsonObject() const {
  QJsonObject object{
      {"ID", Id}, {"NOTIFICATIONID", NotificationId}, {"SSOUSERID", SSOUserId}, {"BRANCHCODE", BranchCode}};
  if (IsSet(RecipientDate)) object["RECIPIENTDATE"] = DateText(RecipientDate);
  if (IsSet(ReadDate)) object["READDATE"] = DateText(ReadDate);
  return object;
}

QString TNotificationRecipient::Serialize() const {
  Members members{{"ID", Raw(Id)},
                  {"NOTIFICATIONID", Raw(NotificationId)},
                  {"SSOUSERID", Raw(SSOUserId)},
                  {"BRANCHCODE", Raw(BranchCode)}};
  if (IsSet(RecipientDate)) members.emplace_back("RECIPIENTDATE", Raw(DateText(RecipientDate)));
  if (IsSet(ReadDate)) members.emplace_back("READDATE", Raw(DateText(ReadDate)));
  return Ordered(members);
}

TNotificationRecipient TNotificationRecipient::FromJson(const QJsonObject& object) {
  return {.Id = object["ID"].toInt(),
          .NotificationId = object["NOTIFICATIONID"].toInt(),
          .SSOUserId = object["SSOUSERID"].toInt(),
          .BranchCode = object["BRANCHCODE"].toInt(),
          .RecipientDate = DateOf(object["RECIPIENTDATE"]),
          .ReadDate = DateOf(object["READDATE"])};
}

TNotificationRecipient TNotificationRecipient::Deserialize(const QString& data) {
  return FromJson(QJsonDocument::fromJson(data.toUtf8()).object());
}

namespace {

void Stamp(const TNotificationRecipient& recipient, const QString& column) {
  if (recipient.Id <= 0) return;
  const QString now = IsOracle() ? "SYSDATE" : "GETDATE()";
  const int user = GetSSOUserId();
  // The recipient stamps his own row; the sender may stamp the rows of his message.
  NotificationQuery()->Execute(FormatSQL(
      "UPDATE #0 SET #1=#2 WHERE ID = $3 AND (SSOUSERID = #4 OR NOTIFICATIONID IN "
      "(SELECT ID FROM #5 WHERE SSOUSERID = #4))",
      Table("TBLRECIPIENTS"), column, now, QString::number(recipient.Id), user, Table("TBLNOTIFICATIONS")));
}

}  // namespace

void TNotificationRecipient::UpdateRecipientDate() const { Stamp(*this, "RECIPIENTDATE"); }
void TNotificationRecipient::UpdateRecipientReadDate() const { Stamp(*this, "READDATE"); }

// --- attachments

void TNotificationAttachment::InsertFile(const QString& file_name, TNotificationAttachmentType type) {
  try {
    QFile file(file_name);
    if (file.exists() && file.size() > kLargestFile) throw Exception(GetMessageText(kFileTooLarge, "5"));
    if (!file.open(QIODevice::ReadOnly)) throw Exception(file.errorString() + ": " + file_name);
    Data = QString::fromLatin1(file.readAll().toBase64());
    AttachmentType = type;
    const QFileInfo info(file_name);
    Description = info.fileName();
    FileName = file_name;
    AttacmentExtension = info.suffix().isEmpty() ? QString() : "." + info.suffix();
  } catch (const std::exception& error) {
    Data.clear();
    const QString text = ExceptionText(error);
    if (OnError) OnError(*this, text);
    throw Exception(text);
  }
}

QString TNotificationAttachment::DecodeToFile() const {
  const QString path = GetTempDir() + NewGuidStr() + SafeExtension(AttacmentExtension);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(QByteArray::fromBase64(Data.toLatin1())) < 0)
    throw Exception(file.errorString() + ": " + path);
  return path;
}

void TNotificationAttachment::Execute() const {
  switch (AttachmentType) {
    case HyperLink:
      if (kOpenableSchemes.contains(QUrl(Data.trimmed()).scheme().toLower())) ShellOpen(Data.trimmed());
      break;
    case KavrelLink: {
      QFile file(DecodeToFile());
      if (!file.open(QIODevice::ReadOnly)) break;
      if (const auto link = TKavFormLink::Deserilize(QString::fromUtf8(file.readAll()))) link->LinkExecute();
      break;
    }
    case Binaryfile:
      ShellOpen(DecodeToFile());
      break;
    case ClibBoardData:
      break;
  }
}

QJsonObject TNotificationAttachment::ToJsonObject() const {
  return {{"ID", Id},
          {"NOTIFICATIONID", NotificationId},
          {"Base64Data", Data},
          {"DESCRIPTION", Description},
          {"TYPE", static_cast<int>(AttachmentType)},
          {"FILETYPE", AttacmentExtension},
          {"FILENAME", FileName}};
}

QString TNotificationAttachment::Serialize() const {
  return Ordered({{"ID", Raw(Id)},
                  {"NOTIFICATIONID", Raw(NotificationId)},
                  {"Base64Data", Raw(Data)},
                  {"DESCRIPTION", Raw(Description)},
                  {"TYPE", Raw(static_cast<int>(AttachmentType))},
                  {"FILETYPE", Raw(AttacmentExtension)},
                  {"FILENAME", Raw(FileName)}});
}

TNotificationAttachment TNotificationAttachment::FromJson(const QJsonObject& object) {
  TNotificationAttachment attachment;
  attachment.Id = object["ID"].toInt();
  attachment.NotificationId = object["NOTIFICATIONID"].toInt();
  attachment.Data = object["Base64Data"].toString();
  attachment.Description = object["DESCRIPTION"].toString();
  attachment.AttachmentType =
      static_cast<TNotificationAttachmentType>(std::clamp(object["TYPE"].toInt(), 0, 3));
  attachment.AttacmentExtension = object["FILETYPE"].toString();
  attachment.FileName = object["FILENAME"].toString();
  return attachment;
}

TNotificationAttachment TNotificationAttachment::Deserialize(const QString& data) {
  return FromJson(QJsonDocument::fromJson(data.toUtf8()).object());
}

// --- messages

TNotificationMessage::TNotificationMessage() : RealeseDate(Now()), MsgGuid(NewGuidStr()) {}

TNotificationRecipient& TNotificationMessage::AddNewRecipient() {
  InsertRecipent({});
  return recipients_.back();
}

void TNotificationMessage::InsertRecipent(TNotificationRecipient recipient) {
  recipient.NotificationId = Id;
  recipients_.push_back(recipient);
}

TNotificationAttachment& TNotificationMessage::AddNewAttacment() {
  TNotificationAttachment& attachment = attachments_.emplace_back();
  attachment.NotificationId = Id;
  attachment.OnError = [error = error_message_](const TNotificationAttachment&, const QString& text) {
    *error = text;
    ShowMesaj(text, mkInformation);
    Abort();
  };
  return attachment;
}

QString TNotificationMessage::NotifyTypeStr() const {
  const int number = NameMessage(NotifyType);
  return number ? GetMessageText(number) : QString();
}

QString TNotificationMessage::UserName() const {
  if (QuronNotificationID > 0) return SystemSenderName();
  // Among the users of the session's branch, also where the session sees every branch.
  return QueryString("SELECT ISIM_SOYAD FROM REHKULLANP WHERE SSOUSERID = #0 AND " + Session().WhereXValue(),
                     SsoUserID);
}

QJsonObject TNotificationMessage::ToJsonObject() {
  if (Title.isEmpty()) Title = GetMessageText(kDefaultTitle);
  QJsonArray recipients;
  for (const TNotificationRecipient& recipient : recipients_) recipients.append(recipient.ToJsonObject());
  QJsonArray attachments;
  for (const TNotificationAttachment& attachment : attachments_)
    attachments.append(attachment.ToJsonObject());
  return {{"ID", Id},
          {"TITLE", Title},
          {"MESSAGE", Msg},
          {"TYPE", NotifyType},
          {"RELEASEDATE", DateText(RealeseDate)},
          {"SSOUSERID", SsoUserID},
          {"COMPANY", Company},
          {"QURONOTIFICATIONID", QuronNotificationID},
          {"MESSAGEGUID", MsgGuid},
          {"EXTERNALID", ExternalId},
          {"SILENT", SILENT},
          {"RECIPENTS", recipients},
          {"ATTACMENTS", attachments},
          {"EXTERNALOBJECT", ExternalObject ? QJsonValue(*ExternalObject) : QJsonValue()}};
}

QString TNotificationMessage::Serialize() {
  if (Title.isEmpty()) Title = GetMessageText(kDefaultTitle);
  QStringList recipients;
  for (const TNotificationRecipient& recipient : recipients_) recipients << recipient.Serialize();
  QStringList attachments;
  for (const TNotificationAttachment& attachment : attachments_) attachments << attachment.Serialize();
  return Ordered({{"ID", Raw(Id)},
                  {"TITLE", Raw(Title)},
                  {"MESSAGE", Raw(Msg)},
                  {"TYPE", Raw(NotifyType)},
                  {"RELEASEDATE", Raw(DateText(RealeseDate))},
                  {"SSOUSERID", Raw(SsoUserID)},
                  {"COMPANY", Raw(Company)},
                  {"QURONOTIFICATIONID", Raw(QuronNotificationID)},
                  {"MESSAGEGUID", Raw(MsgGuid)},
                  {"EXTERNALID", Raw(ExternalId)},
                  {"SILENT", Raw(SILENT)},
                  {"RECIPENTS", RawArray(recipients)},
                  {"ATTACMENTS", RawArray(attachments)},
                  {"EXTERNALOBJECT", ExternalObject ? Raw(*ExternalObject) : QString("null")}});
}

TNotificationMessage TNotificationMessage::Deserialize(const QString& data) {
  const QJsonObject object = QJsonDocument::fromJson(data.toUtf8()).object();
  TNotificationMessage message;
  message.Id = object["ID"].toInt();
  message.Title = object["TITLE"].toString();
  message.Msg = object["MESSAGE"].toString();
  message.NotifyType = object["TYPE"].toInt(kDefaultType);
  message.RealeseDate = DateOf(object["RELEASEDATE"]);
  message.SsoUserID = object["SSOUSERID"].toInt();
  message.Company = object["COMPANY"].toString();
  message.QuronNotificationID = object["QURONOTIFICATIONID"].toInt();
  message.MsgGuid = object["MESSAGEGUID"].toString();
  message.ExternalId = object["EXTERNALID"].toInt();
  message.SILENT = object["SILENT"].toBool();
  if (object["EXTERNALOBJECT"].isObject()) message.ExternalObject = object["EXTERNALOBJECT"].toObject();
  for (const QJsonValue recipient : object["RECIPENTS"].toArray())
    message.InsertRecipent(TNotificationRecipient::FromJson(recipient.toObject()));
  for (const QJsonValue attachment : object["ATTACMENTS"].toArray()) {
    TNotificationAttachment& added =
        message.attachments_.emplace_back(TNotificationAttachment::FromJson(attachment.toObject()));
    added.NotificationId = message.Id;
  }
  return message;
}

void TNotificationMessage::DoSend() {
  if (MsgGuid.isEmpty()) MsgGuid = NewGuidStr();
  // Notices sent one after another reach the service spaced apart.
  const ScopeExit pause([] { QThread::msleep(kPauseAfterSending); });
  if (Protocol == useWebSocket) {
    SendMessage(Session().MainFormHandle.data(), host_message::kNotification, 1, 0, this);
    return;
  }
  const QString token = BuildServiceToken();
  LRestClient client;
  const QString address =
      QString("http://%1:%2/api/Notification/Post").arg(GetNotificationHost()).arg(GetNotificationPort() + 1);
  try {
    client.POST2JSON(address, Serialize(), "Trustedkey: " + token);
  } catch (const Exception& error) {
    // Delivery is best effort; the failure is kept where an administrator finds it.
    TKavExpEngine::WriteExceptionLog("notifications", TKavExpEngine::CurrentModulVersion(),
                                     address + ": " + error.Message());
  }
}

TNotificationMessage TNotificationMessage::GetNotificationMessageById(int id, TNotificationFlags flags) {
  if (flags == 0) flags = fgheader | fgrecipients | fgAttachments;
  const auto query = NotificationQuery();
  TXQuery& rows = *query;
  rows.RecSQL(FormatSQL(
      "SELECT N.ID NID, N.SSOUSERID NSSOUSERID, TITLE, MESSAGE, TYPE, RELEASEDATE, "
      "QURONOTIFICATIONID, N.COMPANY, R.ID RID, BRANCHCODE, R.SSOUSERID RSSOUSERID, "
      "N.MESSAGEGUID, R.RECIPIENTDATE FROM #0 N LEFT OUTER JOIN #1 R ON R.NOTIFICATIONID = N.ID "
      "WHERE N.ID = $2 AND #3 ORDER BY R.ID",
      Table("TBLNOTIFICATIONS"), Table("TBLRECIPIENTS"), QString::number(id), VisibleTo(GetSSOUserId())));
  TNotificationMessage message;
  message.RealeseDate = kNotificationEmptyDate;
  message.MsgGuid.clear();
  if (!rows.Found()) return message;
  message.Id = rows["NID"].AsInteger();
  message.Msg = rows["MESSAGE"].AsString();
  message.Title = rows["TITLE"].AsString();
  message.Company = rows["COMPANY"].AsString();
  message.RealeseDate = rows["RELEASEDATE"].AsDateTime();
  message.NotifyType = rows["TYPE"].AsInteger();
  message.QuronNotificationID = rows["QURONOTIFICATIONID"].AsInteger();
  message.SsoUserID = rows["NSSOUSERID"].AsInteger();
  message.MsgGuid = rows["MESSAGEGUID"].AsString();
  if (flags & fgAttachments) message.GetAttacments();
  if (flags & fgrecipients)
    for (const auto& row : rows)
      if (!row["RID"].IsNull())
        message.InsertRecipent({.Id = row["RID"].AsInteger(),
                                .SSOUserId = row["RSSOUSERID"].AsInteger(),
                                .BranchCode = row["BRANCHCODE"].AsInteger(),
                                .RecipientDate = row["RECIPIENTDATE"].IsNull()
                                                     ? kNotificationEmptyDate
                                                     : row["RECIPIENTDATE"].AsDateTime()});
  if (message.QuronNotificationID > 0 || message.NotifyType == kEncipheredType) {
    const bool utf8 = message.NotifyType == kEncipheredType;
    message.Title = Decipher(message.Title, utf8);
    message.Msg = Decipher(message.Msg, utf8);
  }
  return message;
}

std::vector<TNotificationMessage> TNotificationMessage::GetNotificationList(const QString& sql,
                                                                            TNotificationFlags flags) {
  const auto query = NotificationQuery();
  TXQuery& ids = *query;
  ids.RecSQL(sql);
  std::vector<TNotificationMessage> messages;
  for (const auto& row : ids) {
    TNotificationMessage message = GetNotificationMessageById(row["ID"].AsInteger(), flags);
    if (message.Id != 0) messages.push_back(std::move(message));
  }
  return messages;
}

void TNotificationMessage::GetAttacments() {
  const auto query = NotificationQuery();
  TXQuery& rows = *query;
  rows.RecSQL(
      FormatSQL("SELECT N.ID, N.DESCRIPTION, N.TYPE, N.FILETYPE, N.DATA FROM #0 N WHERE NOTIFICATIONID = $1",
                Table("TBLNOTIFYATTACHMENT"), QString::number(Id)));
  for (const auto& row : rows) {
    TNotificationAttachment& attachment = AddNewAttacment();
    attachment.Description = row["DESCRIPTION"].AsString();
    attachment.AttachmentType =
        static_cast<TNotificationAttachmentType>(std::clamp(row["TYPE"].AsInteger(), 0, 3));
    attachment.AttacmentExtension = row["FILETYPE"].AsString();
    attachment.Id = row["ID"].AsInteger();
    attachment.Data = QString::fromLatin1(row["DATA"].AsBytes());
    attachment.FileName = attachment.DecodeToFile();
  }
}

void TNotificationMessage::Delete() const {
  const int user = GetSSOUserId();
  if (QueryExists(FormatSQL("SELECT 1 FROM #0 WHERE RECIPIENTDATE IS NOT NULL AND NOTIFICATIONID = $1",
                            Table("TBLRECIPIENTS"), QString::number(Id))))
    throw Exception(GetMessageText(kReachedSomebody));
  const QString id = QString::number(Id);
  if (!QueryExists(FormatSQL("SELECT 1 FROM #0 N WHERE N.ID = $1 AND #2", Table("TBLNOTIFICATIONS"), id,
                             VisibleTo(user))) &&
      QueryExists(FormatSQL("SELECT 1 FROM #0 WHERE ID = $1", Table("TBLNOTIFICATIONS"), id)))
    throw Exception(GetMessageText(kNotYours));
  NotificationQuery()->Execute(
      FormatSQL("DELETE FROM #0 WHERE ID = $1 AND (SSOUSERID = #2 OR ID IN (SELECT "
                "NOTIFICATIONID FROM #3 WHERE SSOUSERID = #2))",
                Table("TBLNOTIFICATIONS"), QString::number(Id), user, Table("TBLRECIPIENTS")));
}
