#pragma once

#include <QString>
#include <deque>
#include <vector>

// The value types of a feature, as DEGERTIP stores them.
enum FeatureValueType {
  kUnknownValueType = -1,
  kOneCharacter,
  kCharacters,
  kWholeNumber,
  kDecimal,
  kLogical
};

// One value of a feature.
struct TEsnOzKalemRec {
  QString DegerKod;
  QString DegerAcik;
  bool OnDegerMi = false;  // the feature's default
};

// A feature, such as the colour, with some of its values.
struct TEsnOzellik {
  TEsnOzKalemRec& KalemEkle(const TEsnOzKalemRec& value = {});
  void KalemSil(int index);
  const TEsnOzKalemRec& GetKalem(int index) const { return Kalemler.at(index); }
  int KalemSayisi() const { return int(Kalemler.size()); }
  // The default value; null when there is none.
  const TEsnOzKalemRec* OnDegerKalemi() const;

  QString Kod;
  QString Aciklama;
  QString OlcuBR;
  int VeriTipi = kUnknownValueType;
  bool Dinamik = false;  // users may type new values
  std::vector<TEsnOzKalemRec> Kalemler;
};

// What to read of a stock's features.
struct FeatureFilter {
  // Follows the WHERE clause, so it starts with AND; the values are TRA, the features MAS.
  QString Kisit;
  // Also the feature that is laid out as columns.
  bool SutunDahil = true;
  // The main feature of this assortment, in place of the stock's profile.
  QString AsrtKodu;
  // Only the values that the stock's stored codes use.
  bool forArama = false;
};

// A list of features, and the matrix of all combinations of their values.
class TEsnOzellikler {
 public:
  // References stay valid while features are only added.
  TEsnOzellik& OzellikEkle(const TEsnOzellik& feature);
  // The same, unless a feature of that code is there.
  TEsnOzellik& KontrolluOzellikEkle(const TEsnOzellik& feature);
  // A feature with one value, as a configuration holds it.
  void AddChoice(const QString& feature, const QString& value);
  void OzellikSil(const QString& code);
  void Clear() { features_.clear(); }

  // By code; null when there is none.
  TEsnOzellik* GetIsimIleOzellik(const QString& code);
  TEsnOzellik& GetOzellikler(int index) { return features_.at(index); }
  const TEsnOzellik& GetOzellikler(int index) const { return features_.at(index); }
  int OzellikSayisi() const { return int(features_.size()); }
  auto begin() const { return features_.begin(); }
  auto end() const { return features_.end(); }

  // The number of combinations; of all features, and of those after the one at this index.
  int ToplamOzellikSayisi() const;
  int AltOzellikSayisi(int index) const;
  // The value of a feature (column) in a combination (row), both from 1; the last feature changes fastest.
  // It is computed, so the matrix takes no room and is never stale.
  const TEsnOzKalemRec& GetOzKalDet(int row, int column) const;

  // Replaces the list by the stock's features, in the order of its profile. False when it has none.
  bool StokKodunaGoreOzellikOku(const QString& stock, const FeatureFilter& filter = {});

 private:
  std::deque<TEsnOzellik> features_;
};
