/*
 * Times the stock card screen in two ways: loading cards by typing their codes, in a big company
 * and in the demo, and opening the card against a window of bare Qt controls. The opening case
 * counts the card's widgets while it measures and hands that number to the plain window, so the
 * card has to be measured first.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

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
  // The form is opened once, outside the timing, and serves all the codes.
  ScreenDriver screen(*ActiveForm());
  return BestSeconds(3, [&] {
    for (const QString& code : codes) {
      screen.Fill("STOK_KODUDB", code);
      // Grabbing renders the form at once, so painting is part of the time without waiting for the
      // event loop.
      screen.Form().grab();
      if (screen.Text("STOK_ADI").isEmpty()) throw Exception("The card was not loaded.");
      screen.Click("StokTutMikTabSheet");
    }
  });
}

double SecondsAmong(int cards, int movements) {
  QStringList codes;
  // Spreads the codes evenly over the stock: with 200,000 cards the step is 5,000, giving numbers
  // 0, 5000 and so on to 195000. Below 40 cards the step is 0 and every code is the same.
  for (int number = 0; number < kCards; ++number) codes << BigStockCode(number * (cards / kCards));
  return SecondsToLoad(*BigCompany(movements, cards), codes);
}

double SecondsInDemo() {
  Company demo(Company::kDemo);
  return SecondsToLoad(demo, demo.Rows("SELECT STOK_KODU FROM TBLSTSABIT ORDER BY STOK_KODU").first(kCards));
}

// Opening the card and painting it, then closing it.
double SecondsToOpenCard(Company& company, int& controls) {
  return BestSeconds(5, [&] {
    company.RunProgram(kStockCardProgram);
    TForm* card = ActiveForm();
    if (!card) throw Exception("The card did not open.");
    card->grab();
    // Counts nested widgets too, not just direct children.
    controls = static_cast<int>(card->findChildren<QWidget*>().size());
    card->Close();
  });
}

// As many plain controls, in as many tabs, built and painted.
double SecondsToShowPlainControls(int controls) {
  return BestSeconds(5, [&] {
    QTabWidget window;
    constexpr int kPerPage = 60;
    for (int made = 0; made < controls;) {
      auto* page = new QWidget;
      auto* grid = new QGridLayout(page);
      // A page holds 15 rows of four controls. The count goes up by whole rows, so 130 controls
      // become 60, 60 and 12, which is 132.
      for (int row = 0; row < kPerPage / 4 && made < controls; ++row, made += 4) {
        grid->addWidget(new QLabel("Etiket"), row, 0);
        grid->addWidget(new QLineEdit, row, 1);
        grid->addWidget(new QComboBox, row, 2);
        grid->addWidget(new QCheckBox("Seçim"), row, 3);
      }
      window.addTab(page, "Sayfa");
    }
    window.resize(1280, 720);
    window.show();
    window.grab();
  });
}

}  // namespace

BENCH_CASE(OpenCard, "open-card") {
  Company demo(Company::kDemo);
  int controls = 0;
  const double card = SecondsToOpenCard(demo, controls);
  return {card, SecondsToShowPlainControls(controls)};
}

BENCH_CASE(CardLoad, "card-load") {
  return {SecondsAmong(Scaled(200'000), Scaled(1'000'000)), SecondsInDemo()};
}
