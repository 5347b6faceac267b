/*
 * Declares the child form for a configurable stock's features: edits for the stock, a position and
 * a feature, each with its leave handler, above one query member that holds the lines.
 */
#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;

// The features of a configurable stock's variants, in their order.
class TfrmConfigProfile : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  void StockLeft();
  void PositionLeft();
  void FeatureLeft();
  void CheckLine();
  int NextPosition() const;
  QString Stock() const;

  TXQuery lines_{this};
  TCustomEdit* stock_ = nullptr;
  TCustomEdit* stock_name_ = nullptr;
  TCustomEdit* position_ = nullptr;
  TCustomEdit* feature_ = nullptr;
  TCustomEdit* feature_name_ = nullptr;
};
