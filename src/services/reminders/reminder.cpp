#include "services/reminders/reminder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include "core/baselib/messages.h"
#include "core/baselib/servers.h"
#include "core/baselib/warning.h"
#include "platform/base/exception.h"
#include "services/rest/rest_client.h"

namespace {

constexpr qint64 kLargestFile = 5'242'880;
constexpr int kFileTooLarge = -6154;
constexpr int kReadFailed = 6162;    // of module 255
constexpr int kDeleteFailed = 6166;  // of module 255
constexpr int kRecurrenceTexts = 6173;
const QString kDateFormat = "yyyy-MM-dd HH:mm:ss";

QString DateText(TDateTime value) { return ToQDateTime(value).toString(kDateFormat); }

QString Address(const QString& path) {
  return QString("http://%1:%2%3").arg(GetNotificationHost()).arg(GetNotificationPort() + 1).arg(path);
}

QString TrustedKey() { return "Trustedkey: " + BuildServiceToken(); }

QString Raw(const QJsonValue& value) {
  const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// Characters outside ASCII go as escapes.
QString Ascii(const QString& text) {
  QString escaped;
  for (const QChar c : text) {
    if (c.unicode() < 0x80)
      escaped += c;
    else
      escaped += QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
  }
  return escaped;
}

TDateTime IsoDate(const QJsonValue& value) {
  const QDateTime read = QDateTime::fromString(value.toString().replace(' ', 'T'), Qt::ISODate);
  return read.isValid() ? FromQDateTime(read) : TReminder::kEmptyDate;
}

}  // namespace

void TReminder::SetCOMPLETED(bool value) {
  if (value == completed_) return;
  completed_ = value;
  if (value && OnCompleted) OnCompleted(*this);
}

QString TReminder::REMINDDATE() const {
  QString text = ToQDateTime(STARTTIME).toString("dd-MM-yyyy HH:mm:ss");
  if (RECURRENCETYPE != 0) text += ", " + GetModulMessageText(kRecurrenceTexts + RECURRENCETYPE, 255);
  return text;
}

QString TReminder::ToAsJson() const {
  std::vector<std::pair<QString, QJsonValue>> members{
      {"ID", ID}, {"TITLE", TITLE}, {"MESSAGE", MMESSAGE}, {"SSOUSERID", SSOUSERID}};
  if (STARTTIME != kEmptyDate) members.emplace_back("STARTTIME", DateText(STARTTIME));
  if (ENDTIME != kEmptyDate) members.emplace_back("ENDTIME", DateText(ENDTIME));
  members.insert(members.end(), {{"RECURRENCE", RECURRENCE},
                                 {"RECURRENCETYPE", RECURRENCETYPE},
                                 {"COMPLETED", completed_},
                                 {"ATTACHMENTDESC", FILEDESCRIPTION},
                                 {"ATTACHMENTBASE64", FILEDATA}});
  QStringList texts;
  for (const auto& [key, value] : members) texts << Raw(key) + ":" + Raw(value);
  return Ascii("{" + texts.join(',') + "}");
}

QJsonObject TReminder::ToJSON() const {
  QJsonObject object = QJsonDocument::fromJson(ToAsJson().toUtf8()).object();
  object.remove("ATTACHMENTBASE64");
  return object;
}

std::unique_ptr<TReminder> TReminder::Deserialize(const QString& json) {
  const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
  auto reminder = std::make_unique<TReminder>();
  reminder->ID = o["ID"].toInt();
  reminder->SSOUSERID = o["SSOUSERID"].toInt();
  reminder->RECURRENCE = o["RECURRENCE"].toInt();
  reminder->RECURRENCETYPE = o["RECURRENCETYPE"].toInt();
  reminder->TITLE = o["TITLE"].toString();
  reminder->MMESSAGE = o["MESSAGE"].toString();
  reminder->FILEDESCRIPTION = o["ATTACHMENTDESC"].toString();
  reminder->FILEDATA = o["ATTACHMENTBASE64"].toString();
  reminder->completed_ = o["COMPLETED"].toBool();
  reminder->STARTTIME = IsoDate(o["STARTTIME"]);
  reminder->ENDTIME = IsoDate(o["ENDTIME"]);
  if (o["TIMESCHEDULE"].isArray())
    for (const QJsonValue value : o["TIMESCHEDULE"].toArray()) {
      const std::optional<TDateTime> read = TryStrToDateTime(value.toString());
      reminder->schedule_.append(read && ToQDate(*read).year() > 2001 ? *read : kEmptyDate);
    }
  return reminder;
}

quint32 TReminder::GetFileSize(const QString& file_name) {
  QFile file(file_name);
  if (!file.open(QIODevice::ReadOnly)) throw Exception(file.errorString() + ": " + file_name);
  return static_cast<quint32>(file.size());
}

void TReminder::InsertFile(const QString& file_name, int /*attachment_type*/) {
  try {
    if (GetFileSize(file_name) > kLargestFile) throw Exception(GetMessageText(kFileTooLarge, "5"));
    QFile file(file_name);
    if (!file.open(QIODevice::ReadOnly)) throw Exception(file.errorString() + ": " + file_name);
    FILEDATA = QString::fromLatin1(file.readAll().toBase64());
    FILEDESCRIPTION = file_name;
  } catch (const std::exception& error) {
    FILEDATA.clear();
    throw Exception(ExceptionText(error));
  }
}

bool TReminder::PostReminder(QString& error, std::unique_ptr<TReminder>& reminder) {
  try {
    LRestClient client;
    const QJsonValue reply =
        client.POST2JSONValue(Address("/api/Reminder/post"), reminder->ToAsJson(), TrustedKey());
    // Any true answer accepts: an object, the Boolean true, a number other than 0, a text that is not empty.
    const bool accepted = reply.isObject() || (reply.isBool() && reply.toBool()) ||
                          (reply.isDouble() && reply.toDouble() != 0) ||
                          (reply.isString() && !reply.toString().isEmpty());
    if (!accepted) return false;
    reminder = Deserialize(
        reply.isObject() ? QString::fromUtf8(QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact))
                         : QString());
    return true;
  } catch (const std::exception& failure) {
    error = ExceptionText(failure);
    return false;
  }
}

