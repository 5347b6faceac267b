#include "reporting/printing/draft_print.h"

#include <QPrinter>
#include <QTemporaryDir>

#include "platform/base/exception.h"
#include "platform/system/paths.h"
#include "tests/support/company_test.h"

TEST(DraftPrint, RepeatsEndedPagesAndReportsAJobThatCannotGoOut) {
  const QTemporaryDir folder;
  QPrinter printer;
  printer.setOutputFileName(folder.filePath("job.prn"));
  TDraftPrint job(2);
  job.Init(printer, "title");
  job.WriteLn("ğ");
  job.NewPage(true);
  job.AutoCharConvert = true;
  job.Write("ğ");
  EXPECT_FALSE(job.Write(""));
  job.EndPrint();
  job.EndPrint();
  EXPECT_EQ(ReadFileBytes(folder.filePath("job.prn")), "\xF0\r\n\f\xF0\r\n\f\xA7");

  printer.setOutputFileName(folder.filePath("missing/job.prn"));
  job.Init(printer, "title");
  job.Write("x");
  EXPECT_THROW(job.EndPrint(), Exception);
}
