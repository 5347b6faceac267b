#include "core/modules/module_object.h"
#include "platform/base/date_time.h"
#include "stock/counts/processing/processing_engine.h"
#include "tests/support/counts.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/trials/write_trial.h"

namespace {

using CountWrites = FailingWrites;

const QString kCount = "000000000000001";

// Warehouse 1 holds 42 of KLM-100 and 15 of DFT-200 on 30.12.2026; two counters count 40 and 18, and the
// count waits for its processing.
void CountedWarehouse(Company& company) {
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}}).Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "E"}});
  AddWarehouse(company, 1);
  AddStock(company, "KLM-100", {{"ALIS_FIAT1", 2.5}, {"MUH_DETAYKODU", 1}});
  AddStock(company, "DFT-200", {{"ALIS_FIAT1", 4.0}, {"MUH_DETAYKODU", 1}});
  const Cells day = {{"STHAR_TARIH", "2026-12-30"}};
  AddReceipt(company, "KLM-100", 1, 50, day);
  AddIssue(company, "KLM-100", 1, 8, day);
  AddReceipt(company, "DFT-200", 1, 15, day);
  const int first = AddCounter(company, "101");
  const int second = AddCounter(company, "102");
  AddCountLine(company, kCount, "KLM-100", 1, 30, {{"PERSONEL_ID", first}});
  AddCountLine(company, kCount, "KLM-100", 1, 10, {{"PERSONEL_ID", second}});
  AddCountLine(company, kCount, "DFT-200", 1, 18, {{"PERSONEL_ID", first}});
  AddProcessing(company, kCount);
}

// The processing as its screen loads and runs it.
Outcome Processed(const Arm& arm) {
  Session().SetEnt_Kayit_Tar(EncodeDate(2026, 12, 31));
  TSayimIslemeEngine engine;
  engine.RefreshSayimIslemeList();
  if (engine.SayimIslemeList().empty()) return {false, {"no processing"}};
  TSayimIsleme record = engine.SayimIslemeList().front();
  arm();
  const TSayimIslemeKayitResult result = engine.SayimiIsle(record);
  if (result.Ok()) return {true, {}};
  return {false, {result.MessageString}};
}

}  // namespace

TEST_F(CountWrites, ACountProcessedIntoMovements) {
  Try({"count processed into movements", CountedWarehouse,
       [](Company&, const Arm& arm) { return Processed(arm); }});
}
