#include "stock/variants/assortment_records.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kCachedCode = 8;
constexpr int kCachedVariant = 15;

QString Where(const QString& stock, const QString& assortment) {
  return FormatSQL("\nWHERE  STOK_KODU=$0 AND ASORTIKOD=$1", stock, assortment);
}

QString ValueCondition(const QString& feature, const QString& value) {
  return FormatSQL("\n AND AOZKOD=$0\n AND AOZDEGERKOD=$1", feature, value);
}

QString FeatureName(const QString& feature) {
  return QueryString("SELECT OZACIK from  ESNOZMAS\nwhere OZKOD=$0", feature);
}

QString ValueName(const QString& value) {
  return QueryString("SELECT DEGERACIK from  ESNOZTRA\nwhere DEGERKOD=$0", value);
}

// The stored data may give an A value more cells than the assortment has B values; those are left out.
void AddCell(TAozdeger& row, size_t index, const TBozdeger& cell) {
  if (index >= row.fbozdegerArr.size()) return;
  row.fbozdegerArr[index] = cell;
  row.fbozdegerArrYedek[index] = cell;
  row.fbozdegerArrYedek[index].inckeyno = 0;
}

}  // namespace

void TAozdeger::UpdateMiktar() {
  for (size_t i = 0; i < fbozdegerArr.size() && i < fbozdegerArrYedek.size(); ++i)
    fbozdegerArr[i].miktar = fSetmik * fbozdegerArrYedek[i].miktar;
}

int TAsortiHelperClass::GetAsortiBOZDEGERKOD(const QString& stock, const QString& assortment) {
  const QString key = stock + assortment;
  if (const auto cached = counts_.find(key); cached != counts_.end()) return cached->second;
  const TXQuery count(
      SQLWithNoLock("SELECT count( DISTINCT BOZDEGERKOD ) FROM STOKASORTIYAPKOD" + Where(stock, assortment)));
  if (!count.Found()) return -1;
  return counts_[key] = count.Field(0).AsInteger();
}

void TAsortiHelperClass::ProcessStokAsortiAOzdeger(const QString& stock, const QString& assortment) {
  const QString key = stock + assortment;
  if (entries_.contains(key)) return;
  std::vector<TOzDegerKod>& entry = entries_[key];
  for (auto& row :
       TXQuery("SELECT DISTINCT AOZKOD,AOZDEGERKOD FROM STOKASORTIYAPKOD" + Where(stock, assortment)))
    entry.push_back({row.Field(0).AsString().left(kCachedCode), row.Field(1).AsString().left(kCachedCode)});
}

void TAsortiHelperClass::ProcessStokAsortiBOzdeger(const QString& stock, const QString& assortment,
                                                   const QString& feature, const QString& value) {
  const QString key = stock + assortment + feature + value;
  if (entries_.contains(key)) return;
  std::vector<TOzDegerKod>& entry = entries_[key];
  for (auto& row : TXQuery("SELECT  BOZKOD,BOZDEGERKOD,ASORTI_MIKTAR,YAPKOD FROM STOKASORTIYAPKOD" +
                           Where(stock, assortment) + ValueCondition(feature, value)))
    entry.push_back({row.Field(0).AsString().left(kCachedCode), row.Field(1).AsString().left(kCachedCode),
                     row.Field(2).AsFloat(), row.Field(3).AsString().left(kCachedVariant)});
}

int TAsortiHelperClass::GetStokAsortiAOzdegerCount(const QString& stock, const QString& assortment) const {
  const auto found = entries_.find(stock + assortment);
  return found == entries_.end() ? 0 : int(found->second.size());
}

int TAsortiHelperClass::GetStokAsortiBOzdegerCount(const QString& stock, const QString& assortment,
                                                   const QString& feature, const QString& value) const {
  const auto found = entries_.find(stock + assortment + feature + value);
  return found == entries_.end() ? 0 : int(found->second.size());
}

const TOzDegerKod* TAsortiHelperClass::GetStokAsortiAOzdeger(const QString& key, int index) const {
  const auto found = entries_.find(key);
  if (found == entries_.end() || index < 0 || index >= int(found->second.size())) return nullptr;
  return &found->second[index];
}

