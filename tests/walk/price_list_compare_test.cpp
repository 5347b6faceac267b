#include "tests/walk/desktop.h"

namespace {

// The most framed boxes that stand side by side in one row of a picture. A box's top edge is a light grey
// line of a button's width, from whose end a side of the same grey runs down past a light inside: a caption
// drawn without a frame, a grid's frame or a filled cell of a selected row is none.
int FramedBoxesInARow(const QImage& picture) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  const auto at = [&grey](int x, int y) {
    return x < 0 || y < 0 || x >= grey.width() || y >= grey.height() ? 255 : int(grey.constScanLine(y)[x]);
  };
  const auto edge = [&](int x, int y) { return at(x, y) >= 150 && at(x, y) < 220; };
  constexpr int kSide = 15;
  const auto is_box = [&](int left, int top) {
    for (int side = left - 2; side <= left + 2; ++side) {
      int down = 0;
      int light = 0;
      for (int y = top + 1; y <= top + kSide; ++y) {
        down += edge(side, y);
        light += at(side + 3, y) >= 235;
      }
      if (down >= kSide - 2 && light >= kSide - 3) return true;
    }
    return false;
  };
  int most = 0;
  for (int y = 0; y < grey.height(); ++y) {
    int boxes = 0;
    for (int x = 0; x < grey.width();) {
      if (!edge(x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (edge(x, y)) ++x;
      boxes += x - start >= 30 && x - start <= 400 && is_box(start, y);
    }
    most = std::max(most, boxes);
  }
  return most;
}

}  // namespace

// Fiyat Listesi Karşılaştırma (349) on the second company (DEMO_UFRS), by keys.
class PriceListCompare : public Desktop {};

// Rapor without Alış/Satış says that the side is to be chosen, and gives its box the focus; chosen there,
// the comparison lists the company's sales lists. Under the lists "Yenile" and the four tool buttons beside
// it are each drawn as a button.
TEST_F(PriceListCompare, TheSideIsAskedForBeforeTheComparisonOpens) {
  UseCompany("DEMO_UFRS");
  SignIn();
  Open("349");
  Key("alt+r");
  EXPECT_EQ(Answer(), "Karşılaştırılacak fiyat listelerinin Alış/Satış tipini seçiniz.");
  Settle();
  Key("Down Down");  // S- Satış Fiyatı
  Key("alt+r");
  ASSERT_TRUE(WaitForWindow("Fiyat Listesi Karşılaştırma", true)) << ActiveTitle().toStdString();
  Settle();
  EXPECT_EQ(FramedBoxesInARow(WindowPicture("price_list_compare")), 5);
  Key("Escape");
}
