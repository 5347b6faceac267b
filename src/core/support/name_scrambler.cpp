#include "core/support/name_scrambler.h"

#include "core/support/cipher.h"

namespace {

constexpr QLatin1StringView kScrambledMark("{#}");

}  // namespace

QString ScrambleText(const QString& text) {
  if (text.isEmpty()) return text;
  return kScrambledMark + QString::fromLatin1(ScrambleTextKeyed(text.toUtf8(), true));
}

QString UnscrambleText(const QString& stored) {
  if (!stored.startsWith(kScrambledMark)) return stored;
  return QString::fromUtf8(ScrambleTextKeyed(stored.mid(kScrambledMark.size()).toLatin1(), false));
}
