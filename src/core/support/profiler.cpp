#include "core/support/profiler.h"

#include <malloc.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "core/baselib/trace.h"
#include "core/support/module_numbers.h"
#include "core/support/profiling_client.h"
#include "platform/base/exception.h"
#include "platform/base/string_list.h"
#include "platform/base/variant.h"
#include "platform/system/paths.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultSnapshotSeconds = 30;
constexpr double kTicksPerMillisecond = 1e6;
constexpr double kMegabyte = 1024 * 1024;

struct ResultColumn {
  const char* heading;
  const char* json_name;
};

constexpr std::array<ResultColumn, 16> kColumns = {{
    {"Description", "Description"},
    {"Count", "Count"},
    {"Total Ticks", "Total_Ticks"},
    {"Total Milis", "Total_Milis"},
    {"Total Friendly", "Total_Friendly"},
    {"Last Mem. Usage (MB)", "LastMemUsage"},
    {"Total Mem. Usage (MB)", "TotalMemUsage"},
    {"Avg Mem. Usage (MB)", "AvgMemUsage"},
    {"Min Ticks", "Min_Ticks"},
    {"Min Milis", "Min_Milis"},
    {"Min Index", "Min_Index"},
    {"Max Ticks", "Max_Ticks"},
    {"Max Milis", "Max_Milis"},
    {"Max Index", "Max_Index"},
    {"Avg Ticks", "Avg_Ticks"},
    {"Avg Milis", "Avg_Milis"},
}};
constexpr int kDescriptionColumn = 0;
constexpr int kFriendlyColumn = 4;
constexpr int kMaxMilisColumn = 12;
constexpr int kMaxIndexColumn = 13;

using ResultRow = std::array<QVariant, kColumns.size()>;

double HeapBytesInUse() {
  const auto heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd);
}

double Milliseconds(double ticks) { return ticks / kTicksPerMillisecond; }

QString Friendly(qint64 ticks) {
  const QTime time =
      QTime(0, 0).addMSecs(static_cast<int>(std::fmod(Milliseconds(ticks), 24 * 60 * 60 * 1000)));
  return Format("%.2d:%.2d:%.2d.%.4d", time.hour(), time.minute(), time.second(), time.msec());
}

ResultRow RowOf(const QString& key, const TKavProfileItem& item) {
  return {key,
          item.Count,
          item.Total,
          Milliseconds(item.Total),
          Friendly(item.Total),
          item.LastMemory / kMegabyte,
          item.SumOfTotalMemory / kMegabyte,
          item.AvgSumOfTotalMemory / kMegabyte,
          item.MinDuration,
          Milliseconds(item.MinDuration),
          item.MinIndex,
          item.MaxDuration,
          Milliseconds(item.MaxDuration),
          item.MaxIndex,
          item.Average,
          Milliseconds(item.Average)};
}

QString AsCsv(const std::vector<ResultRow>& rows) {
  QStringList headings;
  for (const ResultColumn& column : kColumns) headings.append(column.heading);
  QStringList lines{headings.join(';')};
  for (const ResultRow& row : rows) {
    QStringList cells;
    for (const QVariant& value : row) cells.append(VarToStr(value));
    lines.append(cells.join(';'));
  }
  return JoinLines(lines);
}

QString AsJson(const std::vector<ResultRow>& rows) {
  if (rows.empty()) return {};
  QJsonArray items;
  for (const ResultRow& row : rows) {
    QJsonObject item;
    for (size_t i = 0; i < row.size(); ++i) item[kColumns[i].json_name] = QJsonValue::fromVariant(row[i]);
    items.append(item);
  }
  return QJsonDocument(QJsonObject{{"KavProfileItem", items}}).toJson(QJsonDocument::Compact);
}

QString NewResultsFile(const QString& kind) {
  const QString folder = GetSpecialFolderPath(QStandardPaths::GenericDataLocation);
  ForceDirectories(folder);
  return folder + "/KavProfiler_" + kind + FormatDateTime("yyyymmdd'_'hhnnss", Now()) + ".csv";
}

}  // namespace

void TKavProfileItem::Start() {
  ++depth;
  if (std::exchange(running, true)) return;
  if (CalcMemo) heap_at_start = HeapBytesInUse();
  started = Clock::now();
}

void TKavProfileItem::Stop() {
  ++Count;
  if (--depth != 0 || !std::exchange(running, false)) return;

  const qint64 duration = std::chrono::nanoseconds(Clock::now() - started).count();
  Total += duration;
  Average = static_cast<double>(Total) / Count;
  if (MinDuration == 0 || duration < MinDuration)
    std::tie(MinDuration, MinIndex) = std::pair(duration, Count);
  if (MaxDuration == 0 || duration > MaxDuration)
    std::tie(MaxDuration, MaxIndex) = std::pair(duration, Count);
  if (!CalcMemo) return;
  LastMemory = HeapBytesInUse() - heap_at_start;
  SumOfTotalMemory += LastMemory;
  AvgSumOfTotalMemory = SumOfTotalMemory / Count;
}

TKavProfiler& TKavProfiler::Instance() {
  static TKavProfiler shared(true);
  return shared;
}

TKavProfiler::TKavProfiler(bool disable, bool use_kav_api) {
  if (!disable) Begin(use_kav_api, true);
}

TKavProfiler::~TKavProfiler() { Finish(); }

bool TKavProfiler::UseProfilerApplication() { return IsProfilerSwitchOn(); }

