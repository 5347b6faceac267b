#pragma once

#include <QPointer>
#include <map>

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "stock/balance/warehouse_switches.h"
#include "stock/cards/stock_card.h"
#include "stock/movements/movement.h"
#include "stock/serials/serial_list.h"

class TCustomEdit;
class TKavrelGrid2;
class TKavSpeedButton;

// The movements of one stock with its totals. Rows that no document wrote are entered, changed and deleted
// here.
class TDBEsnekYap;

class TStokHarForm : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  Node StockHeader();
  Node RowFields();
  Node VariantFields();
  Node RowSaver();
  Node Totals();
  void SetUpDataSet();

  // The stock.
  bool StokYukle(const QString& typed);
  void ShowStock(const std::optional<StockCard>& card);
  void StockCodeLeft();
  void KomsuStokAc(bool next);
  bool SubelerDahilMi() const;
  void ReadCard();
  void ReadTotals();
  void ReadCardAndTotals();
  // A control of the row, found by its name once; the names are the literals of the callers, kept by address.
  QWidget& Control(const char* name);

  // The row.
  std::optional<TStharData> CurrentRow() const;
  // The row that the pop-up menu acts on: the list's focused one while the list has the focus, else the
  // form's.
  std::optional<TStharData> MenuRow() const;
  void StartRow();
  void EnableRowControls();
  void KindLeft();
  void AskForCurrency();
  void QuantityLeft();
  void BeforeCombination();
  void AfterCombination();
  void UseRecordsOfTheRow();
  void VariantLeft();
  void PrepareToPost();
  bool HasSerials() const;
  void SaveRow(const std::function<void()>& write);
  void SaveSerials();
  void Posted();
  void HoldRowControls();
  void ReleaseRowControls();
  void Deleted();

  TXQuery rows_{this};
  TXQuery totals_;
  std::map<const char*, QPointer<QWidget>> controls_;
  std::optional<StockCard> card_;
  // Whether the last code loaded found a card, which an older version does not show when it is locked.
  bool card_found_ = false;
  // Reads the card, at every save among others.
  TXQuery card_reader_;
  TStharData deleted_;
  // The serials of the row being entered, and the direction for which they were entered.
  SerialList serials_;
  QChar serials_direction_;
  // The rules of the row's warehouse, read by the checks before a save for its balance check.
  std::optional<WarehouseBalanceRules> warehouse_rules_;
  // The row as the save wrote it, from the write to AfterPost.
  std::optional<TStharData> written_;
  // Reads the warehouse and its rules at every save.
  TXQuery warehouse_reader_;
  // The row's controls wait for the row that follows a save to have its defaults.
  bool row_held_ = false;

  TCustomEdit* code_ = nullptr;
  TCustomEdit* name_ = nullptr;
  TCustomEdit* date_ = nullptr;
  TCustomEdit* warehouse_ = nullptr;
  TCustomEdit* quantity_ = nullptr;
  TCustomEdit* representative_ = nullptr;
  TCustomEdit* project_ = nullptr;
  TDBEsnekYap* variant_ = nullptr;
  TKavSpeedButton* all_branches_ = nullptr;
  TKavrelGrid2* list_ = nullptr;
};
