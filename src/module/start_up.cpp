/*
 * Does the library's one-time set-up: it starts the parts that need a matching shutdown, loads the
 * look, and then assigns functions to hooks that other layers declare. Several hooks are thin
 * adapters that turn a form reference into the pointer the called function takes, or that add
 * fixed arguments. The assigned functions do their work later, when a hook is called.
 */
#include "module/start_up.h"

#include "dashboards/designed/form_visuals_window.h"
#include "dashboards/designed/test_engine.h"
#include "dashboards/designed/visual_definitions_form.h"
#include "dashboards/engine/custom_chart_form.h"
#include "document_labels/label_document.h"

#include "agreement_selection/agreement_selection.h"
#include "combination_entry/combination_form.h"
#include "finance/accounting/form_integration.h"
#include "finance/accounts/sales_agreement.h"
#include "forms/base_form.h"
#include "forms/form_services.h"

#include "core/baselib/siblings.h"
#include "core/support/profiler.h"
#include "database/cache/parameter_cache.h"
#include "module/script_wrappers.h"
#include "module/visual_style.h"
#include "sales_conditions/conversion_pricing.h"
#include "services/scheduler/task_conditions.h"
#include "stock/movements/movement_menu.h"
#include "trade/detail/detail_form.h"
#include "trade/totals/document_parameters.h"

namespace {

// The sales parameters of the session's branch, which stand for the branch's document parameters.
PARAM SessionDocumentParameters() {
  // The records live only as long as this call, so the first one is handed back by value.
  TSatisAlisParam records;
  FaturaParametreleriCache(nullptr, records, kSessionBranch);
  return records[0];
}

}  // namespace

void StartUp() {
  static bool started = false;
  // The flag is set before any work is done, so a second call, even one made from within the
  // set-up, returns at once.
  if (std::exchange(started, true)) return;

  InitDllHandleUnit();
  // Qt runs post routines in the reverse order of their registration, so StopProfiling runs before
  // FinalizeDllHandleUnit, mirroring the order of the start.
  qAddPostRoutine(FinalizeDllHandleUnit);
  StartProfiling();
  qAddPostRoutine(StopProfiling);
  LoadVisualStyle();
  SetCustomGrafikGoster(&CustomGrafikGoster);

  // The interfaces of the lower floors, such as UpperFormServices(), one line each.
  UpperFormServices().IsFormIntegrationEditable = [](TBasisKavForm& form) {
    return SupportsIntegration(&form) && IsFormIntegrationLocked(&form);
  };
  UpperFormServices().SupportsIntegration = [](TBasisKavForm& form) { return SupportsIntegration(&form); };
  UpperFormServices().ShowFormIntegrationVoucher = [](TBasisKavForm& form) {
    // The integration key is asked for only when the form supports integration; when no voucher is
    // found under that key, the call does nothing.
    if (SupportsIntegration(&form) && FindVoucherByIntegrationKey(GetFormIntegrationKey(&form)))
      ShowFormIntegrationVoucher(&form);
  };
  UpperFormServices().ShowFormVisuals = [](TBasisKavForm& form, const QMap<int, QStringList>& restrictions) {
    FormBazindaGorselGoster(&form, restrictions);
  };
  UpperFormServices().DesignFormVisuals = [](TBasisKavForm& form, const QStringList& controls) {
    TfrmDataVis::FormYarat(form, 0, 0, controls)->ShowModal();
  };
  SalesAgreementChoice() = [](const QString& account, bool sales_side, TBaglantiYapi& agreement) {
    return SatisBaglantisiSec(nullptr, account, sales_side, agreement);
  };
  ConditionPricingMaker() = ConversionPricing;
  CombinationEntry() = ShowCombinationForm;
  LabelDocumentReader() = ReadLabelDocument;
  DocumentDetailWindow() = [](QChar kind_letter, const QString& number, const QString& account, int branch) {
    FatDetayGoster(kind_letter, number, account, branch, -1, false);
  };
  RegisterScriptWrappers();
  // Each lambda fetches the parameters when it is called, so nothing is read at start-up and no
  // value is kept between calls.
  TaskDocumentParameterReader() = {
      .OtherDeliveryAccount = [] { return SessionDocumentParameters().FARKLI_TESLIM_YERI == u'E'; },
      .ExportEInvoices = [] { return SessionDocumentParameters().EFATIHRACAT; }};
}
