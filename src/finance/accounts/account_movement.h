#pragma once

#include <QChar>
#include <QString>
#include <memory>

#include "core/modules/integration_record.h"
#include "platform/base/date_time.h"

class TKSPCall;

// One current-account movement as a posting hands it to KSP_CAHAR_DBOP. Its fields are the procedure's 26
// arguments in their order.
struct TCaharKayit {
  ShortText<15> CariKod;
  TDateTime Tarih = 0;
  TDateTime VadeTarihi = 0;
  ShortText<15> BelgeNo;
  ShortText<50> Aciklama;
  QChar HareketKodu;  // postings pass A
  double Borc = 0;
  double Alacak = 0;
  int DovizTuru = 0;  // 0 is the local currency
  double DovizTutar = 0;
  QChar Kod1;
  QChar Kod2;
  // K bank transfers; E, F, G, H customer notes, own notes, customer cheques, own cheques; D cards and the
  // counter row of a closed invoice.
  QChar HareketTuru;
  int SubeKodu = 0;
  double EkTutar1 = 0;
  double EkTutar2 = 0;
  int OdemeGunu = 0;
  ShortText<8> PlasiyerKodu;
  TEnRefKey EntRefKey;
  ShortText<15> RaporKodu2;
  int IncKeyNumber = 0;  // the row to change or delete; 0 on insert
  QChar Islem;           // I insert, U update, D delete
  ShortText<15> ProjeKodu;
  QChar OnayTipi;  // none is A
  int OnayNum = 0;
  int BaglantiNo = 0;
};

inline constexpr QChar kCaharInsert = u'I';
inline constexpr QChar kCaharUpdate = u'U';
inline constexpr QChar kCaharDelete = u'D';

void CaharKayitTemizle(TCaharKayit& record);

// Writes the record through KSP_CAHAR_DBOP, in the caller's transaction. False, with the account's code in
// `error`, when the account is locked; then nothing is written. An insert puts the new row's key into
// `new_key`. The commercial family's amounts are rounded in the record first. A database error raises.
bool CaharKayitYaz(TCaharKayit& record, QString& error, int& new_key, bool log = true);

// Writes the movements of one posting in turn, each as CaharKayitYaz does. What every movement would read
// or make the same, the decimals that amounts are rounded to and the call's arguments with their names, is
// read or made once, for the writer's life: a posting keeps one for its run, not longer.
class TCaharWriter {
 public:
  TCaharWriter();
  ~TCaharWriter();
  TCaharWriter(const TCaharWriter&) = delete;
  TCaharWriter& operator=(const TCaharWriter&) = delete;

  bool Write(TCaharKayit& record, QString& error, int& new_key, bool log = true);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Runs a call whose 26 arguments are set; returns the key of an inserted row, else -1.
int CaharKSPCalistir(TKSPCall& call);

// The call's arguments for the record, in the procedure's order.
void SetCaharParams(TKSPCall& call, const TCaharKayit& record);
