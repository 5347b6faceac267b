#pragma once

#include <QList>
#include <optional>

#include "controls/lookups/lookup_request.h"
#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "stock/counts/processing/processing_engine.h"
#include "stock/counts/screens/count_settings.h"

class QLineEdit;
class TKavCheckBox;
class TKavComboBox;
class TPageControl;

// The processings of detailed counts: the user names a count code, its restrictions and the settings of the
// difference movements, looks at what they would write in the count monitor, processes and cancels.
class TSayimIslemeFrm : public TFormChild {
 public:
  explicit TSayimIslemeFrm(const FormOrigin& origin = {});

 private:
  void BuildScreen() override;
  void Activate() override;
  void RecordCommand(TKavDS command) override;
  bool HasTypedChanges() const override;
  Node SelectionPage();
  Node ProcessingPage();

  void OperationLeft();
  void CountCodeLeft();
  void WarehouseLeft();
  void CellLeft();
  void CheckExists(TCustomEdit* edit, const QString& table, const QString& column, int refusal,
                   int caption = 0);
  void OffsetClicked();
  void RowChosen();

  void Load(const TSayimIsleme& record);
  void Reset();
  void ForgetTyping();
  void NoteTyping();
  // Every edit but the operation number.
  QList<QLineEdit*> Inputs() const;
  TSayimIsleme Built() const;
  void SetCellInputs(bool on_load);
  LookupRequest CellLookup() const;
  void SetButtons();
  void Refresh();
  const TSayimIsleme* Current() const;

  void Save();
  void Delete();
  void Process();
  void Cancel();
  void Monitor();

  TSayimIslemeEngine engine_;
  std::optional<QString> current_;  // the operation number of the record being edited
  TXQuery list_{this};
  TXQuery settings_{this};
  CountAccountEdits accounts_;

  TPageControl* pages_ = nullptr;
  bool typed_ = false;
  TCustomEdit* operation_ = nullptr;
  TCustomEdit* count_code_ = nullptr;
  TCustomEdit* count_name_ = nullptr;
  TCustomEdit* warehouse_ = nullptr;
  TCustomEdit* project_ = nullptr;
  TCustomEdit* cell_ = nullptr;
  TCustomEdit* cell_group_ = nullptr;
  TCustomEdit* stock_ = nullptr;
  TCustomEdit* group_ = nullptr;
  TCustomEdit* product_group_ = nullptr;
  TCustomEdit* codes_[5] = {};
  TCustomEdit* movement_date_ = nullptr;
  TCustomEdit* cost_date_ = nullptr;
  TCustomEdit* balance_date_ = nullptr;
  TKavComboBox* cost_type_ = nullptr;
  TCustomEdit* description_ = nullptr;
  TKavCheckBox* offset_ = nullptr;
  TKavCheckBox* surpluses_ = nullptr;
  QWidget* offset_group_ = nullptr;
  QWidget* process_ = nullptr;
  QWidget* cancel_ = nullptr;
};

// What a processing would write, or wrote: one row a movement, with its serials.
void ShowCountMonitor(QWidget* owner, const SayimPreviewList& lines, bool with_balance);
