#pragma once

#include "stock/reports/stock_pre_query.h"

// "İşlenen Sayım Kayıtları": each processed count line, with the movement that its processing wrote for the
// difference, that movement's serials, and whether the line has one.
class TIslenenSayimKayitlari : public TStokRap_OnSorguForm {
 public:
  explicit TIslenenSayimKayitlari(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  static void PadNumber(TCustomEdit& edit);

  TCustomEdit* operation_ = nullptr;
  TCustomEdit* count_code_ = nullptr;
  TKavCheckBox* unprocessed_ = nullptr;
};
