#pragma once

#include <QString>
#include <memory>

#include "core/baselib/periods.h"
#include "platform/base/date_time.h"
#include "production/mrp/shift_plans.h"

class TMpsEngine;

// kdpGeriDengeYap balances backwards into earlier periods; kdpDengeYapma leaves a need where it falls.
enum TKapDengePol { kdpGeriDengeYap, kdpDengeYapma };
// How a need may be split: over periods and machines, over periods, over machines, or not at all.
enum TKapBolmePol2 { kbpFarkliPeriyodMakine, kbpFarkliPeriyod, kbpFarkliMakine, kbpBolme };
// Where machine capacity comes from: recipe routes, the shift-plan chart, simple routes.
enum TKapPlanKaynakVeri { kpkRecete, kpkCizelge, kpkBasitRota };
// Which recipe lines the recipe fetch gives: components, operations, all, components and by-products.
enum TOprBilType { obtBilesen, obtOperasyon, obtHepsi, obtBilesenAndYanUrun };

// The settings of a capacity-planning run and of the recipe and route fetch. The engines keep a reference, so
// a change between two runs applies to the next one.
struct TCapacityOptions {
  // The options as JSON (dates ISO 8601 in UTC, enumerations by name), and back; absent members keep their
  // defaults, and a text that is no JSON object is refused.
  QString Serialize() const;
  static std::unique_ptr<TCapacityOptions> Deserialize(const QString& json);

  TDateTime StartDate = 0;
  TDateTime EndDate = 0;
  TPeriodType PeriodType = ptYear;
  TPeriodType RaporPeriodType = ptYear;  // ptDay: the pages group no periods
  bool IleriUretimPlanlama = false;
  bool UseMPSData = false;
  TKapDengePol KapasiteDengelemePol = kdpGeriDengeYap;
  TKapBolmePol2 KapasiteBolmePol = kbpFarkliPeriyodMakine;
  TKapPlanKaynakVeri KapasitePlanKaynakVeri = kpkRecete;
  QString FIleriKisit;
  bool FazlaMesaiKullan = false;
  bool EkVardiyaKullan = false;
  QString VardiyaTaslakNo;
  int VardiyaPlaniTaslak_Id = 0;
  QString ISEMDAHIL1;
  QString ISEMDAHIL2;
  QString ISEMHARIC1;
  QString ISEMHARIC2;
  TDateTime BASTAR = 0;
  TDateTime BITTAR = 0;
  QString FABRIKA_KODU;
  bool BaslangicTarihiOncesiBelgelerDahilEdilsin = false;
  QString IsemriRecKontrol;
  QString IstKodu1;
  QString IstKodu2;
  QString MakKodu1;
  QString MakKodu2;
  QString SipNo1;
  QString SipNo2;
  QString StokKodu1;
  QString StokKodu2;
  QString OpKodu1;
  QString OpKodu2;
  bool ReceSistemineGecis = false;
  TMpsEngine* MpsEngine_ = nullptr;  // not owned; lot sizes and minimum orders apply only with it
  int FreezePeriodLength = 0;
  bool ReceteyeHammaddeGetir = false;
  bool ForIsemriRec = false;
  bool ForAltRec = false;
  bool ForIup = false;
  TOprBilType ReceteEngineOprBilType = obtBilesen;
  bool RevizyonKontrol = false;
  bool SadeceArdisikPeriyotlar = false;
  bool TumSeviyeler = false;
};

// What the capacity engine asks the shift-plan engine of one machine in one period.
struct TCapacityShiftPlanOptions {
  TDateTime StartDate = 0;
  TDateTime EndDate = 0;
  TPeriodType PeriodType = ptYear;
  QString MachineCode;  // the machine's key as a whole number; empty for a station without machines
  QString StationId;
  qint16 PeriodNo = 0;
  qint16 PeriodYear = 0;
  bool DummyMachine = false;
  TERPMachineType MachineType = emtSingleProcessor;
  TERPRelatedType ERPRelatedType = ertMachine;
};
