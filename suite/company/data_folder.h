#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "suite/tsql/engine.h"

inline constexpr auto kSystemDatabase = "KAVREL";
inline constexpr auto kDemoCompany = "DEMO";
// The demo with the settings that exclude DEMO's: books by the international standards, the older counts and
// price screens, and projects.
inline constexpr auto kSecondDemoCompany = "DEMO_UFRS";
// Whether a company is one of the two demo companies.
bool IsDemoCompany(const QString& name);
// The first day of the demo's movement history, its opening balance: a year of monthly rounds ends on the day
// the demo is made, whatever the date, so that this month and this year have movements also on 1 January.
QDate DemoHistoryStart();
// The demo's company of the next year, which a count's carry-over reaches.
QString DemoNextYearCompany();
// The demo's payroll database; no company has such a name.
inline constexpr auto kDemoPayroll = "PERSONEL-BORDRO";

// What every company starts with.
inline constexpr auto kAdministrator = "ADMIN";
inline constexpr int kAdministratorNumber = 1;
inline constexpr int kFirstBusinessUnit = 1;
inline constexpr int kFirstBranch = 1;

// A company's name is its database's: up to 20 of A to Z, digits and "_", and not the system database's.
bool IsCompanyName(const QString& name);

// The databases of an installation that runs on the embedded engine: the system database and the companies.
// Names are given in upper case.
class DataFolder {
 public:
  // Touches no file yet.
  explicit DataFolder(const QString& path, const tsql::EngineOptions& options = {});

  const QString& Path() const { return path_; }
  // With the suite's routines in it; register it as the driver for "SQL Server".
  const std::shared_ptr<tsql::Engine>& Engine() const { return engine_; }

  QStringList Companies() const;
  // False also for one whose making was cut short; creating it again finishes it.
  bool HasCompany(const QString& name) const;

  // Throws for a name that is malformed or taken.
  void CheckNewCompanyName(const QString& name) const;
  // An empty company with one branch and its administrator, who has no password if none is given.
  void CreateCompany(const QString& name, const QString& administrator_password = {});
  // Does nothing when it is there. The demo's payroll database comes with it.
  void CreateDemoCompany();
  // Does nothing when it is there; makes the first demo company too when that is missing.
  void CreateSecondDemoCompany();
  // The database of the payroll program beside the companies, empty or with the demo's people. Does nothing
  // when it is there.
  void CreatePayrollDatabase(const QString& name, bool with_demo_rows = false);

  // Brings the system database and the company up to this build's schema.
  void Upgrade(const QString& name);

 private:
  void Create(const QString& name, const std::function<void(tsql::Connection&)>& fill);
  std::unique_ptr<tsql::Connection> OpenOrCreate(const QString& database);
  std::unique_ptr<tsql::Connection> OpenSystemDatabase();
  static void Register(tsql::Connection& system, const QString& company);

  QString path_;
  std::shared_ptr<tsql::Engine> engine_;
};
