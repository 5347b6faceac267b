#pragma once

#include <QPlainTextEdit>

#include "controls/edits/input_control.h"

// A text of several lines. Enter breaks the line; Tab leaves.
class TMemo : public QPlainTextEdit, public TInputControl {
 public:
  explicit TMemo(QWidget* parent = nullptr);

  QString Text() const override { return toPlainText(); }
  void SetText(const QString& text) override;
  QStringList Lines() const;
  void AddLine(const QString& line) { appendPlainText(line); }
  void Clear() { SetText({}); }
  void SetReadOnly(bool read_only) override;

  // A fixed height; otherwise the memo takes the spare room.
  void SetHeightInLines(int lines);

  bool WantsKey(const QKeyEvent& key) const override;
  bool KeyDown(const QKeyEvent& key) override;
  bool UserChanged() const override { return typed_ || TInputControl::UserChanged(); }

 protected:
  void ShowField() override;
  void WriteField(TField& field) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString seen_;
  bool showing_ = false;
  // A key is being typed; what it changes is the user's, not the code's.
  bool typing_ = false;
  // The user has typed what the field does not hold yet.
  bool typed_ = false;
};

using TDBMemo = TMemo;
