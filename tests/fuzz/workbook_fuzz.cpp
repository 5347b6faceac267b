// Any file that claims to be a workbook is read or refused with an exception, never more. The reader of old
// workbooks reads in a child process, which a fault ends without harm to the program: such an end is a
// finding all the same.
#include <QCoreApplication>
#include <QTemporaryFile>
#include <cstdint>
#include <cstdio>

#include "platform/office/workbook_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "workbook_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
  QTemporaryFile file;
  if (!file.open()) return 0;
  file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  file.flush();
  try {
    const auto reader = WorkbookReader::Open(file.fileName());
    for (int sheet = 0; sheet < reader->SheetNames().size(); ++sheet) reader->ReadCells(sheet);
  } catch (const EWorkbookReaderStopped& stopped) {
    fprintf(stderr, "%s\n", qPrintable(stopped.Message()));
    __builtin_trap();
  } catch (const std::exception&) {
  }
  return 0;
}
