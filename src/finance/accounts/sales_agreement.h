#pragma once

#include <QString>
#include <functional>

// The sales agreement that a collection or a cheque entry is tied to.
struct TBaglantiYapi {
  QString CariKod;  // the current account that the operation is booked to
  int BaglantiNo = 0;
  QString ProjeKodu;
  QString AlisHesapKodu;
  QString BorcHesapKodu;
  // The agreement has its own credit account, and the given account stays the booking account.
  bool YeniYon = false;
  bool KasaAnaCariIsle = false;
};

// Lets the user pick an agreement of the account and fills `agreement`, as agreement_selection/ does for a
// document; that sits above trade, and module/start_up.cpp fills this in.
std::function<bool(const QString& account, bool sales_side, TBaglantiYapi& agreement)>&
SalesAgreementChoice();
