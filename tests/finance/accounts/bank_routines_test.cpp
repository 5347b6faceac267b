/*
 * Exercises the bank helpers against a company database: writing and removing movements, undoing a
 * whole bank document, numbering references, finding accounting codes, remembering template names,
 * and asking for a currency rate. A bank document leaves rows in several tables, tied together by
 * its reference and by a key that ends in that reference, and the removal tests check that they go
 * together. Failures take different forms: BankaHareketEkle and BankaReferansNoAl throw, while
 * BankaEntegrasyonSil reports through its message argument. The rate dialog is driven by steps
 * handed to ExpectDialog before the call that opens it.
 */
#include "controls/edits/custom_edit.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "finance/accounts/account_movement.h"
#include "finance/accounts/account_support.h"
#include "finance/accounts/bank_data.h"
#include "finance/accounts/bank_movements.h"
#include "finance/accounts/currency_rate_dialog.h"
#include "finance/cards/collection_support.h"
#include "tests/support/company_test.h"
#include "tests/support/recording_provider.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

using BankRoutines = CompanyTest;

// Gives each movement currency 1 and a foreign amount of 7, even for a local account, so that a
// test can see whether the write keeps or drops them.
TBnkHesTraKayit Movement(const QString& account, double amount, const QString& key, int yedek3 = 0) {
  TBnkHesTraKayit record;
  record.KavHesKodu = account;
  record.Tarih = EncodeDate(2026, 3, 5);
  record.BA = "B";
  record.EntegrefKey = key;
  record.Tutar = amount;
  record.DovizTipi = 1;
  record.DovizTutar = 7;
  record.Yedek3 = yedek3;
  return record;
}

TEST_F(BankRoutines, WriteAMovementAfterCheckingItsAccount) {
  // Each account stands for one outcome below: TL and USD accept a movement, KILITLI is locked by
  // KILIT, and KREDI is refused for its HESAPTIPI and FAIZDEGVAR.
  company.Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "TL"}})
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "USD"}, {"DOVIZTIPI", 1}})
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "KILITLI"}, {"KILIT", "E"}})
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "KREDI"}, {"HESAPTIPI", 7}, {"FAIZDEGVAR", "H"}});
  TBnkHesTraKayit nothing = Movement("YOK", 0, "K1");
  // Both amounts have to be zero for the write to be skipped. With the 7 left in, the missing
  // account YOK would be looked up and refused.
  nothing.DovizTutar = 0;
  BankaHareketEkle(nothing, true);  // nothing to write, and no account read

  // The amount is rounded to 10.01. TL has no currency of its own, so the currency and foreign
  // amount in the record are stored as 0, while USD keeps its 1 and 7.
  TBnkHesTraKayit local = Movement("TL", 10.005, "K1");
  BankaHareketEkle(local, true);
  TBnkHesTraKayit foreign = Movement("USD", 250, "K1", 1);
  BankaHareketEkle(foreign, true);
  EXPECT_THAT(
      company.Rows("SELECT KAVHESKODU, TUTAR, DOVIZTIPI, DOVIZTUTAR, SUBE_KODU, ONAYTIPI, PROJEKODU FROM "
                   "TBLBNKHESTRA ORDER BY INCKEYNO"),
      ElementsAre("TL|10.01|0|0|1|A|NULL", "USD|250|1|7|1|A|NULL"));

  struct Case {
    const char* account;
    int currency;
    int message;
  };
  // In order: an account that does not exist, a locked one, one refused for its type, and a
  // currency 2 that differs from the account's 1. Each message begins with the account code.
  for (const Case& refused :
       {Case{"YOK", 1, -858}, Case{"KILITLI", 1, -1372}, Case{"KREDI", 0, -859}, Case{"USD", 2, -860}}) {
    TBnkHesTraKayit record = Movement(refused.account, 5, "K2");
    record.DovizTipi = refused.currency;
    EXPECT_THAT([&] { BankaHareketEkle(record, true); },
                ThrowsMessage<Exception>(
                    HasSubstr((refused.account + GetMessageText(refused.message)).toStdString())));
  }

  // A removal takes the key's rows by their YEDEK3.
  TBnkHesTraKayit removal;
  removal.EntegrefKey = "K1";
  // Zero takes the TL row, which was stored with 0, and leaves the USD row, which was stored with
  // 1.
  removal.Yedek3 = 0;
  BankaHareketSil(removal);
  EXPECT_THAT(company.Rows("SELECT KAVHESKODU FROM TBLBNKHESTRA"), ElementsAre("USD"));
  // The value is not simply compared with the column: 2 removes the row stored with 1.
  removal.Yedek3 = 2;
  BankaHareketSil(removal);
  EXPECT_EQ(company.Count("TBLBNKHESTRA"), 0);
}

