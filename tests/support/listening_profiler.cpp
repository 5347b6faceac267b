/*
 * Collects the trace records of the program in memory so that a test can read them. The channel
 * and the command line switch are global to the process, so two of these must not live at once.
 */
#include "tests/support/listening_profiler.h"

#include <vector>

#include "core/baselib/switches.h"
#include "core/baselib/trace.h"

struct ListeningProfiler::Channel : ProfilingChannel {
  QString ModuleName() const override { return {}; }
  QString ModuleVersion() const override { return {}; }
  QString StackTrace() const override { return {}; }
  QString ScreenShot() override { return {}; }
  void Send(const QJsonObject& record) override { records.push_back(record); }

  std::vector<QJsonObject> records;
};

ListeningProfiler::ListeningProfiler() : channel_(std::make_shared<Channel>()) {
  // The channel is in place before the switch goes on, and the destructor undoes both in reverse.
  SetProfilingChannel(channel_);
  SetCommandLineArguments({"PROFILER"});
}

ListeningProfiler::~ListeningProfiler() {
  SetCommandLineArguments({});
  SetProfilingChannel(nullptr);
}

QStringList ListeningProfiler::Values(const QString& key) const {
  QStringList values;
  // A record without the key gives an empty text, so positions still match the records.
  for (const QJsonObject& record : channel_->records) values.append(record[key].toString());
  return values;
}

void ListeningProfiler::Clear() { channel_->records.clear(); }
