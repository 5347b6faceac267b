#include "bench/bench.h"
#include "bench/big_company.h"
#include "core/session/stack_global.h"
#include "scripting/core/core_script.h"
#include "scripting/query/script_query.h"

namespace {

// A script walks the stock cards through the dataset object that condition scripts get, as "KavDB".
constexpr char kWalk[] = R"(
  var codes = 0;
  KavDB.SQL.Text = "SELECT STOK_KODU FROM STSABIT";
  KavDB.Open();
  while (!KavDB.EOF) {
    codes += KavDB.FieldByName("STOK_KODU").AsString.length;
    KavDB.Next();
  }
  codes)";

}  // namespace

BENCH_CASE(ScriptQuery, "script-query") {
  const int stocks = Scaled(10'000);
  const auto company = BigCompany(0, stocks);
  SqliteCopy floor(*company);
  const auto engine = GetKavrelCoreScriptObject(CreateStackGlobal());
  TKavIntXQuery query;
  engine->AddObject("KavDB", &query);
  return TimedInTurn(
      5, [&] { engine->Eval(kWalk); }, [&] { floor.ReadAll("SELECT STOK_KODU FROM TBLSTSABIT"); });
}
