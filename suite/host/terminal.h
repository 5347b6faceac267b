#pragma once

#include <QStringList>
#include <optional>

#include "suite/siblings/user_prompts.h"

class DbCursor;

// Writes to standard output; throws when that fails.
void Print(const QString& text);

// Writes the text to standard error as one line.
void PrintFailure(const QString& text);

// A line that says where a long command stands, over the last one; an empty text ends it.
void PrintProgress(const QString& text);

// A header and the rows, with tabs between. Tabs and line breaks inside a text are written as \t, \r and \n,
// and every other control character as \x and its code.
void PrintResult(DbCursor& rows);

// Asks without echo. Empty-handed when the process has no terminal.
std::optional<QString> AskSecret(const QString& prompt);

// A password as text. Bytes that are not UTF-8 are refused: each would read as the same replacement
// character, so that other bytes of the same shape would sign in too.
QString SecretText(const QByteArray& bytes);

// Takes the place of the message boxes while it lives: notes what they would say, and declines every
// question.
class UnattendedPrompts : public UserPrompts {
 public:
  UnattendedPrompts();
  ~UnattendedPrompts() override;

  const QStringList& Texts() const { return texts_; }
  bool SawError() const { return saw_error_; }
  // The last question asked, which was answered no; empty when none was asked.
  const QString& LastQuestion() const { return last_question_; }

  int ShowMessage(const QString& text, int kind) override;
  void ShowError(const std::exception& error) override;
  void ShowRecordDetails(const QString&) override {}

 private:
  QStringList texts_;
  bool saw_error_ = false;
  QString last_question_;
};
