#include "core/support/stored_secret.h"

#include "core/support/cipher.h"

namespace {

constexpr char kMark[] = "{AES}";
constexpr char kPurpose[] = "stored secret";

}  // namespace

QString SealSecret(const QString& plain, const QString& column) {
  if (plain.isEmpty()) return {};
  return kMark + EncryptText(plain, column, kPurpose);
}

QString OpenSecret(const QString& stored, const QString& column) {
  if (!IsSealedSecret(stored)) return stored;
  return DecryptText(stored.mid(int(std::char_traits<char>::length(kMark))), column, kPurpose);
}

bool IsSealedSecret(const QString& stored) { return stored.startsWith(kMark); }
