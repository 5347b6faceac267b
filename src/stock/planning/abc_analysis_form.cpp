/*
 * Collects the restrictions of an ABC analysis on a report-style form, runs it and reports the
 * outcome in the status bar. FormReady cuts the inherited pages down to those the analysis uses.
 * The button reads the ranges, adds the classic restrictions as SQL text, passes all of it to
 * RunAbcAnalysis and turns the returned counts into a sentence.
 */
#include "stock/planning/abc_analysis_form.h"

#include <QStatusBar>

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "platform/ui/containers.h"
#include "stock/planning/abc_analysis.h"

namespace {

namespace msg {
constexpr int kDone = 2132;
constexpr int kWorking = 2206;
constexpr int kRowsClassed = 16850;
constexpr int kRowsWithoutClass = 16851;
constexpr int kNoUsageRows = 16852;
constexpr int kGeneralRestrictions = -97600;
}  // namespace msg

// What the run did: how many rows took each code, and how many none.
QString Summary(const AbcClassCounts& counts) {
  // Counts of 2 for the empty code, 3 for A and 5 for B give "A 3, B 5", with 8 rows classed and 2
  // without a class. The map keeps the codes sorted.
  QStringList classes;
  int classed = 0;
  for (const auto& [code, rows] : counts) {
    if (code.isEmpty()) continue;
    classes << QString("%1 %2").arg(code).arg(rows);
    classed += rows;
  }
  // The map is const and at() throws for a missing key, hence the test first.
  const int without = counts.contains(QString()) ? counts.at(QString()) : 0;
  if (classed + without == 0) return GetMessageText(msg::kNoUsageRows);
  QString text = GetMessageText(msg::kDone);
  if (classed > 0) text += " " + GetMessageText(msg::kRowsClassed, classed, classes.join(", "));
  if (without > 0) text += " " + GetMessageText(msg::kRowsWithoutClass, without);
  return text;
}

}  // namespace

// The run rewrites the usage rows' ABC codes: it is offered only as the press of its button.
TStokABCFrm::TStokABCFrm(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) { OfferOnlyTheRun(); }

Node TStokABCFrm::GeneralPage() {
  // The argument is true as soon as either branch figure is above zero.
  return Column{ranges_.Groups(GV().Sube_Sayisi() > 0 || GV().Kavrel_Sube() > 0), Spacer()};
}

void TStokABCFrm::FormReady() {
  // The base class goes first; what follows changes the captions and pages it leaves.
  TStokRap_OnSorguForm::FormReady();
  ranges_.ClearChoices();
  if (TTabSheet* general = OnSorguPCont->PageAt(0)) {
    general->SetCaption(GetMessageText(msg::kGeneralRestrictions));
    general->setObjectName("OnSorguSheet");
  }
  for (TTabSheet* page : {KisitTabSheet, SiralamaTabSheet, PrintTabSheet})
    if (page) page->SetTabVisible(false);
  if (GenelKisit_TSheet) OnSorguPCont->SetActivePage(GenelKisit_TSheet);
  RaporBtn1->setText(GetMessageText(-97898));
}

void TStokABCFrm::closeEvent(QCloseEvent* event) {
  TStokRap_OnSorguForm::closeEvent(event);
  // Otherwise the summary of the last run would stay in the bar after closing.
  if (StatusBarInfo) StatusBarInfo->clearMessage();
}

void TStokABCFrm::RaporBtn1Click() {
  try {
    // Read throws Refused when it does not accept the ranges. The empty handler below then ends
    // the click before anything has run; other exceptions pass through.
    const PlanningRanges::Chosen chosen = ranges_.Read();
    AbcAnalysisOptions options{.branches = chosen.branches,
                               .per_branch = chosen.per_branch,
                               .warehouses = chosen.warehouses,
                               .per_warehouse = chosen.per_warehouse,
                               .variants = YapKodKisit()};
    if (KlasikKisitVarMi()) {
      // Serves only to carry the SQL text; it is not opened here.
      TXQuery condition;
      KisitStokKoduGrupKoduKod1Kod2(condition, false);
      // The blank is needed because the analysis joins the condition directly to its FROM clause.
      options.stock_condition = " " + condition.SQL();
    }
    StatusBarInfo->show();
    const AbcClassCounts counts = RunAbcAnalysis(options, [this](const QString& stock) {
      StatusBarInfo->showMessage(GetMessageText(msg::kWorking) + stock);
    });
    StatusBarInfo->showMessage(Summary(counts));
  } catch (const PlanningRanges::Refused&) {
  }
}
