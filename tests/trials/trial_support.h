#pragma once

#include <QProcess>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "tests/support/company.h"
#include "tests/support/messages.h"
#include "tests/support/screen_driver.h"

// The rows of every table of every database of the company's folder, the system database among them, less
// those that only record what happened, with times of day masked, and today's date: two runs of the same
// work give the same picture, also on either side of midnight. It is read on connections of its own, which
// see only what has been committed.
QStringList Picture(const Company& company);
// The lines that one picture has and the other lacks, marked + and -; empty when they are the same.
QString Difference(const QStringList& found, const QStringList& wanted);

// This test program started again to run only `test` (a suite and a test of it), with the given variables
// added to its environment. What it writes to standard error shows with ours unless `forward_errors` is
// false.
std::unique_ptr<QProcess> StartWorker(const QString& test, const std::map<QString, QString>& variables,
                                      bool forward_errors = true);

// A fresh company for each attempt of an operation, and the screens of the stock module.
class Trial : public testing::Test {
 public:
  ScreenDriver Open(int program);
  // A program that the module serves outside its menu.
  ScreenDriver Open(int module, int program);

 protected:
  Company& NewCompany(Company::Kind kind = Company::kEmpty);
  void CloseForms();

  Messages messages;
  std::optional<Company> company;
};
