#include "controls/edits/label.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <typeinfo>
#include <utility>

#include "controls/edits/accessible_control.h"
#include "platform/ui/fields_panel.h"
#include "platform/ui/guard.h"
#include "platform/ui/window_pictures.h"

namespace {

// What the style draws a caption of plain text from.
struct Look {
  const QStyle* style = nullptr;
  QPalette palette;
  QPalette::ColorGroup group = QPalette::Active;
  QPalette::ColorRole role = QPalette::NoRole;
  QFont font;
  QString text;
  QRect rect;
  int flags = 0;
  bool enabled = false;
  bool operator==(const Look&) const = default;
};

bool SameLook(const Look& one, const Look& other) { return one == other; }

// The palette with the text in the colour, as long as the window is active or not.
QPalette WithFocusColour(QPalette palette, const QColor& colour) {
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::WindowText, colour);
  return palette;
}

// Paints a caption of plain text as the label would, from pictures of its latest looks (WindowPictures):
// the caption of the focused control takes another colour, and takes its own again when the focus leaves.
class CaptionPictures : public QObject {
 public:
  explicit CaptionPictures(QLabel& label) : QObject(&label), label_(label) { label.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &label_ || event->type() != QEvent::Paint || !Plain()) return false;
    Paint(static_cast<QPaintEvent&>(*event));
    return true;
  }

 private:
  // Its own look and the focused control's.
  static constexpr std::size_t kPictures = 2;

  // A text without a mnemonic, a frame, a margin, an indent or wrapping, which no one can select: the label
  // draws it in its contents alone. A label of a kind of its own may paint otherwise.
  bool Plain() const {
    return typeid(label_) == typeid(TKavLabel) && label_.textFormat() == Qt::PlainText &&
           !label_.text().isEmpty() && !label_.text().contains(u'&') &&
           label_.frameShape() == QFrame::NoFrame && label_.margin() == 0 && label_.indent() <= 0 &&
           !label_.wordWrap() &&
           !(label_.textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
  }

  void Paint(const QPaintEvent& event) {
    const QString text = label_.text();
    const Qt::LayoutDirection direction = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = int(QStyle::visualAlignment(direction, label_.alignment())) |
                      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    QStyleOption option;
    option.initFrom(&label_);
    if (const QColor colour = static_cast<const TKavLabel&>(label_).FocusColour(); colour.isValid())
      option.palette = WithFocusColour(option.palette, colour);
    const QRect place = label_.contentsRect();
    QStyle& style = *label_.style();
    const Look look{.style = &style,
                    .palette = option.palette,
                    .group = option.palette.currentColorGroup(),
                    .role = label_.foregroundRole(),
                    .font = label_.font(),
                    .text = text,
                    .rect = place,
                    .flags = flags,
                    .enabled = label_.isEnabled()};
    const auto draw = [&](QPainter& on) {
      style.drawItemText(&on, place, flags, option.palette, look.enabled, text, look.role);
    };
    if (!pictures_.Paint(label_, label_.rect(), event.region(), look, draw)) {
      QPainter painter(&label_);
      draw(painter);
    }
  }

  QLabel& label_;
  WindowPictures<Look> pictures_{kPictures, SameLook};
};

}  // namespace

TKavLabel::TKavLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
  InstallAccessibleControls();
  new CaptionPictures(*this);
  // Captions may hold data, which must not be taken for markup.
  setTextFormat(Qt::PlainText);
  SetCaption(caption);
  // The dots of Ö, Ü and İ rise above the font's ascent, and would be cut off.
  setContentsMargins(0, 2, 0, 2);
}

void TKavLabel::SetCaption(const QString& caption) { setText(caption); }

void TKavLabel::ShowAsLink(bool link) {
  if (font().underline() == link) return;
  QFont changed = font();
  changed.setUnderline(link);
  setFont(changed);
  setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TKavLabel::ShowFocusColour(const QColor& colour) {
  if (colour == focus_colour_) return;
  focus_colour_ = colour;
  PutOwnPaletteBack();
  // Its control repaints as the focus comes or goes.
  UpdateInItsRow(*this, buddy());
}

void TKavLabel::paintEvent(QPaintEvent* event) {
  // A caption that the label draws itself, a mnemonic's, say, takes the colour from its palette.
  if (focus_colour_.isValid() && !own_palette_) {
    own_palette_ = testAttribute(Qt::WA_SetPalette) ? palette() : QPalette();
    setPalette(WithFocusColour(palette(), focus_colour_));
  }
  QLabel::paintEvent(event);
}

void TKavLabel::PutOwnPaletteBack() {
  if (own_palette_) setPalette(*std::exchange(own_palette_, std::nullopt));
}

void TKavLabel::enterEvent(QEnterEvent* event) {
  ShowAsLink(KavFormLinkEnabled);
  QLabel::enterEvent(event);
}

void TKavLabel::leaveEvent(QEvent* event) {
  ShowAsLink(false);
  QLabel::leaveEvent(event);
}

void TKavLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  if (KavFormLinkEnabled && Fire(OnKavlinkExecute)) Fire(FollowLink);
}
