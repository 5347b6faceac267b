#pragma once

#include "stock/reports/stock_pre_query.h"

class TProjeRehber;

// The id of the report that the stock card opens, which keeps drafts of its own.
inline constexpr char kMovementCardReport[] = "955CE99F-B676-4C8D-9DBE-570B8428A200";

// "Stok Hareket İcmali": the ins and outs of all time by kind of movement, for each stock or, as a summary,
// for all.
class TstokHareketicmali : public TStokRap_OnSorguForm {
 public:
  explicit TstokHareketicmali(const FormOrigin& origin = {});

  void RaporBtn1Click() override;
  // Runs at once for that one stock, in detail, as the stock card asks.
  void RunForStock(const QString& code);

 protected:
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TKavCheckBox* icmal = nullptr;
  TProjeRehber* PrjRhb = nullptr;
};