TStokAsortiYapkod::TStokAsortiYapkod(const QString& stock, const QString& assortment,
                                     TAsortiHelperClass* cache, bool from_kav_api)
    : stock_(stock), assortment_(assortment) {
  const int cells =
      cache
          ? cache->GetAsortiBOZDEGERKOD(stock, assortment)
          : QueryInt("SELECT count( DISTINCT BOZDEGERKOD ) FROM STOKASORTIYAPKOD" + Where(stock, assortment));
  const auto new_row = [&](const QString& feature, const QString& value) {
    TAozdeger& row = rows_.emplace_back();
    row.Aozdeger = feature;
    row.AozdegerKod = value;
    if (!from_kav_api) {
      row.AozdegerAciklama = FeatureName(feature);
      row.AozdegerKodAciklama = ValueName(value);
    }
    row.fbozdegerArr.resize(std::max(cells, 0));
    row.fbozdegerArrYedek.resize(std::max(cells, 0));
    return &row;
  };
  if (cache) {
    cache->ProcessStokAsortiAOzdeger(stock, assortment);
    for (int k = 0; k < cache->GetStokAsortiAOzdegerCount(stock, assortment); ++k) {
      const TOzDegerKod a = *cache->GetStokAsortiAOzdeger(stock + assortment, k);
      TAozdeger* row = new_row(a.AOzkod, a.AOzDegerKod);
      cache->ProcessStokAsortiBOzdeger(stock, assortment, a.AOzkod, a.AOzDegerKod);
      const QString key = stock + assortment + a.AOzkod + a.AOzDegerKod;
      for (int i = 0; i < cache->GetStokAsortiBOzdegerCount(stock, assortment, a.AOzkod, a.AOzDegerKod);
           ++i) {
        const TOzDegerKod& b = *cache->GetStokAsortiAOzdeger(key, i);
        AddCell(*row, i,
                {.Bozdeger = b.AOzkod,
                 .BozdegerKod = b.AOzDegerKod,
                 .miktar = b.AsortiMiktar,
                 .Yapkod = b.Yapkod});
      }
      row->UpdateMiktar();
    }
    return;
  }
  TXQuery values("SELECT DISTINCT AOZKOD,AOZDEGERKOD FROM STOKASORTIYAPKOD" + Where(stock, assortment));
  for (auto& a : values) {
    TAozdeger* row = new_row(a.Field(0).AsString(), a.Field(1).AsString());
    TXQuery cells_of("SELECT  BOZKOD,BOZDEGERKOD,ASORTI_MIKTAR,YAPKOD FROM STOKASORTIYAPKOD" +
                     Where(stock, assortment) + ValueCondition(row->Aozdeger, row->AozdegerKod));
    size_t i = 0;
    for (auto& b : cells_of) {
      TBozdeger cell{.Bozdeger = b.Field(0).AsString(),
                     .BozdegerKod = b.Field(1).AsString(),
                     .miktar = b.Field(2).AsFloat(),
                     .Yapkod = b.Field(3).AsString()};
      if (!from_kav_api) {
        cell.BozdegerAciklama = FeatureName(cell.Bozdeger);
        cell.BozdegerKodAciklama = ValueName(cell.BozdegerKod);
      }
      AddCell(*row, i++, cell);
    }
    row->UpdateMiktar();
  }
}

double AsortiBakiyeBul(const QString& stock, const QString& direction, const QString& assortment,
                       double quantity, const QString& value, int warehouse) {
  const QString sql = "SELECT  DBO.ASORTIBAKIYEBUL (" + SQLQuotedStr(stock) + "," + SQLQuotedStr(assortment) +
                      "," + SQLQuotedStr(value) + "," + SQLQuotedStr(QString::number(qint16(warehouse))) +
                      ")";
  const TXQuery balance(sql);
  return (balance.Found() ? balance.Field(0).AsFloat() : 0) + (direction == "C" ? -quantity : quantity);
}
