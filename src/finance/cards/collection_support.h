#pragma once

#include <QString>
#include <vector>

#include "finance/cards/card_records.h"
#include "platform/base/date_time.h"

class TXQuery;

// The header of a quick collection.
struct TTahsilatFormInput {
  QString CariKod;
  double TopTutar = 0;
  QString Entegrefkey;
  int DovTip = 0;
  QString BelgeNo;
  QString ProjeKodu;
  QString PlasiyerKodu;
  QString ReferansKodu;
  QString KsKodu;
  TDateTime KsTarihi = 0;
  bool YeniBelgeMi = true;
  double CariDovizTutar = 0;
  int CariDovTip = 0;
  QString Aciklama;
  int BagNo = 0;
  double HesapBak = 0;
  bool Basim = false;
  QString CekSenNo;
  bool PuanKullan = false;
  bool AcikFaturaTah = false;
};

// The integration key of a quick collection: the cash module, its program, the box and day, the receipt
// number and the account.
QString KKEntegRefKeyOlustur(const QString& first, const QString& second, const QString& third);
// 20240305.
QString TarihYYYYAAGG(TDateTime date);
// The number after the last receipt of the cash module's collections.
QString KKBelgeNoAl();
// The lines that a document's collection has stored.
std::vector<TTahsilatList> TahsilatSatirlariOku(TXQuery& query, const QString& key);
// A card number to its stored, scrambled form (`store`), or back.
QString KartNoCevir(const QString& number, bool store);
// The accrual account of the query's deduction, or its expense account.
QString KKMuhKoduAl(bool accrual, const TXQuery& query);
