#include "stock/planning/abc_analysis_form.h"

#include <QStatusBar>

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "stock/planning/abc_analysis.h"

namespace {

namespace msg {
constexpr int kDone = 2132;
constexpr int kWorking = 2206;
}  // namespace msg

}  // namespace

TStokABCFrm::TStokABCFrm(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

Node TStokABCFrm::GeneralPage() {
  return Column{ranges_.Groups(GV().Sube_Sayisi() > 0 || GV().Kavrel_Sube() > 0), Spacer()};
}

void TStokABCFrm::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  ranges_.ClearChoices();
  for (TTabSheet* page : {KisitTabSheet, SiralamaTabSheet, PrintTabSheet})
    if (page) page->SetTabVisible(false);
  if (GenelKisit_TSheet) OnSorguPCont->SetActivePage(GenelKisit_TSheet);
  RaporBtn1->setText("&Tamam");
}

void TStokABCFrm::closeEvent(QCloseEvent* event) {
  TStokRap_OnSorguForm::closeEvent(event);
  if (StatusBarInfo) StatusBarInfo->clearMessage();
}

void TStokABCFrm::RaporBtn1Click() {
  try {
    const PlanningRanges::Chosen chosen = ranges_.Read();
    AbcAnalysisOptions options{.branches = chosen.branches,
                               .per_branch = chosen.per_branch,
                               .warehouses = chosen.warehouses,
                               .per_warehouse = chosen.per_warehouse,
                               .variants = YapKodKisit()};
    if (KlasikKisitVarMi()) {
      TXQuery condition;
      KisitStokKoduGrupKoduKod1Kod2(condition, false);
      options.stock_condition = " " + condition.SQL();
    }
    StatusBarInfo->show();
    RunAbcAnalysis(options, [this](const QString& stock) {
      StatusBarInfo->showMessage(GetMessageText(msg::kWorking) + stock);
    });
    StatusBarInfo->showMessage(GetMessageText(msg::kDone));
  } catch (const PlanningRanges::Refused&) {
  }
}
