/*
 * Times the scrolling and the sorting of a TGrid over invented stock names. StockNames makes the
 * names, StockRows serves them as the grid's source, and Fill shows the grid before the clock
 * starts. Scrolling is compared between a large grid and one of 1,000 rows, sorting with std::sort
 * over the same names.
 */
#include <QScrollBar>
#include <QTableView>
#include <random>

#include "bench/bench.h"
#include "controls/grids/grid.h"
#include "platform/base/text.h"

namespace {

constexpr int kManyRows = 1'000'000;

QStringList StockNames(int count) {
  const QStringList words = {"Çelik", "Vida", "Şerit", "İplik",   "ızgara",
                             "Boru",  "Ürün", "Conta", "Öğütücü", "Kablo"};
  // The fixed seed gives the same names in every run, so times can be compared. The number behind
  // the words lies between 100,000 and 999,999; names may repeat.
  std::mt19937 random(1);
  QStringList names;
  for (int index = 0; index < count; ++index) {
    const QString first = words[random() % words.size()];
    const QString second = words[random() % words.size()];
    names << QString("%1 %2 %3").arg(first, second).arg(random() % 900'000 + 100'000);
  }
  return names;
}

class StockRows : public GridSource {
 public:
  explicit StockRows(QStringList names) : names_(std::move(names)) {}

  int RecordCount() const override { return static_cast<int>(names_.size()); }
  // Only the names are stored; the other columns are worked out from the record. Record 1003 in
  // column 2 gives 3 * 1.25 * 2 = 7.5.
  QVariant Value(int record, int column) const override {
    return column == 0 ? QVariant(names_[record]) : QVariant(record % 1000 * 1.25 * column);
  }

 private:
  QStringList names_;
};

void Fill(TGrid& grid, const QStringList& names) {
  grid.SetColumns({{"AD", "Ad"},
                   {"MIKTAR", "Miktar", kdstMiktar},
                   {"FIYAT", "Fiyat", kdstFiyat},
                   {"TUTAR", "Tutar", kdstTutar}});
  grid.SetSource(std::make_unique<StockRows>(names));
  grid.resize(1000, 700);
  grid.show();
  QCoreApplication::processEvents();
}

// Pages from all over the grid.
double PageSeconds(int rows) {
  constexpr int kPages = 50;
  TGrid grid;
  Fill(grid, StockNames(rows));
  QScrollBar& bar = *grid.Table().verticalScrollBar();
  QImage image(grid.size(), QImage::Format_RGB32);
  return BestSeconds(5,
                     [&] {
                       for (int page = 0; page < kPages; ++page) {
                         // The product is taken in 64 bits, as a maximum above some 43 million
                         // would overflow an int at page 49. With a maximum of 1,000, page 25
                         // stands at 500 and the last page at 980.
                         bar.setValue(static_cast<int>(qint64{bar.maximum()} * page / kPages));
                         grid.render(&image);
                       }
                     }) /
         kPages;
}

}  // namespace

BENCH_CASE(GridScroll, "grid-scroll") { return {PageSeconds(Scaled(kManyRows)), PageSeconds(1000)}; }

BENCH_CASE(GridSort, "grid-sort") {
  const QStringList names = StockNames(Scaled(kManyRows));
  TGrid grid;
  Fill(grid, names);
  const double ours = Seconds([&] {
    grid.SortBy({{0}});
    grid.ViewRowCount();
  });
  // Copied outside the time, and still in the unsorted order of StockNames.
  std::vector<QString> copy(names.begin(), names.end());
  return {ours, Seconds([&] { std::sort(copy.begin(), copy.end(), TurkishLess{}); })};
}
