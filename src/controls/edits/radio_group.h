#pragma once

#include <QStringList>
#include <QWidget>

#include "controls/edits/input_control.h"

class QAbstractButton;
class QButtonGroup;

// One choice among a few. OnChange runs for every change of the choice; OnClick only for the user's.
class TRadioGroup : public QWidget, public TInputControl {
 public:
  explicit TRadioGroup(QWidget* parent = nullptr);

  // Without values a field holds the item's caption, or its index if it is numeric.
  void SetItems(const QStringList& items, const QStringList& values = {});
  const QStringList& Items() const { return items_; }
  const QStringList& Values() const { return values_; }
  // Filled row by row; 0 puts up to three items side by side and more of them one below another.
  void SetColumns(int columns);
  QAbstractButton* ButtonAt(int index) const;

  // -1 for none.
  int ItemIndex() const { return index_; }
  void SetItemIndex(int index);
  QString Value() const;
  void SetValue(const QString& value) { SetItemIndex(IndexOf(value)); }
  // The item with this value or, failing that, this caption; -1 for none.
  int IndexOf(const QString& value) const;

  QString Text() const override { return Value(); }
  void SetText(const QString& text) override { SetValue(text); }

  // The item that an empty field shows.
  int EmptyIndex = -1;

  TNotifyEvent OnClick;

 protected:
  void ShowField() override;
  void WriteField(TField& field) override;

 private:
  void Arrange();
  void Mark(int index);
  void Clicked(int index);

  QButtonGroup* buttons_;
  QStringList items_;
  QStringList values_;
  int columns_ = 0;
  int index_ = -1;
};

using TDBRadioGroup = TRadioGroup;