TEST_F(BankRoutines, UndoWhatABankDocumentLeft) {
  company.Account("C1")
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "TL"}})
      .Insert("TBLBNKLOGTRA", {{"REFERANSNO", "HVL000000000001"}})
      .Insert("TBLBNKLOGTRA", {{"REFERANSNO", "HVL000000000002"}, {"TERSREFERANSNO", "HVL000000000001"}})
      .Insert("TBLBNKMSRF", {{"REFERANSNO", "HVL000000000001"}, {"TUTAR", 3}});
  // The bank movement and the account movement share this key, which is how one removal finds
  // both. The rows in TBLBNKLOGTRA and TBLBNKMSRF are tied to the document by its reference
  // instead.
  TBnkHesTraKayit record = Movement("TL", 100, "37013HVL000000000001");
  BankaHareketEkle(record, true);
  TCaharKayit movement;
  movement.CariKod = "C1";
  movement.Alacak = 100;
  movement.SubeKodu = 1;
  movement.EntRefKey = "37013HVL000000000001";
  movement.Islem = kCaharInsert;
  QString error;
  int key = 0;
  ASSERT_TRUE(CaharKayitYaz(movement, error, key));

  QString message;
  // Without a key nothing is undone, and the reason comes back in message, not as an exception.
  BankaEntegrasyonSil({.key = "", .reference = "HVL000000000001"}, message);
  EXPECT_THAT(message.toStdString(), HasSubstr(GetModulMessageText(1961, 37).toStdString()));

  // Locks the current account after its movement was written. The removal must then stop as a
  // whole.
  company.Update("TBLCASABIT", {{"C_YEDEK1", "C"}});
  BankaEntegrasyonSil({.key = "37013HVL000000000001", .reference = "HVL000000000001"}, message);
  EXPECT_EQ(message, "C1" + GetMessageText(-1369));
  // The bank movement is still there, so the refusal did not leave the document half removed.
  EXPECT_EQ(company.Count("TBLBNKHESTRA"), 1);

  company.Update("TBLCASABIT", {{"C_YEDEK1", ""}});
  BankaEntegrasyonSil({.key = "37013HVL000000000001", .reference = "HVL000000000001", .keep_posting = true},
                      message);
  // Success also fills message, so a caller cannot take a text in it as a sign of failure.
  EXPECT_EQ(message, GetModulMessageText(1965, 37));
  EXPECT_EQ(company.Count("TBLBNKHESTRA") + company.Count("TBLCAHAR") + company.Count("TBLBNKMSRF"), 0);
  // The document's own transfer stays when it is saved again; the one that reversed it goes.
  EXPECT_THAT(company.Rows("SELECT REFERANSNO FROM TBLBNKLOGTRA"), ElementsAre("HVL000000000001"));
}

