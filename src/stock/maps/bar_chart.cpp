/*
 * Paints a series of labelled values as red bars. Clear and Add change the list and request a
 * repaint; paintEvent works out the whole scale anew each time, so nothing but the list is kept
 * between paints.
 */
#include "stock/maps/bar_chart.h"

#include <QPainter>
#include <algorithm>

#include "core/baselib/numbers.h"

TBarChart::TBarChart(QWidget* parent) : QWidget(parent) { setMinimumHeight(120); }

void TBarChart::Clear() {
  bars_.clear();
  update();
}

void TBarChart::Add(double x, double y, const QString& label) {
  bars_.push_back({x, y, label});
  update();
}

void TBarChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (bars_.empty()) return;
  const QFontMetrics metrics = painter.fontMetrics();
  const int line = metrics.height();
  const QRect area = rect().adjusted(8, line + 4, -8, -line - 6);
  // Both start at 0, which keeps the zero line inside the chart: values 20 and 50 are scaled from
  // 0 to 50, not from 20.
  double top = 0, bottom = 0;
  for (const Bar& bar : bars_) top = std::max(top, bar.y), bottom = std::min(bottom, bar.y);
  // With all values 0 the span would be 0 and level would divide by it.
  const double span = top - bottom > 0 ? top - bottom : 1;
  // With values from -10 to 30 and a height of 100, 10 lies 20 / 40 * 100 = 50 pixels above the
  // bottom.
  const auto level = [&](double value) {
    return area.bottom() - static_cast<int>((value - bottom) / span * area.height());
  };
  const int zero = level(0);
  painter.setPen(Qt::black);
  painter.drawLine(area.left(), zero, area.right(), zero);
  const double slot = static_cast<double>(area.width()) / bars_.size();
  for (size_t i = 0; i < bars_.size(); ++i) {
    const Bar& bar = bars_[i];
    // The bar fills 70 percent of its slot, with 15 percent free on either side.
    const int left = area.left() + static_cast<int>(i * slot + slot * 0.15);
    const int width = std::max(1, static_cast<int>(slot * 0.7));
    const int end = level(bar.y);
    const QRect body(left, std::min(zero, end), width, std::abs(zero - end));
    painter.fillRect(body, QColor(255, 0, 0));
    painter.drawRect(body);
    const QRect slot_rect(area.left() + static_cast<int>(i * slot), 0, static_cast<int>(slot), line);
    painter.drawText(slot_rect.translated(0, std::min(zero, end) - line - 2), Qt::AlignCenter,
                     FloatToStrDec(0, true, bar.y));
    painter.drawText(QRect(slot_rect.left(), area.bottom() + 4, slot_rect.width(), line), Qt::AlignCenter,
                     bar.label);
  }
}
