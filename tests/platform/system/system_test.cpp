/*
 * Checks file paths, the registry, the secret store and the library table through their public
 * calls. Entries are written under one spelling and looked up under another, so letter case and
 * the kind of separator must not matter. Registry keys, secrets and registered libraries belong to
 * no object of a test: a second object or call finds what an earlier one stored.
 */
#include <gmock/gmock.h>

#include <QTemporaryDir>

#include "platform/base/exception.h"
#include "platform/system/library.h"
#include "platform/system/paths.h"
#include "platform/system/registry.h"
#include "platform/system/secret_store.h"

TEST(Paths, AreFoundWithBackslashesAndInAnyCase) {
  const QTemporaryDir root;
  ForceDirectories(root.path() + "\\Temalar\\");
  WriteFileBytes(root.path() + "\\TEMALAR\\Stil.vsf", "x");

  EXPECT_EQ(NativePath(root.path() + "\\temalar\\STIL.VSF"), root.path() + "/Temalar/Stil.vsf");
  // Yeni does not exist, so it keeps the spelling it was given, while Temalar takes the case it
  // has on disk; the separator at the end stays.
  EXPECT_EQ(NativePath(root.path() + "\\temalar\\Yeni\\"), root.path() + "/Temalar/Yeni/");
  EXPECT_THROW(ReadFileBytes(root.path() + "\\yok"), Exception);
  EXPECT_EQ(ChangeFileExt("a.b\\c", ".pdf"), "a.b\\c.pdf");
}

TEST(Paths, ANameFromOutsideCannotLeaveItsFolder) {
  EXPECT_EQ(SafeFileName("../../etc/passwd"), "passwd");
  EXPECT_EQ(SafeFileName("a\\.."), "_");
  EXPECT_EQ(SafeFileName("rapor: ocak.pdf"), "rapor_ ocak.pdf");
}

TEST(Registry, KeepsValuesByKeyInAnyCase) {
  const TRegistry key("Software\\Kavrel\\9.0");
  EXPECT_FALSE(key.KeyExists());
  key.WriteString("KokDizin", "C:\\Şirket, @1");
  key.SubKey("FormInfo").WriteInteger("Width", -3);

  EXPECT_EQ(TRegistry("\\SOFTWARE\\kavrel\\9.0\\").ReadString("KOKDIZIN"), "C:\\Şirket, @1");
  EXPECT_EQ(key.SubKey("forminfo").ReadInteger("width"), -3);
  key.SubKey("FormInfo").DeleteKey();
  // The deleted key yields the default 7 instead of the stored -3, and deleting it leaves the
  // parent's KokDizin in place.
  EXPECT_EQ(key.SubKey("FormInfo").ReadInteger("Width", 7), 7);
  EXPECT_TRUE(key.ValueExists("KokDizin"));
}

TEST(SecretStore, IsReadableByItsOwnerOnly) {
  WriteSecret("VeriTabaniSifresi", "gizli ş");
  EXPECT_EQ(ReadSecret("VERITABANISIFRESI"), "gizli ş");
  EXPECT_FALSE(QFile::permissions(SettingsFolder() + "/secrets.json") &
               (QFile::ReadGroup | QFile::ReadOther));
  WriteSecret("VeriTabaniSifresi", "");
  EXPECT_EQ(ReadSecret("VeriTabaniSifresi"), "");
}

TEST(Libraries, AreFoundByFileNameAndCheckTheSignature) {
  constexpr Export<int(int)> kTwice{"Twice"};
  RegisterLibrary("Sample.DLL").Add(kTwice, [](int n) { return 2 * n; });

  const auto library = OpenLibrary("C:\\Ortak\\sample.dll");
  ASSERT_TRUE(library);
  EXPECT_EQ(library->Find(kTwice)(4), 8);
  EXPECT_FALSE(library->Find(Export<void()>{"Other"}));
  // The name matches but the signature does not, which throws; an unknown name, as above, gives an
  // empty result instead.
  EXPECT_THROW(library->Find(Export<int(double)>{"Twice"}), Exception);
  EXPECT_FALSE(OpenLibrary("Absent.DLL"));
}
