#pragma once

#include <QString>
#include <QStringList>

#include "platform/base/date_time.h"
#include "production/mrp/mrp_records.h"
#include "production/utilities/stock_balance.h"

class TSipEngine;
class TStokCariEngine;
class TStringRecordEngine;

// The settings of the carried-over balance, which the run sets from its options.
class TBakiyeBaseEngine {
 public:
  explicit TBakiyeBaseEngine(TStringRecordEngine& strings) : StringRecordEngine(strings) {}
  virtual ~TBakiyeBaseEngine() = default;

  bool MamulKontrol = false;   // at the top level, read the stock on hand
  bool BakiyeKontrol = false;  // below it, read the stock on hand
  QString IsEmriNo_1, IsEmriNo_2;
  bool Sipariskontrol = false;
  bool IsEmriKontrol = false;
  bool TalepKontrol = false;
  QString IsEmriHariciNo_1, IsEmriHariciNo_2;
  QStringList SeciliSirketListesi;
  TDateTime BaslangicTarihi = 0;
  bool MinimumStokBakiye = false;
  bool IlkSeviye = false;
  TFaturaParametreOkumaTipi FaturaParametreOkumaTipi = fpotNone;
  bool FamilySupport = false;
  QString PlantCode;
  TStringRecordEngine& StringRecordEngine;
};

// The quantity carried into a day: stock on hand (or the closing balance of the item's line of an earlier
// day), and what open purchase orders, work orders and requests bring in since.
class TBakiyeEngine : public TBakiyeBaseEngine {
 public:
  using TBakiyeBaseEngine::TBakiyeBaseEngine;

  void Initialize(const TMrpIndex* index, const TMrpTree* lines, TSipEngine* orders, TStokCariEngine* stocks);
  void Initialize(TSipEngine* orders, TStokCariEngine* stocks) {
    Initialize(nullptr, nullptr, orders, stocks);
  }

  void DevirBakiyeGetir(double& stock, double& orders, double& work_orders, double& requests, TDateTime day,
                        const QString& code, const QString& variant, bool plan_balance_check);
  // Stock on hand and the three open balances since the first of January.
  double DevirBakiyeGetir(const QString& code, const QString& variant, TDateTime day,
                          bool plan_balance_check);
  void BelgeBakiyeGetir(const QString& code, const QString& variant, TDateTime from, TDateTime to,
                        double& orders, double& work_orders, double& requests);

 private:
  // Reads the stock record's balance once a run.
  double StockOnHand(const QString& code, const QString& variant, bool with_companies);

  const TMrpIndex* index_ = nullptr;
  const TMrpTree* lines_ = nullptr;
  TSipEngine* orders_ = nullptr;
  TStokCariEngine* stocks_ = nullptr;
};
