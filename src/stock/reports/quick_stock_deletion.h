#pragma once

#include "stock/reports/stock_pre_query.h"

class TMemo;

// "Hızlı Stok Silme": deletes the stock cards of the chosen range that no movement, order, dispatch or offer
// line names. The report button runs the deletion.
class TFrmHareketsizStokSil : public TStokRap_OnSorguForm {
 public:
  explicit TFrmHareketsizStokSil(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  std::vector<PageNode> OwnPages() override;
  void FormReady() override;

 private:
  // The candidates: stock cards of the range that nothing refers to.
  QString CandidateQuery() const;
  // Deletes one card; false when the user stops after an error.
  bool Delete(TXQuery& deletion, const QString& code);
  void ShowOutcome();

  TKavCheckBox* chkWarning = nullptr;
  TTabSheet* TsErrorList = nullptr;
  TMemo* mmError = nullptr;
  int deleted_ = 0;
  bool configuration_met_ = false;
};