std::unique_ptr<TReminder> GetReminder(int id) {
  try {
    LRestClient client;
    const LRestClient::Reply reply =
        client.GET2JSON(Address("/api/Reminder/Get?id=" + QString::number(id)), TrustedKey());
    if (!reply || reply->isEmpty()) return nullptr;
    return TReminder::Deserialize(QString::fromUtf8(QJsonDocument(*reply).toJson(QJsonDocument::Compact)));
  } catch (const std::exception& error) {
    RaiseWarning(GetModulMessageText(kReadFailed, 255) + "\r\n" + ExceptionText(error));
  }
}

bool DeleteReminder(int id) {
  try {
    LRestClient client;
    client.DELETE2JSON(Address("/api/Reminder/Delete/" + QString::number(id)), QString::number(id),
                       TrustedKey());
    return true;
  } catch (const std::exception& error) {
    RaiseWarning(GetModulMessageText(kDeleteFailed, 255) + "\r\n" + ExceptionText(error));
  }
}

void HatirlaticilariKaydet(const THatirlaticiKaydetParam& p) {
  bool first = true;
  for (const TDateTime date : p.Tarihler)
    for (const int user : p.Kullanicilar) {
      if (first && p.OnBeforeSaveReminder) p.OnBeforeSaveReminder(p.Kullanicilar, p.GunOnce);
      first = false;
      auto reminder = std::make_unique<TReminder>();
      reminder->ID = -1;
      reminder->TITLE = p.Baslik;
      reminder->MMESSAGE = QString(p.Aciklama).replace(kDynamicDate, DateTimeToStr(date));
      reminder->SSOUSERID = user;
      reminder->STARTTIME = date - p.GunOnce;
      reminder->RECURRENCETYPE = p.TekrarlamaTipi;
      reminder->ENDTIME = p.TekrarlamaTipi == 0 ? IncMonth(reminder->STARTTIME, 12) : date;
      reminder->RECURRENCE = 1;
      if (!p.LinkFile.isEmpty()) reminder->InsertFile(p.LinkFile);
      QString error;
      if (TReminder::PostReminder(error, reminder)) {
        if (p.OnAfterSaveSuccessfully) p.OnAfterSaveSuccessfully(reminder->ID, p.GunOnce);
      } else {
        if (p.OnAfterSaveUnsuccessfully) p.OnAfterSaveUnsuccessfully(error);
        if (p.ExitOnOneError) return;
      }
    }
}
