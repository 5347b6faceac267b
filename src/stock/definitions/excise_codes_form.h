#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavrelGrid2;
class TPageControl;

// The special consumption tax codes, and under each the price ranges with their rates. The ranges of a code
// may not overlap; both limits belong to the range.
class TfrmOtvKodTanim : public TFormChild {
 public:
  using TFormChild::TFormChild;

 protected:
  void DoShow() override;
  void Activate() override;

 private:
  void BuildScreen() override;
  Node CodesPage();
  Node RangesPage();
  void SetUpQueries();
  void PageChanged();
  void CheckRange();

  QString currKod;
  TXQuery xqOtvMas{this};
  TXQuery xqOtvTra{this};

  TPageControl* pages_ = nullptr;
  TCustomEdit* code_ = nullptr;
  TCustomEdit* info_ = nullptr;
  TCustomEdit* lower_ = nullptr;
  TCustomEdit* upper_ = nullptr;
  TCustomEdit* rate_ = nullptr;
  TKavrelGrid2* ranges_grid_ = nullptr;
};

// Whether no other range of the code shares a price with this one.
bool LimitCakismiyorMu(const QString& code, double lower, double upper, int own_key);
