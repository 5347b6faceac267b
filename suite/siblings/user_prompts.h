#pragma once

#include <QString>
#include <exception>

// How the host library addresses the user. Windows do it unless something else is put in their place, as the
// command line and the tests do.
class UserPrompts {
 public:
  virtual ~UserPrompts() = default;

  // Takes a message kind of ShowMesaj, and answers a TModalResult.
  virtual int ShowMessage(const QString& text, int kind) = 0;
  // An exception has ended a handler.
  virtual void ShowError(const std::exception& error) = 0;
  // Lines of NAME=value about who made and changed a record.
  virtual void ShowRecordDetails(const QString& details) = 0;
};

UserPrompts& CurrentUserPrompts();
// Null brings the windows back.
void SetUserPrompts(UserPrompts* prompts);

// Whether a message of this kind asks for yes or no.
bool IsQuestion(int kind);

// The exception's text without the lines about library files that are added for the log.
QString UserText(const std::exception& error);
