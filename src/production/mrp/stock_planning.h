#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "platform/base/date_time.h"

class TPlanKayitlariEngine;
class TStringRecordEngine;
class TXQuery;
struct TCariStokRecord;

// Whether a stock's purchase or work orders are planned per customer order.
enum TStokPlanlamaTipi { sptSiparisBazinda, sptSiparisBazindaDegil };
// The period over which a supplier's share is rated.
enum TOranlamaDegerlendirTipi { odtHicbiri, odtYillik, odtAltiAylik, odtUcAylik, odtAylik };

// The marks of a stock balance that is not read yet.
constexpr double kBalanceNotRead = -99999999;

// One supplier of a stock (or the plant itself, for a work order): its share, ordering policy, lead times,
// loading days and capacity.
struct TStokCari {
  double Oran = 0;
  QString CariKodu;
  double MIN_SIP_MIKTAR = 0;
  QChar SIP_POLITIKASI = u'K';  // S: whole lots
  double LOT_SIZE = 0;
  bool SipIsEmri = false;  // served by a work order
  int NakliyeSure = 0;
  QChar YuklemePer = u'G';
  int YuklemeGunu = 0;
  QString ExtraInfo;
  QChar HaberPer = u'G';  // A months, H weeks, otherwise days
  int HaberSure = 0;
  double UretimMiktari = 0;
  QChar PeryotTipi;
  double Kapasite = 0;
  double SipMiktar = 0;
  double KullanimMiktar = 0;
  bool Fason = false;
  double TopSatSip = 0;
  double MevcutOran = 0;
  double FarkOran = 0;
  TOranlamaDegerlendirTipi Oranlama_Donemi = odtHicbiri;
  bool Fason_Isemri = false;
  int OncelikA = 0, OncelikB = 0, OncelikC = 0;
  TDateTime BastarA = 0, BastarB = 0, BastarC = 0;
  double UretimTransferSuresi = 0;
  bool KesinlesenSiparisinTarihiDegismesin = false;
  bool KesinlesenSiparisinMiktariDegismesin = false;
};

// The planning record of a stock and variant, with its suppliers.
struct TStokMas {
  QChar MAMULMU = u'H';
  QChar PLANLANACAK = u'E';
  double DEPBAK = kBalanceNotRead;
  double FORMUL_TOPLAMI = 1;
  double ASGARI_STOK = 0;
  double AZAMI_STOK = 0;
  std::vector<std::unique_ptr<TStokCari>> CariList;
  double UretimSuresi = 0;
  double UretimMiktari = 0;
  QString YAPKOD;
  bool RevizyonaGecildi = false;
  bool OtomatikUretim = false;
  TStokPlanlamaTipi IsemriVePlanlamaTipi = sptSiparisBazinda;
  TStokPlanlamaTipi SaticiSiparisVePlanlamaTipi = sptSiparisBazinda;
  int NakliyeSure = 0;
  QChar YuklemePer = u'G';
  int YuklemeGunu = 0;
  QString ExtraInfo;
  int OncelikA = 0, OncelikB = 0, OncelikC = 0;
  TDateTime BastarA = 0, BastarB = 0, BastarC = 0;
  const TCariStokRecord* CariStokRecordRef = nullptr;  // the stock's own planning row, when read from memory
};

// The planning records of a run, built on first request from KSP_PLANKAYITLARI or from the planning records
// in memory, and kept for the run.
class TStokCariEngine {
 public:
  TStokCariEngine(QChar selection_method, TStringRecordEngine& strings, bool rate_periods,
                  const QString& plant, TDateTime mrp_start, TPlanKayitlariEngine* in_memory);
  ~TStokCariEngine();

  // True when the stock has a record and is planned; CurrentStok is the record either way.
  bool FindIt(const QString& stock, const QString& variant);
  TStokMas* CurrentStok() const { return current_; }
  void SetRecordsRevizyonaGecildi(bool value);
  void Clear();
  // No fall-back to the family variant.
  bool ThirdCondition = false;

 private:
  std::unique_ptr<TStokMas> FromProcedure(TXQuery& rows, const QString& stock);
  std::unique_ptr<TStokMas> FromMemory(const QString& stock, const QString& variant);
  void AddMemorySupplier(TStokMas& record, const TCariStokRecord* a, const TCariStokRecord* b,
                         const TCariStokRecord* c, double rate, TStokCari& entry);
  double TopSatSip(const QString& stock, const QString& variant, const TStokCari& entry);
  TStokPlanlamaTipi PlanningKind(QChar letter, QChar default_letter) const;

  QChar method_;
  TStringRecordEngine& strings_;
  bool rate_periods_;
  QString plant_;
  TDateTime mrp_start_;
  TPlanKayitlariEngine* in_memory_;
  QChar default_work_order_;
  QChar default_purchase_;
  QHash<QString, TStokMas*> records_;
  TStokMas* current_ = nullptr;
};
