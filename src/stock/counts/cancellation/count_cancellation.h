#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/base/date_time.h"

// Cancels count-difference movements: of one count date and description in the older count system, or of
// one processing run in the detailed one. It deletes the movements, their serial rows and cell rows, takes
// their accounting back and, in the detailed system, the run's links and the lines' marks. The detailed
// system's caller holds the transaction; the older system's cancellation holds its own.
namespace count_cancel {

using Notice = std::function<void(const QString& message)>;

class TSayimIptalMain {
 public:
  virtual ~TSayimIptalMain() = default;

  TDateTime SayimTarih = 0;
  Notice OnSucces;
  Notice OnError;
  bool DetayliSayimSistemi = false;
  int SayimIslemId = 0;

 protected:
  virtual QString SayimTabloAdi() const = 0;
  // A condition of the form (F IN (k0,...,k999) OR F IN (k1000,...)) over the collected movement keys.
  QString KeyRestriction(const QString& field) const;
  void SayimIslemIdTemizle();
  void SayimIslemDepBagSil();
  // Hands a failure to OnError, in the older system with message 1140 before it.
  void ReportFailure(const QString& failure);

  std::vector<int> FStTraIncKeyList;
  friend class TSayimIptalMng;
};

// The stock movements.
class TStokSayimIptal : public TSayimIptalMain {
 public:
  QString AltDepoKodu, UstDepoKodu;  // a value that is not above 0 is no bound
  QString Aciklama;
  TDateTime EntegrasyonTarih = 0;
  bool DoForDepo = false;  // only the movements whose keys the cell cancellation collected

  void DoSayimIptal();
  // Takes the movement keys of another cancellation.
  void SetKeys(const std::vector<int>& keys) { FStTraIncKeyList = keys; }

 protected:
  QString SayimTabloAdi() const override { return "SAYIM"; }

 private:
  int LowerWarehouse() const;
  int UpperWarehouse() const;
  QString LinkedWithoutCells(const QString& indent) const;
  QString SayimFarkKosulu() const;
  QString SelectionSql() const;
  bool SayimEksiBakiyeKontrolu(const QString& selection) const;
  void SayimFarkMuhasebeIptali(const QString& selection);
  void SayimFarkSeriSil();
  void SayimFarkHareketSil();
  void SayimIslemBagSil();
};

// The cell movements.
class TDepoSayimIptal : public TSayimIptalMain {
 public:
  QString AltHucreKodu, UstHucreKodu;
  int AltDepoKodu = 0, UstDepoKodu = 0;
  QString IptalAciklama;

  void DoSayimIptal();
  const std::vector<int>& StTraIncKeyList() const { return FStTraIncKeyList; }
  // The lowest and highest warehouse of the cells in the range.
  void FindWarehouses();

 protected:
  QString SayimTabloAdi() const override { return "DEPSAYIM"; }

 private:
  QString GetStharJoinQuery();
};

// The cells first, then, with ForBoth, the stock movements that their cell rows belonged to.
class TSayimIptalMng {
 public:
  QString AltHucreKodu, UstHucreKodu;
  TDateTime SayimTarihi = 0;
  QString StokAciklama;
  bool ForBoth = false;
  bool DetayliSayimSistemi = false;
  int SayimIslemId = 0;
  TDateTime EntegrasyonTarih = 0;

  void DoSayimIptal();
};

}  // namespace count_cancel
