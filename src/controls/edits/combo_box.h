#pragma once

#include <QComboBox>
#include <QStyleOptionComboBox>
#include <memory>
#include <optional>

#include "controls/edits/input_control.h"

struct TQuickView;

// A drop-down list whose items may stand for other, stored values. OnChange runs for the user's changes.
class TKavComboBox : public QComboBox, public TInputControl {
 public:
  explicit TKavComboBox(QWidget* parent = nullptr);

  // An unbound list that takes no typing starts on its first item.
  void SetItems(const QStringList& items, const QStringList& values = {});
  void AddItem(const QString& item, const QString& value);
  QStringList Items() const;
  const QStringList& Values() const { return values_; }

  // -1 for none.
  int ItemIndex() const;
  void SetItemIndex(int index);
  // The stored value of the shown item; without values, the text.
  QString Value() const;
  void SetValue(const QString& value);

  QString Text() const override;
  void SetText(const QString& text) override;
  void SetReadOnly(bool read_only) override;

  // Lets the user type a text that is not in the list.
  void SetEditable();
  void SetWidthInChars(int chars);

  // OnChange also runs when the field's value selects an item.
  bool WhenDataChangeInvokeSelfChange = false;
  // Before the list opens.
  TNotifyEvent OnDropDown;

  bool WantsKey(const QKeyEvent& key) const override;
  bool KeyDown(const QKeyEvent& key) override;
  void showPopup() override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  virtual void DropDown();
  // Changes what is shown without counting as a change of the field.
  void ShowText(const QString& text);

  void ShowField() override;
  void WriteField(TField& field) override;
  void DoExit() override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // What the box is painted from that showing an item or a text can change.
  struct Look {
    const QStyle* style = nullptr;
    QStyleOptionComboBox option;
    QFont font;
    QString unlisted;
  };
  Look Now() const;
  void ShowIndex(int index);
  void ShowValue(const QString& value);
  void Change(const std::function<void()>& show);
  void Picked();

  QStringList values_;
  // A stored value that no item stands for is shown as it is.
  QString unlisted_;
  // Qt reports a pick even when it is the item that was shown.
  int shown_index_ = -1;
  int width_in_chars_ = 0;
  // What the screen shows; empty where the last paint did not cover the whole box.
  std::optional<Look> painted_;
  bool check_posted_ = false;
};

// A combo box that takes any text and offers the values that its column already holds.
class TDBDistCombo : public TKavComboBox {
 public:
  explicit TDBDistCombo(QWidget* parent = nullptr);
  ~TDBDistCombo() override;

  // Empty for the dataset's own table.
  QString TableName;
  // 0 for all.
  int MaxDistincts = 0;

  // An SQL condition on the rows whose values are offered.
  const QString& Filter() const { return filter_; }
  void SetFilter(const QString& filter);
  // The list is read again when it next opens.
  void ClearItems();

  void SetQuickView(const TQuickView& settings);
  QVariant LastValue;

  bool KeyDown(const QKeyEvent& key) override;

 protected:
  void DropDown() override;
  void ShowField() override;
  void DoExit() override;

 private:
  QString DistinctValuesSql(const QString& table) const;
  void AddSorted(const QStringList& texts);

  std::unique_ptr<TQuickView> quick_view_;
  QString filter_;
  bool list_updated_ = false;
};
