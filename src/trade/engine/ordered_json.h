#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

class TJsonObject;
class TJsonValue;
using TJsonArray = std::vector<TJsonValue>;

// A JSON value that keeps its members in the order they were added, for texts whose key order is part of
// their format.
class TJsonValue {
 public:
  TJsonValue() = default;
  TJsonValue(bool value) : value_(value) {}
  TJsonValue(int value) : value_(static_cast<qint64>(value)) {}
  TJsonValue(qint64 value) : value_(value) {}
  TJsonValue(double value) : value_(value) {}
  TJsonValue(const QString& value) : value_(value) {}
  TJsonValue(const char* value) : value_(QString::fromUtf8(value)) {}
  TJsonValue(QChar value) : value_(value.isNull() ? QString() : QString(value)) {}
  TJsonValue(TJsonArray value);
  TJsonValue(TJsonObject value);

  // One line, no blanks; strings escaped, numbers with at most 15 significant digits and a point.
  void Write(QString& out) const;

 private:
  std::variant<std::monostate, bool, qint64, double, QString, std::shared_ptr<TJsonArray>,
               std::shared_ptr<TJsonObject>>
      value_;
};

class TJsonObject {
 public:
  TJsonObject& Add(const QString& key, TJsonValue value);
  // The member's value, added last when there is none yet.
  TJsonValue& operator[](const QString& key);
  const std::vector<std::pair<QString, TJsonValue>>& Members() const { return members_; }

  void Write(QString& out) const;
  QString ToText() const;

 private:
  std::vector<std::pair<QString, TJsonValue>> members_;
};

// A JSON string with the escapes of the stored formats: also "/", and every character below 32 or from
// 128 up as \u and four lower-case digits.
void WriteJsonString(const QString& text, QString& out);
// Integers as they are, other numbers in the shortest general form with at most 15 significant digits.
QString JsonNumber(double value);
