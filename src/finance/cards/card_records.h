#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/baselib/number_kinds.h"
#include "core/modules/integration_record.h"
#include "platform/base/date_time.h"

class TBaseARProvider;

// Where a card document comes from: an invoice or a cash-box collection.
enum TKaynakMdl { kmFatura, kmKasa };

// The kinds of row that a card document writes.
enum TDbRecordTbl { droKasa, droCahar, droBnkHesTra, droMuhagec, droFatEsleme, droFirmaIade };

// The kind of a collection or payment line.
enum TahsilatTipi { kTahNakit = 0, kTahKrediKarti = 1, kTahCek = 2, kTahSenet = 3, kTahHavale = 4 };

// One collection (TAHSILAT) or company-card payment (ODEME) line of a document.
struct TTahsilatList {
  int IncKeyNo = 0;
  QString SozKodu;  // the card contract, or the company card
  int TaksitSay = 0;
  int DovTip = 0;
  double DovTutar = 0;
  double Kur = 0;
  double Tutar = 0;
  QString KartNo;  // scrambled
  int KrtSozMasIncKeyNo = 0;
  int KrtSozTraIncKeyNo = 0;
  QString CRapKod1;
  QString CRapKod2;
  QString ProjeKodu;
  QString PlasiyerKodu;
  QString ReferansKodu;
  double CariDovizTutar = 0;
  int CariDovTip = 0;
  QString Aciklama;
  QString KasaKod;  // empty: the document's box
  int TahTipi = kTahNakit;
  bool PuanKullan = false;
  bool AcikFaturaTah = false;

  bool IsCash() const { return TahTipi == kTahNakit; }
  bool IsCard() const { return TahTipi == kTahKrediKarti; }
  // Cheques, notes and transfers have rows of their own elsewhere.
  bool IsPaperOrTransfer() const {
    return TahTipi == kTahCek || TahTipi == kTahSenet || TahTipi == kTahHavale;
  }
};

// The document's header as the card object needs it.
struct TKrediObjInputRec {
  TKaynakMdl KaynakMdl = kmKasa;
  QString KsKodu;
  QString CKod;  // fifteen zeros: no account
  QString BelgeNo;
  TDateTime BelgeTarih = 0;
  QString Entegrefkey;
  bool EntegBulundu = false;
  TKDSVal FKDSVal{};
  QString OnayTipi;
  int OnayNum = 0;
  QStringList CariIncKeyNoList;
  TBaseARProvider* InputARP = nullptr;
  int BaglantiNo = 0;
  QString GibBelgeNo;
  TDateTime GibBelgeTarih = 0;
  bool ZRaporu = false;
  QString ZRaporBelgeNo;
  bool OKCBelge = false;
  QString OKCBelgeTuru;
  bool IadeMi = false;
};

// One bank movement: the BNKHESTRA columns, then what the later rows and lines need of it.
struct TBnkHesTraRec {
  QString KAVHESKODU;
  int HARTIPI = 0;
  TDateTime TARIH = 0;
  int HARTURU = 4;  // 4 an instalment, 6 a deduction
  TDateTime VADETARIH = 0;
  TDateTime EFFEKTIFTARIH = 0;
  double FAIZORAN = 0;
  QString BA;
  QString PLASIYERKODU;
  QString PROJEKODU;
  TEnRefKey ENTEGREFKEY;
  double TUTAR = 0;
  int DOVIZTIPI = 0;
  double DOVIZTUTAR = 0;
  QString ACIKLAMA;
  QString BELGENO;
  QString OTOINCKEYNO = "E";
  int YEDEK4 = 0;  // the deduction is netted from its instalment
  int YEDEK6 = 0;  // the source line
  QString ONAYTIPI;
  int ONAYNUM = 0;
  int BNKKSTINCKEYNO = 0;
  QString CLC_MASRAFMUHKODU;
  QString CLC_TAHAKKUKMUHKODU;
  int CLC_TAHSILATLISTIND = 0;
  QString CLC_BNKKSTKODU;
  int KST_TAKSIT = 0;
  int CLC_TAKSITNO = 0;  // which instalment of its line
  QString CLC_FIRMAKREDIKART;
  int CLC_FIRMAHESGUN = 0;
  int CLC_FIRMAODEGUN = 0;
  QString CLC_FIRMAPERSONEL;
  QString CLC_LIMITKONTOL;
  double CLC_FIRMALIMITTUT = 0;
  bool CLC_PUANKULLAN = false;
  QString CLC_PUANHESAPKODU;
};

// One cash row.
struct TKKKasaRec {
  QString KSMAS_KOD;
  TDateTime TARIH = 0;
  QString FISNO;
  QString IO;
  QString TIP;
  QString ACIKLAMA;
  double TUTAR = 0;
  QString CARI_MUH;
  QString KOD;
  double DOVIZTUT = 0;
  double KUR = 0;
  QString PLASIYER_KODU;
  QString ODEMETURU;
  QString UPDATE_KODU;
  TDateTime ZAMAN = 0;
  int KULL_ID = 0;
  QString KREDI_KART_NO;
  double KDV_ORAN = 0;
  QString KDV_DAHIL;
  QString PROJE_KODU;
  QString ONAYTIPI;
  int ONAYNUM = 0;
  int KAYNAK = 0;
  TEnRefKey ENTEGREFKEY;
  int KRTSOZMASINCKEYNO = 0;
  int TAKSIT = 0;
  QString GECERLI = "E";
  QString REFKOD;
  bool Yazilacak = true;
  int Satir = -1;  // the source line
};

// One current-account movement: the fields of TCaharKayit that a card line fills.
struct TKKCaharRec {
  QString CariKod;
  TDateTime Tarih = 0;
  TDateTime VadeTarihi = 0;
  QString BelgeNo;
  QString Aciklama;
  double Borc = 0;
  double Alacak = 0;
  int DovizTuru = 0;
  double DovizTutar = 0;
  QString Kod1;
  QString PlasiyerKodu;
  TEnRefKey EntRefKey;
  QString RaporKodu2;
  QString ProjeKodu;
  QString OnayTipi;
  int OnayNum = 0;
  int BaglantiNo = 0;
  int Satir = -1;
};

// What the deductions of one accounting key add up to.
struct TKumule {
  double Tutar = 0;
  double DTut = 0;
  QString MasrafMKod;
  QString TahakkukMKod;
  int DTip = 0;
  QString MuhRefKod;
  QString ProjeKod;
  int VadeG = 0;
  QString KstKod;
  int TaksitSay = 0;
  int tahsilatlistind = 0;
  int KesintiKullanim = 0;
};

// Which way the money of a document goes.
struct CardDirection {
  bool firma_kk = false;       // a company card pays, rather than a customer's card collects
  bool iade_firma_kk = false;  // a refund on a company card
};
