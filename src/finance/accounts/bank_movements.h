#pragma once

#include <QChar>
#include <QString>

#include "core/modules/integration_record.h"
#include "platform/base/date_time.h"

// One movement of a bank account as a document hands it over; each field is the BNKHESTRA column of its
// name.
struct TBnkHesTraKayit {
  ShortText<15> KavHesKodu;
  int HarTipi = 0;
  TDateTime Tarih = 0;
  int HarTuru = 0;  // 6 a card transfer
  TDateTime VadeTarih = 0;
  TDateTime EffektifTarih = 0;
  double FaizOran = 0;
  ShortText<1> BA;  // B debit, A credit
  ShortText<8> PlasiyerKodu;
  ShortText<15> ProjeKodu;
  TEnRefKey EntegrefKey;
  double Tutar = 0;
  int DovizTipi = 0;
  double DovizTutar = 0;
  ShortText<50> Aciklama;
  ShortText<15> BelgeNo;
  ShortText<3> Yedek1;
  int Yedek3 = 0;  // 1: kept apart by removals
  int Yedek6 = 0;
  double Yedek7 = 0;
  double Yedek8 = 0;
  double Yedek9 = 0;
  QString Yedek15;
  QChar OnayTipi;  // none is A
  int OnayNum = 0;
  int BnkKstIncKeyNo = 0;
  double SpreadOran = 0;
  double LiborOran = 0;
  int Taksit = 0;
  ShortText<1> Ihracat;
  int Donem = 0;
  double TaksitTutar = 0;
  double TaksitDovTutar = 0;
  double KalanTutar = 0;
  double KalanDovTutar = 0;
  int HangiTaksit = 0;
  int SubeKodu = 0;  // not written: the writer is told the branch
};

// Which rows of a document a removal takes: 2 all, 1 those whose YEDEK3 is 1, any other the rest.
QString BankaYedek3Kosulu(bool with_and, int selector);

// Checks the account and writes the movement; the commercial family's amounts are rounded in the record
// first. Branch -1 is the session's. Raises with the account's code for a missing, locked or fixed-rate
// account, or another currency.
void BankaHareketEkle(TBnkHesTraKayit& record, bool log, int branch = -1, const QString& company = {});
// Removes the document's movements of the session's branch.
void BankaHareketSil(const TBnkHesTraKayit& record);

// Undoes all that a bank document left: its bank and current-account rows, transfer logs, charges, loan
// instalments, card payments, receipts and their accounting. The outcome is in `message`; nothing raises.
struct BankRemoval {
  TEnRefKey key;
  QString description;
  ShortText<20> reference;
  QString reverse_reference;
  int yedek3 = -1;
  bool card_transfer = false;
  bool instalment_plan = false;
  bool instalment_payment = false;
  int instalment = 0;
  QString loan_reference;
  bool outer_transaction = false;
  bool keep_posting = false;
};
void BankaEntegrasyonSil(const BankRemoval& removal, QString& message);
