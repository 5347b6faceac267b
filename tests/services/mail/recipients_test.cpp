/*
 * Checks who receives the mails of a process or a document and which mail design is used. Process
 * kinds are first turned into stored codes, which the recipient tables then hold in ISLEMTIPI;
 * design settings travel as XML from SaveEPostaDizaynBilgileri to EPostaDizaynModulBul, whose
 * entry EPostaDizaynSec resolves to a design number.
 */
#include "platform/base/exception.h"
#include "services/mail/mail_designs.h"
#include "services/mail/recipient_lists.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using Recipients = CompanyTest;

TEST(ProcessKinds, HaveTheirStoredCodes) {
  QStringList codes;
  // The codes follow no formula: 25 has an empty one, letters come back at 52 after the figures of
  // 26 and 35, and 91 and 92 jump from 41 to 43.
  for (const int kind : {0, 14, 24, 25, 26, 35, 52, 56, 59, 60, 91, 92, 109}) codes << ProcessKindCode(kind);
  EXPECT_EQ(codes.join(','), "A,P,S,,4,8,T,W,9,10,41,43,60");
}

TEST_F(Recipients, OfAProcessAreThoseOfTheOwnBranch) {
  company.Branch(0).User("A", 12, {{"EMAIL", "a@x.com"}, {"CEPTEL", "555"}}).User("B", 15);
  company.Insert("TBLKULEMAIL", {{"SUBE_KODU", 0}, {"ISLEMTIPI", "W"}, {"EMAILKULID", "15"}});
  company.Insert("TBLKULEMAIL",
                 {{"SUBE_KODU", 1}, {"ISLEMTIPI", "W"}, {"EMAILKULID", "12;;15"}, {"SMSKULID", "15;12;"}});
  // Kind 56 is stored as W, the code in both rows; 57 has no row and gives an empty list.
  const TMailList list = KullaniciMailListesiDoldur(56);
  // A user without an address keeps his separator by phone, and by mail unless he is the last.
  EXPECT_EQ(list.ToAdr + "|" + list.CCAdr + "|" + list.PhoneNumber, "a@x.com;||;555");
  EXPECT_EQ(KullaniciAdresleri("15;12", Channel::kMail), "a@x.com");
  EXPECT_EQ(KullaniciAdresleri("12;15", Channel::kSms), "555;");
  EXPECT_EQ(KullaniciMailListesiDoldur(57).ToAdr, "");
}

TEST_F(Recipients, OfADocumentAreTheAccountsContactsForItsKind) {
  const auto contact = [&](const char* account, const Cells& cells) {
    // The address equals the account code, so the joined result shows directly which accounts
    // matched.
    company.Insert("TBLCARIEMAIL", {{"CARI_KOD", account}, {"EMAIL", account}}, cells);
  };
  contact("all", {{"ISLEMTIPI", "Z"}, {"EKDOSYAISLEMTIPI", "ST"}});
  contact("old", {{"ISLEMTIPI", "BC"}});
  // For a sales invoice "BC" matches without TIP_UPDATE, whereas "C" with TIP_UPDATE set to E does
  // not.
  contact("new", {{"ISLEMTIPI", "C"}, {"TIP_UPDATE", "E"}});
  contact("design", {{"DIZAYNBILGILERI", SaveEPostaDizaynBilgileri({{.TIP = "T"}})}});
  contact("idle", {{"ISLEMTIPI", "T"}, {"AKTIF", 0}});

  QStringList found;
  for (const char* account : {"all", "old", "new", "design", "idle"})
    found << CariEMailListesiDoldur(account, disitSatFatura).ToAdr;
  EXPECT_EQ(found.join(','), "all,old,,design,");

  EXPECT_TRUE(CariEMailKayitlari("all", disitSatFatura).empty());
  // The records depend on this switch; the address lists above were filled without it.
  company.Set("TBLPARAM", {{"EPOSTAVAR", "E"}});
  EXPECT_TRUE(CariEMailKayitlari("all", disitSatFatura).at(0).DosyaEkOlarakGonderilsin);
}

TEST_F(Recipients, GetTheDesignThatTheirSettingsNameOrTheUserChooses) {
  company.Insert("EPOSTADIZAYNSABIT",
                 {{"DIZAYNTIPI", 3}, {"DIZAYNNO", 7}, {"DZNADI", "A&B"}, {"DZNACIK", "Logolu"}});
  // Two entries fit the sales invoice and the first one counts. The ampersand must also survive
  // the trip through XML.
  const QString xml =
      SaveEPostaDizaynBilgileri({{.TIP = "T", .DZNKOD = "A&B"}, {.TIP = "T", .DZNKOD = "Later"}});
  auto entry = EPostaDizaynModulBul(disitSatFatura, xml);
  EXPECT_FALSE(EPostaDizaynModulBul(disitAlFatura, xml));
  EXPECT_THROW(EPostaDizaynModulBul(disitAlFatura, "<a>"), Exception);
  EXPECT_FALSE(EPostaDizaynModulBul(disitSatFatura, ""));  // no settings, no design

  EXPECT_EQ(EPostaDizaynSec(3, entry), 7);
  EXPECT_EQ(EPostaDizaynSec(4, entry), -1);
  EXPECT_THAT(messages, Showed(29, 209));

  ExpectDialog([](ScreenDriver& dialog) {
    // Confirming with nothing chosen must leave the dialog open, since the steps below go on using
    // it.
    dialog.Click("btnTamam");
    EXPECT_FALSE(dialog.Fill("neIsim", "None"));
    dialog.Fill("neIsim", "A&B");
    EXPECT_EQ(dialog.Text("neAciklama"), "Logolu");
    dialog.Screenshot("mail_design");
    dialog.Click("btnTamam");
  });
  EXPECT_EQ(EPostaDizaynSec(3, std::nullopt), 7);

  // With SORULSUN set the user is asked even though the entry names a design, and cancelling gives
  // -1.
  entry->SORULSUN = "E";
  ExpectDialog([](ScreenDriver& dialog) { dialog.Click("btnIptal"); });
  EXPECT_EQ(EPostaDizaynSec(3, entry), -1);
}

}  // namespace
