#include "tests/support/banks.h"
#include "tests/trials/write_trial.h"

namespace {

using BankWrites = FailingWrites;

constexpr int kBank = 37;
constexpr int kCustomerTransfers = 13;

// Whether the transfer of the voucher is stored with the bank's movement and the account's that it posted:
// read apart, so that it is no statement of the save's and sees only what the save committed.
bool TransferStored(const Company& company, const QString& voucher) {
  bool stored = false;
  company.ReadApart([&] {
    stored =
        company.Count("TBLBNKLOGTRA L",
                      "DEKONTNO = '" + voucher +
                          "' AND EXISTS (SELECT 1 FROM TBLBNKHESTRA H WHERE H.ENTEGREFKEY = L.ENTEGREFKEY) "
                          "AND EXISTS (SELECT 1 FROM TBLCAHAR C WHERE C.ENT_REF_KEY = L.ENTEGREFKEY)") == 1;
  });
  return stored;
}

// A transfer of BNK01 entered on the transfer screen; what its save sends counts. It is done when the
// tables hold it with its postings.
Outcome Transfer(FailingWrites& trial, const Company& company, bool incoming, const Arm& arm) {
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
  return {TransferStored(company, incoming ? "D-77" : "D-78"), {}};
}

}  // namespace

TEST_F(BankWrites, ATransferSavedFromItsScreen) {
  for (const auto& [name, incoming] : {std::pair{"incoming customer transfer saved", true},
                                       std::pair{"outgoing supplier transfer saved", false}})
    Try({name, AddTransferBanks, [this, incoming](Company& company, const Arm& arm) {
           return Transfer(*this, company, incoming, arm);
         }});
}
