#pragma once

#include "forms/child_form.h"
#include "stock/definitions/code_history.h"

class TCustomEdit;
class TStrGrid;

// What a stock is called in the other companies of the installation, and since when; the system's entries
// can be seen, the user's own also changed and deleted.
class TStokKoduTarihcesi_Form : public TFormChild {
 public:
  explicit TStokKoduTarihcesi_Form(const QString& stock_code);

 protected:
  void Activate() override;
  void RecordCommand(TKavDS command) override;

 private:
  void BuildScreen() override;
  void KayitlariOlustur(const QString& code);
  void FillRecords();
  void BaslangicDegerleriniDoldur();
  void LoadRecord(int index);
  void StokTarihceDoDoubleClick();
  void SetDBButtons(bool all);
  void StockCodeLeft();
  void CompanyLeft();
  void ChoosePreviousCode();
  bool KayitDoBeforePost(bool editing);
  void Save();
  void Delete();
  void Cancel();

  QString FStokKodu;
  QString pDBName;
  int FCurrentIndex = -1;
  TStokTarihceEngine FStokTarihceEngine;

  TCustomEdit* stock_ = nullptr;
  TCustomEdit* stock_name_ = nullptr;
  TCustomEdit* company_ = nullptr;
  TCustomEdit* previous_ = nullptr;
  TStrGrid* grid_ = nullptr;
};

void StokKoduTarihcesiGoster(const QString& stock_code);
