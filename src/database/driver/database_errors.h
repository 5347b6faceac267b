#pragma once

#include <QString>

#include "platform/data/database_error.h"

// The driver layer is not set up as it must be.
class EKavrelDataBaseException : public Exception {
 public:
  using Exception::Exception;
};

// The driver failed while a driver query was opened or executed.
class EKavrelADOLayerException : public EKavrelDataBaseException {
 public:
  using EKavrelDataBaseException::EKavrelDataBaseException;

  // The server's error number; 0 when it gave none.
  int ErrCode = 0;
};

// What TXQuery and TKSPCall raise.
class EKavDataBaseError : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

class EDuplicateKeyError : public EKavDataBaseError {
 public:
  using EKavDataBaseError::EKavDataBaseError;
};

// A number that its column cannot hold; the column as the server named it.
class ENumberTooLargeError : public EKavDataBaseError {
 public:
  ENumberTooLargeError(const QString& message, QString column)
      : EKavDataBaseError(message), Column(std::move(column)) {}

  QString Column;
};

// "The number entered is larger than NAME can hold.", in the user's language.
QString NumberTooLargeFor(const QString& name);

// Row-level security, or a validation on the server, refused the row.
class EANSDBError : public EKavDataBaseError {
 public:
  using EKavDataBaseError::EKavDataBaseError;
};

// The last database error of a dataset: the driver's own words and the statement.
struct TXLastErr {
  QString ErrMes;
  QString ErrSQL;
};

// Errors that are known by their signature in the server's message.
enum class DBErrorKind {
  kChildRowsExist,
  kParentKeyMissing,
  kDatabaseExists,
  kTableMissing,
  kLoginExists,
  kTablespaceExists,
  kObjectExists,
  kIndexExists,
  kPrimaryKeyExists,
  kNameInUse,
  kUserExists,
  kRowSecurityRefusal,
  kServerValidation,
  kDuplicateInIndex,
  kDroppedObjectMissing,
  kDroppedTriggerMissing,
  kDroppedIndexMissing,
  kObjectMissing,
  kColumnExists,
  kTriggerRefused,
  kDuplicateKey,
  kTriggerExists,
  kDroppedConstraintMissing,
  kColumnsAlreadyIndexed,
  kReferenceExists,
  kDroppedOracleConstraintMissing,
  kColumnAlreadyNotNull,
  kLinkFailure,
  // A number larger than its column can hold.
  kNumericOverflow,
};

// The user's own words for a server error that is his to mend, a number larger than its column can hold;
// empty for any other.
QString UserWordsForDBError(const QString& message);

// Tests the signatures of both servers, whatever the session's database is.
bool MatchesDBErrorKind(DBErrorKind kind, const QString& text);
bool IsDBErrorKind(const std::exception& error, DBErrorKind kind);

[[noreturn]] void RaiseADOLayerError(const std::exception& error);

// Raises the class and text that the user should get for `error`, whose message it may reword.
[[noreturn]] void TranslateDBError(const QString& dataset_name, TXLastErr& error);
