/*
 * Runs a report in a thread beside its form and brings the run to an end. Start lists the thread,
 * ties it to the destruction of the form and of the main module, and sets it going;
 * InternalIPSExecute then runs a spreadsheet template or KavrelExecute. The thread reaches the
 * form through Synchronize, which first writes the waiting lines. Finish closes a run that is
 * complete, stopped or failed, and frees the thread. StopAndFree only detaches it from a closing
 * form, while EndWithModule waits for it and deletes it at once.
 */
#include "reporting/prequery/report_thread.h"

#include <QFile>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QStatusBar>

#include "controls/edits/buttons.h"
#include "core/baselib/messages.h"
#include "core/baselib/siblings.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/main_menu_module.h"
#include "forms/window_messages.h"
#include "platform/base/handoff.h"
#include "platform/system/paths.h"
#include "platform/ui/guard.h"
#include "reporting/data/report_clauses.h"
#include "reporting/output/report_form.h"

namespace {

namespace msg {
constexpr int kFinished = -833;
constexpr int kElapsed = -786;
constexpr int kStop = -90357;
constexpr int kStopped = -90358;
constexpr int kFailed = -90359;
constexpr int kPreparing = -90360;
}  // namespace msg

// TimeToStr is given a fraction of a day: 90,000 milliseconds make about 0.00104, a minute and a
// half.
constexpr double kMillisecondsADay = 24 * 60 * 60 * 1000;

// Only the user-interface thread uses it.
std::vector<std::pair<const QObject*, TRaporThread*>> running_threads;

// Does nothing for a thread that is off the list already, so each way of ending may call it, and
// the destructor again.
void Unlist(const TRaporThread* thread) {
  std::erase_if(running_threads, [thread](const auto& entry) { return entry.second == thread; });
}

// Empty when the report has none in the session's culture.
QString KderFileOf(const TRaporForm& form) {
  if (form.ReportFileLoading) return {};
  // With ReportUnqId 12 and culture 1 the file is 12_1.KDER. The name is joined on directly, so
  // Prog_Dir must end with a separator.
  const QString path =
      Session().Prog_Dir + form.ReportUnqId + '_' + QString::number(Session().KavrelCulture) + ".KDER";
  return QFile::exists(NativePath(path)) ? path : QString();
}

// A part of a report must not pass for the whole on paper or in a file.
void KeepOnScreen(TRaporForm& form) {
  form.YaziciIslemi = yiYazMa;
  form.ExcelFileName = form.TextFileName = form.HTMLFileName = form.PdfFileName = QString();
}

}  // namespace

TRaporThread* RaporThreadBul(const QObject* form) {
  const auto found =
      std::ranges::find_if(running_threads, [form](const auto& entry) { return entry.first == form; });
  return found == running_threads.end() ? nullptr : found->second;
}

// The selection is copied, so later changes to the form's Data do not reach a run that has begun.
TRaporThread::TRaporThread(TRaporForm& form)
    : selection_(form.Data), template_path_(KderFileOf(form)), form_(&form) {
  if (GetPrgParamBool("RAPOR", "YUVARLAMA")) rounded_decimals_ = form.ReportKDSVal();
  since_start_.start();
  since_flush_.start();
}

TRaporThread::~TRaporThread() { Unlist(this); }

TRaporForm& TRaporThread::RapFrm() const {
  // Hooks and steps that ask for a form that is gone are broken off here, so they need no test of
  // their own.
  if (!form_) Abort();
  return static_cast<TRaporForm&>(*form_);
}

std::shared_ptr<const ReportOutcome> TRaporThread::Start(std::unique_ptr<TRaporThread> owned) {
  // Done while the pointer still owns the thread: if this throws, the thread is freed and was
  // never listed.
  owned->ShowRunning();
  TRaporThread* thread = owned.release();
  TRaporForm& form = thread->RapFrm();
  running_threads.emplace_back(&form, thread);
  form.OnModifyColumns = [thread] { thread->ModifyColumns(); };
  Connect(thread, &QThread::finished, thread, [thread] { thread->Finish(); });
  Connect(&form, &QObject::destroyed, thread, [thread] {
    // A widget says so when little is left of it, but before the pointers to it are cleared.
    thread->form_ = nullptr;
    thread->StopAndFree();
  });
  if (const TBasGFrmDM* module = form.GetMainForm())
    Connect(module, &QObject::destroyed, thread, [thread] { thread->EndWithModule(); });
  thread->start();
  return thread->outcome_;
}

void TRaporThread::ShowRunning() {
  TRaporForm& form = RapFrm();
  form.RaporStatus->showMessage(GetMessageText(msg::kPreparing));
  form.frmOlcek->setRange(0, 0);
  form.frmOlcek->show();

  auto* stop = new TKavSpeedButton(form.RaporStatus, kbtnCancel);
  stop->setObjectName("btnDurdur");
  stop->setText(GetMessageText(msg::kStop));
  stop->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // This only asks the thread to end. A report stops when its own loops test GetTerminated.
  stop->OnClick = [this, stop] {
    Terminate();
    stop->setEnabled(false);
  };
  form.RaporStatus->addPermanentWidget(stop);
  stop_button_ = stop;
}

// It does not wait: the thread may be in a long query, and the window must not freeze.
bool TRaporThread::StopAndFree() {
  // Finish is at work and will free the thread itself.
  if (finishing_) return false;
  Terminate();
  Unlist(this);
  // The QPointer becomes null with this, so the same delete in Finish does nothing.
  delete stop_button_;
  if (form_) RapFrm().OnModifyColumns = nullptr;
  // True only while there was a form to let go of, so a second call gives false.
  return !std::exchange(form_, nullptr).isNull();
}

