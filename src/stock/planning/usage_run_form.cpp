/*
 * Collects the start date, ranges and restrictions of a usage run and starts it from the button.
 * GeneralPage reads the stored parameters, FormReady closes the form when they cannot be used, and
 * RaporBtn1Click turns the inputs into UsageRunOptions for RunUsage.
 */
#include "stock/planning/usage_run_form.h"

#include <QStatusBar>

#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"

namespace {

namespace msg {
constexpr int kZeroDivisor = 1287;
constexpr int kComputing = 2206;
constexpr int kComputed = 2208;
constexpr int kFieldNeeded = -97991;
constexpr int kNotADate = -2577;
}  // namespace msg

constexpr int kRunCaption = -97898;  // "&Tamam"

}  // namespace

// The run rewrites the usage rows: it is offered only as the press of its button, never again or scheduled.
TStokMadFrm::TStokMadFrm(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) { OfferOnlyTheRun(); }

Node TStokMadFrm::GeneralPage() {
  parameters_ = ReadUsageParameters();
  // With days_back 90 the start date is proposed as 90 days before today; without parameters it is
  // today.
  const int days_back = parameters_ ? parameters_->days_back : 0;
  return Column{
      Fields({
          {Label(-97512).Name("BasTar_L"), Date("BasTar").DateValue(Today() - days_back).As(BasTar)},
      }),
      ranges_.Groups(GV().MerkezMi),
      Fields({{Check("Uretim", -97810).As(Uretim)}}),
      Spacer(),
  };
}

void TStokMadFrm::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  RaporBtn1->setText(GetMessageText(kRunCaption));
  ranges_.ClearChoices();
  // Without a parameter row or with divisor 0 no average can be computed, so the form reports it
  // and closes.
  if (parameters_ && parameters_->divisor != 0) return;
  ShowMesaj(GetMessageText(msg::kZeroDivisor), mkError);
  close();
}

// The exception skips the rest of RaporBtn1Click, whose catch swallows it, so a refused input ends
// the click quietly with the form still open.
void TStokMadFrm::Refuse(QWidget* edit) {
  FocusOnFirstPage(*OnSorguPCont, edit);
  throw PlanningRanges::Refused{};
}

void TStokMadFrm::RaporBtn1Click() {
  if (!parameters_ || parameters_->divisor == 0) return;
  try {
    const TDateTime start = BasTar->AsDate();
    if (start <= 0) {
      // An empty date keeps the focus and says why; a typed one that is no date said so on leaving it.
      FocusOnFirstPage(*OnSorguPCont, BasTar);
      RaiseWarning(BasTar->IsEmpty() ? msg::kFieldNeeded : msg::kNotADate);
    }
    // Checked before RunUsage, so a locked start date is refused before any row is touched.
    if (!CheckDateLock(4, 306, LockOperation::kUpdate, {.date = start})) Refuse(BasTar);
    const PlanningRanges::Chosen chosen = ranges_.Read();
    UsageRunOptions options{.start = start,
                            .branches = chosen.branches,
                            .per_branch = chosen.per_branch,
                            .warehouses = chosen.warehouses,
                            .per_warehouse = chosen.per_warehouse,
                            .production = Uretim->Checked(),
                            .variants = YapKodKisit()};
    if (KlasikKisitVarMi()) {
      TXQuery condition;
      KisitStokKoduGrupKoduKod1Kod2(condition, false);
      // The leading space separates the clause from the view name it is appended to. If the clause
      // is empty, only a blank remains, which UsageRun trims away when it tests for a condition.
      options.stock_condition = " " + condition.SQL();
    }
    StatusBarInfo->show();
    RunUsage(options, *parameters_, [this](const QString& stock) {
      StatusBarInfo->showMessage(GetMessageText(msg::kComputing) + stock);
    });
    StatusBarInfo->showMessage(GetMessageText(msg::kComputed));
  } catch (const PlanningRanges::Refused&) {
  }
}