void TKavProfiler::Begin(bool use_kav_api, bool allow_snapshots) {
  const auto switched_on = [&](const char* key) {
    return UseProfilerApplication() || (!use_kav_api && GetPrgParamBool("GENEL", key));
  };
  if (!switched_on("KAVPROFILER") && !switched_on("KAVPROFILER_SNAPSHOT")) return;
  SnapShot = allow_snapshots && switched_on("KAVPROFILER_SNAPSHOT");
  SnapShotFrequency = StrToIntDef(ReadPrgParam("GENEL", "KAVPROFILER_SNAPSHOT"), kDefaultSnapshotSeconds);
  // The snapshot file is named by the profiler's start, and is there even before the first snapshot.
  if (SnapShot && !UseProfilerApplication()) {
    snapshot_file_ = NewResultsFile("SnapShot_");
    WriteFileBytes(snapshot_file_, {});
  }
  traces_ = IsDebugMode();
  begun_ = Clock::now();
  active_ = true;
}

void TKavProfiler::Finish() noexcept {
  if (!active_) return;
  try {
    QStringList running;
    for (const auto& [key, item] : items_)
      if (item.running) running.append(key);
    // Said before the results are written, so that a folder that cannot take them does not hide it.
    if (!running.isEmpty())
      ShowError(GetModulMessageText(16848, kStockModule) + kLineBreak + JoinLines(running));
    SaveResults();
  } catch (const std::exception& error) {
    qWarning("%s", error.what());
  }
  active_ = false;
  items_.clear();
}

void TKavProfiler::Start(const QString& key, bool calc_memo) {
  if (!active_) return;
  const std::scoped_lock lock(mutex_);
  const auto [entry, is_new] = items_.try_emplace(key);
  if (is_new) entry->second.CalcMemo = calc_memo && GetPrgParamBool("GENEL", "KAVPROFILER_MEM");
  TraceStep("START", key);
  entry->second.Start();
}

void TKavProfiler::Stop(const QString& key) {
  if (!active_) return;
  const std::scoped_lock lock(mutex_);
  const auto entry = items_.find(key);
  if (entry == items_.end()) return;
  entry->second.Stop();
  TraceStep("STOP", key);
  if (SnapShot && Clock::now() - begun_ >= std::chrono::seconds(SnapShotFrequency) * (snapshot_count_ + 1)) {
    SaveResultsForSnapShot();
    ++snapshot_count_;
  }
}

void TKavProfiler::TraceStep(const char* step, const QString& key) const {
  if (traces_)
    std::fputs(qUtf8Printable(Format("[SANAYI KAVPROFILER] %s %s %s\n", TimeToStr(Now()), step, key)),
               stderr);
}

QString TKavProfiler::ResultsText() {
  const std::scoped_lock lock(mutex_);
  std::vector<ResultRow> rows;
  for (const auto& [key, item] : items_) rows.push_back(RowOf(key, item));
  return UseProfilerApplication() ? AsJson(rows) : AsCsv(rows);
}

void TKavProfiler::SaveResults() {
  if (!active_) return;
  if (UseProfilerApplication())
    DebugTrace("KAVPROFILER", ResultsText());
  else
    WriteFileBytes(NewResultsFile(this == &Instance() ? "Instance_" : ""),
                   (ResultsText() + kLineBreak).toUtf8());
}

void TKavProfiler::SaveResultsForSnapShot() {
  if (!active_) return;
  // The profiling application knows the category by this spelling.
  if (UseProfilerApplication()) return DebugTrace("KAVPROFILER_SNAPHOT", ResultsText());

  const std::scoped_lock lock(mutex_);
  // Snapshots switched on after the start go to a file of their own from the first one.
  if (snapshot_file_.isEmpty()) snapshot_file_ = NewResultsFile("SnapShot_");
  QFile file(snapshot_file_);
  if (!file.open(QIODevice::Append) || file.write(ResultsText().toUtf8()) < 0 || !file.flush())
    throw Exception(snapshot_file_ + ": " + file.errorString());
}

void TKavProfiler::ShowResults() {
  if (active_) ShowInfo(ResultsText());
}

void TKavProfiler::SendCizelgelemeInfo(const QStringList& lines) {
  if (!UseProfilerApplication() || lines.size() < 2) return;
  std::vector<ResultRow> rows;
  for (const QString& line : lines.mid(1)) {
    const QStringList cells = line.split(';');
    ResultRow& row = rows.emplace_back();
    for (int i = 0; i < std::ssize(row); ++i)
      row[i] = i == kDescriptionColumn || i == kFriendlyColumn ? QVariant(cells.value(i))
                                                               : StrToFloatDef(cells.value(i), 0);
    // The scheduler writes these two the other way round.
    std::swap(row[kMaxMilisColumn], row[kMaxIndexColumn]);
  }
  DebugTrace("KAVPROFILER_CIZELGELEME", AsJson(rows));
}

ProfileScope::ProfileScope(QAnyStringView key, bool calc_memo) {
  if (!TKavProfiler::Instance().Active()) return;
  key_ = key.toString();
  TKavProfiler::Instance().Start(key_, calc_memo);
}

// The shared profiler writes no snapshot, so stopping cannot throw.
ProfileScope::~ProfileScope() {
  if (!key_.isEmpty()) TKavProfiler::Instance().Stop(key_);
}

void StartProfiling() {
  if (IsProfilerSwitchOn()) {
    const auto client = std::make_shared<TKavrelProfilerClient>();
    client->Resume();
    SetProfilingChannel(client);
  }
  TKavProfiler::Instance().Begin(false, false);
}

void StopProfiling() {
  TKavProfiler::Instance().Finish();
  SetProfilingChannel(nullptr);
}
