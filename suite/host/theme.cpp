/*
 * Gives the application its look through a style on top of Fusion, a palette and an icon drawn in
 * code, and offers the helpers that the host's own widgets use for tinted icons and labels. The
 * colours shared between them come from the theme namespace. The mark is painted at the screen's
 * pixel ratio, which it asks of the application object, so that object must exist before
 * ApplyDesktopTheme or BrandBanner is called.
 */
#include "suite/host/theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>

#include "platform/ui/icons.h"
#include "suite/siblings/language.h"

namespace {

class DesktopStyle : public QProxyStyle {
 public:
  DesktopStyle() : QProxyStyle("Fusion") {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    // Zero means no. For the last hint this leaves activation to a double click or a key, so that
    // a single click in a list just selects.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons || hint == SH_EtchDisabledText ||
        hint == SH_ItemView_ActivateItemOnSingleClick)
      return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

QPalette DesktopPalette() {
  const QColor window(0xf4, 0xf6, 0xf9);
  const QColor text(0x1c, 0x24, 0x30);
  // Qt derives a full palette from the button and window colours; the lines below replace the
  // roles that should differ.
  QPalette palette(QColor(0xfb, 0xfc, 0xfd), window);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, QColor(0xf6, 0xf8, 0xfb));
  palette.setColor(QPalette::Mid, QColor(0xc4, 0xcb, 0xd6));
  palette.setColor(QPalette::Midlight, QColor(0xe3, 0xe7, 0xee));
  palette.setColor(QPalette::Highlight, theme::kAccent);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, theme::kAccent);
  palette.setColor(QPalette::PlaceholderText, theme::kMutedText);
  // Setting a role without a group covers the disabled group too, so the grey must be set after
  // the normal colour.
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, text);
    palette.setColor(QPalette::Disabled, role, QColor(0x8a, 0x93, 0xa1));
  }
  palette.setColor(QPalette::Disabled, QPalette::Base, window);
  return palette;
}

// Three stacked boxes on red.
QPixmap Mark(int size) {
  // Sized in device pixels: a mark of 28 at a ratio of 2 is 56 pixels wide, and the next line
  // makes it count as 28 again.
  QPixmap pixmap(QSize(size, size) * qApp->devicePixelRatio());
  pixmap.setDevicePixelRatio(qApp->devicePixelRatio());
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The shapes are laid out on a board of 32 units, whatever the size. The lower boxes span 6 to
  // 15 and 17 to 26, with a gap of 2, and the third sits above that gap.
  painter.scale(size / 32.0, size / 32.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xd6, 0x36, 0x3c));
  painter.drawRoundedRect(0, 0, 32, 32, 7, 7);
  painter.setBrush(Qt::white);
  for (const QPoint corner : {QPoint(6, 17), QPoint(17, 17), QPoint(11, 6)})
    painter.drawRoundedRect(QRect(corner, QSize(9, 9)), 1.5, 1.5);
  return pixmap;
}

}  // namespace

void ApplyDesktopTheme() {
  QApplication::setStyle(new DesktopStyle);
  QApplication::setPalette(DesktopPalette());
  QApplication::setWindowIcon(Mark(64));
}

QIcon TintedIcon(const QString& name, const QColor& color, int size) {
  QPixmap pixmap = ThemeIcon(name).pixmap(size);
  // An icon that yields no image gives an empty icon, as there is nothing to paint on.
  if (pixmap.isNull()) return {};
  QPainter painter(&pixmap);
  // Keeps the image's transparency and replaces its colours, so smooth edges survive and an icon
  // of several colours becomes a silhouette.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(pixmap.rect(), color);
  // Painting has to end before the image is handed on as an icon.
  painter.end();
  return pixmap;
}

QLabel* StyledLabel(const QString& text, const QColor& color, double scale, bool bold) {
  auto* label = new QLabel(text);
  // Keeps a text with angle brackets from being taken for HTML.
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * scale);
  font.setBold(bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

QWidget* BrandBanner() {
  auto* banner = new QWidget;
  auto* mark = new QLabel;
  mark->setPixmap(Mark(28));
  auto* row = new QHBoxLayout(banner);
  row->setContentsMargins({});
  row->setSpacing(9);
  row->addWidget(mark);
  row->addWidget(StyledLabel("Kavrel", Qt::white, 1.45, true));
  row->addWidget(StyledLabel(Localized("Stok", "Stock"), theme::kSideBarMutedText, 1.45), 1);
  return banner;
}
