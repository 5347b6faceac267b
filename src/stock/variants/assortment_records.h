#pragma once

#include <QString>
#include <map>
#include <memory>
#include <vector>

// A stock's assortments as STOKASORTIYAPKOD stores them: for each value of the A feature (a row of the pack),
// the quantity of each value of the B feature (a cell) in one set, and the variant that the cell stands for.

struct TBozdeger {
  QString Bozdeger;
  QString BozdegerAciklama;
  QString BozdegerKod;
  QString BozdegerKodAciklama;
  double miktar = 0;
  QString Yapkod;
  double inckeyno = 0;  // the document line that holds the cell; 0 for none
};

struct TAozdeger {
  // Each cell holds the quantity of fSetmik sets.
  void UpdateMiktar();

  QString Aozdeger;
  QString AozdegerAciklama;
  QString AozdegerKod;
  QString AozdegerKodAciklama;
  int fSetmik = 0;
  double ffiyat = 0;
  double fKeyValue = 0;
  double fDepoBakiye = 0;
  std::vector<TBozdeger> fbozdegerArr;
  // The quantities of one set.
  std::vector<TBozdeger> fbozdegerArrYedek;
  bool fFiyatGirilmis = false;
};

// A cached row: an A feature and value, or a B feature, value, cell quantity and code. The codes are cut to
// the lengths that the cache keeps.
struct TOzDegerKod {
  QString AOzkod;
  QString AOzDegerKod;
  double AsortiMiktar = 0;
  QString Yapkod;
};

// What a document reads of STOKASORTIYAPKOD, once for each stock and assortment and once for each A value.
class TAsortiHelperClass {
 public:
  // The number of distinct B values; -1 when the count gives no row.
  int GetAsortiBOZDEGERKOD(const QString& stock, const QString& assortment);
  void ProcessStokAsortiAOzdeger(const QString& stock, const QString& assortment);
  void ProcessStokAsortiBOzdeger(const QString& stock, const QString& assortment, const QString& feature,
                                 const QString& value);
  int GetStokAsortiAOzdegerCount(const QString& stock, const QString& assortment) const;
  int GetStokAsortiBOzdegerCount(const QString& stock, const QString& assortment, const QString& feature,
                                 const QString& value) const;
  // Null when the key is not cached.
  const TOzDegerKod* GetStokAsortiAOzdeger(const QString& key, int index) const;

 private:
  std::map<QString, int> counts_;
  std::map<QString, std::vector<TOzDegerKod>> entries_;
};

// One stock's assortment, with its rows in the order that the database gives them.
class TStokAsortiYapkod {
 public:
  // With a cache the rows come from it and carry no descriptions of B; from_kav_api skips every description.
  TStokAsortiYapkod(const QString& stock, const QString& assortment, TAsortiHelperClass* cache = nullptr,
                    bool from_kav_api = false);

  const QString& StokKodu() const { return stock_; }
  const QString& AsortiKodu() const { return assortment_; }
  std::vector<TAozdeger>& Rows() { return rows_; }

 private:
  QString stock_;
  QString assortment_;
  std::vector<TAozdeger> rows_;
};

// The assortment balance in sets, plus the quantity, which an issue ("C") takes away.
double AsortiBakiyeBul(const QString& stock, const QString& direction, const QString& assortment,
                       double quantity, const QString& value, int warehouse);
