#include "tests/support/banks.h"
#include "tests/trials/write_trial.h"

namespace {

using BankWrites = FailingWrites;

constexpr int kBank = 37;
constexpr int kCustomerTransfers = 13;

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
    Try({name, AddTransferBanks,
         [this, incoming](Company&, const Arm& arm) { return Transfer(*this, incoming, arm); }});
}
