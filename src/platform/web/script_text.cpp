/*
 * Writes C++ values as JavaScript literals, for callers that build script text.
 */
#include "platform/web/script_text.h"

#include <cmath>

QString ScriptString(const QString& text) {
  QString result;
  result.reserve(text.size() + 2);
  result += '\'';
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    switch (c.unicode()) {
      case '\'':
        result += QStringLiteral("\\'");
        break;
      case '"':
        result += QStringLiteral("\\\"");
        break;
      case '\\':
        result += QStringLiteral("\\\\");
        break;
      case '\n':
        result += QStringLiteral("\\n");
        break;
      case '\r':
        result += QStringLiteral("\\r");
        break;
      case 0x2028:
        result += QStringLiteral("\\u2028");
        break;
      case 0x2029:
        result += QStringLiteral("\\u2029");
        break;
      // Escaping the angle brackets keeps a "</script>" in the text from ending the element around
      // it.
      case '<':
        result += QStringLiteral("\\x3C");
        break;
      case '>':
        result += QStringLiteral("\\x3E");
        break;
      default:
        if (c.unicode() < 0x20)
          result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar('0'));
        else
          result += c;
    }
  }
  result += '\'';
  return result;
}

QString ScriptNumber(double value) {
  // Infinity and NaN become 0.
  if (!std::isfinite(value)) return QStringLiteral("0");
  // There are always 14 decimals here, so cutting zeros stops at the point: 10 goes through
  // "10.00000000000000" and "10." to "10".
  QString text = QString::number(value, 'f', 14);
  while (text.endsWith('0')) text.chop(1);
  if (text.endsWith('.')) text.chop(1);
  // A tiny negative such as -1e-20 has been cut down to "-0" by now.
  return text == "-0" ? QStringLiteral("0") : text;
}
