#pragma once

#include <vector>

#include "platform/ui/containers.h"

// The widget of a Fields node: a grid with a label column and a control column for each column of fields.
class FieldsPanel : public TPanel {
 public:
  using TPanel::TPanel;

  // Either may be null.
  void Add(QWidget* label, QWidget* control) { cells_.push_back({label, control}); }
  void Arrange(int columns);

  // The width of the first label column, which panels above one another share.
  int LabelWidth() const;
  void SetLabelWidth(int width);

 protected:
  // A panel that stands on its form's own background paints that background itself, as the form would
  // beneath it, and so is opaque to Qt: a paint of its controls then goes through neither the form, its
  // scroll area, its viewport nor its page, to each of which Qt would send a paint event of its own and whose
  // region it would unite into what the window flushes. Found again as it is shown, moved elsewhere or given
  // another palette or style.
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Cell {
    QWidget* label;
    QWidget* control;
  };

  std::vector<Cell> cells_;
  int columns_ = 1;
};

// Whether the widget can make use of spare room in that direction.
bool Expands(const QWidget& widget, Qt::Orientation direction);

// Paints the widget again and, where a grid holds it, its cell's whole height over its columns, which shows
// what it showed but for the widget: a widget lower than its row (a caption, a group of radio buttons) and a
// taller one beside it, both repainted, then make one band of the region that Qt walks the window over, where
// they made three, and Qt's region arithmetic goes by bands. With a neighbour in the same row (a caption's
// control, which repaints with it) the room between the two is painted too, so that the two make one
// rectangle of the band. Elsewhere the widget updates itself.
void UpdateInItsRow(QWidget& widget, const QWidget* neighbour = nullptr);
