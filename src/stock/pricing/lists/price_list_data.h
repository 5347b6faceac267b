#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/date_time.h"
#include "stock/pricing/lists/price_list_library.h"

// What the price-list screen tells the price-list data layer: the list's header, the parameters of one run
// and the filter that joins the two. Nothing here reads the screen.

// An end date that is not there.
inline constexpr TDateTime kNoPriceListDate = -700000;

// How a run changes the prices it loads or reflects.
enum TFiyatHesaplamaTipi {
  fhtYuzdeArttir,
  fhtYuzdeAzalt,
  fhtCarpim,
  fhtTutarArttir,
  fhtTutarAzalt,
  fhtKarMarji,
  fhtSabit,
};

// What a save writes: all rows, the changed ones, or the chosen ones.
enum TFiyatKayitSecenek { fksHepsi, fksDegisen, fksSecili };

enum TStokFiyatMasTip { sfmtOld = 0, sfmtDetailed = 1 };

// The unit ratios of a stock card.
struct TStSabitItem {
  double PAY_1 = 0, PAYDA_1 = 0, PAY2 = 0, PAYDA2 = 0;
  QString StokKodu, YapKod;
  int OlcuBr = 0;
};

// The unit ratios of the stock cards, by stock key, read from the cards when first asked for.
class TStokDictionary {
 public:
  // A key that is held keeps its first ratios.
  void addStSabitItem(const QString& stock, const QString& variant, double pay_1, double payda_1, double pay2,
                      double payda2, int unit);
  bool TryGetValue(const QString& key, TStSabitItem*& value);
  void Clear() { items_.clear(); }

 private:
  std::map<QString, std::unique_ptr<TStSabitItem>> items_;
};

// The header of a price list: a detailed one is named by its code, an older one by its dates and price group.
class TStokFiyatMas {
 public:
  TStokFiyatMas() = default;
  TStokFiyatMas(int inckeyno, int business_unit, int branch);
  TStokFiyatMas(int inckeyno, int business_unit, int branch, int recording_branch, const QString& description,
                int created_by, int changed_by, TDateTime created, TDateTime changed);
  virtual ~TStokFiyatMas();

  virtual QString GetMasTipAciklama() const = 0;
  virtual TStokFiyatMasTip GetTip() const = 0;
  virtual QString GetMasAsStr() const = 0;

  bool DetayliFiyatKullanim() const { return GetTip() == sfmtDetailed; }
  bool SubelerdeOrtak() const { return SubeKodu == -1; }
  TStokDictionary& StSabitDict() { return FStSabitDict; }

  int Inckeyno = 0;
  QString FiyatListeKodu;
  unsigned char ListeFiyatTipi = lftSatis;
  TDateTime BasTar = 0;
  TDateTime BitTar = kNoPriceListDate;
  int FiyatTip = 0;
  QString FiyatGrup;
  QString ListeAciklama;
  int IsletmeKodu = 0;
  int SubeKodu = 0;
  int KayitSubeKodu = 0;
  int KayitKulId = 0;
  int DegisiklikKulId = 0;
  TDateTime KayitTarih = 0;
  TDateTime DegisikTarih = 0;
  TListeFiyatDurumu RecState = lftDurumInactive;

 private:
  TStokDictionary FStSabitDict;
};

class TStokFiyatMasDetailed : public TStokFiyatMas {
 public:
  using TStokFiyatMas::TStokFiyatMas;
  QString GetMasTipAciklama() const override { return "Detaylı Kullanım"; }
  TStokFiyatMasTip GetTip() const override { return sfmtDetailed; }
  QString GetMasAsStr() const override { return "Detaylı Kullanım"; }
};

class TStokFiyatMasOld : public TStokFiyatMas {
 public:
  using TStokFiyatMas::TStokFiyatMas;
  QString GetMasTipAciklama() const override { return "Normal Kullanım"; }
  TStokFiyatMasTip GetTip() const override { return sfmtOld; }
  QString GetMasAsStr() const override { return "Normal Kullanım"; }

  // The screen's own copies; the data layer reads those of the base.
  TDateTime BaslangicTarih = 0, BitisTarih = 0;
  QString OldFiyatGrup;
  int FiyatDovizTip = 0;
};

