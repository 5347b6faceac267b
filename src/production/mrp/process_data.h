#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/date_time.h"

class TCapacityEngine;
class TKavProfiler;
class TStringRecordEngine;
class TSonucMRPProcessBaseData;
struct TCapacityContainerItem;
struct TCapacityRequirementItem;
struct TMRPProcessIsemriOptions;
struct TStokCari;
struct TStokMas;

// What kind of item an order-balancing need is.
enum TMRPSipDataType { msdtNone, msdtMamul, msdtYariMamul, msdtOtorec, msdtHammadde, msdtStokIhtiyac };
enum TProcessDataType { ptIhtiyac, ptMinimumStok, ptStokBakiye, ptStokIhtiyac, ptSipTalepBakiye };
enum TBalanceUsageType { butFreeBalance, butOrderDetailed };
// What must happen to a supply document after balancing.
enum TSiparisSonuc {
  ssUpdate,
  ssDelete,
  ssInsert,
  ssCancelInsert,
  ssReserved,
  ssNone,
  ssOnaysizInsert,
  ssUpdateSipNo
};

// A link of a need to a supply: stock on hand (D), a work order (I), a purchase order (S) or a request (T).
struct TBaglantiBaseDataRec {
  double Miktar = 0;
  TDateTime TeslimTarihi = 0;
  int YeniBelgeNo = 0;  // 1 or more: a document to be made
  TDateTime TesTar = 0;
  TDateTime BildirimTar = 0;
  QChar YukleGec = u'H';
  QChar HaberGec = u'H';
  double ToplamBelgeMiktari = 0;
  double YeniYaratilanMiktar = 0;
  TDateTime HazirOlmaliSiparisTarih = 0;
  bool MiktarArtirimBaglantisi = false;
  bool MiktarArtirimdanKullanimBaglantisi = false;
  bool DevirdenGelenYeniBelgeKullanimi = false;
  TSonucMRPProcessBaseData* SonucMRPProcessData = nullptr;  // not owned
  double PlanMiktari = 0;
  double PlandanKullanilanMiktar = 0;
  bool PlandanKullanimDevirMi = false;
  TDateTime BelgeTarihi = 0;
  bool YanUrun = false;
  TDateTime IUPTesTar = 0;
  QChar BelgeTipi = u'D';
  const TStokCari* StokCari = nullptr;
  QString IsemriNoRec;
  QString CariKoduRec;
  int SatSip_InckeyNo = 0;  // above 0 a line of a document, -1 an existing one, 0 a new one
  TBalanceUsageType BalanceUsageType = butFreeBalance;
};

// A use of a result by a need, with the pieces of work that the capacity planner placed for it (the pieces
// are the planner's).
struct TKullanimData {
  TDateTime KullanimTarihi = 0;
  double KullanimMiktari = 0;
  int PlanItemIndex = 0;
  std::vector<TCapacityContainerItem*> CapacityContainerItemList;
};

// What every order-balancing need holds.
class TMRPSipBaseData {
 public:
  virtual ~TMRPSipBaseData() = default;
  double KalanMiktar() const { return std::max(0.0, FMiktar - FYedirilenMiktar); }
  virtual TDateTime IhtiyacTarihi() const = 0;
  virtual TProcessDataType ProcessDataType() const { return ptIhtiyac; }

  TKavProfiler* FKavProfiler = nullptr;
  QString FYapKod, FStokKodu, FStokOlcu_br1;
  double FMiktar = 0;
  double FYedirilenMiktar = 0;
  QString FTepeSipNo;
  int FTepeSipKont = 0;
  int FStokKumuleGun = -1;
  int FSaticiKumuleGun = -1;
  TMRPSipDataType FMRPSipDataType = msdtNone;
  QString FProje_Kodu;
  bool FRevizyonHammaddesi = false;
  int FStok_Depo = 0;
  QString FIsemriNo, FReceteNo;
  int FConfigmasID = 0;
  int FAltRecNo = 0;
  QString FRecSeviye;
  double FParentBirimMik = 0;
  double FParentSabitMik = 0;
  QString FKesinPlan;
  QChar FBaslayabilecegi_Tarih_Basilsin = u'H';
  TStokMas* FStokMasData = nullptr;
  bool FBelgeEslesmeLotSizeMiktarFazlaligindan = false;
  bool FBelgeEslesmeMinSipMiktenDolayi = false;
  bool FYanUrun = false;
  QString FSaticiKodu, FSaticiIsim;
};

