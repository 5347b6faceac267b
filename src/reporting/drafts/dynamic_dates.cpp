#include "reporting/drafts/dynamic_dates.h"

#include <QJsonArray>
#include <array>

#include "controls/grids/query_json.h"
#include "core/baselib/messages.h"

namespace {

constexpr char kListMember[] = "DINAMIKTARIH";
constexpr int kDaysInWeek = 7;
constexpr int kLongestMonth = 31;

// A Sunday counts to the week that starts on the next day.
TDateTime MondayOf(TDateTime date) { return date - ToQDate(date).dayOfWeek() % kDaysInWeek + 1; }

TDateTime EndOfDay(TDateTime day) { return day + EncodeTime(23, 59, 59, 999); }

// A number that is no policy reads as the first one, which does nothing.
template <typename Policy>
Policy PolicyOf(const QJsonValue& value, Policy last) {
  const int number = value.toInt();
  return static_cast<Policy>(number >= 0 && number <= last ? number : 0);
}

}  // namespace

void TRaporTaslakDinamikTarih::SetDatePolicy(TDatePolicy policy) {
  if (policy != date_policy_) SetDayPolicy(dpNone);
  date_policy_ = policy;
}

void TRaporTaslakDinamikTarih::SetDayPolicy(TDayPolicy policy) {
  day_policy_ = policy;
  if (policy == dpNone) const_value_ = 0;
}

void TRaporTaslakDinamikTarih::SetConstValue(int value) {
  if (value < 0) return;
  if (NamesADay() && day_policy_ == dpConst)
    value = std::min(value, date_policy_ == dtpDayofMonth ? kLongestMonth : kDaysInWeek);
  const_value_ = value;
}

TDateTime TRaporTaslakDinamikTarih::BaseDate(TDateTime run_date) const {
  const QDate day = ToQDate(run_date);
  switch (date_policy_) {
    case dtpFirstDayofWeek:
      return MondayOf(run_date);
    case dtpLastDayofWeek:
      return MondayOf(run_date) + kDaysInWeek - 1;
    case dtpFirstDayofMonth:
      return StartOfTheMonth(run_date);
    case dtpLastDayofMonth:
      return EndOfDay(LastDayOfTheMonth(run_date));
    case dtpFirstDayofYear:
      return EncodeDate(day.year(), 1, 1);
    case dtpLastDayofYear:
      return EndOfDay(EncodeDate(day.year(), 12, 31));
    case dtpDayofMonth:
      return EncodeDate(day.year(), day.month(), const_value_);
    case dtpDayofWeek:
      return DateOf(MondayOf(run_date)) + std::max(const_value_, 1) - 1;
    case dtpToday:
      return Today();
    case dtpNone:
      break;
  }
  return run_date;
}

TDateTime TRaporTaslakDinamikTarih::Calculate(TDateTime run_date) const {
  const int direction = day_policy_ == dpPozitif ? 1 : (day_policy_ == dpNegative ? -1 : 0);
  return BaseDate(run_date) + direction * const_value_;
}

QJsonObject TRaporTaslakDinamikTarih::ToJson() const {
  return {{"ControlName", ControlName}, {"ClassName", ControlClassName},
          {"Description", Description}, {"DatePolicy", date_policy_},
          {"DayPolicy", day_policy_},   {"ConstValue", const_value_},
          {"KisitLbIndx", KisitLbIndx}, {"Tag", Tag}};
}

TRaporTaslakDinamikTarih TRaporTaslakDinamikTarih::FromJson(const QJsonObject& json) {
  TRaporTaslakDinamikTarih rule;
  rule.ControlName = json["ControlName"].toString();
  rule.ControlClassName = json["ClassName"].toString();
  rule.Description = json["Description"].toString();
  rule.SetDatePolicy(PolicyOf(json["DatePolicy"], dtpToday));
  rule.SetDayPolicy(PolicyOf(json["DayPolicy"], dpNegative));
  rule.SetConstValue(json["ConstValue"].toInt());
  rule.KisitLbIndx = json["KisitLbIndx"].toInt();
  rule.Tag = json["Tag"].toInt();
  return rule;
}

QString TRaporTaslakDinamikTarih::DatePolicyToString(TDatePolicy policy) {
  constexpr std::array kTexts{-6793, -6794, -6795, -6796, -4377, -6797, -6798, -6799, -9601, -6344};
  return GetMessageText(kTexts.at(policy));
}

QString TRaporTaslakDinamikTarih::DayPolicyToString(TDayPolicy policy) {
  constexpr std::array kTexts{-6789, -6790, -6791, -6792};
  return GetMessageText(kTexts.at(policy));
}

QString TRaporTaslakDinamikTarihList::Serialize() const {
  QJsonArray rules;
  for (const TRaporTaslakDinamikTarih& rule : *this) rules.append(rule.ToJson());
  return ToAsciiJson({{kListMember, rules}});
}

std::optional<TRaporTaslakDinamikTarihList> TRaporTaslakDinamikTarihList::Deserialize(const QString& text) {
  const QJsonValue rules = TJsonUtilGenerics::Parse(text).value_or(QJsonObject()).value(kListMember);
  if (!rules.isArray()) return {};
  TRaporTaslakDinamikTarihList list;
  for (const QJsonValue rule : rules.toArray())
    list.push_back(TRaporTaslakDinamikTarih::FromJson(rule.toObject()));
  return list;
}
