#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

#include "platform/base/date_time.h"

// Drafts hold the numbers of these two.
enum TDatePolicy {
  dtpNone,
  dtpFirstDayofWeek,
  dtpLastDayofWeek,
  dtpFirstDayofMonth,
  dtpLastDayofMonth,
  dtpFirstDayofYear,
  dtpLastDayofYear,
  dtpDayofMonth,
  dtpDayofWeek,
  dtpToday,
};

// What the rule's number is: nothing, the day of the month or week, days to add, days to take away.
enum TDayPolicy { dpNone, dpConst, dpPozitif, dpNegative };

// A rule that replaces a date of the pre-query screen each time its draft is loaded.
class TRaporTaslakDinamikTarih {
 public:
  // The date edit that it fills,
  QString ControlName;
  QString ControlClassName;
  // or the restriction line, whose text is then the description, and which of its two bounds.
  int KisitLbIndx = -1;
  int Tag = 0;
  QString Description;

  TDatePolicy DatePolicy() const { return date_policy_; }
  TDayPolicy DayPolicy() const { return day_policy_; }
  int ConstValue() const { return const_value_; }
  // Another date policy clears the other two.
  void SetDatePolicy(TDatePolicy policy);
  void SetDayPolicy(TDayPolicy policy);
  void SetConstValue(int value);
  // Whether the number names a day, instead of moving the date.
  bool NamesADay() const { return date_policy_ == dtpDayofMonth || date_policy_ == dtpDayofWeek; }

  // Throws EConvertError for a day that the month does not have.
  TDateTime Calculate(TDateTime run_date) const;

  QJsonObject ToJson() const;
  static TRaporTaslakDinamikTarih FromJson(const QJsonObject& json);

  static QString DatePolicyToString(TDatePolicy policy);
  static QString DayPolicyToString(TDayPolicy policy);

 private:
  TDateTime BaseDate(TDateTime run_date) const;

  TDatePolicy date_policy_ = dtpNone;
  TDayPolicy day_policy_ = dpNone;
  int const_value_ = 0;
};

struct TRaporTaslakDinamikTarihList : std::vector<TRaporTaslakDinamikTarih> {
  QString Serialize() const;
  // Nothing when the text cannot be read.
  static std::optional<TRaporTaslakDinamikTarihList> Deserialize(const QString& text);
};
