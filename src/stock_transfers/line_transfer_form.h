#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "stock/cards/stock_card.h"

class TCustomEdit;
class TEsnekYap;
class TRadioGroup;

// Moves the lines that an invoice holds for one stock onto another stock, warehouse or variant, for an
// invoice that was entered with the wrong one.
class THarVirmanForm : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }
  Node SourceFields();
  Node TargetFields();
  bool Cancelling() const;

  void SourceStockLeft();
  void TargetStockLeft();
  void AccountLeft();
  [[noreturn]] static void RefuseStock(const QString& code);
  void InvoiceNumberLeft();
  void LoadLines();
  void WarehouseLeft();

  void Transfer();
  QChar Direction() const;
  // False after focusing a variant that is no code of its stock.
  bool VariantsAreValid();

  TXQuery lines_{this};
  std::optional<StockCard> source_;
  std::optional<StockCard> target_;

  TCustomEdit* stock_ = nullptr;
  TCustomEdit* stock_name_ = nullptr;
  TCustomEdit* date_ = nullptr;
  TCustomEdit* invoice_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TCustomEdit* account_name_ = nullptr;
  TRadioGroup* kind_ = nullptr;
  TEsnekYap* source_variant_ = nullptr;
  TCustomEdit* target_stock_ = nullptr;
  TCustomEdit* target_name_ = nullptr;
  TCustomEdit* warehouse_ = nullptr;
  TCustomEdit* warehouse_name_ = nullptr;
  TEsnekYap* target_variant_ = nullptr;
  QWidget* cancel_ = nullptr;
};
