#pragma once

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/exception.h"

// The rows of a sheet that hold anything, all of one length: from the first used column to the last. A cell
// is a text, a double, a bool, a date, or invalid when it is empty. A formula gives its stored result in an
// xlsx file (an error as its text), and reads as empty in an xls file.
using SheetRows = std::vector<QVariantList>;

// Reads xlsx and xls workbooks. Failures throw Exception.
class WorkbookReader {
 public:
  // The file's content tells its format, whatever its name says.
  static std::unique_ptr<WorkbookReader> Open(const QString& path);
  virtual ~WorkbookReader();

  // In the workbook's order.
  const QStringList& SheetNames() const { return sheet_names_; }
  SheetRows ReadSheet(int index);
  // Every cell in its own place, so rows may be ragged or empty.
  virtual SheetRows ReadCells(int index) = 0;

 protected:
  QStringList sheet_names_;
};

// The reader of old workbooks stopped on the file: the file could not be read, and the program goes on.
class EWorkbookReaderStopped : public Exception {
 public:
  using Exception::Exception;
};

// Runs `read` in the confined child process that reads old workbooks, and gives what it returned. The child's
// Exception is thrown here with its text; any other end of the child, by a fault or an exit, throws
// EWorkbookReaderStopped. What the child writes to standard error reaches the program's.
QByteArray ReadInReadingChild(const std::function<QByteArray()>& read);

std::unique_ptr<WorkbookReader> OpenXlsx(const QString& path);
std::unique_ptr<WorkbookReader> OpenXls(const QString& path);
