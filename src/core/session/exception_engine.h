#pragma once

#include <QString>
#include <exception>

class QObject;

// In a message, the mark of a refusal for a missing program right; the engine then offers to request it.
inline constexpr char kMissingRightMark[] = "#$$#";

// Where an exception ends that nobody handled: it is logged, and shown with the library it came from.
class TKavExpEngine {
 public:
  // Makes the engine the error handler of the user interface.
  static void Install();

  static void CatchException(QObject* sender, const std::exception& error);

  // Stores the error on a connection of its own. Never throws.
  static void WriteExceptionLog(const QString& file_name, const QString& file_version,
                                const QString& message);

  static QString CurrentModulVersion();
};
