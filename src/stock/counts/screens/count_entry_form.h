#pragma once

#include <array>
#include <memory>

#include "controls/lookups/lookup_request.h"
#include "controls/shared/background_worker.h"
#include "forms/child_form.h"
#include "forms/links/form_link.h"
#include "platform/data/memory_dataset.h"
#include "stock/counts/entry/entry_engine.h"
#include "stock/counts/templates/template_fetch.h"

class TEsnekYap;
class TKavCheckBox;
class TKavComboBox;
class TKavLabel;
class TCustomEdit;
class TGrid;

// The count lines of one count code, typed one after another: who counted how much of which stock where,
// on which day. The identifying inputs can be pinned so that they stay for the next line; a line whose
// identity is typed again is loaded, so that saving changes it (or, when counting is cumulative, adds to it).
class TSayimGirisiFrm : public TFormChild {
 public:
  explicit TSayimGirisiFrm(const FormOrigin& origin = {});

  TSayimGirisEngine& Engine() { return engine_; }

 private:
  void BuildScreen() override;
  void Activate() override;
  void DataImportWizardShow(const QString& file_name) override;
  void LocateImportControl(const QString& field_name, TKavFieldProperties& field) override;
  void ResetImportRowStatus(TBaseExcel& row) override;
  void BeforeDataImportProgress(ImportRows& rows, const ImportProgress& progress,
                                TDataImportPolicyFlags policy) override;
  void ImportData(ImportRows& rows, const ImportProgress& progress) override;
  void RecordCommand(TKavDS command) override;
  bool HasTypedChanges() const override;
  Node Inputs();
  Node Tools();

  void CountCodeLeft();
  void CounterLeft();
  void StockLeft();
  void WarehouseLeft();
  void CellLeft();
  void ProjectLeft();
  void QuantityEntered();
  void QuantityLeft();
  void DateLeft();
  void LookUpKey();
  void ShowBalance();
  void FillUnits(const QString& stock);

  void Reset(bool move_focus = true);
  void ApplyPins();
  LookupRequest CellLookup() const;
  void ForgetTyping();
  void NoteTyping();
  // The inputs of a line that a clerk types into or fills from their lookups.
  std::array<TCustomEdit*, 7> LineInputs() const;
  void Load(const TSayimGirisEkr& line);
  void Save();
  void LinePassed();
  void DeleteCurrent();
  void Refresh();
  void RowChosen();
  void ChoiceEdited(int record);
  const TSayimGirisEkr* Find(int key, bool cells) const;
  // The line that the inputs show; null for a new one.
  const TSayimGirisEkr* Current() const;
  void Status(const QString& text = {});
  bool ListIsEmpty();

  void SelectAll(bool selected);
  void DeleteSelected();
  void PrintList();
  void OpenProcessing();
  void CancelProcessings();
  void ZeroUncounted();
  void FetchFromTemplate();
  void Merge();

  bool Pinned(TKavCheckBox* pin) const;
  // Whether the focus leaves the input for an earlier one or for the list.
  bool GoingBack(const QWidget* from) const;
  TKavFormLink CounterLink() const;

  TSayimGirisEngine engine_;
  int optional_serial_fields_ = -1;  // SERIPARAM's OPSIYONEL_SAHALAR; -1 until it is read
  int current_ = 0;                  // INCKEYNO of the line being edited
  bool current_cells_ = false;       // and whether it is a line of a cell
  QString last_key_;
  SerialList serials_;
  SerialList cumulative_serials_;
  TMemDataSet rows_;

  bool typed_ = false;
  bool uses_cells_ = false;  // the warehouse typed keeps cells
  TCustomEdit* code_ = nullptr;
  TCustomEdit* code_name_ = nullptr;
  TCustomEdit* date_ = nullptr;
  TCustomEdit* counter_ = nullptr;
  TCustomEdit* counter_name_ = nullptr;
  TCustomEdit* stock_ = nullptr;
  TCustomEdit* stock_name_ = nullptr;
  TEsnekYap* variant_ = nullptr;
  TCustomEdit* warehouse_ = nullptr;
  TCustomEdit* warehouse_name_ = nullptr;
  TCustomEdit* cell_ = nullptr;
  TCustomEdit* project_ = nullptr;
  TCustomEdit* project_name_ = nullptr;
  TCustomEdit* description_ = nullptr;
  TKavComboBox* unit_ = nullptr;
  TCustomEdit* quantity_ = nullptr;
  TCustomEdit* balance_ = nullptr;
  TKavCheckBox* pin_date_ = nullptr;
  TKavCheckBox* pin_counter_ = nullptr;
  TKavCheckBox* pin_stock_ = nullptr;
  TKavCheckBox* pin_variant_ = nullptr;
  TKavCheckBox* pin_warehouse_ = nullptr;
  TKavCheckBox* pin_cell_ = nullptr;
  TKavCheckBox* pin_project_ = nullptr;
  TKavLabel* status_ = nullptr;
  TGrid* grid_ = nullptr;
  QWidget* fetch_ = nullptr;
  std::unique_ptr<TKavBackgroundWorker> worker_;
  std::unique_ptr<TSayimSablondanGetirParam> fetch_parameters_;
};