// A header for the company's system.
std::unique_ptr<TStokFiyatMas> CreateStokFiyatMas(bool detailed);

// A unit (its number 1 to 5) or a currency (its order number) that a run takes.
class TCBListItem {
 public:
  TCBListItem(int tip, int sira_no) : Tip(tip), SiraNo(sira_no) {}
  const int Tip;
  const int SiraNo;
};

struct TSubeSecimData;
struct TStokSecimData;

// The parameters of one run of the price-list data layer.
class TStokFiyatParamData {
 public:
  using TOnAddCBItem = std::function<void(const TCBListItem& item)>;

  void AddOlcuBrmItem(std::unique_ptr<TCBListItem> item);
  void AddDovizBrmItem(std::unique_ptr<TCBListItem> item);
  void ClearOlcuBrmItems();
  void ClearDovizBrmItems();
  void ClearBrmItems();
  // Absent until the first item is added, or again after ClearBrmItems.
  const std::vector<std::unique_ptr<TCBListItem>>* OlcuBirimList() const;
  const std::vector<std::unique_ptr<TCBListItem>>* DovizBirimList() const;

  bool DetayliFiyatListe = false;
  bool FiyatKaynakListedenGetir = false;
  unsigned char KaynakAlinacakFiyat = lftAlis;
  QString KaynakFiyatListeKodu;
  TDateTime KaynakFiyatBasTar = 2.0;
  TDateTime KaynakFiyatBitTar = 2.0;
  QString KaynakFiyatGrup;
  bool FiyatlarDegistirilsin = false;
  TFiyatHesaplamaTipi HesaplamaTipi = fhtYuzdeArttir;
  double HesaplamaDeger = 0;
  // Currency order number = currency name.
  const QStringList* DovizBirimStrList = nullptr;
  const std::vector<TSubeSecimData*>* SubeList = nullptr;
  const std::vector<TStokSecimData*>* StokList = nullptr;
  // The keys of the chosen stocks, with their variant codes where variants are priced.
  const QStringList* StokKoduList = nullptr;
  TOnAddCBItem OnAddOlcuBrmCBItem;
  TOnAddCBItem OnAddDovizBrmCBItem;
  bool EsnekYapFiyatlandirilsin = false;
  QString StokIleriKisitOrderStr;
  bool WorkFlow = false;
  TDateTime WFBasTar = 0;
  QString WFAlisSatis;
  QString WFTblName;
  QString WFFiyatListeKodu;
  unsigned char WFormTipi = 0;

 private:
  std::optional<std::vector<std::unique_ptr<TCBListItem>>> FOlcuBirimList, FDovizBirimList;
};

enum TStokFiyatSourceType { sfstDB, sfstExcel };

// The header that a run works on, with the run's parameters.
class TStokFiyatFilterData {
 public:
  TStokFiyatFilterData() : ParamData(std::make_unique<TStokFiyatParamData>()) {}

  TStokFiyatMasTip CurrStokFiyatMasTuru() const { return CurrStokFiyatMas->GetTip(); }
  int IsletmeKodu() const { return CurrStokFiyatMas->IsletmeKodu; }
  int SubeKodu() const { return CurrStokFiyatMas->SubeKodu; }
  bool SubelerDahil() const { return CurrStokFiyatMas && CurrStokFiyatMas->SubeKodu == -1; }

  TStokFiyatMas* CurrStokFiyatMas = nullptr;  // not owned
  std::unique_ptr<TStokFiyatParamData> ParamData;
  TStokFiyatSourceType StokFiyatSourceType = sfstDB;
};

// Which of the four purchase and four sales prices a reflection recomputes, and how.
struct TStokFiyatYansitParamData {
  struct Price {
    bool Yansit = false;
    TFiyatHesaplamaTipi HesapTip = fhtYuzdeArttir;
    double HesapDeger = 0;
  };
  std::array<Price, 4> AFiyat;
  std::array<Price, 4> SFiyat;
};

struct TStokFiyatConstraintData {
  QString StokFiyatMas;
  QString StokFiyatTra;
};
