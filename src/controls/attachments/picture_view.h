#pragma once

#include <QIcon>
#include <QImage>

#include "platform/ui/containers.h"

// Shows a picture, or else a file's icon above its name.
class PictureView : public TPanel {
 public:
  explicit PictureView(QWidget* parent = nullptr);

  const QImage& Picture() const { return picture_; }
  void ShowPicture(QImage picture);
  void ShowFile(const QIcon& icon, const QString& name);
  void Clear() { ShowFile({}, {}); }

  // Scales the picture to the view; otherwise it has its own size.
  void SetStretch(bool stretch);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  // The picture at the size that was last painted.
  QImage scaled_;
  QIcon icon_;
  QString name_;
  bool stretch_ = true;
};