// One need of a stock at a date, with the links that meet it and running totals per kind of supply.
class TMRPSipProcessData : public TMRPSipBaseData {
 public:
  TMRPSipProcessData() = default;
  TMRPSipProcessData(const QString& stock, const QString& variant, double quantity, const QString& top_order,
                     int top_line, int plan_index, TDateTime date, TMRPSipDataType type, double lead_time,
                     TCapacityEngine* capacity_engine, TMRPSipProcessData* parent, TMRPSipProcessData* master,
                     const QString& product, const QString& product_variant, double product_quantity,
                     bool minimum_stock, bool revision, const QString& work_order, int alternative,
                     const QString& firm_plan, TKavProfiler* profiler = nullptr);
  ~TMRPSipProcessData() override;

  TDateTime IhtiyacTarihi() const override;
  void SetIhtiyacTarihi(TDateTime date);

  void AddChild(TMRPSipProcessData* child);
  void BaglantiEkle(std::unique_ptr<TBaglantiBaseDataRec> link, bool new_result, double document_quantity);
  void BelgeMiktarAzalt(QChar kind, double quantity, bool new_document);
  void BelgeMiktarArttir(QChar kind, double quantity, bool new_document) {
    BelgeMiktarAzalt(kind, -quantity, new_document);
  }
  void ClearChilds() {}
  TBaglantiBaseDataRec* FindBaglantiData(QChar kind, const QString& key) const;
  TBaglantiBaseDataRec* FindNewBaglantiData(QChar kind, int new_document) const;
  TBaglantiBaseDataRec* GetIsemriBaglanti() const;
  void GetIsEmriBaglantiList(std::vector<TBaglantiBaseDataRec*>& list) const;
  void GetEskiSiparisListesi(std::vector<TBaglantiBaseDataRec*>& list, double& total) const;
  void GetEskiTalepListesi(std::vector<TBaglantiBaseDataRec*>& list, double& total) const;
  void GetYeniSipTalepListesi(std::vector<TBaglantiBaseDataRec*>& list) const;
  double GetGereksinimMiktari() const { return FMiktar - (FStokMiktar + FSipMiktar + FTalepMiktar); }
  double ToplamBelgeMiktari() const { return FSipMiktar + FTalepMiktar + FIsmriMiktar; }
  double GetPlanlananIsemriMiktari() const { return Planned(u'I'); }
  double GetPlanlananSiparisMiktari() const { return Planned(u'S'); }
  double GetPlanlananTalepMiktari() const { return Planned(u'T'); }
  double GetIsemriGirisMiktar() const { return Planned(u'I'); }
  double GetSiparisGirisMiktar() const { return Planned(u'S'); }
  double GetTalepGirisMiktar() const { return Planned(u'T'); }
  double GetMamulGereksinimMiktari() const {
    return GetYeniYaratilanToplamBelgeMiktari(u'I') + Planned(u'I');
  }
  double GetYeniAcilacakIsemriMiktari() const;
  double GetYeniYaratilanToplamBelgeMiktari(QChar kind) const;
  double GetYeniYaratilanToplamBelgeMiktari() const;
  double GetYeniYaratilanFasonMiktari() const;
  double GetYeniYaratilanFasonCariMiktari(const QString& account) const;
  double GetFasonIsemriBelgeMikari() const;
  double GetDevredenGirisMiktar() const;
  bool KontrolMinsipMikAndLotSize(TSonucMRPProcessBaseData& result);
  void KullanimlariIptalEt(bool reset_documents);

  const std::vector<std::unique_ptr<TBaglantiBaseDataRec>>& KarsilamaListesi() const { return links_; }
  const std::vector<TMRPSipProcessData*>& ChildList() const { return children_; }

  int FPlanItemIndex = 0;
  TDateTime FTarih = 0;
  double FTeminSuresi = 0;
  TDateTime FHazirOlmaliTarih = 0;
  QString FMamKod, FMamYapKod;
  double FMamMik = 0;
  bool FAddedtoList = false;
  double FStokMiktar = 0;
  double FTalepMiktar = 0, FYeniTalepMiktar = 0;
  double FSipMiktar = 0, FYeniSipMiktar = 0;
  double FIsmriMiktar = 0, FYeniIsemriMiktar = 0;
  TDateTime FMamTar = 0;
  bool FMinStok = false;
  bool fMaxStokTamamlandi = false;
  int FYeniBelgeNum = 0;
  double fMRPUretmik = 0;
  TDateTime FCalcTarih = 0;
  bool FOtoRec = false;
  QString FUstIsEmriNo;
  int FUstReceteId = 0, FHamIncKeyNo = 0, FMrpSip_Id = 0;
  // The capacity requirement that the planner was on when the need was made; the planner's.
  TCapacityRequirementItem* FCapacityRequirementItem = nullptr;
  TMRPSipProcessData* FParentMRPSipProcessData = nullptr;
  TMRPSipProcessData* FMasterMRPSipProcessData = nullptr;
  std::vector<TStokCari*> FSaticiList;  // the suppliers, not owned
  std::function<void(TMRPSipProcessData&, TBaglantiBaseDataRec&)> OnBeforeDestroyBaglantiBaseData;

