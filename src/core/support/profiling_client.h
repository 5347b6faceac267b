#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "core/baselib/trace.h"

// The local socket of the profiling application. Each message is its length in four bytes, then JSON in
// UTF-16, both little-endian. Only an application of the same user is talked to.
class TKavPipeClient {
 public:
  // "PipeServer" in the user's private runtime folder.
  static QString PipeName();

  TKavPipeClient() = default;
  ~TKavPipeClient();
  TKavPipeClient(const TKavPipeClient&) = delete;
  TKavPipeClient& operator=(const TKavPipeClient&) = delete;

  bool ForceToConnect(int tries);
  bool SendData(const QJsonObject& data);
  // The objects that have arrived; never waits.
  std::vector<QJsonObject> Receive();

 private:
  bool Connect();
  void Disconnect();

  // Not a QLocalSocket, which would belong to one thread.
  int socket_ = -1;
  QByteArray received_;
};

// The module's client of the profiling application, which says by a message what it wants sent. Any thread
// may trace through it.
class TKavrelProfilerClient : public ProfilingChannel {
 public:
  // Both are false while the application wants nothing, or is not there.
  bool Connect();
  bool SendData(const QJsonObject& data);
  // A new client is stopped. Resuming needs the PROFILER switch.
  void Stop();
  void Resume();
  QJsonObject ToJson() const;

  QString ModuleName() const override;
  QString ModuleVersion() const override;
  QString StackTrace() const override;
  // The active window as a JPEG in Base64; empty on a worker thread.
  QString ScreenShot() override;
  void Send(const QJsonObject& record) override;

  std::atomic<bool> ProfilerEnable = true;
  std::atomic<bool> StackTraceEnable = false;
  std::atomic<bool> ScreenShotEnable = false;

 private:
  void ReadConfiguration();

  std::mutex mutex_;
  std::unique_ptr<TKavPipeClient> pipe_;
};
