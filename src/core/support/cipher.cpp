#include "core/support/cipher.h"

#include <openssl/evp.h>

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <memory>
#include <mutex>

#include "platform/base/exception.h"
#include "platform/system/secret_store.h"

namespace {

constexpr char kScramblerKeySetting[] = "ScramblerKey";
constexpr char kKeyMaterialSetting[] = "CipherKeyMaterial";

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kAlphabet = "9876543210zyxwvutsrqponmlkjihgfedcba&ZYXWVUTSRQPONMLKJIHGFEDCBA_";

constexpr int kKeySize = 32;
constexpr int kBlockSize = 16;

// Characters outside the first alphabet are dropped.
QByteArray Transliterate(const QByteArray& text, std::string_view from, std::string_view to) {
  QByteArray result;
  for (const char character : text)
    if (const size_t place = from.find(character); place != std::string_view::npos) result += to[place];
  return result;
}

// Each byte is mixed with a key stream that the scrambled bytes before it have stirred.
QByteArray Scramble(QByteArray bytes, quint32 key, bool encrypt) {
  for (char& byte : bytes) {
    key = key * 2654435761u + 1013904223u;
    const char before = byte;
    byte = static_cast<char>(byte ^ (key >> 24));
    key += static_cast<quint8>(encrypt ? byte : before);
  }
  return bytes;
}

// An installation that was given no key material makes its own, once.
QByteArray KeyMaterial() {
  static std::mutex mutex;
  const std::scoped_lock lock(mutex);
  if (ReadSecret(kKeyMaterialSetting).isEmpty()) {
    std::array<quint32, kKeySize / sizeof(quint32)> random;
    QRandomGenerator::system()->generate(random.begin(), random.end());
    WriteSecret(kKeyMaterialSetting,
                QByteArray(reinterpret_cast<const char*>(random.data()), kKeySize).toHex());
  }
  return ReadSecret(kKeyMaterialSetting).toUtf8();
}

QByteArray KeyAndVector(const QString& first_key, const QString& second_key) {
  return QMessageAuthenticationCode::hash(first_key.toUtf8() + '\0' + second_key.toUtf8(), KeyMaterial(),
                                          QCryptographicHash::Sha384);
}

// Works on whole blocks; the caller pads.
QByteArray RunAes(const QByteArray& input, const QByteArray& key_and_vector, bool encrypt) {
  if (key_and_vector.size() != kKeySize + kBlockSize) throw Exception("The AES key has the wrong size");
  const auto* key = reinterpret_cast<const uchar*>(key_and_vector.constData());
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  QByteArray output(input.size() + kBlockSize, '\0');
  int written = 0;
  if (!context ||
      !EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, key + kKeySize, encrypt) ||
      !EVP_CIPHER_CTX_set_padding(context.get(), 0) ||
      !EVP_CipherUpdate(context.get(), reinterpret_cast<uchar*>(output.data()), &written,
                        reinterpret_cast<const uchar*>(input.constData()), static_cast<int>(input.size())))
    throw Exception("The AES cipher is not available");
  return output.left(written);
}

}  // namespace

QString EncodeString(const QByteArray& bytes) { return Transliterate(bytes.toBase64(), kBase64, kAlphabet); }

QByteArray DecodeString(const QString& text) {
  return QByteArray::fromBase64(Transliterate(text.toLatin1(), kAlphabet, kBase64));
}

QString EncryptString(const QByteArray& bytes, quint32 key) {
  return EncodeString(Scramble(bytes, key, true));
}

QByteArray DecryptString(const QString& text, quint32 key) {
  return Scramble(DecodeString(text), key, false);
}

QByteArray ScrambleTextKeyed(const QByteArray& text, bool encrypt, quint32 key) {
  if (key == 0) key = ReadSecret(kScramblerKeySetting).toUInt();
  if (encrypt) return EncodeString(EncryptString(text, key).toLatin1()).replace('&', '=').toLatin1();
  return DecryptString(DecodeString(QString::fromLatin1(text).replace('=', '&')), key);
}

QByteArray EncryptAes256(QByteArray bytes, const QByteArray& key, const QByteArray& vector) {
  const auto padding = kBlockSize - bytes.size() % kBlockSize;
  return RunAes(bytes.append(padding, static_cast<char>(padding)), key + vector, true);
}

QString EncryptText(const QString& text, const QString& first_key, const QString& second_key) {
  if (text.isEmpty()) return {};
  const QByteArray secret = KeyAndVector(first_key, second_key);
  return EncryptAes256(text.toUtf8(), secret.first(kKeySize), secret.sliced(kKeySize)).toBase64();
}

QString EncryptTextFresh(const QString& text, const QString& first_key, const QString& second_key) {
  if (text.isEmpty()) return {};
  QByteArray vector(kBlockSize, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(vector.data()), kBlockSize / 4);
  const QByteArray key = KeyAndVector(first_key, second_key).first(kKeySize);
  return (vector + EncryptAes256(text.toUtf8(), key, vector)).toBase64();
}

QString DecryptTextFresh(const QString& text, const QString& first_key, const QString& second_key) {
  const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
  if (bytes.size() < 2 * kBlockSize || bytes.size() % kBlockSize != 0)
    throw Exception("The sealed text is damaged");
  const QByteArray key = KeyAndVector(first_key, second_key).first(kKeySize);
  QByteArray plain = RunAes(bytes.sliced(kBlockSize), key + bytes.first(kBlockSize), false);
  const int padding = static_cast<uchar>(plain.back());
  if (padding < 1 || padding > kBlockSize) throw Exception("The sealed text is damaged");
  plain.chop(padding);
  return QString::fromUtf8(plain);
}

QString DecryptText(const QString& text, const QString& first_key, const QString& second_key) {
  QByteArray bytes =
      RunAes(QByteArray::fromBase64(text.toLatin1()), KeyAndVector(first_key, second_key), false);
  const auto is_blank = [](char byte) { return static_cast<uchar>(byte) <= ' '; };
  while (!bytes.isEmpty() && is_blank(bytes.back())) bytes.chop(1);
  while (!bytes.isEmpty() && is_blank(bytes.front())) bytes.remove(0, 1);
  return QString::fromUtf8(bytes);
}
