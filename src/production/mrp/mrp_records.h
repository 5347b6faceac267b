#pragma once

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "platform/base/date_time.h"
#include "production/mrp/list_dic.h"

// A subcontractor's share of a line: the supplier, its order date, the change since the last count and the
// quantity.
struct TFasonCari {
  QString CariKodu;
  TDateTime Tarih = 0;
  double Degisim = 0;
  double Miktar = 0;
};
using TFasonCariList = std::vector<std::unique_ptr<TFasonCari>>;

// What the capacity choice gave a supplier for a line.
struct TSipCari {
  QString CariKodu;
  double Miktar = 0;
};

// One MRP line: an item, its variant and a day.
struct TMRP {
  QString RPKod;
  QString RPYapKod;
  int RPTarih = 0;   // whole day
  bool Init = true;  // not touched yet in this pass
  double BugunGiris = 0;
  double BugunSipGiris = 0;
  double BugunIsemGiris = 0;
  double BugunBakiye = 0;
  QString Aciklama;
  double UretMik = 0;
  double BrutGerek = 0;
  double DevStok = 0, DevSip = 0, DevTalep = 0, DevIsEm = 0;
  double DevBakiye = 0;
  double NetGerek = 0;
  int Seviye = 0;
  bool MrpMaxProcess = false;
  std::vector<TSipCari> CariSipList;
  TFasonCariList FasonCariList;
};

// One requirement link: which need of a parent brought a component's need about, for which plan row.
struct TDetail {
  QString HamKod, HamYapKod;
  int HamTar = 0;
  QString MamKod, MamYapKod;
  int MamTar = 0;
  double HamMik = 0;
  double MamMik = 0;
  int Hata = 0;
  QString TepeMam, TepeMamYapKod;
  int TepeTar = 0;
  double IsEmMik = 0;
  QString TepeSipNo;
  int TepeSipKont = 0;
};

using TMrpTree = TListDic<QString, TMRP>;
using TDetailTree = TListDic<QString, TDetail>;

// The run's lines sorted by code (35), variant (15) and day, with their positions in the line list.
class TMrpIndex {
 public:
  static QString MakeIndexKey(const QString& code, const QString& variant, TDateTime day);
  void Add(const QString& key, int position) { entries_[key] = position; }
  bool IsEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  // The position of the entry with the greatest key not above this one; -1 when there is none.
  int FindLessOrEqual(const QString& key) const;
  const std::map<QString, int>& Entries() const { return entries_; }

 private:
  std::map<QString, int> entries_;
};
