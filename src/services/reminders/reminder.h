#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "platform/base/date_time.h"

// A reminder on the suite's reminder service, which shows each user his reminders at their time.
class TReminder {
 public:
  static constexpr TDateTime kEmptyDate = 2;  // 1900-01-01

  int ID = 0;
  QString TITLE;
  QString MMESSAGE;
  int SSOUSERID = 0;
  TDateTime STARTTIME = kEmptyDate;
  TDateTime ENDTIME = kEmptyDate;
  int RECURRENCE = 0;
  int RECURRENCETYPE = 0;
  QString FILEDATA;
  QString FILEDESCRIPTION;
  std::function<void(TReminder&)> OnCompleted;

  bool COMPLETED() const { return completed_; }
  void SetCOMPLETED(bool value);
  const QList<TDateTime>& TIMESCHEDULE() const { return schedule_; }
  // The start, and the repetition kind when there is one.
  QString REMINDDATE() const;

  // What the service is sent, in its order of keys; the start and end only when set.
  QString ToAsJson() const;
  // The same without the attachment.
  QJsonObject ToJSON() const;
  static std::unique_ptr<TReminder> Deserialize(const QString& json);
  // Attaches a file of up to 5 MB; the kind of attachment plays no part.
  void InsertFile(const QString& file_name, int attachment_type = 0);
  static quint32 GetFileSize(const QString& file_name);

  // Posts the reminder; on success it becomes the service's copy.
  static bool PostReminder(QString& error, std::unique_ptr<TReminder>& reminder);

 private:
  bool completed_ = false;
  QList<TDateTime> schedule_;
};

// Nothing for an empty reply. Both raise a warning when the service cannot be reached.
std::unique_ptr<TReminder> GetReminder(int id);
bool DeleteReminder(int id);

using TOnBeforeSaveReminder = std::function<void(const QList<int>& users, int days_before)>;
using TOnAfterSaveSuccessfully = std::function<void(int reminder_id, int days_before)>;
using TOnAfterSaveUnsuccessfully = std::function<void(const QString& error)>;

// Text that the count date of each reminder replaces.
inline const QString kDynamicDate = "XXXDINAMIK_TARIHXXX";

struct THatirlaticiKaydetParam {
  QList<TDateTime> Tarihler;
  QList<int> Kullanicilar;
  QString Baslik;
  int TekrarlamaTipi = 0;
  QString LinkFile;
  int GunOnce = 1;
  bool ExitOnOneError = false;
  TOnBeforeSaveReminder OnBeforeSaveReminder;
  TOnAfterSaveSuccessfully OnAfterSaveSuccessfully;
  TOnAfterSaveUnsuccessfully OnAfterSaveUnsuccessfully;
  QString Aciklama;
};

// One reminder for each date and user, in that order, each firing the given days before its date.
void HatirlaticilariKaydet(const THatirlaticiKaydetParam& p);
