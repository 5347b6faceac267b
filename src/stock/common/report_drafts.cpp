/*
 * Opens the report of the chosen draft by its module and program numbers, with the draft's number
 * as a parameter; does nothing when no draft is chosen.
 */
#include "stock/common/report_drafts.h"

#include "core/support/module_numbers.h"
#include "forms/links/form_link.h"
#include "reporting/drafts/draft_dialogs.h"

void RunReportDraft() {
  const auto choice =
      RaporTaslagiSectir({.FilterByJustModulNoProgNo = true, .OnlyModul = true, .ModulNo = kStockModule});
  if (!choice || !choice->RaporTaslakBilgi) return;
  const TRaporTaslakBilgi& draft = *choice->RaporTaslakBilgi;
  TKavFormLink{
      draft.ModulNo, draft.ProgramNo, {{"XHizliErisimTaslakID", QString::number(draft.RapForDataSirano)}}}
      .LinkExecute();
}
