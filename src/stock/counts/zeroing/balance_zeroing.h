#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/base/date_time.h"

class TXQuery;

// Brings the stock balances of a code range to zero without a count: one movement of kind "A" for each
// warehouse, project and variant whose balance up to the limit date is not zero, valued at a cost type, and
// the serial rows that cancel the serial balances. It opens no transaction: the caller holds one.
namespace balance_zeroing {

class TSayimIptalMain {
 public:
  virtual ~TSayimIptalMain();

  void DoIptal();

  TDateTime HareketTarihi = 0;
  TDateTime MaliyetTarihi = 0;
  TDateTime StokSinirTarihi = 0;
  int MaliyetTuru = 0;
  QString Aciklama;
  bool SadeceEksiBakiye = false;  // only negative balances
  bool StokIsle = true;
  QString StokBas, StokBit;
  QString AltProje, UstProje;

 protected:
  TSayimIptalMain();

  virtual void DoIptalForDepo(int warehouse, const QString& project);
  virtual QString PrepareDepoQ() const = 0;
  virtual void DoAfterStSabitRow() {}
  virtual void DoForStSabitRow();
  virtual void DoStokIptal();
  virtual void DoBeforeStokIptal() {}

  TXQuery& Stocks() { return *stsabit_; }
  QString FYapKod;
  QStringList FDepoFisnoList;

 private:
  double GetStokBakiye(int warehouse, const QString& project);
  void DoWithoutDepo(const QString& project);
  void DoForDepolar(const QString& project);
  void DoForYapKodlar(int warehouse, const QString& project);
  bool OpenProjeQ(QStringList& projects);
  QString StockRange(const QString& column) const;

  std::unique_ptr<TXQuery> stsabit_;
  QStringList warehouses_;
  bool warehouses_read_ = false;
};

// The stock module's kind, over the warehouses of the branch.
class TStokSayimIptal : public TSayimIptalMain {
 public:
  int AltDepoKodu = 0;  // 0 or less is open
  int UstDepoKodu = 0;
  std::function<void(const QString& message)> OnStSabitRow;

 protected:
  QString PrepareDepoQ() const override;
  void DoAfterStSabitRow() override;
};

struct TSayimIptalFactory {
  static std::unique_ptr<TSayimIptalMain> GetSayimIptalObj();
};

}  // namespace balance_zeroing
