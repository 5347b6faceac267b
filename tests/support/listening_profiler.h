#pragma once

#include <QJsonObject>
#include <QStringList>
#include <memory>

// Listens as the profiling server while it lives, with the switch that makes the module trace to it.
class ListeningProfiler {
 public:
  ListeningProfiler();
  ~ListeningProfiler();
  ListeningProfiler(const ListeningProfiler&) = delete;
  ListeningProfiler& operator=(const ListeningProfiler&) = delete;

  // One value of each record received, such as its "Command" or its "TypeDesc".
  QStringList Values(const QString& key) const;
  void Clear();

 private:
  struct Channel;
  std::shared_ptr<Channel> channel_;
};
