#pragma once

#include "stock/reports/stock_pre_query.h"

class TGroupBox;
class TRadioGroup;

// "Kavrel Sipariş Önerisi": computes and stores, for a day, what each chosen usage row asks to be ordered.
class TReplanishFrm : public TStokRap_OnSorguForm {
 public:
  explicit TReplanishFrm(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  void FormReady() override;

 private:
  // Puts the focus in the edit and ends the run.
  void Refuse(QWidget* edit);
  // Both edits of a range, as numbers; an empty pair is no range when it may be one.
  std::optional<std::pair<int, int>> Range(TCustomEdit* first, TCustomEdit* last, bool empty_allowed);

  TCustomEdit* Tarih = nullptr;
  TGroupBox* SubeGrupM = nullptr;
  TKavCheckBox* SubeDah = nullptr;
  TCustomEdit* SubeAra__1 = nullptr;
  TCustomEdit* SubeAra__2 = nullptr;
  TRadioGroup* SubeGrup = nullptr;
  TGroupBox* DepoGrupM = nullptr;
  TCustomEdit* DepoKod__1 = nullptr;
  TCustomEdit* DepoKod__2 = nullptr;
  TRadioGroup* DepoGrup = nullptr;
};
