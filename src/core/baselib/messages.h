#pragma once

#include <QString>

#include "platform/base/format.h"

// Texts by number in the session's language, and the message box. A positive number is a text of the
// current module, a negative one a text common to all. Further arguments fill its "%s" and "%d".

inline constexpr int kCurrentModule = -1;

QString GetModulMessageText(int number, int module);
QString GetMessageText(int number);

template <typename... Args>
QString GetMessageText(int number, const Args&... args) {
  return Format(GetMessageText(number), args...);
}

template <typename... Args>
QString GetModulMessageText(int number, int module, const Args&... args) {
  return Format(GetModulMessageText(number, module), args...);
}

// A text of exactly this module and language; the number is positive.
QString FetchMessageText(int module, int language, int number);

// Between the lines of a message.
inline constexpr char kLineBreak[] = "\r\n";

// The host draws each kind; the numbers are those it knows.
enum TMessageKind {
  mkQuestion = 1,
  mkError = 2,
  // A notice after an operation that failed.
  mkFailure = 3,
  // Two more yes/no questions.
  mkConfirmation = 4,
  mkCaution = 8,
  mkYesNoCancel = 9,
  mkInformation = 32,
  mkNotice = 64,
  // Shown with the caller's own help file.
  mkOwnHelp = 100,
};

enum TMessageAnswer { maNotShown = -1, maOk = 1, maCancel = 2, maYes = 6, maNo = 7 };

TMessageAnswer ShowMesaj(const QString& text, TMessageKind kind = mkError, const QString& help_file = {});

// The help file that goes with every kind but mkOwnHelp.
void SetApplicationHelpFile(const QString& help_file);

void ShowError(const QString& text);
void ShowInfo(const QString& text);
// True for yes.
bool AskYesNo(const QString& question, TMessageKind kind = mkQuestion);

template <typename... Args>
void ShowError(int number, const Args&... args) {
  ShowError(GetMessageText(number, args...));
}

template <typename... Args>
void ShowInfo(int number, const Args&... args) {
  ShowInfo(GetMessageText(number, args...));
}

template <typename... Args>
bool AskYesNo(int number, const Args&... args) {
  return AskYesNo(GetMessageText(number, args...));
}
