#pragma once

#include <array>
#include <optional>

#include "forms/child_form.h"
#include "stock/cards/stock_card.h"
#include "stock/serials/serial_list.h"

class TCustomEdit;
class TKavComboBox;
class TKavBitButton;
class TEsnekYap;
struct QuickEntryRow;

// Books the conversion of one stock into another in one go: an issue, a receipt and, when their quantities
// differ, a movement of a third stock that takes up the difference.
class TStokHarHizForm : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  enum Line { kIssueLine, kReceiptLine, kDifferenceLine };

  struct LineControls {
    TCustomEdit* stock = nullptr;
    TCustomEdit* name = nullptr;
    TCustomEdit* date = nullptr;
    TCustomEdit* price = nullptr;
    TCustomEdit* kind = nullptr;  // the text of the issue's kind, on the other two lines
    TCustomEdit* warehouse = nullptr;
    TCustomEdit* quantity = nullptr;
    TCustomEdit* voucher = nullptr;
    TCustomEdit* description = nullptr;
    TCustomEdit* project = nullptr;
    TEsnekYap* variant = nullptr;
    std::optional<StockCard> card;
    SerialList serials;
  };

  void BuildScreen() override;
  bool HasTypedChanges() const override;
  Node LineFields(Line line);
  void Enable(QWidget* control, bool enabled);
  // Whether the user is on the way to the cancel button, which every field check lets pass.
  bool Cancelling() const;

  void StockLeft(Line line);
  void EnableEntry(Line line, bool enabled);
  void IssueDateLeft();
  void CopyToReceipt();
  void IssueQuantityLeft();
  void ReceiptQuantityLeft();
  void DifferenceQuantityLeft();
  void OpenOrCloseDifference();
  void OpenDifference(bool open);
  void AskForSerials(Line line, QChar direction);
  void WarehouseLeft(Line line);
  void ProjectLeft(Line line);
  // Refuses an empty or unknown stock code, saying which.
  [[noreturn]] static void RefuseStock(const QString& code);

  void Save();
  void CheckComplete();
  QuickEntryRow RowOf(Line line) const;
  bool DifferenceOpen() const;
  void ClearLines();

  std::array<LineControls, 3> lines_;
  TKavComboBox* kind_ = nullptr;
  TKavBitButton* cancel_ = nullptr;
  bool typed_ = false;
};
