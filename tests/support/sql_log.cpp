#include "tests/support/sql_log.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <atomic>
#include <mutex>

namespace {

std::atomic<int> toys{0};

QString CurrentTestName() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return test ? QString("%1.%2").arg(test->test_suite_name(), test->name()) : QString();
}

const QString& LogFolder() {
  static const QString folder = qEnvironmentVariable("KAVREL_SQL_LOG");
  return folder;
}

void Log(const QString& dialect, const QString& sql, const QString& database = {}, int depth = 0) {
  const QString& folder = LogFolder();
  static std::mutex lock;
  static QSet<QString> logged;
  const std::lock_guard guard(lock);
  const QString key = dialect + '\t' + database + '\t' + (toys > 0 ? "toy\t" : "") + sql;
  if (logged.contains(key)) return;
  logged.insert(key);

  QFile file(QString("%1/%2.jsonl").arg(folder).arg(QCoreApplication::applicationPid()));
  // Each entry in one write, so that a process killed while it logs leaves at most its last line unfinished.
  ASSERT_TRUE(file.open(QIODevice::Append | QIODevice::Unbuffered)) << file.fileName();
  QJsonObject entry{{"dialect", dialect}, {"test", CurrentTestName()}, {"sql", sql}};
  if (!database.isEmpty()) entry.insert("database", database);
  if (depth > 0) entry.insert("depth", depth);
  if (toys > 0) entry.insert("toy", true);
  file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}

}  // namespace

// Most runs keep no log: they pay neither for the dialect's name nor for the lock.
void LogSqlServerStatement(const QString& sql, const QString& database, int depth) {
  if (!LogFolder().isEmpty()) Log(QStringLiteral("mssql"), sql, database, depth);
}

bool LoggingSql() { return !LogFolder().isEmpty(); }

QString OracleSql(const QString& sql) {
  if (!LogFolder().isEmpty()) Log(QStringLiteral("oracle"), sql);
  return sql;
}

ToySchema::ToySchema() { ++toys; }
ToySchema::~ToySchema() { --toys; }