// The session goes after the module, so this time the thread is waited for.
void TRaporThread::EndWithModule() {
  // During a step the thread waits for this one, so waiting for it here would never end. Once
  // finishing_ is set, Finish does the freeing.
  if (finishing_ || in_step_) return;
  StopAndFree();
  WaitFor();
  // The thread is deleted before Finish can run, so whoever holds the outcome must be told here.
  outcome_->finished = true;
  delete this;
}

void TRaporThread::InternalIPSExecute() {
  Synchronize([this] { ModifyColumns(); });
  // The template replaces KavrelExecute and, unlike it, runs on the user-interface thread.
  if (!template_path_.isEmpty()) return Synchronize([this] { RunKderReport(template_path_); });
  KavrelExecute();
}

void TRaporThread::RunKderReport(const QString& template_path) {
  const QString library_path = Session().OrtakProgDir() + kTemplateLibrary;
  const auto library = LoadDLL(library_path);
  if (!library) RaiseWarning(GetMessageText(-98952, NativePath(library_path), NativePath(template_path)));
  const auto run = GuardedExport(library, kCopyKDERReportToVF1);
  if (!run)
    RaiseWarning("CopyKDERReportToVF1 method not found.\r\n" +
                 GetMessageText(-98955, NativePath(template_path)));
  run(CreateDataGlobal(), template_path, RapFrm(), *this);
}

void TRaporThread::Synchronize(const std::function<void()>& step) {
  ::Synchronize([&] {
    // Reset even when a step throws; otherwise EndWithModule would refuse to act from then on.
    const QScopedValueRollback busy(in_step_, true);
    PutQueuedLines();
    if (step) step();
  });
  since_flush_.restart();
}

// These steps may print or ask, so they run when the thread has ended and waits for nothing.
void TRaporThread::Finish() {
  // Set first, because the steps below may process events in which the form or the module goes
  // away; StopAndFree and EndWithModule then leave the ending to this method.
  finishing_ = true;
  // Qt emits finished shortly before the thread has really ended.
  wait();
  TakeOver(this);
  std::exception_ptr& failure = outcome_->failure = FatalException();
  // Each step runs even if one before it failed, and the first failure is the one kept. The
  // reference writes it straight into the shared outcome.
  const auto attempt = [&](const std::function<void()>& step) {
    try {
      step();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  };
  const bool attended = form_ && !RapFrm().IsFromRaporCalistir();
  delete stop_button_;

  attempt([this] { PutQueuedLines(); });
  attempt([&] {
    TRaporForm& form = RapFrm();
    form.frmOlcek->hide();
    // Must come before RaporFormatla and RaporBitti, which may print. A failure to write the last
    // lines counts as well.
    if (failure || Terminated()) KeepOnScreen(form);
    RaporFormatla();
    // form_ is tested again, since the form may have gone during RaporFormatla.
    if (attended && form_ && !form.Kapaniyor && !form.isMinimized())
      form.CallDesktopEvent(DesktopEvent::kActivated);
  });
  attempt([this] { RaporBitti(); });
  if (form_) {
    RapFrm().OnModifyColumns = nullptr;
    attempt([this] { ShowElapsedTime(); });
  }

  // The run is unlisted and marked as finished before the error is shown, so it already counts as
  // over while the user reads the message.
  Unlist(this);
  outcome_->finished = true;
  if (failure && attended) Guarded([&] { std::rethrow_exception(failure); });
  deleteLater();
}

void TRaporThread::RaporFormatla() { RapFrm().RapFormat(); }

void TRaporThread::ShowElapsedTime() {
  // A failure outranks a stop when both have happened.
  const int state = outcome_->failure ? msg::kFailed : (Terminated() ? msg::kStopped : msg::kFinished);
  RapFrm().RaporStatus->showMessage(GetMessageText(state) + "  -  " + GetMessageText(msg::kElapsed) + ' ' +
                                    TimeToStr(since_start_.elapsed() / kMillisecondsADay));
}

void TRaporThread::SetFieldTableMatchInnerJoin(TXQuery& query, const QStringList& keys) const {
  ::SetFieldTableMatchInnerJoin(query, selection_, keys);
}

void TRaporThread::SetWhereClause(TXQuery& query) const { SetWhereClausePrm(query, selection_); }

void TRaporThread::SetOrderByClause(TXQuery& query) const { SetOrderByClausePrm(query, selection_); }

void TRaporThread::OpenReportQuery(TXQuery& query, const ReportSql& sql) const {
  query.SetSQL(sql.select);
  // The join belongs between the FROM clause that ends sql.select and the WHERE added next, so
  // this order must stay.
  if (!sql.key.isEmpty()) SetFieldTableMatchInnerJoin(query, {sql.key});
  // Always a WHERE, or that of a subquery would be taken for the statement's.
  query.AddSQL("WHERE (" + (sql.condition.isEmpty() ? "1 = 1" : sql.condition) + ')');
  SetWhereClause(query);
  SetOrderByClause(query);
  // Only without an order of the user's, or the statement would get two ORDER BY clauses.
  if (selection_.order.empty() && !sql.fallback_order.isEmpty())
    query.AddSQL("ORDER BY " + sql.fallback_order);
  query.ReportQuery = true;
  query.Open();
}
