/*
 * Builds JSON text whose members keep the order in which they were added. TJsonObject collects
 * pairs of key and value, and Write runs down through the nested values, appending to one string
 * that ToText starts empty. Strings and numbers get their form in WriteJsonString and JsonNumber,
 * so a change there shows in the texts of both classes.
 */
#include "trade/engine/ordered_json.h"

#include <cmath>

// Defined here because TJsonObject is still incomplete where the header declares TJsonValue.
// Copies of a value share one array or object, which no method changes afterwards.
TJsonValue::TJsonValue(TJsonArray value) : value_(std::make_shared<TJsonArray>(std::move(value))) {}
TJsonValue::TJsonValue(TJsonObject value) : value_(std::make_shared<TJsonObject>(std::move(value))) {}

void WriteJsonString(const QString& text, QString& out) {
  out += u'"';
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'"':
        out += u"\\\"";
        break;
      case u'\\':
        out += u"\\\\";
        break;
      case u'/':
        out += u"\\/";
        break;
      case u'\b':
        out += u"\\b";
        break;
      case u'\t':
        out += u"\\t";
        break;
      case u'\n':
        out += u"\\n";
        break;
      case u'\f':
        out += u"\\f";
        break;
      case u'\r':
        out += u"\\r";
        break;
      default:
        // The loop goes by UTF-16 units: U+015F becomes one escape with the digits 015f, and a
        // character above U+FFFF becomes two, its surrogate pair.
        if (c.unicode() < 32 || c.unicode() >= 128)
          out += QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, u'0');
        else
          out += c;
    }
  }
  out += u'"';
}

QString JsonNumber(double value) {
  // JSON has no form for NaN or infinity.
  if (!std::isfinite(value)) return "0";
  // Negative zero ends here too and loses its sign.
  if (value == 0) return "0";
  return QString::number(value, 'g', 15);
}

void TJsonValue::Write(QString& out) const {
  std::visit(
      [&out](const auto& value) {
        using Type = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Type, std::monostate>) {
          out += u"null";
        } else if constexpr (std::is_same_v<Type, bool>) {
          out += value ? u"true" : u"false";
        } else if constexpr (std::is_same_v<Type, qint64>) {
          out += QString::number(value);
        } else if constexpr (std::is_same_v<Type, double>) {
          out += JsonNumber(value);
        } else if constexpr (std::is_same_v<Type, QString>) {
          WriteJsonString(value, out);
        } else if constexpr (std::is_same_v<Type, std::shared_ptr<TJsonArray>>) {
          out += u'[';
          for (size_t i = 0; i < value->size(); ++i) {
            if (i > 0) out += u',';
            (*value)[i].Write(out);
          }
          out += u']';
        } else {
          value->Write(out);
        }
      },
      value_);
}

// Does not look for the key, so adding one twice writes it twice.
TJsonObject& TJsonObject::Add(const QString& key, TJsonValue value) {
  members_.emplace_back(key, std::move(value));
  return *this;
}

// Finds the first member of that name. The reference holds until another member is added, which
// may move the elements.
TJsonValue& TJsonObject::operator[](const QString& key) {
  for (auto& [name, value] : members_)
    if (name == key) return value;
  return members_.emplace_back(key, TJsonValue()).second;
}

void TJsonObject::Write(QString& out) const {
  out += u'{';
  bool first = true;
  for (const auto& [key, value] : members_) {
    if (!first) out += u',';
    first = false;
    WriteJsonString(key, out);
    out += u':';
    value.Write(out);
  }
  out += u'}';
}

QString TJsonObject::ToText() const {
  QString out;
  Write(out);
  return out;
}
