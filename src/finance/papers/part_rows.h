#pragma once

#include <QChar>
#include <QString>
#include <vector>

#include "platform/base/date_time.h"

// One part of a bordro: the papers' total is shared among current accounts, and the postings are made on the
// parts in place of the papers.
struct TParcalama {
  QString CariKod;
  QString Aciklama;
  QChar Tip = u'T';  // T local money, D foreign currency
  int DovTip = 0;
  double DovTut = 0;
  double Tutar = 0;
  QString Proje_Kodu;
  QString CekSenNo;  // the paper the part stands for; empty for none
  TDateTime VadeTrh = 0;
  QString Cari_Acik;
  QString Plasiyer_Kodu;
};

// MCEKPARCA ... and MCEK ... by kind; empty for another kind.
QString ParcaTabloAdi(int kind);
QString CekSenetTabloKodu(int kind);

// The parts of the branch's bordro; isno 2 is an entry bordro, any other an exit bordro.
void ParcaKayitlariSil(int kind, int isno, const QString& bordro);
bool ParcaKayitVarMi(int kind, int isno, const QString& bordro);
void ParcaKayitEkle(const TParcalama& part, int kind, int isno, const QString& bordro);
// An exit bordro that hands customer papers on shares the parts of their entry bordro; one that returns them
// has its own.
std::vector<TParcalama> ParcaKayitlariOku(int kind, int isno, const QString& bordro);
