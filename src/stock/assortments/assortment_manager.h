#pragma once

#include <QString>
#include <map>
#include <vector>

// An assortment read into memory: one row for each value of its assortment feature (a single row with an
// empty value when it has none), and in each row one cell for each value of its main feature, in the same
// order in every row. A cell holds the quantity of that variant in one pack.
struct TBozDeger {
  QString BozdegerKod;
  double Miktar = 0;
  double Yuzde = 0;  // carried with the cell, never edited here
};

struct TAsOzDeger {
  QString Asozkod;
  std::vector<TBozDeger> BOzDegerList;
};

class TAsortiManager {
 public:
  // Reads the header; with init also the rows and the stored quantities. An unknown code gives an empty
  // header and a single row without cells.
  explicit TAsortiManager(const QString& code, bool init = true);

  // Stores every cell in one transaction; a new cell gets the newest shared configuration code of its two
  // values, or a new one. A cell is written only once its quantity is above 0.
  void MiktarKaydet() const;

  int BedenMaxCount() const { return rows.empty() ? 0 : int(rows.front().BOzDegerList.size()); }
  bool OzellikVarmi() const { return !OzAnaKod.isEmpty(); }
  bool Found() const { return found_; }

  QString Asortikod;
  QString AsortiAcik;
  QString Bozkod;       // the main feature, laid out as cells
  QString BozdegerKod;  // a fixed value of the main feature
  QString OzAnaKod;     // the assortment feature, laid out as rows
  std::vector<TAsOzDeger> rows;

 private:
  void BuildRows();
  void ReadQuantities();
  std::map<std::pair<QString, QString>, QString> SharedCodes() const;

  bool found_ = false;
};

// The number of pieces in one pack of an assortment: the sum of its cells, of one assortment-feature value
// when given and the assortment has such a feature.
double AsortiSetMiktari(const QString& code, const QString& value = {});

// One possible link of a stock to an assortment for one value of the stock's assortment feature; the tick
// is stored at once.
struct TStokAsortiTraItem {
  TStokAsortiTraItem(const QString& stock, const QString& value, const QString& feature,
                     const QString& assortment, bool with_feature);

  // The stock code, the assortment code and, when the assortment has an assortment feature, the value.
  QString AsortiStokBarkod() const;
  // Inserts the link when Created is set, else deletes it; call it only when the tick changed.
  void AsortiStokTraKaydet() const;

  QString StokKodu;
  QString AsOzdeger;
  QString AsozKod;
  QString BozKod;
  QString AsortiKod;
  bool RenkBedenAsortisi = false;
  bool Created = false;
};

// A stock's possible links, by the values of its assortment feature that its own configurations use, to the
// assortments over its main feature.
struct TStokAsortiManager {
  struct Value {
    QString AsOzDeger;
    std::vector<TStokAsortiTraItem> links;
  };

  TStokAsortiManager(const QString& stock, const QString& main_feature, const QString& feature);

  QString StokKodu;
  QString BOzKod;
  QString AsOzKod;
  std::vector<Value> values;
};
