#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "suite/tsql/engine.h"

// An engine on an empty folder, with the databases FIRM and KAVREL and a connection to the first.
class EngineFixture : public testing::Test {
 protected:
  EngineFixture();

  // The first result set, with "|" between columns and ";" between rows; or "ERROR" and its number.
  static std::string Rows(DbConnection& connection, const QString& sql, const DbParameters& parameters = {});
  std::string Rows(const QString& sql, const DbParameters& parameters = {}) {
    return Rows(*db, sql, parameters);
  }

  QTemporaryDir folder;
  tsql::Engine engine{folder.path(), {.durable = false}};
  std::unique_ptr<tsql::Connection> db;
  static inline thread_local std::string last_error;
};
