#pragma once

#include <gtest/gtest.h>

#include "platform/database/driver.h"

// An empty database behind some driver, with the little that differs between SQL dialects.
struct ContractDatabase {
  virtual ~ContractDatabase() = default;
  virtual std::unique_ptr<DbConnection> Connect() = 0;

  QString date_time_type = "DATETIME";
  QString blob_type = "VARBINARY(MAX)";
  QString duplicate_key_state = "23000";
};

// What every driver must do. A driver's test file runs it with
//   INSTANTIATE_TEST_SUITE_P(Name, DriverContract, testing::Values(&MakeItsDatabase));
class DriverContract : public testing::TestWithParam<std::unique_ptr<ContractDatabase> (*)()> {
 protected:
  void SetUp() override;
  int Count() { return db->Scalar("SELECT COUNT(*) FROM ITEMS").toInt(); }

  std::unique_ptr<ContractDatabase> database;
  std::unique_ptr<DbConnection> db;
};
