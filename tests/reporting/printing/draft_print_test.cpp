/*
 * Drives TDraftPrint from Init through the writes to EndPrint and compares the exact bytes that
 * come out, once in a file named by a QPrinter and once as the input of a scripted lp command. A
 * job that cannot go out is reported only at EndPrint, by an exception. The static helpers are
 * tested without a job.
 */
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
  // An empty text adds no bytes and returns false.
  EXPECT_FALSE(job.Write(""));
  job.EndPrint();
  job.EndPrint();
  // With two copies the page closed by NewPage comes out twice, while the open last page comes
  // once. The same letter is F0 before AutoCharConvert is set and A7 after it.
  EXPECT_EQ(ReadFileBytes(folder.filePath("job.prn")), "\xF0\r\n\f\xF0\r\n\f\xA7");

  printer.setOutputFileName(folder.filePath("missing/job.prn"));
  job.Init(printer, "title");
  job.Write("x");
  EXPECT_THROW(job.EndPrint(), Exception);
}

TEST(DraftPrint, GivesBlanksDosTextAndUncollatedCopies) {
  EXPECT_EQ(TDraftPrint::Spc(0), "");
  EXPECT_EQ(TDraftPrint::Spc(3), "   ");
  // A request for 300 blanks is cut to 255.
  EXPECT_EQ(TDraftPrint::Spc(300).size(), 255);
  EXPECT_EQ(TDraftPrint::WinToDos("ğü"), "\xA7\x81");
  QPrinter printer;
  printer.setCollateCopies(true);
  TDraftPrint::SetCollete(printer, 3);
  EXPECT_EQ(printer.copyCount(), 3);
  EXPECT_FALSE(printer.collateCopies());
  EXPECT_TRUE(TDraftPrint(2).MultiplePage());
  EXPECT_FALSE(TDraftPrint(1).MultiplePage());
}

namespace {

// A spooler on the path that keeps what it is given, and refuses the queue "yok".
class FakeSpooler {
 public:
  FakeSpooler() : path_(qgetenv("PATH")) {
    QFile lp(folder.filePath("lp"));
    lp.open(QIODevice::WriteOnly);
    lp.write(
        "#!/bin/sh\n"
        "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n"
        "cat > \"$(dirname \"$0\")/job\"\n"
        "[ \"$2\" != yok ] || { echo 'lp: no such queue' >&2; exit 1; }\n");
    lp.setPermissions(lp.permissions() | QFile::ExeOwner);
    // The folder goes in front so that its lp is found first; the old path stays because the
    // script needs dirname and cat.
    qputenv("PATH", QFile::encodeName(folder.path()) + ':' + path_);
  }
  ~FakeSpooler() { qputenv("PATH", path_); }

  QTemporaryDir folder;

 private:
  const QByteArray path_;
};

using DraftPrintToQueue = CompanyTest;

}  // namespace

TEST_F(DraftPrintToQueue, HandsTheBytesOnAsTheyAre) {
  const FakeSpooler spooler;
  for (const char* queue : {"nokta", "yok"}) {
    TDraftPrint job;
    job.Init(queue, {}, "Stok; 'rapor'");
    // The literal is cut after 1B because the C that follows would otherwise be read as another
    // hex digit.
    job.Write(
        "\x1B"
        "C\x07"
        "ğ\r\n");
    if (QString(queue) == "yok") {
      EXPECT_THROW(job.EndPrint(), EAbort);
      EXPECT_THAT(messages, ShowedText("Daha önceden tanımlanan yazıcıya erişim yapılamıyor."));
    } else {
      job.EndPrint();
    }
    // The script saves its arguments and input before it exits with 1, so both checks hold for the
    // refused queue too. The title stays one argument despite its blank, semicolon and quotes.
    EXPECT_EQ(ReadFileBytes(spooler.folder.filePath("args")),
              "-d\n" + QByteArray(queue) + "\n-o\nraw\n-t\nStok; 'rapor'\n");
    EXPECT_EQ(ReadFileBytes(spooler.folder.filePath("job")),
              "\x1B"
              "C\x07\xF0\r\n");
  }
}
