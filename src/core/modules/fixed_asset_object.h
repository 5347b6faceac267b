#pragma once

#include "core/session/session.h"

// The session of the fixed-asset programs, whose desktop may call this library and fills these settings.
class TDG_VClass : public TBasisClass {
 public:
  TDG_VClass();
  explicit TDG_VClass(const TFRVMGlobal& host_settings);
  ~TDG_VClass() override;

  const QString& Sirket_Kodu() const { return company_code_; }
  void SetSirket_Kodu(const QString& code);

  static constexpr int kParametersNotLoaded = 254;
  bool ParamLoaded() const { return Doviz_Cevrim != kParametersNotLoaded; }

  // Takes the account-code rules from a branch of the commercial company that the assets are integrated with.
  void FillIslemHesKodlari(TDataBaseType type, const QString& database, const QString& user,
                           const QString& password, int branch);
  using TBasisClass::FillIslemHesKodlari;

  QString GetSGProviderClassName() const override;

  int Firma_Dov_Tipi = 0;
  int Doviz_Cevrim = 0;
  int SonDegerYil = 0;  // year and month of the last valuation
  int SonDegerAy = 0;
  int MaliBasAy = 0;    // first month of the fiscal year
  int DonemSayisi = 0;  // number of periods
  int cari_yil = 0;
  bool Entegre = false;
  bool AylikAmortisman = false;    // monthly depreciation
  bool EskiKistalyum = false;      // the old partial-period method
  bool MikMuhaAktarilsin = false;  // quantities go to accounting
  TDateTime EnfMuhDevTar = 0;      // carry-over date and currency of inflation accounting
  int EnfMuhDovTipi = 0;

 protected:
  QString GetOwnTblWhrFN() const override { return "Sirket_Kodu"; }

 private:
  void Attach();

  QString company_code_;
};

extern constinit thread_local TDG_VClass* CurrentDGVClass;