// A removal notes the receipts it deletes where accounting integration is on, and offers no voucher for
// printing on the way.
TEST_F(BankRoutines, ARemovalNotesTheReceiptsItDeletesAndPrintsNothing) {
  company.Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "TL"}});
  GV().Mh_Hes_Ent = true;
  // Mh_Hes_Ent stays on in both passes, so the difference in the notes comes from MuhEnteg alone.
  for (const bool integrated : {false, true}) {
    // The document points to its receipt by branch, series and number, and the receipt has a head
    // row and a line. The removal has to follow that link to reach all three tables.
    company
        .Insert("TBLBNKMUHVIRMAN",
                {{"SUBE_KODU", 1}, {"REFERANSNO", "HVL000000000001"}, {"SERI_NO", "DK"}, {"DEKONT_NO", 7}})
        .Insert("TBLDEKOMAS", {{"SUBE_KODU", 1}, {"SERI_NO", "DK"}, {"DEKONT_NO", 7}})
        .Insert("TBLDEKOTRA", {{"SUBE_KODU", 1},
                               {"SERI_NO", "DK"},
                               {"DEKONT_NO", 7},
                               {"SIRA_NO", 1},
                               {"FISNO", "F1"},
                               {"TARIH", "2026-03-05"},
                               {"ENTEGREFKEY", "11DK7"}});
    Session().MuhEnteg = integrated;
    RecordingProviders accounting;
    QString message;
    BankaEntegrasyonSil({.key = "37013HVL000000000001", .reference = "HVL000000000001"}, message);
    EXPECT_EQ(message, GetModulMessageText(1965, 37));
    // A note is recognised by the description of its first line, which names the receipt's series,
    // number and voucher. Postings without lines are passed over, since front() needs at least
    // one.
    const auto notes = std::ranges::count_if(accounting.postings, [](const auto& posting) {
      return !posting.lines.empty() && QString(posting.lines.front().Aciklama).startsWith("DK:F DK 7 F1");
    });
    EXPECT_EQ(notes, integrated ? 1 : 0);
    for (const auto& posting : accounting.postings)
      EXPECT_FALSE(posting.printable) << posting.old_key.toStdString();
    // The tables must be empty again in each pass, also because the next pass inserts the same
    // rows.
    EXPECT_EQ(company.Count("TBLDEKOTRA") + company.Count("TBLDEKOMAS") + company.Count("TBLBNKMUHVIRMAN"),
              0);
  }
}

TEST_F(BankRoutines, HandOutTheNextReferenceOfAPrefix) {
  QString echoed;
  QString reference;
  BankaReferansNoAl("HVL", echoed, {}, reference);
  // A prefix with no stored reference starts at 1, padded with zeros to 15 characters: 3 letters
  // and 12 digits.
  EXPECT_EQ(reference, "HVL000000000001");
  company.Insert("TBLBNKLOGTRA", {{"REFERANSNO", "KRT000000000099"}});
  BankaReferansNoAl("KRT", echoed, {}, reference);
  EXPECT_EQ(std::tie(echoed, reference), std::tuple("KRT", "KRT000000000100"));
  BankaReferansNoAl("KRT7", echoed, {}, reference);  // the digits do not belong to the prefix
  EXPECT_EQ(reference, "KRT000000000100");

  // The twelve digits are used up, so the next number would not fit. The call throws and leaves
  // reference empty.
  company.Insert("TBLBNKLOGTRA", {{"REFERANSNO", "KRT999999999999"}});
  reference.clear();
  EXPECT_THROW(BankaReferansNoAl("KRT", echoed, {}, reference), EKavrelWarning);
  EXPECT_TRUE(reference.isEmpty());
  // A prefix of 16 letters is longer than a whole reference and is refused as well.
  EXPECT_THROW(BankaReferansNoAl("ABCDEFGHIJKLMNOP", echoed, {}, reference), EKavrelWarning);
  // The digits at the end are raised within their width, 099 to 100. A text with no digits comes
  // back as it was.
  EXPECT_EQ(ReferansNoArttir("A099"), "A100");
  EXPECT_EQ(ReferansNoArttir("ABC"), "ABC");
}

