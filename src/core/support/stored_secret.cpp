#include "core/support/stored_secret.h"

#include "core/support/cipher.h"

namespace {

// Sealed by an older build under one vector for each column, which gives one secret the same text each time.
constexpr char kOlderMark[] = "{AES}";
constexpr char kMark[] = "{AESV}";
constexpr char kPurpose[] = "stored secret";

}  // namespace

QString SealSecret(const QString& plain, const QString& column) {
  if (plain.isEmpty()) return {};
  return kMark + EncryptTextFresh(plain, column, kPurpose);
}

QString OpenSecret(const QString& stored, const QString& column) {
  if (stored.startsWith(kMark))
    return DecryptTextFresh(stored.mid(int(std::char_traits<char>::length(kMark))), column, kPurpose);
  if (stored.startsWith(kOlderMark))
    return DecryptText(stored.mid(int(std::char_traits<char>::length(kOlderMark))), column, kPurpose);
  return stored;
}

bool IsSealedSecret(const QString& stored) {
  return stored.startsWith(kMark) || stored.startsWith(kOlderMark);
}
