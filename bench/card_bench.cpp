#include "bench/bench.h"
#include "bench/big_company.h"
#include "platform/base/exception.h"
#include "platform/ui/form.h"
#include "stock/cards/stock_card.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr int kCards = 40;

// From typing each code to its painted card, and its totals.
double SecondsToLoad(Company& company, const QStringList& codes) {
  company.RunProgram(kStockCardProgram);
  ScreenDriver screen(*ActiveForm());
  return BestSeconds(3, [&] {
    for (const QString& code : codes) {
      screen.Fill("STOK_KODUDB", code);
      screen.Form().grab();
      if (screen.Text("STOK_ADI").isEmpty()) throw Exception("The card was not loaded.");
      screen.Click("StokTutMikTabSheet");
    }
  });
}

double SecondsAmong(int cards, int movements) {
  QStringList codes;
  for (int number = 0; number < kCards; ++number) codes << BigStockCode(number * (cards / kCards));
  return SecondsToLoad(*BigCompany(movements, cards), codes);
}

double SecondsInDemo() {
  Company demo(Company::kDemo);
  return SecondsToLoad(demo, demo.Rows("SELECT STOK_KODU FROM TBLSTSABIT ORDER BY STOK_KODU").first(kCards));
}

}  // namespace

BENCH_CASE(CardLoad, "card-load") {
  return {SecondsAmong(Scaled(200'000), Scaled(1'000'000)), SecondsInDemo()};
}
