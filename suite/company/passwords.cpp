/*
 * Keeps one scrypt hash for each user in TBLKULLANPAROLA and checks typed passwords against it.
 * SetPassword stores four parts joined by "$": the method, the cost, the salt and the hash, the
 * last two in hex. PasswordMatches splits that text, hashes the typed password with the salt and
 * cost found in it and compares the results, so both must keep the same order of parts.
 */
#include "suite/company/passwords.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/base/scope_exit.h"
#include "platform/database/driver.h"

namespace {

constexpr auto kMethod = "scrypt";
constexpr int kCostBits = 16;  // 64 MiB and about a fifth of a second
constexpr int kBlockSize = 8;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// scrypt needs about 128 * kBlockSize * 2^cost bytes: 64 MiB at a cost of 16, 512 MiB at 19. A
// cost of 20 goes just over this limit and fails.
constexpr std::uint64_t kMostMemory = 1ULL << 30;

unsigned char* BytesOf(QByteArray& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

QByteArray Hash(const QString& password, QByteArray salt, int cost_bits) {
  // Composed first, so that an accented letter gives the same hash whether it was typed as one
  // character or two.
  const QByteArray typed = password.normalized(QString::NormalizationForm_C).toUtf8();
  QByteArray hash(kHashBytes, 0);
  if (cost_bits < 1 || cost_bits > 30 ||
      !EVP_PBE_scrypt(typed.data(), typed.size(), BytesOf(salt), salt.size(), 1ULL << cost_bits, kBlockSize,
                      1, kMostMemory, BytesOf(hash), hash.size()))
    throw Exception("The password's hash could not be computed.");
  return hash;
}

QVariant StoredHash(DbConnection& company, int user) {
  return company.Scalar("SELECT OZET FROM TBLKULLANPAROLA WHERE KULLANICI_NO = :NO", {{"NO", user}});
}

}  // namespace

bool HasPassword(DbConnection& company, int user) { return StoredHash(company, user).isValid(); }

bool PasswordMatches(DbConnection& company, int user, const QString& password) {
  const QVariant stored = StoredHash(company, user);
  if (!stored.isValid()) return password.isEmpty();

  const QByteArrayList parts = stored.toString().toLatin1().split('$');
  if (parts.size() != 4 || parts[0] != kMethod) return false;
  const QByteArray expected = QByteArray::fromHex(parts[3]);
  // The cost comes from the row, so raising kCostBits leaves stored passwords usable. kBlockSize
  // and kHashBytes are not stored: after a change of either, no existing hash would match.
  const QByteArray actual = Hash(password, QByteArray::fromHex(parts[2]), parts[1].toInt());
  return expected.size() == actual.size() &&
         CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

void SetPassword(DbConnection& company, int user, const QString& password) {
  QByteArray salt(kSaltBytes, 0);
  if (RAND_bytes(BytesOf(salt), kSaltBytes) != 1) throw Exception("No random numbers for a password's salt.");
  const QByteArrayList parts{kMethod, QByteArray::number(kCostBits), salt.toHex(),
                             Hash(password, salt, kCostBits).toHex()};

  const DbParameters values{{"NO", user}, {"OZET", QString::fromLatin1(parts.join('$'))}};
  // Changed or added as one step, so that two at once cannot both find no row and both add one.
  const bool own_transaction = !company.InTransaction();
  if (own_transaction) company.Begin();
  // Runs when a statement throws, too. A transaction that the caller began is left for the caller
  // to end.
  const ScopeExit undo([&] {
    if (own_transaction && company.InTransaction()) company.Rollback();
  });
  if (company.Execute("UPDATE TBLKULLANPAROLA SET OZET = :OZET WHERE KULLANICI_NO = :NO", values) == 0)
    company.Execute("INSERT INTO TBLKULLANPAROLA (KULLANICI_NO, OZET) VALUES (:NO, :OZET)", values);
  if (own_transaction) company.Commit();
}
