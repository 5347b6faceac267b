#pragma once

#include "finance/banks/transfers/transfer_kinds.h"
#include "reporting/printing/design_print.h"

class TDataSet;

// A bank transfer printed by its design, or mailed to its counter account.
class TBankaBasimObj : public TDizaynBasimObj {
 public:
  using TDizaynBasimObj::TDizaynBasimObj;

  // The log row the object prints; it stands on the transfer.
  void SetBnkLogTraQ(const TDataSet* log) { log_ = log; }

  QString FCariAd;
  TBnkLogTraOpType FBasimIslemTipi = dtCariHvl;
  QString BasimRefNo;
  QString BasimDekontNo;
  TDateTime BasimTarih = 0;
  bool BasimToplu = false;
  QString FPDFPath;

  void DizaynBasim() override;

 private:
  int GetModulID() const override;
  QString GetDLLName() const override;
  void EPostaHazirlik() override;
  void BasimHazirlik() override;
  void StandartEPosta() override;
  void DizaynEPosta() override;
  void DoSetPasswordToPDF(QString& file_name) override;

  QString Value(const char* field) const;

  const TDataSet* log_ = nullptr;
};
