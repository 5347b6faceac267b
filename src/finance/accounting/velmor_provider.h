#pragma once

#include <memory>

#include "database/dataset/stored_procedure.h"
#include "finance/accounting/provider.h"

// One journal voucher line, as the online provider fills it and KSP_MUHFIS_DBOP writes it.
struct MuhFis_rec {
  int AY_KODU = 0;
  QString FISNO;
  int SIRA = 0;
  QString HES_KOD;
  TDateTime TARIH = 0;
  QChar BA;  // 1 debit, 2 credit
  QString ACIKLAMA;
  double TUTAR = 0;
  double MIKTAR = 0;
  QString REF_KOD;
  QString ACIKLAMA2;
  int DOVIZTIP = 0;
  double DOVIZTUT = 0;
  int FIRMADOVTIP = 0;
  double FIRMADOVTUT = 0;
  QChar UPDATEKODU;
  TDateTime EVRAKTARIHI = 0;
  QString HESAPISMI;
  QChar YONTEM;
  QString ENTEGREFKEY;
  QString PROJE_KODU;
  int VADEGUNU = 0;
  QChar YEDEK5;
  int SUBE_KODU = 0;
  int ISLEMSIRANO = 0;
  QChar KAYITSEKLI;
  QString GUID;
  QString MGECDK;
  QString ISLEMTIPI;
  QString BELGE_TIPI;  // the e-ledger's document data
  QString BELGE_NO;
  TDateTime BELGE_TARIH = 0;
  QString ODEME_TURU;
  QString KAYNAKDOVKUR;
  int YIL_KODU = 0;
  int KULL_ID = 0;
};

// The base of the providers that know the vouchers: whether a re-saved document's earlier posting is reversed
// or deleted, and the writer of a voucher line with its e-ledger row and, in foreign-currency and inflation
// accounting, its difference line.
class TVelmorARProvider : public TBaseARProvider {
 public:
  using TBaseARProvider::TBaseARProvider;
  ~TVelmorARProvider() override;

  void SetProcessOld(bool value) { process_old_ = value; }
  bool IsProcessingOld() const { return GetConnectInfo() ? process_old_ && old_found_ : process_old_; }

 protected:
  // The user's letter reverses the company's reverse-entry switch, as in ChooseProvider.
  void DoProcessOld(const QString& integration_key) override;
  void DoProcessNew(const QString& branch) override { DoPostNew(branch); }

  virtual void DoReverseOld(const QString& integration_key) = 0;
  virtual void DoDeleteOld(const QString& integration_key) = 0;
  virtual void DoPostNew(const QString& branch) = 0;

  void ReadCurrencySettings();
  // Writes one voucher line: one MUHFIS row, or two with an inflation-difference line. `written` is set once
  // a row was written; `passes` tells how many rows the line took.
  void WriteMuhFisLine(MuhFis_rec line, bool& written, int& passes);
  static void NormalizeMuhFisItem(MuhFis_rec& line);

  // The amount decimals of the journal voucher program, read once.
  int VoucherAmountDecimals();

  bool IsInverse = false;
  bool process_old_ = false;
  bool ProcessLog = false;
  QString FTopYontem;
  QString FDovizliMuhasebe;
  QString FEnfDovizliMuh;

 private:
  void SetMuhFisParams(MuhFis_rec& line, TKSPCall& call);
  int voucher_decimals_ = -1;
  std::unique_ptr<TXQuery> edefter_query_;
  std::unique_ptr<TKSPCall> line_call_;
  void WriteEDefterRow(const MuhFis_rec& line);
};
