#pragma once

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <type_traits>

#include "platform/base/date_time.h"

class TField;

// A value for the placeholders of a TXQuery text. "$0" to "$9" take it as a quoted literal; "#0" to "#9" take
// it as it is, so give "#" only numbers and SQL of your own, never a text that someone typed.
//
// A TDateTime is a double and would go as a number: wrap it in SqlDate or SqlDateTime.
class SqlParam {
 public:
  SqlParam() = default;
  SqlParam(QString text) : text_(std::move(text)) {}
  SqlParam(const char* text) : text_(QString::fromUtf8(text)) {}
  SqlParam(QChar letter) : text_(letter) {}
  SqlParam(char letter) : text_(QLatin1Char(letter)) {}
  SqlParam(char16_t letter) : text_(QChar(letter)) {}
  SqlParam(int number) : text_(QString::number(number)), kind_(kNumber) {}
  SqlParam(long number) : text_(QString::number(number)), kind_(kNumber) {}
  SqlParam(qint64 number) : text_(QString::number(number)), kind_(kNumber) {}
  SqlParam(double number);
  // Say "E" or "H", 1 or 0.
  SqlParam(bool) = delete;
  // By the type of the value; NULL for an invalid variant.
  template <std::same_as<QVariant> Variant>
  SqlParam(const Variant& value) : SqlParam(FromVariant(value)) {}
  SqlParam(const TField& field);

  // A piece of SQL that "$" does not quote either.
  static SqlParam Expression(QString sql);

  // What "#" inserts.
  const QString& Text() const { return text_; }
  // What "$" inserts, and the same put at the end of a text.
  QString Quoted() const;
  void AppendQuoted(QString& text) const;
  // A text quoted; anything else as it is.
  QString Literal() const { return kind_ == kText ? Quoted() : text_; }

 private:
  enum Kind { kText, kNumber, kExpression };

  static SqlParam FromVariant(const QVariant& value);

  QString text_;
  Kind kind_ = kText;
};

// The day, and the day with its time to the second; NULL for "no date".
SqlParam SqlDate(TDateTime date);
SqlParam SqlDateTime(TDateTime moment);

using SqlParams = std::initializer_list<SqlParam>;

// Up to ten values: a placeholder has one digit.
template <typename... Values>
concept SqlValues = sizeof...(Values) <= 10 && (std::is_convertible_v<const Values&, SqlParam> && ...);
