#pragma once

#include <QListWidget>
#include <optional>

#include "controls/edits/input_control.h"

// A list of texts with one current item. OnChange runs whenever that is another.
class TListBox : public QListWidget, public TInputControl {
 public:
  explicit TListBox(QWidget* parent = nullptr);
  ~TListBox() override;

  void SetItems(const QStringList& items);
  virtual void AddItem(const QString& text) { addItem(text); }
  QStringList Items() const;

  // The items run down the first of that many columns of equal width and on into the next; the list asks for
  // the height that shows them all. 0 is one column that scrolls.
  void SetColumns(int columns);
  int Columns() const { return columns_; }

  int ItemIndex() const { return currentRow(); }
  void SetItemIndex(int index) { setCurrentRow(index); }

  // The current item.
  QString Text() const override;
  void SetText(const QString& text) override;

 protected:
  virtual void CurrentChanged();
  void ShowField() override;
  void WriteField(TField& field) override;
  QSize sizeHint() const override;
  void resizeEvent(QResizeEvent* event) override;

  bool showing_ = false;

 private:
  void LayOutColumns();

  int columns_ = 0;
};

// A list of check boxes; bound, it keeps them as the bits of an integer field. OnChange runs for the checks.
class TDBCheckListBox : public TListBox {
 public:
  explicit TDBCheckListBox(QWidget* parent = nullptr);

  void AddItem(const QString& text) override;

  bool Checked(int index) const;
  void SetChecked(int index, bool checked);
  void CheckAll(bool checked);
  QStringList CheckedItems() const;

  // Item i is bit i modulo 32.
  qint32 CheckResults() const;
  void SetCheckResults(qint32 bits);
  // Checks exactly the items named between the commas, in any case. An empty text changes nothing.
  void CheckItemsByVal(const QString& values);

  // The checked items with commas between.
  QString Text() const override { return CheckedItems().join(','); }
  void SetText(const QString& text) override;

  // Esc puts back the checks that the field held before the clicks of this visit.
  bool WantsKey(const QKeyEvent& key) const override;
  bool KeyDown(const QKeyEvent& key) override;

 protected:
  void CurrentChanged() override {}
  void ShowField() override;
  void WriteField(TField& field) override;
  void FocusLeft() override { before_.reset(); }

 private:
  void Mark(const std::function<bool(int)>& checked);
  void Change(const std::function<bool(int)>& checked);
  void Clicked(int index);

  std::optional<qint32> before_;
};

using TCheckListBox = TDBCheckListBox;
