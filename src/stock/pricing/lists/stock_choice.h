#pragma once

#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

class TStokFiyatMas;

// The stock cards that may get rows in a price list, already chosen or not, a row a variant where variants
// are priced.

struct TStokSecimParams {
  TStokFiyatMas* CurrStokFiyatMas = nullptr;  // not owned
  QString FiyatKodu;                          // only cards of this price code
  QString SaticiKodu;                         // only cards of this supplier
  QString IleriKisitStr;                      // a condition over STOKANATOPLAM
  QString IleriKisitOrderStr;                 // its order
  QChar YapKodKullanimSekli;                  // how variants are described
  bool FiyatKaynakListdenGetir = false;       // a new list copies a source list
  QString KaynakFiyatListeKod;
  bool SadeceFiyatListesindekiStoklariGetir = false;
};

// A variant of a stock.
struct TYapKodItem {
  QString Key, StockCode, YapKod, YapAcik;
};

struct TStokSecimData {
  bool Secim = false;
  QString Key;
  QString StokKodu, StokAd;
  int OlcuBr = 0;
  QString OlcuBr1, OlcuBr2, OlcuBr3;
  QString Bs1, Bs2;
  QString GrupKodu;
  std::array<QString, 5> Kod;  // codes 1 to 5
  double PAY_1 = 0, PAYDA_1 = 0, PAY_2 = 0, PAYDA_2 = 0;
  double BS1_PAY_1 = 0, BS1_PAYDA_1 = 0, BS2_PAY_2 = 0, BS2_PAYDA_2 = 0;
  QString FiyatKodu, SaticiKodu;
  bool FiyatTanim = false;  // the stock has rows in some list
  bool Yapilandirilsin = false;
  int AlisDovizTipi = 0, SatisDovizTipi = 0;
  QString YapKod, YapAcik;
};

class TStokDataManager {
 public:
  explicit TStokDataManager(TStokSecimParams& params) : FStokSecimParams(params) {}

  // Reads the stocks anew; the rows of the previous run are gone.
  void Calistir();
  void Cleanup();
  QString BuildStokSQL() const;

  TStokSecimParams& StokSecimParams() const { return FStokSecimParams; }
  std::vector<std::unique_ptr<TStokSecimData>>& StokList() { return FStokList; }
  // By stock key; the first row of a key.
  TStokSecimData* Find(const QString& key) const;
  bool StokSecim() const;

 private:
  // Whether the rows say from the database which are chosen.
  bool ExistingListChoice() const;
  bool SourceListChoice() const;

  std::vector<std::unique_ptr<TStokSecimData>> FStokList;
  std::map<QString, TStokSecimData*> FStokDictionary;
  TStokSecimParams& FStokSecimParams;
};

// The grid's view of stock rows; only the choice (column 0) can be changed.
QVariant StokDataValue(const std::vector<std::unique_ptr<TStokSecimData>>& rows, int record, int column);
void SetStokDataValue(std::vector<std::unique_ptr<TStokSecimData>>& rows, int record, int column,
                      const QVariant& value);
