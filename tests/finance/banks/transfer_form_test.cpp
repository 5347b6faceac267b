#include "finance/banks/transfers/transfer_form.h"

#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/recording_provider.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kBank = 37;
constexpr int kCustomerTransfers = 13;

class TransferEntry : public CompanyTest {
 protected:
  TransferEntry() {
    company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}})
        .Account("320.001", {{"CARI_ISIM", "Bereket Bakliyat"}, {"CARI_TIP", "S"}})
        .Insert("TBLTCMBSUBESABIT",
                {{"BANKAKODU", "0046"}, {"SUBEKODU", "0123"}, {"BANKAADI", "Akbank"}, {"SUBEADI", "Kadıköy"}})
        .Insert(
            "TBLTCMBSUBESABIT",
            {{"BANKAKODU", "0064"}, {"SUBEKODU", "1042"}, {"BANKAADI", "İş Bankası"}, {"SUBEADI", "Mersin"}})
        .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "BNK01"},
                                   {"KAVMUHKODU", "102.01"},
                                   {"HESAPTIPI", 0},
                                   {"TCMBBANKAKODU", "0046"},
                                   {"TCMBSUBEKODU", "0123"},
                                   {"ACIKLAMA", "Akbank TL"}})
        .Insert("TBLBNKPARAMSUBE", {{"SUBE_KODU", 1}, {"ISMASMUHKODU", "780.01"}, {"BSMVMUHKODU", "780.02"}})
        .Insert("TBLBNKPARAMGENEL", {{"BSMVORAN", 5}})
        .Insert("TBLCABNKSABIT", {{"CARIKODU", "320.001"},
                                  {"BANKAKODU", "0064"},
                                  {"SUBEKODU", "1042"},
                                  {"BANKAHESNO", "1042777"},
                                  {"IBANNO", "TR640006400000110420001042"},
                                  {"DEFAULTMU", "E"}});
    for (const char* code : {"102.01", "120.001", "320.001", "780.01", "780.02"})
      company.Insert("TBLMUPLAN", {{"HESAP_KODU", code}, {"AGM", "M"}});
    company.Update("TBLCASABIT", {{"M_KOD", "120.001"}}, "CARI_KOD = '120.001'")
        .Update("TBLCASABIT", {{"M_KOD", "320.001"}}, "CARI_KOD = '320.001'");
  }

  // The transfer page of BNK01 in the direction, on a new transfer.
  ScreenDriver Start(bool incoming) {
    auto screen = Open(kBank, kCustomerTransfers);
    screen.Fill("RGTip", incoming ? "Gelen Havale/EFT" : "Gönderilen Havale/EFT");
    screen.Fill("KavHesKodu", "BNK01");
    screen.Click("BtnDigerSayfa");
    return screen;
  }

  static QStringList Lines(const RecordingProviders& accounting) {
    QStringList lines;
    for (const auto& posting : accounting.postings)
      for (const Enteg_rec& line : posting.lines)
        lines << QString("%1|%2").arg(QString(line.Kod)).arg(line.Tutar);
    return lines;
  }
};

TEST_F(TransferEntry, PostsAnIncomingCustomerTransferToTheBankTheAccountAndTheVoucher) {
  GV().Mh_Hes_Ent = true;
  GV().Ent_C.muh_mustd = true;
  RecordingProviders accounting;
  auto screen = Start(true);
  const QString reference = screen.Text("ReferansNo");
  screen.Fill({{"BnkOpTarih", "05.01.2027"}, {"DekontNo", "D-77"}, {"KarsiHesKod", "120.001"}});
  // The bank and the account number are taken from the IBAN.
  messages.Yes().Yes();
  screen.Fill({{"IBANNo", "TR470004600301888000015566"}, {"Tutar", 1000}});
  EXPECT_EQ(screen.Text("KarsiBankaHesNo"), "0301888000015566");
  messages.Yes();
  screen.Save();
  GV().Mh_Hes_Ent = false;

  EXPECT_THAT(
      company.Rows("SELECT REFERANSNO, ISLEMTIPI, BA, TERSKAYIT, ENTEGREFKEY, TUTAR FROM TBLBNKLOGTRA"),
      ElementsAre(reference + "|0|B|H|37013" + reference + "|1000"));
  EXPECT_THAT(company.Rows("SELECT KAVHESKODU, BA, TUTAR, HARTURU FROM TBLBNKHESTRA"),
              ElementsAre("BNK01|B|1000|2"));
  EXPECT_THAT(company.Rows("SELECT CARI_KOD, BORC, ALACAK, HAREKET_TURU FROM TBLCAHAR"),
              ElementsAre("120.001|0|1000|K"));
  EXPECT_THAT(Lines(accounting), ElementsAre("102.01|-1000", "120.001|1000"));
}

TEST_F(TransferEntry, TakesTheSuppliersDefaultBankAndPostsTheChargeAndItsBsmv) {
  auto screen = Start(false);
  screen.Fill({{"DekontNo", "D-78"}, {"KarsiHesKod", "320.001"}});
  EXPECT_EQ(screen.Text("KarsiBankaKodu"), "0064");
  EXPECT_EQ(screen.Text("KarsiSubeKodu"), "1042");
  EXPECT_EQ(screen.Text("IBANNo"), "TR640006400000110420001042");
  screen.Fill("Tutar", 5000);
  screen.Click("TSMasraf");
  screen.Fill("GelGidTutar", 10);
  EXPECT_EQ(screen.Number("VergiTutar1"), 0.5);
  messages.Yes();
  screen.Save();

  EXPECT_THAT(company.Rows("SELECT BA, TUTAR, HARTURU FROM TBLBNKHESTRA ORDER BY INCKEYNO"),
              ElementsAre("A|5000|2", "A|10|6", "A|0.5|6"));
  EXPECT_THAT(company.Rows("SELECT ACIKLAMA FROM TBLBNKHESTRA WHERE HARTURU = 6 ORDER BY INCKEYNO"),
              ElementsAre("D-78 İŞLEM MASRAFI", "D-78 BSMV"));
  EXPECT_EQ(company.Number("SELECT SUM(TUTAR) FROM TBLBNKHESTRA WHERE BA = 'A'"), 5010.5);
  EXPECT_THAT(company.Rows("SELECT CARI_KOD, BORC FROM TBLCAHAR"), ElementsAre("320.001|5000"));
}

TEST_F(TransferEntry, StoresNoChargeWhenItsAmountIsZero) {
  auto screen = Start(false);
  screen.Fill({{"DekontNo", "D-79"}, {"KarsiHesKod", "320.001"}, {"Tutar", 5000}});
  messages.Yes();
  screen.Save();
  EXPECT_THAT(
      company.Rows("SELECT GELGIDKAVHESKODU, GELGIDMUHKODU, GELGIDTUTAR, VERGIMUHKODU1, VERGITUTAR1 FROM "
                   "TBLBNKLOGTRA"),
      ElementsAre("NULL|NULL|0|NULL|0"));
  EXPECT_EQ(company.Count("TBLBNKHESTRA"), 1);
}

}  // namespace
