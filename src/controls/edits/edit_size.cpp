#include "controls/edits/edit_size.h"

#include <QWidget>

namespace {

constexpr int kLinePadding = 10;
constexpr QColor kDisabledText(112, 112, 112);

struct WidthStep {
  int longest_text;
  int chars;
};

// Long fields are seldom full, and their letters are narrower than the digits by which we measure.
constexpr WidthStep kWidthSteps[] = {{5, 6}, {10, 11}, {20, 17}, {35, 24}};
constexpr int kWidestChars = 40;

}  // namespace

int StandardChars(int length) {
  for (const WidthStep& step : kWidthSteps)
    if (length <= step.longest_text) return step.chars;
  return kWidestChars;
}

int TextWidthFor(const QWidget& widget, int chars) {
  return widget.fontMetrics().horizontalAdvance(QString(chars, u'0'));
}

int LineControlHeight(const QWidget& widget) { return widget.fontMetrics().height() + kLinePadding; }

void ShowReadOnly(QWidget& widget, bool read_only) {
  QPalette palette;
  // A disabled field still has a value to be read.
  palette.setColor(QPalette::Disabled, QPalette::Text, kDisabledText);
  if (read_only) palette.setColor(QPalette::Base, widget.palette().color(QPalette::Window));
  widget.setPalette(palette);
}
