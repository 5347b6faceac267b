/*
 * Runs the order suggestion for one date and for the stocks, branches and warehouses chosen on a
 * pre-query form. The general page holds the date and the shared range groups, and some pages of
 * the base form are hidden. The button checks the date first, then reads the ranges, adds the
 * stock and variant restrictions and hands all of it to RunOrderSuggestion, which reports through
 * two callbacks. The form closes once that run returns.
 */
#include "stock/planning/order_suggestion_form.h"

#include <QStatusBar>

#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "stock/planning/order_suggestion.h"

namespace {

namespace msg {
constexpr int kDone = 2132;
constexpr int kWorking = 2206;
constexpr int kFieldNeeded = -97991;
constexpr int kGeneralRestrictions = -97600;
constexpr int kNotADate = -2577;
}  // namespace msg

}  // namespace

TReplanishFrm::TReplanishFrm(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) { OfferOnlyTheRun(); }

Node TReplanishFrm::GeneralPage() {
  return Column{
      Fields({{Label(-97592).Name("Tarih_L"), Date("Tarih").DateValue(Today()).As(Tarih)}}),
      ranges_.Groups(GV().Sube_Sayisi() > 0 || GV().Kavrel_Sube() > 0),
      Spacer(),
  };
}

void TReplanishFrm::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  ranges_.ClearChoices();
  if (TTabSheet* general = OnSorguPCont->PageAt(0))
    general->SetCaption(GetMessageText(msg::kGeneralRestrictions));
  for (TTabSheet* page : {KisitTabSheet, SiralamaTabSheet, PrintTabSheet})
    if (page) page->SetTabVisible(false);
  if (GenelKisit_TSheet) OnSorguPCont->SetActivePage(GenelKisit_TSheet);
  RaporBtn1->setText(GetMessageText(-97898));
}

void TReplanishFrm::RaporBtn1Click() {
  try {
    // A date of 0 or below stands both for an empty edit and for text that gives no date, so
    // IsEmpty picks the message that fits.
    if (Tarih->AsDate() <= 0) {
      FocusOnFirstPage(*OnSorguPCont, Tarih);
      RaiseWarning(Tarih->IsEmpty() ? msg::kFieldNeeded : msg::kNotADate);
    }
    const PlanningRanges::Chosen chosen = ranges_.Read();
    OrderSuggestionOptions options{.date = Tarih->AsDate(),
                                   .branches = chosen.branches,
                                   .per_branch = chosen.per_branch,
                                   .warehouses = chosen.warehouses,
                                   .per_warehouse = chosen.per_warehouse,
                                   .variants = YapKodKisit()};
    // Without classic restrictions the condition stays empty; the leading space parts it from the
    // SQL it is joined to.
    if (KlasikKisitVarMi()) {
      TXQuery condition;
      KisitStokKoduGrupKoduKod1Kod2(condition, true);
      options.stock_condition = " " + condition.SQL();
    }
    StatusBarInfo->show();
    RunOrderSuggestion(
        options,
        [this](const QString& stock) { StatusBarInfo->showMessage(GetMessageText(msg::kWorking) + stock); },
        [](const QString& stock, const QString& error) {
          ShowMesaj(GetMessageText(-98940, stock) + kLineBreak + error, mkError);
        });
    StatusBarInfo->showMessage(GetMessageText(msg::kDone));
    close();
  } catch (const PlanningRanges::Refused&) {
  }
}
