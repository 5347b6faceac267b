#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/base/date_time.h"
#include "production/mrp/list_dic.h"

class TKavProfiler;
class TStringRecordEngine;
class TCapacityEngine;
struct TMRPProcessOptions;

// Which program started the run.
enum TMrpProcessSourceType { mpstMrp, mpstIUP, mpstKavApi };
enum TCumulationType { ctDay, ctWeek, ctMonth };
// Change a work order's quantity, or only lower it.
enum TIsemriPolitika { prmMiktarDegistirme, prmMiktarDusme };

// What purchase orders, requests and work orders share of the run's choices.
struct TMRPProcessBaseOptions {
  explicit TMRPProcessBaseOptions(TMRPProcessOptions* owner) : MRPProcessOptions(owner) {}
  virtual ~TMRPProcessBaseOptions() = default;

  TCumulationType NewDocCumulationType = ctDay;
  int NewDocCumulationLength = 0;
  quint8 NewDocInsertDay = 0;
  bool IhtiyacTarihiBuyuklerideGetir = false;
  bool BelgeEslesmedeKumulasyonKontrol = false;
  TMRPProcessOptions* MRPProcessOptions;  // not owned
};
struct TMRPProcessSiparisOptions : TMRPProcessBaseOptions {
  using TMRPProcessBaseOptions::TMRPProcessBaseOptions;
};
struct TMRPProcessTalepOptions : TMRPProcessBaseOptions {
  using TMRPProcessBaseOptions::TMRPProcessBaseOptions;
};

// A work order that the caller hands the run.
struct TIsemriItem {
  QString IsemriNo;
};

// Work orders take their policies from the production parameters.
struct TMRPProcessIsemriOptions : TMRPProcessBaseOptions {
  explicit TMRPProcessIsemriOptions(TMRPProcessOptions* owner);

  bool IsemriTarihPolitika = false;
  TIsemriPolitika IsemriMiktarPolitika = prmMiktarDegistirme;
  bool RezervasyonBakiyeTakip = false;
  bool YayimlandiIsemrMiktarDegismesin = false;
  bool YayimlandiIsemrTarihDegismesin = false;
  std::vector<std::unique_ptr<TIsemriItem>> IsemriList;
  bool IsemirleriListedenGetirilsin = false;
};

// A plan that the caller hands the run.
struct TMrpPlanItem {
  int Id = 0;
};

// The choices of one MRP run, which a caller fills and hands to it.
struct TMRPProcessOptions {
  TMRPProcessOptions();
  ~TMRPProcessOptions();
  TMRPProcessOptions(const TMRPProcessOptions&) = delete;

  // The options as JSON, and back; Deserialize refuses a text that is no JSON object.
  QString Serialize() const;
  static std::unique_ptr<TMRPProcessOptions> Deserialize(const QString& json);

  TMRPProcessSiparisOptions SiparisOptions{this};
  TMRPProcessTalepOptions TalepOptions{this};
  TMRPProcessIsemriOptions IsemriOptions{this};
  bool MamulIsemriMusSipKontrol = false;
  bool MamulSiparisMusSipKontrol = false;
  bool MamulTalepMusSipKontrol = false;
  bool YariMamulIsemriMusSipKontrol = false;
  bool YariMamulSiparisMusSipKontrol = false;
  bool YariMamulTalepMusSipKontrol = false;
  bool HammaddeIsemriMusSipKontrol = false;
  bool HammaddeSiparisMusSipKontrol = false;
  bool HammaddeTalepMusSipKontrol = false;
  bool MevcutYariMamulIsemriGuncelle = false;
  bool MevcutMamulIsemriGuncelle = false;
  bool MevcutSiparisGuncelle = false;
  bool MevcutTalepGuncelle = false;
  bool SiparisDengelemeVar = false;
  bool IsEmriDengelemeVar = false;
  bool EslesenMevcutBelgeMiktarlariArtirilsin = false;
  bool IsEmriRecKontrolEdilsin = false;
  bool IsemriRecMiktarArttirilsin = false;
  bool BaslangicTarihiOncesiBelgelerDahilEdilsin = false;
  bool PlanliMusSip = false;
  TCapacityEngine* CapacityEngine = nullptr;  // not owned
  bool PreprocessMrp = false;
  double MrpId = 0;
  TStringRecordEngine* StringRecordEngine = nullptr;  // not owned
  TListDic<int, TMrpPlanItem> MrpPlanList{ldvtRecord};
  bool MrpPlanlariListedenGetirilsin = false;
  TMrpProcessSourceType MrpProcessSourceType = mpstMrp;
  std::unique_ptr<TKavProfiler> KavProfiler;
  bool CheckSupplierCode = false;
  TDateTime BasTar = 0;
  TDateTime Bittar = 0;
  QString SecSirketListText;
  bool DetayliRapor = false;
  bool MinStokBak = false;
  bool MaxStokTamamla = false;
  bool BakKont = false;
  bool MamKont = false;
  bool SipKont = false;
  bool IsEmKontrolCB = false;
  bool TalepKontrol = false;
  QString IsEmNo__1;
  QString IsEmNo__2;
  QString IsEmHaricNo__1;
  QString IsEmHaricNo__2;
  bool HasFamilySupport = false;
  bool YapKodKontrolEdilmesin = false;
  QString PlantCode;
};
