#pragma once

#include <array>

#include "reporting/prequery/pre_query_form.h"

class TFrYapKodSorgula;

// The fields that a company has added to the stock card.
inline const TKulSahaItem kStockUserFields{"TBLSTSABITSAHATABLOESLEME", "STOK_KODU"};

// The pre-query form of the stock reports: its fields are those of STOKANA, and a page of quick restrictions
// narrows the stocks by their codes.
class TStokRap_OnSorguForm : public TOnSorguForm {
 public:
  enum StockView { kStocks, kVariants };  // STOKANA, STOKANAESNEK

  explicit TStokRap_OnSorguForm(const FormOrigin& origin = {}, StockView view = kStocks);

  // For the stock card, which runs a report on its own stock.
  void SetStockCode(const QString& code);
  // The variants that the user chose, as a condition on ESNYAPMASOTR; empty when none are.
  QString YapKodKisit() const;

 protected:
  std::vector<PageNode> OwnPages() override;
  // What a report adds to the page of quick restrictions, after the codes.
  virtual std::vector<FieldEntry> QuickPageFields() { return {}; }
  std::vector<RestrictionEntry> KolayKisitlar() const override;
  // Whether the report narrows its rows by variant codes; only such a report offers the variant-code frame.
  virtual bool UsesVariantCodes() const { return false; }
  // Whether the variant-code frame and the variant filter take part: the report uses them and the module has
  // configurations.
  bool GetEsnekVarmi() const;

  // Whether the report reads each stock's total over all warehouses (the row of warehouse 0), which a
  // warehouse condition among the restrictions would leave empty: such a run is refused and says why.
  virtual bool ReadsWarehouseTotals() const { return false; }
  void CheckChoices() const override;

  // Whether any quick restriction is entered.
  bool KlasikKisitVarMi() const;
  // The quick restrictions as conditions on STSABIT, the first after "WHERE" unless the query has one.
  void KisitStokKoduGrupKoduKod1Kod2(TXQuery& query, bool put_and) const;

  TTabSheet* GenelKisit_TSheet = nullptr;
  // The stock code, the group code and codes 1 to 5.
  std::array<TCustomEdit*, 7> QuickEdits = {};
  TKavCheckBox* cbSadeceEsnekStok = nullptr;
  TFrYapKodSorgula* FrYapKod = nullptr;
};

// The captions of the columns of STOKANA and STOKANAESNEK, in their order.
QStringList StockFieldCaptions();
// The captions of the columns of a dataset over STOKANATOPLAM, the stock totals of all branches, in its
// order; a column without one keeps its name.
QStringList StockTotalsFieldCaptions(const TDataSet& dataset);

// The number format of a cell with so many decimals.
QString StokRapSayiFormati(int decimals);
