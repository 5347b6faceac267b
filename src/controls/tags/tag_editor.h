#pragma once

#include <QStringList>
#include <vector>

#include "platform/ui/containers.h"

class QLineEdit;
class TPopupMenu;

// Short texts as boxes with a close mark, and after them an edit for the next one.
class TTagEditor : public TPanel {
 public:
  explicit TTagEditor(QWidget* parent = nullptr);

  struct Look {
    QColor BgColor;
    QColor BorderColor;
    QColor EditorColor;
    QColor TagBgColor = QColor(0xA6, 0xCA, 0xF0);
    QColor TagBorderColor = Qt::darkBlue;
    QColor TextColor = Qt::white;
    int Spacing = 8;
    // On several lines the tags are TagHeight high, and AutoHeight fits the control to them.
    bool MultiLine = false;
    int TagHeight = 24;
    bool AutoHeight = false;
  };
  const Look& GetLook() const { return look_; }
  void SetLook(const Look& look);

  // Which characters end a tag, as Enter does.
  bool SpaceAccepts = true;
  bool CommaAccepts = true;
  bool SemicolonAccepts = true;
  bool TrimInput = true;
  bool NoLeadingSpaceInput = true;
  bool AllowDuplicates = false;

  QStringList Tags() const;
  void SetTags(const QStringList& tags);
  // The number that OnBeforeAccept attached to a tag.
  int TagObject(int index) const { return tags_.at(index).object; }
  void ClearTags();
  // Adds a tag as it stands, without the events of typing one.
  void AddTag(const QString& text, int object);
  void ShowEditor();
  QLineEdit& Editor() const { return *edit_; }

  // As a list with commas.
  void CopyToClipboard() const;
  void CutToClipboard();
  void PasteFromClipboard();

  using TagEvent = std::function<void(int index, const QString& caption)>;
  TNotifyEvent OnChange;
  // May change the typed text, or empty it to refuse it.
  std::function<void(QString& text, int& object)> OnBeforeAccept;
  // Here the index counts from 1.
  TagEvent OnTagAdded;
  TagEvent OnTagRemoved;
  TagEvent OnTagClick;
  // True lets the close mark remove the tag.
  std::function<bool(int index, const QString& caption)> OnRemoveConfirm;

  // Where the tags and the edit lie at the present size.
  struct Arrangement {
    std::vector<QRect> boxes;
    // Empty when one line has no room for them.
    std::vector<QRect> close_marks;
    QPoint edit;
    int needed_height = 0;
  };
  Arrangement Arrange() const;

  bool KeyDown(const QKeyEvent& key) override;
  QSize sizeHint() const override;

 protected:
  struct Hit {
    enum Part { kNothing, kEditArea, kBody, kCloseMark } part = kNothing;
    int index = -1;
    bool operator==(const Hit&) const = default;
  };
  Hit HitAt(QPoint point) const;
  Hit Pressed() const { return pressed_; }
  void RemoveTag(int index);
  void MoveTag(int from, int to);
  // The typed text was empty or a duplicate.
  virtual void InputRefused() {}

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  class InlineEdit;
  struct Entry {
    QString text;
    int object = 0;
  };

  bool Accept();
  bool EditKey(const QKeyEvent& key);
  void Click(Hit hit);
  void Changed();
  void PlaceEdit();
  std::vector<int> Widths(const QString& ending) const;
  Arrangement ArrangeOnLines() const;
  Arrangement ArrangeOnOneLine() const;

  Look look_;
  std::vector<Entry> tags_;
  QLineEdit* edit_;
  Hit pressed_;
};

// A tag editor that is a tab stop, and whose tags can be dragged into another order and deleted from a menu.
class TOrderedTagEditor : public TTagEditor {
 public:
  explicit TOrderedTagEditor(QWidget* parent = nullptr);

 protected:
  void InputRefused() override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int DropIndexAt(QPoint point) const;
  void ShowMenu(int index, QPoint place);

  TPopupMenu* menu_;
  // -1 unless a tag is being dragged.
  int drop_index_ = -1;
};
