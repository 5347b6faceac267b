#pragma once

#include <QRadioButton>
#include <QStyleOptionButton>

#include "platform/ui/focus_colour.h"
#include "platform/ui/window_pictures.h"

// A radio button that keeps pictures of its latest looks (WindowPictures), checked and not, say: a group
// whose choice changes repaints both of its buttons, each of them an antialiased circle and a text.
class RadioButton : public QRadioButton, public ShowsFocusColour {
 public:
  explicit RadioButton(const QString& text, QWidget* parent = nullptr);

  void ShowFocusColour(const QColor& colour) override;

  // What the style draws the button from.
  struct Look {
    const QStyle* style = nullptr;
    QStyleOptionButton option;
    QFont font;
  };

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  WindowPictures<Look> pictures_;
  QColor focus_colour_;
};
