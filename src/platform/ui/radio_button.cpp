/*
 * Paints a radio button from stored pictures, keyed by the style, the font and the style option.
 * Each paint builds the option afresh, puts the focus colour into it and offers it to the
 * pictures, falling back to the style.
 */
#include "platform/ui/radio_button.h"

#include <QPaintEvent>
#include <QStyle>

namespace {

// Checked or not, with the focus or without.
constexpr std::size_t kPictures = 4;

bool SameLook(const RadioButton::Look& one, const RadioButton::Look& other) {
  const QStyleOptionButton& a = one.option;
  const QStyleOptionButton& b = other.option;
  // Whatever changes the drawing has to be compared here, or a stale picture would be shown. Icons
  // have no equality operator, hence their cache keys.
  return one.style == other.style && one.font == other.font && a.state == b.state &&
         a.direction == b.direction && a.rect == b.rect && a.palette == b.palette &&
         a.fontMetrics == b.fontMetrics && a.styleObject == b.styleObject && a.features == b.features &&
         a.text == b.text && a.icon.cacheKey() == b.icon.cacheKey() && a.iconSize == b.iconSize;
}

}  // namespace

RadioButton::RadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent), pictures_(kPictures, SameLook) {}

void RadioButton::ShowFocusColour(const QColor& colour) {
  if (colour == focus_colour_) return;
  focus_colour_ = colour;
  update();
}

// As the base class paints, but from a picture where one fits.
void RadioButton::paintEvent(QPaintEvent* event) {
  QStyleOptionButton option;
  initStyleOption(&option);
  // Done before the look is made, so that the colour is part of the key through the palette. The
  // Disabled group keeps its own text colour.
  if (focus_colour_.isValid())
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      option.palette.setColor(group, QPalette::WindowText, focus_colour_);
  const auto draw = [&](QPainter& on) { style()->drawControl(QStyle::CE_RadioButton, &option, &on, this); };
  if (!pictures_.Paint(*this, rect(), event->region(), Look{style(), option, font()}, draw)) {
    QPainter painter(this);
    draw(painter);
  }
}
