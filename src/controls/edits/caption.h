#pragma once

#include <QString>

// The text of a label, button, group or page: a message number, or the text itself.
class Caption {
 public:
  // A negative number is a text common to all modules; a positive one is the screen's module's.
  Caption(int number);
  Caption(const QString& text) : text_(text) {}
  Caption(const char* text) : text_(QString::fromUtf8(text)) {}

  const QString& Text() const { return text_; }
  // 0 for a plain text.
  int Number() const { return number_; }

 private:
  QString text_;
  int number_ = 0;
};

// The text of another module's message, for use as a caption.
QString Msg(int module, int number);

// While it lives, positive caption numbers are this module's and not the session's current one's.
class [[nodiscard]] CaptionModuleScope {
 public:
  explicit CaptionModuleScope(int module);
  ~CaptionModuleScope();
  CaptionModuleScope(const CaptionModuleScope&) = delete;

  static int Current();

 private:
  int previous_;
};

// An item of a combo box or radio group: its caption and, if that is not the caption, what is stored for it.
struct Choice {
  Choice(int caption) : text(Caption(caption).Text()) {}
  Choice(const char* caption) : text(QString::fromUtf8(caption)) {}
  Choice(const QString& caption) : text(caption) {}
  Choice(const Caption& caption, const QString& value)
      : text(caption.Text()), value(value), has_value(true) {}
  Choice(const Caption& caption, int value) : Choice(caption, QString::number(value)) {}
  Choice(const Caption& caption, char letter) : Choice(caption, QString(QLatin1Char(letter))) {}

  QString text;
  QString value;
  bool has_value = false;
};
