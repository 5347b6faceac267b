#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/bench.h"
#include "platform/base/exception.h"

namespace {

void RunToEnd(const QString& program, const QStringList& arguments = {}) {
  QProcess process;
  process.start(QCoreApplication::applicationDirPath() + '/' + program, arguments);
  if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    throw Exception(program + " failed: " + process.readAllStandardError());
}

}  // namespace

// From the start of the process to the painted menu, and out again. The demo's administrator has no password.
BENCH_CASE(Start, "start") {
  constexpr int kRuns = 7;
  const QTemporaryDir data;
  qputenv("KAVREL_QUIT_WHEN_PAINTED", "1");
  const auto start = [&] { RunToEnd("kavrel", {"--data", data.path(), "--user", "ADMIN"}); };
  start();  // makes the demo
  return TimedInTurn(kRuns, start, [] { RunToEnd("empty_window"); });
}
