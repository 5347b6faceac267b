/*
 * Runs a three-line report on a worker thread against a real report form and follows it to each of
 * its ends: finished, stopped by the user, failed, or cut off when its form closes. The fixture's
 * Start shows the form before it hands the thread over, and returns an outcome that is shared, so
 * a test can wait on it even after the form is gone. While they wait, the tests keep the event
 * loop running, because the thread's rows, status texts and messages reach the window through it.
 */
#include "reporting/prequery/report_thread.h"

#include "core/baselib/warning.h"

#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

#include "core/baselib/messages.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "platform/system/library.h"
#include "platform/system/paths.h"
#include "reporting/output/report_form.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

enum class Course { kToTheEnd, kUntilStopped, kIntoAFailure };

// Writes three lines, and then ends, waits for the user to stop it, or fails.
class WaitingThread : public TRaporThread {
 public:
  WaitingThread(TRaporForm& form, Course course) : TRaporThread(form), course_(course) {}

  // Atomic because the report thread sets it while the test's thread reads it. It is static and so
  // outlasts a run: unless the fixture cleared it, the next test would find it already true and go
  // on before its thread had written anything.
  static inline std::atomic<bool> waiting = false;

 private:
  void KavrelExecute() override {
    SetColumns({{"Satır", kdstMiktar}});
    WriteHeadings();
    for (int line = 1; line <= 3; ++line) WriteLine({static_cast<double>(line)});
    ShowProgress("Satır 3");
    if (course_ == Course::kIntoAFailure) throw EKavrelWarning("Bağlantı koptu");
    if (course_ == Course::kToTheEnd) return;
    // An empty call handed to the main thread before the flag goes up lets the rows and the status
    // text reach the form first; the test reads both as soon as waiting is true.
    Synchronize({});
    waiting = true;
    while (!GetTerminated()) QThread::yieldCurrentThread();
    // A line written after the stop still reaches the book: the stop test expects 4 as its last
    // row.
    WriteLine({4.0});
  }

  const Course course_;
};

class ReportThread : public CompanyTest {
 protected:
  ReportThread() { WaitingThread::waiting = false; }
  // A QPointer turns null when its form is deleted, so this does nothing after a test that has
  // closed the form itself.
  ~ReportThread() override { delete form; }

  std::shared_ptr<const ReportOutcome> Start(Course course) {
    form = new TRaporForm(FormOrigin{.modul = kStock, .program = 186});
    form->ExcelFileName = folder.filePath("rapor.xlsx");
    form->Show();
    return TRaporThread::Start(std::make_unique<WaitingThread>(*form, course));
  }

  QPointer<TRaporForm> form;
  QTemporaryDir folder;
};

}  // namespace

TEST_F(ReportThread, ShowsWhatItHasWhileRunningAndStopsWithoutWritingFiles) {
  const auto outcome = Start(Course::kUntilStopped);
  ScreenDriver screen(*form);
  screen.WaitUntil([] { return WaitingThread::waiting.load(); });
  // The window goes on answering while the thread waits.
  EXPECT_THAT(BookRows(*form->RaporBook), ElementsAre("Satır", "1", "2", "3"));
  EXPECT_EQ(form->RaporStatus->currentMessage(), "Satır 3");

  screen.Click("btnDurdur");
  screen.WaitUntil([&] { return outcome->finished; });
  EXPECT_FALSE(outcome->failure);
  EXPECT_THAT(BookRows(*form->RaporBook), ElementsAre("Satır", "1", "2", "3", "4"));
  EXPECT_THAT(form->RaporStatus->currentMessage().toStdString(),
              testing::StartsWith(GetMessageText(-90358).toStdString()));
  EXPECT_FALSE(QFile::exists(folder.filePath("rapor.xlsx")));
}

TEST_F(ReportThread, ShowsAFailureAndTheLinesBeforeIt) {
  const auto outcome = Start(Course::kIntoAFailure);
  ScreenDriver(*form).WaitUntil([&] { return outcome->finished; });
  EXPECT_TRUE(outcome->failure);
  EXPECT_THAT(messages, ShowedText("Bağlantı koptu"));
  EXPECT_THAT(BookRows(*form->RaporBook), testing::IsSupersetOf({"1", "2", "3"}));
  EXPECT_THAT(form->RaporStatus->currentMessage().toStdString(),
              testing::StartsWith(GetMessageText(-90359).toStdString()));
  EXPECT_FALSE(QFile::exists(folder.filePath("rapor.xlsx")));
}

TEST_F(ReportThread, WritesItsFilesWhenItEnds) {
  const auto outcome = Start(Course::kToTheEnd);
  ScreenDriver(*form).WaitUntil([&] { return outcome->finished; });
  EXPECT_THAT(WorkbookRows(folder.filePath("rapor.xlsx")), ElementsAre("Satır", "1", "2", "3"));
}

TEST_F(ReportThread, StopsWhenItsFormCloses) {
  const auto outcome = Start(Course::kUntilStopped);
  ScreenDriver(*form).WaitUntil([] { return WaitingThread::waiting.load(); });
  // Kept only as a key to look the thread up by; the test does not read through it once the form
  // is deleted.
  const QObject* closed = form.data();
  delete form;
  EXPECT_FALSE(RaporThreadBul(closed));
  // With no form left to drive, the events are run by hand. The limit of 20 seconds makes a thread
  // that does not stop fail the test instead of hanging it.
  QElapsedTimer waited;
  waited.start();
  while (!outcome->finished && !waited.hasExpired(20'000)) SettleEvents();
  EXPECT_TRUE(outcome->finished);
  EXPECT_THAT(messages, ShowedNothing());
}

TEST_F(ReportThread, RunsTheTemplateOfItsCultureThroughTheTemplateLibrary) {
  Session().Prog_Dir = IncludeBackslash(folder.path());
  // The file may stay empty, since only its path is followed. The name joins the form's
  // ReportUnqId and the culture number: culture 5 would give R1_5.KDER.
  QFile kder(folder.filePath(Format("R1_%d.KDER", Session().KavrelCulture)));
  ASSERT_TRUE(kder.open(QIODevice::WriteOnly));
  kder.close();
  const auto run = [this] {
    delete form;
    form = new TRaporForm(FormOrigin{.modul = kStock, .program = 186});
    form->ReportUnqId = "R1";
    form->Show();
    const auto outcome = TRaporThread::Start(std::make_unique<WaitingThread>(*form, Course::kToTheEnd));
    ScreenDriver(*form).WaitUntil([&] { return outcome->finished; });
    return BookRows(*form->RaporBook);
  };
  // The template takes the place of the thread's own lines: the book stays empty while the library
  // is missing, and later holds "şablon" without a "Satır" row.
  EXPECT_THAT(run(), ElementsAre());
  EXPECT_THAT(messages,
              ShowedText("KavExcRp50.DLL dosyası " + NativePath(kder.fileName()) + " için okunamadı"));
  EXPECT_THAT(messages, ShowedText(NativePath(Session().OrtakProgDir())));

  QString used;
  RegisterLibrary(kTemplateLibrary)
      .Add(kCopyKDERReportToVF1,
           [&](const IDataGlobal&, const QString& path, TRaporForm& report, TRaporThread&) {
             used = path;
             report.RaporBook->SetTextRC(1, 1, "şablon");
           });
  EXPECT_THAT(run(), ElementsAre("şablon"));
  UnregisterLibrary(kTemplateLibrary);
  EXPECT_EQ(NativePath(used), NativePath(kder.fileName()));
}
