#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>

// Reports to the profiling server under the PROFILER switch, else to the standard error stream in debug
// mode. Never pass a password or a key.
void DebugTrace(const QString& category, const QString& text, const QString& parameter_values = {});

// Whether DebugTrace goes anywhere; test it before building a costly text.
bool IsTraceOn();

// A timing entry of no length in the profiler.
void ProfilerMark(const QString& description);

enum TProfileType { ptGeneral, ptSQL, ptKavProfiler, ptException };

// One record for the profiling server, stamped with the session's database and the calling stack.
struct TKavrelProfilerData {
  TKavrelProfilerData();

  // Never throws.
  void SendToProfiler() const;
  QJsonObject ToJson() const;

  TProfileType ProfileType = ptGeneral;
  QString ProfileTypeDesc;
  QString ProfileText;
  QString ProfileParamValues;
  qint64 MainFormHandle = 0;
  QString DbName;
  QString ModulName;
  QString StackTrace;
  QString ScreenShotImage;
};

// What tracing needs of the channel to the profiling server.
class ProfilingChannel {
 public:
  virtual ~ProfilingChannel() = default;

  virtual QString ModuleName() const = 0;
  virtual QString ModuleVersion() const = 0;
  // Each is empty while its option is off.
  virtual QString StackTrace() const = 0;
  virtual QString ScreenShot() = 0;
  // Drops the record when no server listens.
  virtual void Send(const QJsonObject& record) = 0;
};

// Set it at start-up, before any worker thread runs. Without one, records are dropped.
void SetProfilingChannel(std::shared_ptr<ProfilingChannel> channel);
