#pragma once

#include <QByteArray>
#include <QDebug>
#include <QString>
#include <QVariant>
#include <ostream>

// Lets a failed expectation show Qt's values as text. Every test file gets this header.

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
  *out << QDebug::toString(bytes).toStdString();
}
inline void PrintTo(const QVariant& value, std::ostream* out) {
  *out << QDebug::toString(value).toStdString();
}
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }
