#include "controls/attachments/picture_view.h"

#include <QPainter>
#include <QStyle>

namespace {

constexpr QSize kNaturalSize(170, 150);
constexpr QSize kIconSize(48, 48);
constexpr int kMargin = 4;

}  // namespace

PictureView::PictureView(QWidget* parent) : TPanel(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumSize(kIconSize * 2);
}

void PictureView::ShowPicture(QImage picture) {
  Clear();
  picture_ = std::move(picture);
}

void PictureView::ShowFile(const QIcon& icon, const QString& name) {
  picture_ = scaled_ = {};
  icon_ = icon;
  name_ = name;
  update();
}

void PictureView::SetStretch(bool stretch) {
  stretch_ = stretch;
  update();
}

QSize PictureView::sizeHint() const { return kNaturalSize; }

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Mid));
  painter.setBrush(isEnabled() ? palette().base() : palette().window());
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  const QRect room = rect().marginsRemoved({kMargin, kMargin, kMargin, kMargin});
  const auto centred = [&](QSize size) {
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room);
  };
  painter.setClipRect(room);
  if (!picture_.isNull()) {
    const QSize size = stretch_ ? picture_.size().scaled(room.size(), Qt::KeepAspectRatio) : picture_.size();
    if (scaled_.size() != size)
      scaled_ = picture_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return painter.drawImage(centred(size), scaled_);
  }
  const QRect icon = centred(kIconSize).translated(0, -fontMetrics().height() / 2);
  icon_.paint(&painter, icon);
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(QRect(QPoint(room.left(), icon.bottom() + kMargin), room.bottomRight()), Qt::AlignHCenter,
                   fontMetrics().elidedText(name_, Qt::ElideMiddle, room.width()));
}
