#include "core/support/cipher.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>

#include "platform/system/registry.h"
#include "platform/system/secret_store.h"

namespace {

TEST(Cipher, ScramblingIsUndoneWithTheSameKey) {
  for (const QByteArray text : {"a", "Ayşe & Ali = \xFF\x01"}) {
    const QByteArray scrambled = ScrambleTextKeyed(text, true, 7);
    EXPECT_NE(scrambled, ScrambleTextKeyed(text, true, 8));
    EXPECT_EQ(ScrambleTextKeyed(scrambled, false, 7), text);
  }
}

TEST(Cipher, NeedsBothKeysAndTheInstallationsMaterial) {
  const QTemporaryDir folder;
  SetSettingsFolder(folder.path());
  const QString text = "Şirket parolası";
  const QString enciphered = EncryptText(text, "a", "b");

  EXPECT_EQ(DecryptText(enciphered, "a", "b"), text);
  EXPECT_NE(DecryptText(enciphered, "ab", ""), text);
  WriteSecret("CipherKeyMaterial", "another installation");
  EXPECT_NE(DecryptText(enciphered, "a", "b"), text);
}

TEST(Cipher, TheDefaultScramblerKeyIsASettingOfTheInstallation) {
  const QTemporaryDir folder;
  SetSettingsFolder(folder.path());
  const QByteArray name = "AYŞE";
  for (const char* key : {"7", "8"}) {
    WriteSecret("ScramblerKey", key);
    EXPECT_EQ(ScrambleTextKeyed(name, true), ScrambleTextKeyed(name, true, QByteArray(key).toUInt()));
  }
}

}  // namespace
