#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "finance/cards/card_object.h"

class TBaseARProvider;

// A line of a document that refunds what a company card paid for, and the card lines to refund; the engine's
// IadeKrediKartListesi lists them.
struct TKKIadeItem {
  int FatSiraNo = 0;  // the line of the refunding document
  QString StokKodu;
  QString IadeFatNo;  // the refunded document
  int IadeFatSiraNo = 1;
  std::shared_ptr<TKKObject> KKObject;
};

// Matches a refund with the documents that it refunds, shares it out over their card statements and posts
// the card lines back, each through a card object as a company-card refund.
class TKKIadeObject {
 public:
  QString FatNo;
  QString CariKod;
  std::vector<TKKIadeItem> IadeList;
  bool FCariyeYaz = false;

  void KayitlariOlustur();
  void IadeHesaplaraIsle(bool yeni_belge, TBaseARProvider* provider);
  // Removes the matches that an earlier save made; `yeni_belge` tells whether there were none.
  void IadeEskiKayitlarOK(bool& yeni_belge);
  void IadeIptal(std::vector<TKKIadeItem>& items);
  void Yenile() { IadeList.clear(); }

 private:
  struct Match {
    QString FATNO;
    int FATSIRANO = 0;
    QString CARI_KODU;
    QString IADEFATNO;
    int IADEFATSIRANO = 0;
  };
  struct Refund {
    QString IADEBELGENO;
    QString IADEBELGETIP = "2";
    QString IADETURU;
    double IADETUTARI = 0;
    QString PUANIADESI;
    int I_YEDEK1 = 0;
  };
  // The statements of the paid document that the refund's row takes a share of; the match key, or 0.
  int IadeOdemeDetayiYaz(const Refund& refund) const;

  std::vector<Match> matches_;
  std::vector<Refund> refunds_;
};
