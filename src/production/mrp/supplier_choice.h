#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "platform/base/date_time.h"
#include "production/mrp/mrp_records.h"
#include "production/mrp/stock_planning.h"

class TStringRecordEngine;

// Gives each supplier of a stock what its capacity in the period of its delivery date still allows, after
// what the run gave it and what is on order with it, and leaves the rest to the last supplier.
class TSipSaticiBase {
 public:
  explicit TSipSaticiBase(TStringRecordEngine& strings);
  virtual ~TSipSaticiBase() = default;

  void KapasiteyeGoreSaticiSec(const std::vector<std::unique_ptr<TStokCari>>& suppliers, const QString& stock,
                               const QString& variant, TDateTime need, double quantity,
                               std::vector<TSipCari>* allocations);
  const std::vector<std::unique_ptr<TStokCari>>& SaticiListesi() const { return chosen_; }
  // Takes the chosen suppliers over.
  std::vector<std::unique_ptr<TStokCari>> TakeSaticiListesi() { return std::exchange(chosen_, {}); }
  double ToplamMiktar() const;
  double IsemriMiktar() const;
  double SiparisMiktar() const;
  // "K" by capacity, "O" by share.
  QChar SaticiSecmeYontemi() const { return method_; }
  void SaticiSiparisSifirla() { KullanimlariSifirla(); }

  // The number of the period that holds the date: A month, C quarter, G day of the year, H week (the ISO week
  // with week kind 1). The year is the period's: an ISO week's year for those.
  static int PeryotBul(TDateTime date, QChar kind, int week_kind, int* year = nullptr);

 protected:
  // What the run has given the supplier in the period, which becomes the current usage.
  virtual double KullanimMiktari(const QString& supplier, const QString& stock, const QString& variant,
                                 int year, int period) = 0;
  virtual void KullanimlariSifirla() = 0;
  virtual void AddKullanimMiktari(double quantity) = 0;
  static QString Key(const QString& supplier, const QString& stock, const QString& variant, int year,
                     int period);

 private:
  double OnOrder(const QString& supplier, const QString& stock, const QString& variant, int year, int period,
                 QChar kind);

  TStringRecordEngine& strings_;
  QChar method_;
  std::vector<std::unique_ptr<TStokCari>> chosen_;
  QHash<QString, double> on_order_;
};

// Keeps the usage in memory.
class TSipSatici : public TSipSaticiBase {
 public:
  using TSipSaticiBase::TSipSaticiBase;

 protected:
  double KullanimMiktari(const QString& supplier, const QString& stock, const QString& variant, int year,
                         int period) override;
  void KullanimlariSifirla() override { usage_.clear(); }
  void AddKullanimMiktari(double quantity) override { *current_ += quantity; }

 private:
  QHash<QString, double> usage_;
  double* current_ = nullptr;
};
