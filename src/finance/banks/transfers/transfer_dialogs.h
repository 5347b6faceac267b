#pragma once

#include <QString>

#include "forms/kav_form.h"
#include "platform/base/date_time.h"

class TCustomEdit;
class TDataSet;
class QWidget;

// The receipt number and day of a batch of transfers to print; either may stay empty.
class TfrmHvlEftBasSor : public TKavForm {
 public:
  TfrmHvlEftBasSor(const TDataSet* log, const QString& restriction);

  QString FRetDekontNo;
  TDateTime FRetTarih = 0;

 protected:
  void BuildScreen() override;
  Node BatchFields();
  // Keeps the dialog open, with the focus on the field, unless the receipt number or day names transfers.
  void CheckBatch();

  const TDataSet* log_;
  QString restriction_;
  TCustomEdit* receipt_ = nullptr;
  TCustomEdit* day_ = nullptr;
};

// The Word template of a transfer instruction and, for a batch, its receipt number and day.
class TfrmBnkTalBas : public TfrmHvlEftBasSor {
 public:
  TfrmBnkTalBas(const TDataSet* log, const QString& restriction, bool batch, int module, int program,
                const QString& template_file);

  QString FSablonIsmi;

 private:
  void BuildScreen() override;
  void Accept();

  bool batch_;
  int module_;
  int program_;
  QString template_file_;
  TCustomEdit* template_ = nullptr;
  QWidget* batch_panel_ = nullptr;
};

// The day of a reverse entry: kind 1 reads the bank log, any other the collateral movements.
class TFrmTersKayTar : public TKavForm {
 public:
  TFrmTersKayTar(const TDataSet* log, const QString& restriction, int kind);

  TDateTime FRetTarih = 0;

 private:
  void BuildScreen() override;

  const TDataSet* log_;
  QString restriction_;
  int kind_;
  TCustomEdit* day_ = nullptr;
};