 private:
  double Planned(QChar kind) const;
  double Created(const std::function<bool(const TBaglantiBaseDataRec&)>& which) const;

  std::vector<std::unique_ptr<TBaglantiBaseDataRec>> links_;
  std::vector<TMRPSipProcessData*> children_;
};

// A supply document, existing or proposed, and the needs that use it.
class TSonucBaseData {
 public:
  TSonucBaseData() = default;
  virtual ~TSonucBaseData() = default;

  virtual double KullanilabilirMiktar() const { return std::max(0.0, FSiparisMiktari - FTeslimMiktari); }
  virtual TSiparisSonuc SiparisSonuc() const;
  virtual double OnerilenToplamMiktar() const {
    return FTeslimMiktari + FAyrilmisMiktar + FOnerilenMiktar + FYoldakiMiktar;
  }
  double KalanMiktar() const {
    return KullanilabilirMiktar() > FOnerilenMiktar ? KullanilabilirMiktar() - FOnerilenMiktar : 0;
  }
  double YolKullanilabilirMiktar() const { return FYoldakiMiktar - FYolKulMiktar; }
  void YeniKullanimEkle(const TMRPSipProcessData* need, std::unique_ptr<TKullanimData> use);
  std::size_t UseCount() const { return uses_.size(); }

  // A use: the need and what it took.
  struct Use {
    const TMRPSipProcessData* need;
    std::unique_ptr<TKullanimData> data;
  };
  // The uses in the order they were made.
  const std::vector<Use>& MRPSipList() const { return uses_; }

  QString FStokkodu, FYapKod;
  TDateTime FEskiTeslimTarihi = 0;
  double FSiparisMiktari = 0, FEskiSiparisMiktari = 0, FOnerilenMiktar = 0, FTeslimMiktari = 0;
  QString FMusSipNo;
  int FMusSipKont = 0;
  double FYoldakiMiktar = 0, FRezerveMiktar = 0, FYolKulMiktar = 0;
  TDateTime FOnerilenTeslimTarihi = 0;
  QString FInitBelgeNo;  // empty for a new document
  double FAyrilmisMiktar = 0;
  int FDepoKodu = 0;
  double FYoldakiUretimMik = 0;
  TMRPProcessIsemriOptions* FMRPProcessIsemriOptions = nullptr;
  QString FReceteNo;
  int FAltRecNo = 0;
  QString FRezervasyonStatus;
  bool FIsemriDurumuYayimlandi = false;
  const TStokCari* FGecerliPolitika = nullptr;
  QString FGeciciRezervasyonStatus;

 protected:
  std::vector<Use> uses_;
};

// A supply of the MRP; the concrete documents give their key.
class TSonucMRPProcessBaseData : public TSonucBaseData {
 public:
  // The pieces that the capacity planner placed for the uses stop pointing at them.
  ~TSonucMRPProcessBaseData() override;
  virtual QString UniqueKey() const = 0;
  bool MiktariArtmamisMevcutBelge() const {
    return !UniqueKey().isEmpty() && FSiparisMiktari <= FEskiSiparisMiktari + 1e-10;
  }
  // Takes back what the need used of this supply; with a capacity planner, also the machine time placed for
  // those uses.
  void KullanimlariIptalEt(const TMRPSipProcessData* need, TCapacityEngine* capacity_engine = nullptr);
  bool PlandanKullanilanMiktarDevirMi(const TMRPSipProcessData& need) const;
  TBaglantiBaseDataRec* SonPlanBaglantisiniGetir(const TMRPSipProcessData*& need) const;

  const TStokCari* fStokCari = nullptr;
  double FToplamKapasitePlanMik = 0, FToplamKapasiteKullanimMik = 0;
  QString FFisNo;
  int FStraSipKont = 0;
  int YeniBelgeNumarasi = 0;
  // The account that makes the supply, which a subcontractor's machine must belong to; set by the concrete
  // document.
  QString FCariKodu;
};
