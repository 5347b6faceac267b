/*
 * Hands the trial fixture four operations on stock counts, each as a preparation and an act:
 * saving a line with serials, merging counts, processing a count and cancelling a processing. The
 * preparation writes the starting rows into a company. The act builds its own engine, loads what
 * it needs from those rows, calls arm() and then makes the single engine call under trial. The
 * order matters, because what runs before arm() belongs to the setting up and not to the save. The
 * engine's result becomes an Outcome: done with no messages, or not done with the engine's
 * message.
 */
#include "core/modules/module_object.h"
#include "platform/base/date_time.h"
#include "stock/counts/engine/count_serials.h"
#include "stock/counts/entry/entry_engine.h"
#include "stock/counts/merge/merge_engine.h"
#include "stock/counts/processing/processing_engine.h"
#include "tests/support/counts.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/trials/write_trial.h"

namespace {

using CountWrites = FailingWrites;

// The other counts here are coded in the same zero-padded 15 characters, ending in 2 for the
// second merged count and in 3 for the merge's target.
const QString kCount = "000000000000001";

// Warehouse 1 holds 42 of KLM-100 and 15 of DFT-200 on 30.12.2026; two counters count 40 and 18, and the
// count waits for its processing.
void CountedWarehouse(Company& company) {
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}}).Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "E"}});
  AddWarehouse(company, 1);
  AddStock(company, "KLM-100", {{"ALIS_FIAT1", 2.5}, {"MUH_DETAYKODU", 1}});
  AddStock(company, "DFT-200", {{"ALIS_FIAT1", 4.0}, {"MUH_DETAYKODU", 1}});
  const Cells day = {{"STHAR_TARIH", "2026-12-30"}};
  // The stock is built from movements: 50 in and 8 out leave the 42 of KLM-100.
  AddReceipt(company, "KLM-100", 1, 50, day);
  AddIssue(company, "KLM-100", 1, 8, day);
  AddReceipt(company, "DFT-200", 1, 15, day);
  const int first = AddCounter(company, "101");
  const int second = AddCounter(company, "102");
  // KLM-100 is split over both counters, 30 + 10 = 40 against a stock of 42, a difference of -2.
  // DFT-200 is counted at 18 against 15, +3. One processing thus has a shortage and a surplus to
  // post.
  AddCountLine(company, kCount, "KLM-100", 1, 30, {{"PERSONEL_ID", first}});
  AddCountLine(company, kCount, "KLM-100", 1, 10, {{"PERSONEL_ID", second}});
  AddCountLine(company, kCount, "DFT-200", 1, 18, {{"PERSONEL_ID", first}});
  AddProcessing(company, kCount);
}

// The processing as its screen loads and runs it.
Outcome Processed(const Arm& arm) {
  // The session's entry date is the day after the movements, so the receipts and the issue are
  // already in stock on it.
  Session().SetEnt_Kayit_Tar(EncodeDate(2026, 12, 31));
  TSayimIslemeEngine engine;
  engine.RefreshSayimIslemeList();
  // front() on an empty list is undefined, so a list without a processing ends as an outcome that
  // is not done.
  if (engine.SayimIslemeList().empty()) return {false, {"no processing"}};
  TSayimIsleme record = engine.SayimIslemeList().front();
  // Loading the list stays ahead of arm(), so only the processing itself is under trial.
  arm();
  const TSayimIslemeKayitResult result = engine.SayimiIsle(record);
  if (result.Ok()) return {true, {}};
  return {false, {result.MessageString}};
}

// KLM-100 is tracked by serials: a counter counts two of them in warehouse 1.
void SerialStock(Company& company) {
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}, {"YEDEK12", "E"}})
      .Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "E"}});
  AddWarehouse(company, 1);
  AddStock(company, "KLM-100", {{"GIRIS_SERI", "E"}, {"CIKIS_SERI", "E"}});
  AddCounter(company, "101");
}

