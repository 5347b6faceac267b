#pragma once

#include <QString>
#include <map>

#include "core/modules/integration_record.h"

class TGnlFat;
struct TGnlKalem;

// The non-deductible part of one line's VAT and special consumption tax, or the sums of one account.
struct TKKEGDetails {
  int KalemIndex = 0;
  double NormalKDV = 0;  // the line's VAT as computed
  double NormalOTV = 0;
  double KKEGKDV = 0;  // the part of the VAT that stays deductible
  double KKEGOTV = 0;
  double KKEGToplam = 0;  // what becomes an expense
  double KKEGKDVsizToplam = 0;
  double KKEGGiderToplam = 0;
  double KKEGFarkKDV = 0;  // the VAT that is no longer deducted
  ShortText<35> StokDetHes;
  double KKEGStokIndToplam = 0;
  double KKEGKDVIndKdvsizToplam = 0;
};

// Which part of a purchase's service lines is a non-deductible expense (their stock's rule: 1 above a limit
// of VAT and special consumption tax per unit, 2 all of it, 3 a rent above its limit, 4 a fixed share), and
// which accounts the voucher posts it and the recycling contributions to. It lowers the document's VAT as
// it applies each line, so each line is applied once.
class TKKEGManager {
 public:
  explicit TKKEGManager(TGnlFat& document);

  // Whether the line falls under the rules; registers it.
  bool IsGetAddKdvReflist(int line);
  void AddNormalKDV(int line, double vat);
  void SetKKEGNormalKdv(int line, double vat);
  // Applies the line's rule at the unit price.
  void AddAndCheckKalem(int line, double unit_price);
  // Whether the purchase invoice carries a line of rule 2, or no lines at all.
  bool IsMaliyetKalemFaturasi() const;

  double GetKKEGKdv(int line) const { return Of(line).KKEGKDV; }
  double GetKKEGNormalKdv(int line) const { return Of(line).NormalKDV; }
  double GetKKEGOtv(int line) const { return Of(line).KKEGOTV; }
  double GetKKEGToplam(int line) const { return Of(line).KKEGToplam; }
  double GetKKEGKDVsizToplam(int line) const { return Of(line).KKEGKDVsizToplam; }
  double GetKKEGFarkKDV(int line) const { return Of(line).KKEGFarkKDV; }

  double GetKKEGGenelToplam() const;
  double GetKKEGGenelGiderToplam() const;
  double GetKKEGOTVToplam() const;
  double GetKKEGKDVFark() const;
  double GetIndKdvKKEGMatrah() const;
  double GetKKEGGenelFarkKDVToplami() const;

  const QString& GetIndMuhKod() const { return FIndMuhKod; }
  const QString& GetGiderMuhKod() const { return FGiderMuhKod; }
  const QString& GetIndKDVMuhKod() const { return fIndMuhKDVKod; }
  // Whether the accounts are taken per stock account rather than from the branch's three.
  bool PerStockAccount() const { return fMuhStokBaz; }
  const QString& GetGekapAlisMuhKod() const { return FGekapAlisMuhKod; }
  const QString& GetGekapAlisAmbMuhKod() const { return FGekapAlisAmbMuhKod; }
  const QString& GetGekapAlisIadeMuhKod() const { return FGekapAlisIadeMuhKod; }
  const QString& GetGekapAlisIadeAmbMuhKod() const { return FGekapAlisIadeAmbMuhKod; }
  const QString& GetGekapSatisMuhKod() const { return FGekapSatisMuhKod; }
  const QString& GetGekapSatisAmbMuhKod() const { return FGekapSatisAmbMuhKod; }
  const QString& GetGekapSatisIadeMuhKod() const { return FGekapSatisIadeMuhKod; }
  const QString& GetGekapSatisIadeAmbMuhKod() const { return FGekapSatisIadeAmbMuhKod; }
  // The recycling contributions of the lines' products (of marked stocks only), and of their packaging.
  double GetGekapTutar() const;
  double GetGekapAmbTutar() const;

  // Sums per account, with accounts taken per stock: non-deductible VAT, VAT detail and expense.
  std::map<QString, TKKEGDetails> DictKDVHes, DictKDVDetHes, DictGiderHes;

 private:
  bool FallsUnderRules(const TGnlKalem& line) const;
  const TKKEGDetails& Of(int line) const;
  void LowerVat(double vat_rate, double amount);
  void AddToAccounts(const TGnlKalem& line, const TKKEGDetails& entry);
  template <typename Field>
  double Sum(Field field) const;

  TGnlFat& FGnlfat;
  std::map<int, TKKEGDetails> Dictionary;
  QString FIndMuhKod, FGiderMuhKod, fIndMuhKDVKod;
  bool fMuhStokBaz = false;
  int fIndMuhStokBaz = 0, fGiderMuhStokBaz = 0, fIndMuhKdvStokBaz = 0;
  QString FGekapAlisMuhKod, FGekapAlisAmbMuhKod, FGekapAlisIadeMuhKod, FGekapAlisIadeAmbMuhKod;
  QString FGekapSatisMuhKod, FGekapSatisAmbMuhKod, FGekapSatisIadeMuhKod, FGekapSatisIadeAmbMuhKod;
};