TEST_F(BankRoutines, FindTheAccountingCodesOfBankAndCurrentAccounts) {
  // The detail account 102.01 carries the block code X9, and 102 is marked as a group by AGM.
  company.Insert("TBLMUPLAN", {{"HESAP_KODU", "102.01"}, {"HS_BLKZ", "X9"}})
      .Insert("TBLMUPLAN", {{"HESAP_KODU", "102"}, {"AGM", "G"}})
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "TL"}, {"KAVMUHKODU", "102.01"}, {"DOVIZTIPI", 0}})
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "GRUP"}, {"KAVMUHKODU", "102"}, {"DOVIZTIPI", 3}});
  QString code;
  BankaMuhKoduGetir("TL", code);
  EXPECT_EQ(code, "102.01");
  BankaMuhKoduGetir("GRUP", code);
  // A group account is not handed out as a code. The argument is emptied, so the 102.01 from the
  // call before does not stay in it.
  EXPECT_EQ(code, "");
  EXPECT_EQ(BankaDovizTipiGetir("GRUP"), 3);
  EXPECT_EQ(BankaDovizTipiGetir("YOK"), 0);
  // X9 in CREF2 equals the HS_BLKZ of the account's accounting code, and that match is what blocks
  // it.
  TXQuery row("SELECT 'A' CREF1, 'X9' CREF2, '' CREF3, '' CREF4, '' CREF5");
  bool blocked = false;
  BankaMuhKoduDetayli("TL", row, true, blocked, code);
  EXPECT_TRUE(blocked);

  company.Account("S1", {{"CARI_TIP", "M"}, {"M_KOD", "320.01"}})
      .Account("I1", {{"CARI_TIP", "I"}, {"M_KOD", "335"}});
  GV().Mh_Hes_Ent = true;
  // For S1 this setting takes the place of the account's own 320.01. I1, which has another
  // CARI_TIP, keeps its own 335.
  GV().Ent_C.sat_hes_kod = "320";
  CariMuhasebeKoduBul("S1", 0, code);
  EXPECT_EQ(code, "320");
  CariMuhasebeKoduBul("I1", 0, code);
  EXPECT_EQ(code, "335");
  GV().Mh_Hes_Ent = false;
  CariMuhasebeKoduBul("S1", 0, code);
  // With integration off the code is cleared, whatever the account holds.
  EXPECT_EQ(code, "");

  QChar kind;
  int currency = -1;
  EXPECT_TRUE(CariTipDovizGetir(kind, currency, "S1"));
  // S1 was stored with CARI_TIP M but is reported as S, so the kind returned is not the raw
  // column.
  EXPECT_EQ(std::tie(kind, currency), std::tuple(u'S', 0));
  EXPECT_FALSE(CariTipDovizGetir(kind, currency, "YOK"));
  // A missing account resets kind to a blank, so the S of the previous call is not mistaken for an
  // answer.
  EXPECT_EQ(kind, u' ');
  // The result has no sign: -2.345 is rounded to two places and returned as 2.35.
  EXPECT_EQ(YuvarlaIsaretli(2, -2.345), 2.35);
}

// The last flag is part of what a name is stored under, so the batch and single names do not
// overwrite each other. A combination that was never saved reads as empty.
TEST_F(BankRoutines, KeepTheLastTemplateOfABatchAndOfOneDocumentApart) {
  SablonAdiYaz(37, 13, "Toplu", true);
  SablonAdiYaz(37, 13, "Tek", false);
  QString name;
  SablonAdiOku(37, 13, true, name);
  EXPECT_EQ(name, "Toplu");
  SablonAdiOku(37, 13, false, name);
  EXPECT_EQ(name, "Tek");
  SablonAdiOku(37, 14, false, name);
  EXPECT_EQ(name, "");
}

TEST_F(BankRoutines, SupportQuickCollections) {
  EXPECT_EQ(TarihYYYYAAGG(EncodeDate(2024, 3, 5)), "20240305");
  // The first part is padded with zeros to 16 characters and the last argument to 15. The account
  // code comes at the end, after the number, although it is passed before it.
  EXPECT_EQ(KKEntegRefKeyOlustur("K120240305", "C001", "12"),
            "0615" + QString(6, '0') + "K120240305" + QString(13, '0') + "12C001");
  // The flag picks the direction, and converting there and back must give the same number.
  EXPECT_EQ(KartNoCevir(KartNoCevir("4543210012345678", true), false), "4543210012345678");
  EXPECT_EQ(KKBelgeNoAl(), "000000000000001");
  // The next number follows KS0099. KS9999 is higher, but GECERLI H keeps it out of the count.
  company.Insert("TBLKASA", {{"KSMAS_KOD", "01"}, {"IO", "G"}, {"KAYNAK", 1}, {"FISNO", "KS0099"}})
      .Insert("TBLKASA",
              {{"KSMAS_KOD", "01"}, {"IO", "G"}, {"KAYNAK", 1}, {"FISNO", "KS9999"}, {"GECERLI", "H"}});
  EXPECT_EQ(KKBelgeNoAl(), "KS0100");
  TXQuery query;
  EXPECT_TRUE(TahsilatSatirlariOku(query, "YOK").empty());
}

