#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "core/baselib/number_kinds.h"
#include "platform/base/date_time.h"
#include "stock/counts/engine/count_serials.h"
#include "stock/counts/entry/count_lookups.h"

// The lines of one count code in memory: found by their key, checked and saved one at a time, deleted.
// A line says that one counter counted a quantity of a stock (and variant) at a warehouse or a cell, on a
// date; -1 marks a line that a template made and nobody has counted yet.

class TSayimGirisEngine;

// The caches of stock facts that the lines of one engine share.
class TSayimStokInfoEngine {
 public:
  // Null for an unknown or empty stock code.
  const TSayimStokInfo* FindIt(const QString& stock);
  void Clear() { cache_.clear(); }

 private:
  QHash<QString, TSayimStokInfo> cache_;
};

struct TSayimGiris {
  QString SayimKodu;
  QString SayimKoduAciklama;
  TDateTime Tarih = 2;
  QString SayimPersonelSicilNo;
  QString StokKodu;
  QString YapKod;
  int DepoKodu = 0;
  QString HucreKodu;
  QString ProjeKodu;
  int Cevrim = 0;         // 0 the main unit, 1 the second, 2 the third
  double Miktar = 0;      // in the line's unit
  double MiktarOnDB = 0;  // in the main unit; -1 not counted
  double BrutMiktar = 0;
  QString Aciklama;
  int Inckeyno = 0;
  QString KayitYapanKullanici;
  TDateTime KayitTarihi = 2;
  SerialList SeriList;
  bool SeriTakibi = false;

  // The counter's MRPISCI row; 0 when the registration number is unknown.
  int SayimPersonelId() const;
  TSayimGirisiTipi SayimGirisiTipi() const { return HucreKodu.isEmpty() ? sgtSayim : sgtHucresel; }
  double SeriListToplamMiktar() const;
};

// The line as the grids show it.
struct TSayimGirisEkr : TSayimGiris {
  QString PersonelIsim;
  QString StokAdi;
  QString YapAcik;
  QString DepoAciklama;
  QString ProjeAciklama;
  double MevcutBakiye = 0;
  bool Secim = false;
  QString OlcuBirimiStored;
  TDateTime SonIslemeTarihi = 2;

  QString OlcuBirimi(TSayimStokInfoEngine& stocks) const;
  // Empty for a line that nobody counted; "main (entered)" for one in another unit.
  QString MiktarEkr(const TKDSVal& decimals, TKDSOndalikTipi mode) const;
};

enum TSayimGirisKayitResultType { sgkrtOk, sgkrtNotOk };

enum TSayimGirisKayitResultMessageReasonType {
  sgrmrtNone,
  sgrmrtError,
  sgrmrtUnsuccessfulDBOpr,
  sgrmrtSayimKodu,
  sgrmrtTarih,
  sgrmrtSayimPer,
  sgrmrtStokKodu,
  sgrmrtYapKod,
  sgrmrtDepoKodu,
  sgrmrtHucreKodu,
  sgrmrtProjeKodu,
  sgrmrtSeriMiktari,
  sgrmrtSadeceKendiKaydi,
  sgrmrtAyniAnahtar,  // another line of the count has the same key
};

struct TSayimGirisKayitResult {
  TSayimGirisKayitResultType KayitResultType = sgkrtOk;
  QString MessageString;
  TSayimGirisKayitResultMessageReasonType MessageReasonType = sgrmrtNone;

  bool Ok() const { return KayitResultType == sgkrtOk; }
};

class TSayimGirisEngine {
 public:
  TSayimGirisEngine();

  void RefreshSayimGirisList(const QString& count_code, bool refresh);
  const std::vector<TSayimGirisEkr>& SayimGirisList() const { return lines_; }
  // The clerk's choice of a line of the list, which Seçilenleri Sil deletes.
  void Choose(const TSayimGirisEkr& line, bool chosen) { lines_.at(&line - lines_.data()).Secim = chosen; }
  TSayimStokInfoEngine& SayimStokInfoEngine() { return stocks_; }

  // The saved line replaces its loaded copy, or joins the list.
  TSayimGirisKayitResult SayimGirisiKaydet(TSayimGirisEkr& line);
  TSayimGirisKayitResult SayimGirisiSil(const TSayimGiris& line);
  int FindSayimGirisiIndexByKeys(const QString& key) const;
  static QString GetSayimGirisiKey(TDateTime date, const QString& registration, const QString& stock,
                                   const QString& variant, int warehouse, const QString& cell,
                                   const QString& project);
  static QString KeyOf(const TSayimGiris& line);
  bool IslenmeyenSayimVarMi() const;
  // Reads the processing dates of the loaded lines again, which another screen's processing or cancellation
  // changes; true when one of them changed.
  bool RefreshProcessingDates();

  const TKDSVal& KDSVAL() const { return kdsval_; }
  TKDSOndalikTipi KDSOndalikTipi() const { return kds_type_; }
  const QString& SayimKodu() const { return code_; }

 private:
  TSayimGirisKayitResult Check(const TSayimGiris& line);
  bool TakenInTable(const TSayimGiris& line) const;
  void SaveToDB(TSayimGiris& line);
  QString DuplicateText(const TSayimGiris& line) const;
  void Reindex();

  QString code_;
  QString description_;  // of the loaded lines
  std::vector<TSayimGirisEkr> lines_;
  QHash<QString, int> index_;
  TSayimStokInfoEngine stocks_;
  TKDSVal kdsval_{};
  TKDSOndalikTipi kds_type_ = notTamGoster;
};