// Builds one entry for each number, in the order given.
SerialList Serials(const QStringList& numbers) {
  SerialList serials(numbers.size());
  for (int i = 0; i < numbers.size(); ++i) {
    serials[i].SeriNo = numbers[i];
    // Each serial stands for one piece in both quantity fields, so S1 and S2 together make up the
    // 2 that CountedWithSerials enters.
    serials[i].Miktar = serials[i].YedMiktar = 1;
  }
  return serials;
}

// A line with its serials, as the entry screen saves it.
Outcome CountedWithSerials(const Arm& arm) {
  TSayimGirisEngine engine;
  engine.RefreshSayimGirisList(kCount, true);
  TSayimGirisEkr line = CountEntryLine(kCount, "KLM-100", 2);
  line.SeriTakibi = true;
  line.SeriList = Serials({"S1", "S2"});
  arm();
  const TSayimGirisKayitResult result = engine.SayimGirisiKaydet(line);
  if (result.Ok()) return {true, {}};
  return {false, {result.MessageString}};
}

// Two counts of KLM-100 with a serial each, merged into a third.
void TwoCountsWithSerials(Company& company) {
  SerialStock(company);
  // The key returned for the count line is what its serial is stored under, so the line has to be
  // added first.
  const int first = AddCountLine(company, kCount, "KLM-100", 1, 1);
  SaySeriListesiKaydetKisa(Serials({"S1"}), first, sgtSayim);
  const int second = AddCountLine(company, "000000000000002", "KLM-100", 1, 1);
  SaySeriListesiKaydetKisa(Serials({"S2"}), second, sgtSayim);
}

// Merges the two prepared counts into a third code. FillList() runs after the code list and the
// flag are set, and before arm(), so it is no part of the trial.
Outcome Merged(const Arm& arm) {
  TSayimBirlestirmeEngine engine;
  engine.SayimKoduListesi = {kCount, "000000000000002"};
  engine.AyniKodluSayimlariKumuleEt = true;
  engine.FillList();
  arm();
  QString failure;
  if (engine.Birlestir("000000000000003", "Birleşik", failure)) return {true, {}};
  return {false, {failure}};
}

// The count of CountedWarehouse, processed; its cancellation takes the differences back.
void ProcessedWarehouse(Company& company) {
  CountedWarehouse(company);
  Session().SetEnt_Kayit_Tar(EncodeDate(2026, 12, 31));
  TSayimIslemeEngine engine;
  engine.RefreshSayimIslemeList();
  TSayimIsleme record = engine.SayimIslemeList().front();
  // Throwing ends the preparation here; otherwise the cancellation would be tried on a count that
  // was never processed.
  if (!engine.SayimiIsle(record).Ok()) throw std::runtime_error("the count was not processed");
}

// Loads the list anew with an engine of its own, so the key and the integration date handed to
// SayimIptali are those the processing stored, not values left in memory.
Outcome Cancelled(const Arm& arm) {
  TSayimIslemeEngine engine;
  engine.RefreshSayimIslemeList();
  if (engine.SayimIslemeList().empty()) return {false, {"no processing"}};
  const TSayimIsleme record = engine.SayimIslemeList().front();
  arm();
  const TSayimIslemeKayitResult result = engine.SayimIptali(record.Inckeyno, record.EntegrasyonTarihi);
  if (result.Ok()) return {true, {}};
  return {false, {result.MessageString}};
}

}  // namespace

TEST_F(CountWrites, ACountLineWithItsSerials) {
  Try({"count line with serials", SerialStock,
       [](Company&, const Arm& arm) { return CountedWithSerials(arm); }});
}

TEST_F(CountWrites, CountsMergedIntoANewOne) {
  Try({"counts merged", TwoCountsWithSerials, [](Company&, const Arm& arm) { return Merged(arm); }});
}

TEST_F(CountWrites, AProcessingCancelled) {
  Try({"processing cancelled", ProcessedWarehouse, [](Company&, const Arm& arm) { return Cancelled(arm); }});
}

TEST_F(CountWrites, ACountProcessedIntoMovements) {
  Try({"count processed into movements", CountedWarehouse,
       [](Company&, const Arm& arm) { return Processed(arm); }});
}
