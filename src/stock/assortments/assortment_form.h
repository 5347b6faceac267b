#pragma once

#include <memory>

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TAsortiManager;
class TCustomEdit;
class TKavrelCxGrid;
class TKavLabel;
class TPageControl;

// "Asorti Tanımlama": the assortments, the pack quantities of the one shown, and the links of configurable
// stocks to assortments with one default assortment a stock.
class TFrmAsorti : public TFormChild {
 public:
  explicit TFrmAsorti(const FormOrigin& origin = {});
  ~TFrmAsorti() override;

 protected:
  void DoShow() override;
  void Activate() override;

 private:
  void BuildScreen() override;
  Node MasterPage();
  Node LinksPage();
  void SetUpHeaders();
  void HeaderShown();
  void CodeLeft();
  void MainFeatureLeft();
  void MainValueLeft();
  void FeatureLeft();
  void CheckHeader();
  void PrepareGrid(const QString& code);
  void SaveQuantities();

  void PageChanged();
  void LoadLinks();
  void LinkEdited(int record, int column);
  void ToggleDefault();
  void AddLink();
  void DeleteLink();
  void SaveLinks();
  void QuickAssign();

  TXQuery xqSabit{this};
  std::unique_ptr<TAsortiManager> manager_;
  QStringList FSilList;  // the links deleted on screen: stock, "=", assortment
  QString FIleriKisit;   // the last confirmed quick assignment

  TPageControl* pages_ = nullptr;
  TCustomEdit* code_ = nullptr;
  TCustomEdit* description_ = nullptr;
  TCustomEdit* main_feature_ = nullptr;
  TCustomEdit* main_value_ = nullptr;
  TCustomEdit* feature_ = nullptr;
  TKavLabel* info_ = nullptr;
  TKavrelCxGrid* matrix_ = nullptr;
  TKavrelCxGrid* links_ = nullptr;
};

// The quick assignment: a restriction of the configurable stocks and the assortment to give them.
struct QuickAssignment {
  QString stocks;  // a condition on STOKANAESNEK; empty for all
  QString assortment;
};
bool AskQuickAssignment(QuickAssignment& answer);