TEST_F(BankRoutines, AskForARateOfTheDay) {
  // The stored rate is for 100 units, so the dialog must show 21.40 / 100 = 0.214.
  company.Execute("UPDATE KAVREL..KUR SET BIRIM = 100 WHERE SIRA = 3")
      .Execute(
          "INSERT INTO KAVREL..YTLDOVIZ (SIRA, TARIH, DOV_ALIS, DOV_SATIS) VALUES (3, '2026-03-05', 21.30, "
          "21.40)");
  int currency = 3;
  double rate = 5;
  ExpectDialog([](ScreenDriver& screen) {
    EXPECT_EQ(screen.Number("kur"), 0.214);
    screen.Screenshot("currency_rate");
    screen.Click("tamam");
  });
  DovizKuruSor(currency, rate, true, EncodeDate(2026, 3, 5), -1, 2);
  EXPECT_EQ(std::tie(currency, rate), std::tuple(3, 0.214));

  ExpectDialog([](ScreenDriver& screen) {
    // The currency field is never entered empty.
    screen.Focus("Tarih");
    // The text is emptied while the focus is elsewhere, so that entering the field is what puts
    // the 0 in.
    screen.Get<TCustomEdit>("doviz_tipi").SetText("");
    screen.Focus("doviz_tipi");
    EXPECT_EQ(screen.Text("doviz_tipi"), "0");
    screen.Click("iptal");
  });
  DovizKuruSor(currency, rate, true, EncodeDate(2026, 3, 5), -1, 2);
  // Cancelling does not keep the values passed in: both come back as zero, and a caller that needs
  // the old ones must save them first.
  EXPECT_EQ(std::tie(currency, rate), std::tuple(0, 0.0));
}

TEST_F(BankRoutines, ARateOfAnAccountNoLongerChosenIsNotKept) {
  Session().SetKavrel_Modul(11);
  Session().SetKavrel_Program(12);
  company.Account("C1")
      .Execute("UPDATE KAVREL..KUR SET BIRIM = 100 WHERE SIRA = 3")
      .Execute(
          "INSERT INTO KAVREL..YTLDOVIZ (SIRA, TARIH, DOV_ALIS, DOV_SATIS) VALUES (3, '2026-03-05', 21.30, "
          "21.40)")
      .Insert("CARIKUR", {{"CARI_KOD", "C1"},
                          {"DOVIZ_TIPI", 3},
                          {"BASTARIH", "2026-03-01"},
                          {"BITTARIH", "2026-03-15"},
                          {"DOV_SATIS", 30}});
  int currency = 3;
  double rate = 5;
  ExpectDialog([](ScreenDriver& screen) {
    EXPECT_EQ(screen.Number("kur"), 0.3);
    // Once the account is cleared, entering the currency again must fetch the general rate. If the
    // 0.3 stayed, the caller would get the rate of an account that is no longer chosen.
    ASSERT_TRUE(screen.Fill("Cari_Kod", ""));
    ASSERT_TRUE(screen.Fill("doviz_tipi", "3"));
    EXPECT_EQ(screen.Number("kur"), 0.214);
    EXPECT_TRUE(screen.IsEnabled("kur"));
    screen.Click("tamam");
  });
  DovizKuruSor(currency, rate, true, EncodeDate(2026, 3, 5), -1, 2, "C1");
  EXPECT_EQ(std::tie(currency, rate), std::tuple(3, 0.214));
}

}  // namespace
