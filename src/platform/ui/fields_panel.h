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
