#pragma once

#include "forms/kav_form.h"
#include "forms/screen_roles.h"

class TCustomEdit;
class TKavBitButton;
class TKavLabel;
class TPopupMenu;

// Runs the movement check over a range of stock codes: the balances, order deliveries and running totals that
// the movements feed are computed anew. The run can also be handed to the scheduler.
class THarKontrolForm : public TKavForm, public IKavrelScheduleTask {
 public:
  // Opened from a card or a movement, both ends hold that stock's code.
  explicit THarKontrolForm(const FormOrigin& origin = {}, const QString& stock_code = {});

 private:
  void BuildScreen() override;
  bool IsStock(const TCustomEdit& edit) const;
  void FirstCodeLeft();
  void Run();
  void HareketKontroluCalistir();
  void ZamanlanmisGorev();
  void ShowStatus(const QString& text);

  const QString FStokKodu;
  TCustomEdit* first_ = nullptr;
  TCustomEdit* last_ = nullptr;
  TKavBitButton* ok_ = nullptr;
  TKavLabel* status_ = nullptr;
  TPopupMenu* schedule_menu_ = nullptr;
};

// The check of the card's and the movement screen's menus.
void ShowMovementCheckFor(const QString& stock_code);
