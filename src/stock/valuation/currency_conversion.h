#pragma once

#include <functional>

#include "stock/reports/stock_pre_query.h"

class TKavComboBox;
class TKavCheckBox;

// Who runs the conversion: the run form, which checks the dates itself, or a caller outside it.
enum TOrtam { otInternal, otExternal };

// Restates the movements of a date range in a currency of adjustment: each row's price and, where the
// movement is an issue or a return, its cost, into FIRMA_DOVTIP, FIRMA_DOVTUT and FIRMA_DOVMAL.
class TKavXDovEnfCevir {
 public:
  explicit TKavXDovEnfCevir(TOrtam ortam) : FOrtam(ortam) {}

  // Raises when a date is locked (outside callers) or the database refuses; rows written until then stay.
  void Calistir();

  // One statement for the whole range instead of a rate for each row.
  bool FIAS29 = false;
  QString FStokKodu, FGrupKodu, FKod1, FKod2, FKod3, FKod4, FKod5;
  bool FSubelerDahilEdilsin = false;
  TDateTime FTarih1 = 0, FTarih2 = 0;
  int FDovTip = 0;  // the KUR row
  int FDovTur = 0;  // 0 transfer buying ... 3 banknote selling
  // Called with each progress text.
  std::function<void(const QString&)> OnInfoYaz;

 private:
  bool KisitVarMi() const;
  QString KisitlariEkle() const;
  void InfoYaz(const QString& text);
  void Bulk();
  void RowByRow();
  QString RangeClause() const;

  const TOrtam FOrtam;
};

// "Döviz/Enflasyona Göre Çevrim": chooses the range, the currency of adjustment and its rate, and converts.
class TDovFiyOl_Form : public TStokRap_OnSorguForm {
 public:
  using TStokRap_OnSorguForm::TStokRap_OnSorguForm;

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  void FormReady() override;

 private:
  bool IrsaliyeHareketiVarMi(const QString& waybill) const;
  void DovTipExit();
  bool ShowCurrencyName();
  [[noreturn]] void RefuseCurrency();
  void Schedule();

  TCustomEdit* Tar__1 = nullptr;
  TCustomEdit* Tar__2 = nullptr;
  TCustomEdit* DovTip = nullptr;
  TCustomEdit* DovIsim = nullptr;
  TKavComboBox* DovTur = nullptr;
  TKavCheckBox* SubeDahil = nullptr;
  bool IAS29 = false;
};
