#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

// The statistics of one measured section. Durations are in ticks, which are nanoseconds.
struct TKavProfileItem {
  void Start();
  // Only the outermost pair of nested calls is timed; the inner ones just count.
  void Stop();

  qint64 Count = 0;
  qint64 Total = 0;
  double Average = 0;
  // Each extreme, and the Count at which it occurred.
  qint64 MinDuration = 0;
  qint64 MinIndex = 0;
  qint64 MaxDuration = 0;
  qint64 MaxIndex = 0;
  // The growth of the heap in bytes: in the last run, in all runs, and on average.
  bool CalcMemo = false;
  double LastMemory = 0;
  double SumOfTotalMemory = 0;
  double AvgSumOfTotalMemory = 0;

  bool running = false;
  int depth = 0;
  std::chrono::steady_clock::time_point started;
  double heap_at_start = 0;
};

// Times named sections of code, from any thread. It is active under the command-line switch PROFILER, when
// results go to the profiling application, or under the program switches GENEL / KAVPROFILER and
// KAVPROFILER_SNAPSHOT, when they go to CSV files. An inactive one costs a flag test.
class TKavProfiler {
 public:
  // The shared profiler, inactive until StartProfiling. It takes no snapshots.
  static TKavProfiler& Instance();

  // With use_kav_api only the command-line switch counts.
  explicit TKavProfiler(bool disable = false, bool use_kav_api = false);
  // Names the sections that are still running, and saves the results.
  ~TKavProfiler();

  bool Active() const { return active_; }
  static bool UseProfilerApplication();

  // Memory is measured only under the program switch GENEL / KAVPROFILER_MEM.
  void Start(const QString& key, bool calc_memo = false);
  void Stop(const QString& key);

  void SaveResults();
  void SaveResultsForSnapShot();
  void ShowResults();
  // JSON for the profiling application, else CSV.
  QString ResultsText();
  // Sends the scheduler's own CSV results, header first, to the profiling application.
  static void SendCizelgelemeInfo(const QStringList& lines);

  bool SnapShot = false;
  // In seconds.
  int SnapShotFrequency = 0;

 private:
  friend void StartProfiling();
  friend void StopProfiling();

  void Begin(bool use_kav_api, bool allow_snapshots);
  void Finish() noexcept;
  void TraceStep(const char* step, const QString& key) const;

  std::atomic<bool> active_ = false;
  // Debug mode as it was when the profiler began.
  bool traces_ = false;
  std::recursive_mutex mutex_;
  std::map<QString, TKavProfileItem> items_;
  std::chrono::steady_clock::time_point begun_;
  QString snapshot_file_;
  int snapshot_count_ = 0;
};

// Times a scope in the shared profiler: const ProfileScope timing("TGnlFat.Kaydet");
class [[nodiscard]] ProfileScope {
 public:
  explicit ProfileScope(QAnyStringView key, bool calc_memo = false);
  ~ProfileScope();
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;

 private:
  QString key_;
};

// At the module's start, once the session has its switches, and at its end.
void StartProfiling();
void StopProfiling();
