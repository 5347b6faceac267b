#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

#include "platform/base/date_time.h"
#include "stock/counts/engine/count_serials.h"

// Up to eleven counts of the same stocks side by side, per stock, variant, warehouse, cell and project, with
// a result quantity for each line; the results become the lines of a new count. The counts stay as they are.

inline constexpr int kMergedCounts = 11;

struct TSayimBirlestirme {
  QString StokKodu, YapKod;
  int DepoKodu = 0;
  QString HucreKodu, ProjeKodu;
  double FSonucMiktar = -1;
  std::array<double, kMergedCounts> Miktarlar;  // -1: that count has no counted line here
  double NewSonucMiktar = -1;
  bool NewSonucMiktarSet = false;
  SerialList SeriList;
  bool SeriUyumlu = true;
  TDateTime Tarih = 0;
  std::map<int, SerialList> SayimlarSeriListDic;
  bool SeriTakibi = false;
  int Inckeyno = 0;

  TSayimBirlestirme() { Miktarlar.fill(-1); }
  // The typed result when there is one, else the computed one.
  double SonucMiktar() const { return NewSonucMiktarSet ? NewSonucMiktar : FSonucMiktar; }
  void SetSonucMiktar(double quantity) {
    NewSonucMiktar = quantity;
    NewSonucMiktarSet = true;
  }
  TSayimGirisiTipi SayimGirisiTipi() const { return HucreKodu.isEmpty() ? sgtSayim : sgtHucresel; }
  void PrepareSonucMiktar(bool cumulate);
};

class TSayimBirlestirmeEngine {
 public:
  // The compared count codes, the current count first.
  QStringList SayimKoduListesi;
  bool AyniKodluSayimlariKumuleEt = false;
  bool SadeceSonucMiktarUyumsuzGoster = false;

  void FillList();
  void PrepareSonucMiktar();
  void ChangeSadeceSonucMiktarUyumsuzGosterList();
  // Writes the new count, lines and serials, all or nothing; false with the reason.
  bool Birlestir(const QString& code, const QString& description, QString& failure);
  bool BosSonucMiktarVarmi() const;

  std::vector<TSayimBirlestirme>& SayimBirlestirmeList() { return shown_; }

 private:
  static QString MergeKey(const QString& stock, const QString& variant, int warehouse, const QString& cell,
                          const QString& project);
  void SortShown();
  void WriteLines(TSayimGirisiTipi kind, const QString& code, const QString& description);
  void WriteSerials(TSayimGirisiTipi kind);

  std::vector<TSayimBirlestirme> shown_;
  std::vector<TSayimBirlestirme> set_aside_;
};
