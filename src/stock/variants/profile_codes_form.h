#pragma once

#include <QStringList>
#include <map>

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "stock/variants/variant_features.h"

class QTreeWidget;
class TCustomEdit;
class TKavCheckBox;
class TKavrelCxGrid;
class TPageControl;

// One configurable stock's profile, the values of each feature that it uses, and the matrix of its codes: a
// row for each combination of the other features, a column for each value of the column feature.
class TfrmEsnProfYapKod : public TFormChild {
 public:
  TfrmEsnProfYapKod(const FormOrigin& origin, const QString& stock = {});

 private:
  void BuildScreen() override;
  Node ProfilePage();
  Node ValuePage();
  Node CodePage();
  void SetUpProfile();

  QString Stock() const { return stock_code_; }
  void StockLeft();
  void PositionLeft();
  void FeatureLeft();
  void CheckLine();
  int NextPosition() const;
  bool HasColumnFeature() const;
  bool MayLeavePage();
  void PageChanged();

  void BuildTree();
  bool EveryFeatureTicked() const;
  QString TickedRestriction() const;
  void MakeAutomatically();

  void BuildMatrix();
  bool IsCodeColumn(int column) const;
  void ToggleCell(int record, int column);
  void CreateCode(int record, int column);
  void DeleteCode(int record, int column);
  void ForCells(bool create, int only_record, int only_column);

  QString fstokkodu_;
  QString stock_code_;
  bool from_create_ = true;
  TXQuery profile_{this};
  TPageControl* pages_ = nullptr;
  TCustomEdit* stock_ = nullptr;
  TCustomEdit* stock_name_ = nullptr;
  TCustomEdit* position_ = nullptr;
  TCustomEdit* feature_ = nullptr;
  TCustomEdit* feature_name_ = nullptr;
  TKavCheckBox* column_ = nullptr;
  TKavCheckBox* assortment_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  TCustomEdit* start_code_ = nullptr;
  TCustomEdit* info_ = nullptr;
  TKavrelCxGrid* matrix_ = nullptr;

  // The matrix: the row features and the column feature with the ticked values.
  TEsnOzellikler features_;
  QString column_feature_;
  QStringList column_values_;
  int first_code_column_ = 0;
  // By the values of a row and the column's value: the code.
  std::map<QStringList, QString> codes_;
};
