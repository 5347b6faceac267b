#include "tests/trials/write_trial.h"

namespace {

using BankWrites = FailingWrites;

constexpr int kBank = 37;
constexpr int kCustomerTransfers = 13;

// Customer 120.001 and supplier 320.001, whose default bank account is at İş Bankası; the company's account
// BNK01 is at Akbank, and transfers go to accounting.
void Banks(Company& company) {
  company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}, {"M_KOD", "120.001"}})
      .Account("320.001", {{"CARI_ISIM", "Bereket Bakliyat"}, {"CARI_TIP", "S"}, {"M_KOD", "320.001"}})
      .Set("TBLPARAM", {{"MH_HES_ENT", "E"}, {"MUH_MUSTD", "E"}, {"MUH_SATD", "E"}})
      .Insert("TBLTCMBANASABIT", {{"BANKAKODU", "0046"}, {"BANKAADI", "Akbank"}})
      .Insert("TBLTCMBANASABIT", {{"BANKAKODU", "0064"}, {"BANKAADI", "Türkiye İş Bankası"}})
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
                                {"IBANNO", "TR940006400000110420001042"},
                                {"DEFAULTMU", "E"}});
  for (const char* code : {"102.01", "120.001", "320.001", "780.01", "780.02"})
    company.Insert("TBLMUPLAN", {{"HESAP_KODU", code}, {"AGM", "M"}});
}

// A transfer of BNK01 entered on the transfer screen; what its save sends counts.
Outcome Transfer(FailingWrites& trial, bool incoming, const Arm& arm) {
  auto screen = trial.Open(kBank, kCustomerTransfers);
  screen.Fill("RGTip", incoming ? "Gelen Havale/EFT" : "Gönderilen Havale/EFT");
  screen.Fill("KavHesKodu", "BNK01");
  screen.Click("BtnDigerSayfa");
  if (incoming) {
    screen.Fill({{"BnkOpTarih", "05.01.2027"}, {"DekontNo", "D-77"}, {"KarsiHesKod", "120.001"}});
    screen.Fill({{"IBANNo", "TR960004600301888000015566"}, {"Tutar", 1000}});
  } else {
    // With its charge of 10.00 and the charge's tax.
    screen.Fill({{"BnkOpTarih", "05.01.2027"}, {"DekontNo", "D-78"}, {"KarsiHesKod", "320.001"}});
    screen.Fill("Tutar", 2500);
    screen.Click("TSMasraf");
    screen.Fill("GelGidTutar", 10);
  }
  arm();
  screen.Save();
  return {};
}

}  // namespace

TEST_F(BankWrites, ATransferSavedFromItsScreen) {
  for (const auto& [name, incoming] : {std::pair{"incoming customer transfer saved", true},
                                       std::pair{"outgoing supplier transfer saved", false}})
    Try({name, Banks, [this, incoming](Company&, const Arm& arm) { return Transfer(*this, incoming, arm); }});
}
