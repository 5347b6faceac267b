#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "controls/edits/caption.h"
#include "core/session/core_thread.h"
#include "platform/base/date_time.h"
#include "reporting/data/report_line.h"
#include "reporting/data/report_selection.h"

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
  virtual void ModifyColumns();
  virtual void KavrelExecute() {}
  // These two also run after a failure or a stop. An override of the first calls this one last.
  virtual void RaporFormatla();
  virtual void RaporBitti() {}
  virtual void ShowElapsedTime();

  const ReportSelection& Selection() const { return selection_; }
  void SetFieldTableMatchInnerJoin(TXQuery& query, const QStringList& keys) const;
  void SetWhereClause(TXQuery& query) const;
  void SetOrderByClause(TXQuery& query) const;
  // Opens "select [user-defined fields] WHERE condition AND restrictions ORDER BY order". The key is what the
  // user-defined fields are joined on; the fallback order holds when the user chose none.
  struct ReportSql {
    QString select;
    QString condition = {};
    QString key = {};
    QString fallback_order = {};
  };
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
  // A line outside those groups.
  void WriteLine(ReportValues values);
  // The sums of the summed columns, unless the user's subtotals bring their own.
  void WriteTotals();
  // Sums of the report's own, which count in no other.
  void WriteTotals(ReportValues values);
  // A line that ignores the columns, such as the title of a block; no values leave an empty row.
  void WriteTitle(ReportValues values, LineStyle style = kHeadingStyle);
  static constexpr LineStyle kHeadingStyle{0, 0}, kDetailStyle{0, 1}, kTotalStyle{0, 2};

  // Runs the step on the user-interface thread, after the lines written so far. Only there, and in the hooks,
  // may the form and the row be used.
  void Synchronize(const std::function<void()>& step);
  TRaporForm& RapFrm() const;
  int SatirNo = 1;

 private:
  void InternalIPSExecute() override;
};

// The running thread of a report form; null when it has none.
TRaporThread* RaporThreadBul(const QObject* form);
