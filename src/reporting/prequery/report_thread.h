#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "controls/edits/caption.h"
#include "core/session/core_thread.h"
#include "core/session/data_global.h"
#include "platform/system/library.h"
#include "reporting/data/report_line.h"
#include "reporting/data/report_selection.h"

class QWidget;
class TDataSet;
class TField;
class TRaporForm;
class TXQuery;

struct ReportColumn {
  enum Summing { kPlain, kSummed };

  ReportColumn(Caption title, TKDSType kind = kdstNone, Summing summing = kPlain);
  // Each text of the column is the key of the record that it opens.
  ReportColumn(Caption title, TKavLinkAction link);
  // A column that is not shown takes its value in each line, and drops it.
  ReportColumn If(bool condition) const;

  QString title;
  TKDSType kind = kdstNone;
  Summing summing = kPlain;
  TKavLinkAction link = ActNone;
  bool shown = true;
};

// One value of a line: a text, a number, a field of a query, or {} for an empty cell.
struct ReportValue : ReportCell {
  ReportValue() = default;
  ReportValue(const QString& text, CellLink link = {});
  ReportValue(const char* text) : ReportValue(QString::fromUtf8(text)) {}
  ReportValue(double number, TKDSType kind = kdstNone);
  ReportValue(const TField& field);
  ReportValue(ReportCell cell) : ReportCell(std::move(cell)) {}
};

using ReportValues = std::vector<ReportValue>;

// The sections of the report's structure, and which font of the section a line takes.
struct LineStyle {
  int section = 0;
  int entry = 0;
};

// How a run has gone; it outlives the thread.
struct ReportOutcome {
  bool finished = false;
  std::exception_ptr failure;
};

// The work of one run of a report; docs/reports.md shows how to write one. KavrelExecute runs in the thread,
// the other hooks on the user-interface thread.
class TRaporThread : public TCoreThread {
 public:
  // The form holds the user's choices by now.
  explicit TRaporThread(TRaporForm& form);
  ~TRaporThread() override;

  // From here on the thread ends and frees itself.
  static std::shared_ptr<const ReportOutcome> Start(std::unique_ptr<TRaporThread> thread);

  // For a form that closes: the thread never touches it again, and ends as soon as it can. False when it was
  // ending already.
  bool StopAndFree();

 protected:
  // Runs first, and again on each new sheet.
  virtual void ModifyColumns() {}
  virtual void KavrelExecute() {}
  // These two also run after a failure or a stop. An override of the first calls this one last.
  virtual void RaporFormatla();
  virtual void RaporBitti() {}
  virtual void ShowElapsedTime();

  const ReportSelection& Selection() const { return selection_; }
  void SetFieldTableMatchInnerJoin(TXQuery& query, const QStringList& keys) const;
  void SetWhereClause(TXQuery& query) const;
  void SetOrderByClause(TXQuery& query) const;
  struct ReportSql {
    QString select;               // up to the end of its FROM clause
    QString condition = {};       // the report's own
    QString key = {};             // on which user-defined fields are joined
    QString fallback_order = {};  // when the user chose none
  };
  // Opens the query with all three.
  void OpenReportQuery(TXQuery& query, const ReportSql& sql) const;

  // Whether the user has stopped the report; test it in every loop.
  bool GetTerminated() const { return Terminated(); }
  // Names the current row in the status bar, and moves the progress bar to its place in the query.
  void ShowProgress(const QString& text, const TDataSet* rows = nullptr);

  // The following lines have one value for each of these; they may leave out the last ones.
  void SetColumns(std::vector<ReportColumn> columns);
  void WriteHeadings();
  // A line of the row on which the query stands, in the groups that the user has chosen.
  void WriteLine(const TDataSet& row, ReportValues values);
  // A line outside those groups and outside all sums, such as a carry-over or a total of the report's own.
  void WriteLine(ReportValues values, LineStyle style = kDetailStyle);
  // The sums of the summed columns, unless the user's subtotals bring their own.
  void WriteTotals();
  // A line that ignores the columns, such as the title of a block; no values leave an empty row.
  void WriteTitle(ReportValues values, LineStyle style = kHeadingStyle);
  static constexpr LineStyle kHeadingStyle{1, 0}, kDetailStyle{1, 1}, kTotalStyle{1, 2};

  // Runs the step on the user-interface thread, after the lines written so far. Only there, and in the hooks,
  // may the form and the row be used.
  void Synchronize(const std::function<void()>& step);
  TRaporForm& RapFrm() const;
  int SatirNo = 1;

 private:
  struct Line {
    std::vector<ReportCell> cells;
    LineStyle style;
    std::optional<BreakValues> groups = {};
    bool is_heading = false;
  };

  void InternalIPSExecute() override;
  void RunKderReport(const QString& template_path);
  void ShowRunning();
  void Finish();
  void EndWithModule();

  std::vector<ReportCell> CellsOf(ReportValues values) const;
  BreakValues GroupsOf(const TDataSet& row) const;
  void Queue(Line line);
  void PutQueuedLines();
  void PutLine(const Line& line);

  // Fixed before the thread starts.
  const ReportSelection selection_;
  QString template_path_;
  std::optional<std::array<qint16, 9>> rounded_decimals_;
  QElapsedTimer since_start_;

  // The thread's own, and the user-interface thread's while that waits.
  std::vector<ReportColumn> columns_;
  std::vector<double> totals_;
  std::vector<Line> lines_;
  QString progress_text_;
  int progress_percent_ = -1;
  QElapsedTimer since_flush_;

  // The user-interface thread's.
  QPointer<QWidget> form_;
  QPointer<QWidget> stop_button_;
  std::shared_ptr<ReportOutcome> outcome_ = std::make_shared<ReportOutcome>();
  bool in_step_ = false;
  bool finishing_ = false;
};

// Shows a result that the book has read from the archive: only the finishing hooks have work to do.
using TLoadReportThread = TRaporThread;

// The library that runs a report's spreadsheet template in place of its query.
inline constexpr char kTemplateLibrary[] = "KavExcRp50.DLL";
inline constexpr Export<void(const IDataGlobal&, const QString& template_path, TRaporForm&, TRaporThread&)>
    kCopyKDERReportToVF1{"CopyKDERReportToVF1"};

// The running thread of a report form; null when it has none.
TRaporThread* RaporThreadBul(const QObject* form);
