#pragma once

#include <memory>

#include "stock/costing/run/cost_run_settings.h"
#include "stock/reports/stock_pre_query.h"

class TKavComboBox;
class TKavXStokMaliyet;
class TRadioGroup;
class TSchedulerTask;

// The screen from which a cost run starts: the stocks are chosen as for a stock report, the period and the
// options on a page of their own. It can also hand the run to the host's scheduler.
class TMaliyetOl_Form : public TStokRap_OnSorguForm {
 public:
  explicit TMaliyetOl_Form(const FormOrigin& origin = {});
  ~TMaliyetOl_Form() override;

  void RaporBtn1Click() override;
  QSize sizeHint() const override;

  // The run that the screen asks for, over the chosen period.
  CostRunSettings Settings() const;
  // The task that the scheduler would get.
  TSchedulerTask ScheduledTask() const;

 protected:
  std::vector<PageNode> OwnPages() override;
  void DoCreate() override;
  void Activate() override;

 private:
  Node OptionsPage();
  void SubeDahilClick();
  void cbTumDonemClick();
  void cbEkMaliyetClick();
  void BitTarihExit();
  void ZamanlanmGrev1Click();
  void MyInfo(const QString& text);
  void IadeKontrolOncesi(const QStringList& stocks);
  void SetUpReportMenu();

  // Shows the options page and focuses the control; false ends the click.
  bool Require(bool valid, QWidget* control);
  bool InputsAreValid();
  void Run(const CostRunSettings& settings, bool last);

  std::unique_ptr<TKavXStokMaliyet> objStokMal;
  bool FSubeMaliyettenGeldi = false;
  bool FIadeControlled = false;

  TTabSheet* MaliyetTSheet = nullptr;
  TCustomEdit* BasTarih = nullptr;
  TCustomEdit* BitTarih = nullptr;
  TKavCheckBox* SubeDahil = nullptr;
  TKavCheckBox* SatIadeIgnore = nullptr;
  TRadioGroup* rgTurKisitlamasi = nullptr;
  TKavComboBox* cbMalMerkezSube = nullptr;
  TKavCheckBox* cbSubeBaz = nullptr;
  TCustomEdit* seTur = nullptr;
  TKavComboBox* cbMalTipi = nullptr;
  TKavCheckBox* cbTumDonem = nullptr;
  TKavCheckBox* cbOncekiDonemler = nullptr;
  TKavCheckBox* cbEkMaliyet = nullptr;
  TKavCheckBox* cbSerbestDag = nullptr;
  TKavCheckBox* cbYapKodBazindaMaliyet = nullptr;
  TKavCheckBox* cbProjeBazindaMaliyet = nullptr;
};
