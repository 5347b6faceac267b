/*
 * Creates, lists and upgrades company databases in one data folder, beside a system database that
 * they share. A creation holds the folder lock while Create brings the system database and the new
 * company up to the current schema, adds the first rows and the caller's own, and only then
 * registers the company in SIRKETLER30. Demo companies differ in their fill step, which runs
 * scripts with dates relative to today. Failed checks and scripts surface as exceptions.
 */
#include "suite/company/data_folder.h"

#include <QDate>
#include <QDir>
#include <QLockFile>
#include <QRegularExpression>

#include "core/session/session.h"
#include "core/support/stored_secret.h"
#include "platform/base/scope_exit.h"
#include "suite/company/passwords.h"
#include "suite/company/routines/routines.h"
#include "suite/company/scripts.h"
#include "suite/company/upgrade.h"
#include "suite/siblings/language.h"

namespace {

constexpr int kLongestWaitForFolder = 60'000;  // ms

// Put before each batch of a demo script, because T-SQL variables last no longer than the batch
// that declares them.
constexpr auto kDemoDates =
    "DECLARE @TODAY DATETIME SET @TODAY = '%1' DECLARE @YEAR_START DATETIME SET @YEAR_START = '%2' "
    "DECLARE @HISTORY_START DATETIME SET @HISTORY_START = '%3' ";

// Keeps other processes from creating a database in the folder, which is made if need be.
class FolderLock {
 public:
  explicit FolderLock(const QString& path) : file_(path + "/kavrel.lock") {
    // Owner-only permissions are set only on a folder made here. If it could not be made, the lock
    // attempt below fails and throws.
    if (!QDir(path).exists() && QDir().mkpath(path))
      QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Age alone then never makes the lock stale, so a slow creation keeps it; one left by a
    // process that has died can still be removed.
    file_.setStaleLockTime(0);
    if (!file_.tryLock(kLongestWaitForFolder))
      throw Exception(
          Localized("Veri klasörüne yazılamıyor: %1", "The data folder is not writable: %1").arg(path));
  }

 private:
  QLockFile file_;
};

void AddFirstRows(tsql::Connection& company, const QString& name) {
  company.Execute(
      "INSERT INTO TBLISLETMELER (ISLETME_KODU, ADI) VALUES (:UNIT, :NAME) "
      "INSERT INTO TBLSUBELER (SUBE_KODU, ISLETME_KODU, UNVAN, MERKEZMI) VALUES (:BRANCH, :UNIT, :NAME, 'E') "
      "INSERT INTO TBLKULLANP (SUBE_KODU, KULLANICI_NO, KULLANICI_ISIM, ADMINMI) "
      "VALUES (:BRANCH, :NO, :ADMIN, 'E')",
      {{"UNIT", kFirstBusinessUnit},
       {"BRANCH", kFirstBranch},
       {"NAME", name},
       {"NO", kAdministratorNumber},
       {"ADMIN", kAdministrator}});
}

void RunDemoScript(tsql::Connection& company, const tsql::Script& script, const QString& name) {
  // GO separates batches for client tools and is no T-SQL statement, so the script is cut at lines
  // that hold nothing else.
  static const QRegularExpression kBatchEnd("^GO$", QRegularExpression::MultilineOption);
  static const QRegularExpression kDemoName(R"((['"])DEMO\1)");
  const QDate today = QDate::currentDate();
  const QString dates = QString(kDemoDates)
                            .arg(today.toString("yyyyMMdd"), today.toString("yyyy0101"),
                                 DemoHistoryStart().toString("yyyyMMdd"));
  // The rows of the system database that name the company are the other company's own.
  QString text = script.text;
  // Just the whole quoted word is replaced, and \1 restores its kind of quote: for a company named
  // X1, 'DEMO' becomes 'X1', while 'DEMO2' stays.
  if (name != kDemoCompany) text.replace(kDemoName, QString(R"(\1%1\1)").arg(name));
  try {
    for (const QString& batch : text.split(kBatchEnd)) company.Execute(dates + batch);
  } catch (const EDriverError& error) {
    throw Exception(script.name + ": " + error.Message());
  }
}

// Of the demo's scripts, those whose names begin so; all of them without a prefix.
void AddDemoRows(tsql::Connection& company, const QString& name, const QStringList& prefixes = {}) {
  for (const tsql::Script& script : DemoScripts()) {
    if (!prefixes.isEmpty() &&
        std::ranges::none_of(prefixes, [&](const QString& prefix) { return script.name.startsWith(prefix); }))
      continue;
    RunDemoScript(company, script, name);
  }
}

// The demo keeps its secrets as every installation does: sealed with the installation's key.
void SealDemoSecrets(tsql::Connection& company) {
  const QString plain = company.Scalar("SELECT PERDBPASSW FROM TBLPAKETDBPARAM").toString();
  if (!plain.isEmpty() && !IsSealedSecret(plain))
    company.Execute("UPDATE TBLPAKETDBPARAM SET PERDBPASSW = :SEALED",
                    {{"SEALED", SealSecret(plain, "PERDBPASSW")}});
}

}  // namespace

bool IsDemoCompany(const QString& name) { return name == kDemoCompany || name == kSecondDemoCompany; }

// The name is also matched to its very end: \z refuses a trailing line break, which $ would let
// through. The system database's name fits the pattern's purpose no better than a bad one and is
// refused separately.
bool IsCompanyName(const QString& name) {
  static const QRegularExpression kName(R"(\A[A-Z][A-Z0-9_]{0,19}\z)");
  return kName.match(name).hasMatch() && name != kSystemDatabase;
}

DataFolder::DataFolder(const QString& path, const tsql::EngineOptions& options)
    : path_(path), engine_(std::make_shared<tsql::Engine>(path, options)) {
  AddSuiteRoutines(*engine_);
}

QStringList DataFolder::Companies() const {
  QStringList names = engine_->Databases();
  names.removeIf(std::not_fn(IsCompanyName));
  return names;
}

// A database that exists but is unfinished does not count. Its name can then be created again, and
// OpenOrCreate goes on with the database already there.
bool DataFolder::HasCompany(const QString& name) const {
  return IsCompanyName(name) && engine_->HasDatabase(name) && IsFinishedDatabase(*engine_->Open(name));
}

void DataFolder::CheckNewCompanyName(const QString& name) const {
  if (!IsCompanyName(name))
    throw Exception(Localized("Şirket adı bir harfle başlar; en çok 20 harf (A-Z), rakam ve _ içerir: %1",
                              "A company's name is a letter and up to 19 more of A-Z, digits and _: %1")
                        .arg(name));
  if (HasCompany(name))
    throw Exception(Localized("%1 şirketi zaten var.", "The company %1 already exists.").arg(name));
}

void DataFolder::CreateCompany(const QString& name, const QString& administrator_password) {
  // Taken before the name is checked: two processes could otherwise both find it free.
  const FolderLock lock(path_);
  CheckNewCompanyName(name);
  Create(name, [&](tsql::Connection& company) {
    if (!administrator_password.isEmpty()) SetPassword(company, kAdministratorNumber, administrator_password);
  });
  // Runs after Create, which makes the system database if need be. That database is shared, so the
  // deleted rows are gone for the demo companies too.
  engine_->Open(kSystemDatabase)->Execute("DELETE FROM YTLDOVIZ WHERE ORNEK = 'E'");
}

// Each database is checked on its own, so a call after a partial run skips the companies that are
// already finished.
void DataFolder::CreateDemoCompany() {
  const FolderLock lock(path_);
  if (!engine_->HasDatabase(kDemoPayroll)) CreatePayrollDatabase(kDemoPayroll, true);
  if (!HasCompany(kDemoCompany))
    Create(kDemoCompany, [](tsql::Connection& company) {
      AddDemoRows(company, kDemoCompany);
      SealDemoSecrets(company);
    });
  // Next year's company, into which a count carries its balances: the same firm and goods, no movements.
  const int next_year = QDate::currentDate().year() + 1;
  const QString next = DemoNextYearCompany();
  if (!HasCompany(next)) {
    Create(next, [&next](tsql::Connection& company) { AddDemoRows(company, next, {"01_", "20_"}); });
    // Register entered the current year, so the year of this company has to be moved on
    // afterwards.
    OpenSystemDatabase()->Execute("UPDATE SIRKETLER30 SET SIRKETYILI = :YEAR WHERE SIRKET = :NAME",
                                  {{"YEAR", next_year}, {"NAME", next}});
  }
}

void DataFolder::CreateSecondDemoCompany() {
  // Called before the lock is taken, because it takes the same lock itself: a second lock on the
  // file would wait a minute and then throw.
  CreateDemoCompany();
  const FolderLock lock(path_);
  if (HasCompany(kSecondDemoCompany)) return;
  Create(kSecondDemoCompany, [](tsql::Connection& company) {
    AddDemoRows(company, kSecondDemoCompany);
    for (const tsql::Script& script : SecondDemoScripts()) RunDemoScript(company, script, kSecondDemoCompany);
    SealDemoSecrets(company);
  });
}

// On 15 March this goes back to 15 April of the year before and then 26 days more, to 20 March.
QDate DemoHistoryStart() { return QDate::currentDate().addMonths(-11).addDays(-26); }

QString DemoNextYearCompany() {
  return QString("%1%2").arg(kDemoCompany).arg(QDate::currentDate().year() + 1);
}

// Schema scripts go first so that the demo rows find their tables. Each script runs as one piece,
// without the date variables or the GO splitting of RunDemoScript.
void DataFolder::CreatePayrollDatabase(const QString& name, bool with_demo_rows) {
  if (engine_->HasDatabase(name)) return;
  engine_->CreateDatabase(name);
  const auto payroll = engine_->Open(name);
  std::vector<tsql::Script> scripts = PayrollSchemaScripts();
  if (with_demo_rows) std::ranges::move(PayrollDemoScripts(), std::back_inserter(scripts));
  for (const tsql::Script& script : scripts) {
    try {
      payroll->Execute(script.text);
    } catch (const EDriverError& error) {
      throw Exception(script.name + ": " + error.Message());
    }
  }
  engine_->Checkpoint(name);
}

void DataFolder::Upgrade(const QString& name) {
  const auto company = engine_->Open(name);
  const auto system = OpenSystemDatabase();
  UpgradeDatabase(*company, CompanySchemaScripts());
  Register(*system, name);
  engine_->Checkpoint(name);
}

void DataFolder::Create(const QString& name, const std::function<void(tsql::Connection&)>& fill) {
  // The new company's views are not to be filtered by a session in another one.
  const QScopedValueRollback<TBasisClass*> no_session(CurrentBasisClass, nullptr);
  const auto system = OpenSystemDatabase();
  const auto company = OpenOrCreate(name);
  // The first rows precede fill, which may build on them, as CreateCompany does when it sets the
  // administrator's password.
  UpgradeDatabase(*company, CompanySchemaScripts(), [&] {
    AddFirstRows(*company, name);
    fill(*company);
  });
  // Reached only when schema and rows went in without an exception, so a failed creation registers
  // nothing.
  Register(*system, name);
  engine_->Checkpoint(name);
  engine_->Checkpoint(kSystemDatabase);
}

std::unique_ptr<tsql::Connection> DataFolder::OpenOrCreate(const QString& database) {
  if (!engine_->HasDatabase(database)) engine_->CreateDatabase(database);
  return engine_->Open(database);
}

std::unique_ptr<tsql::Connection> DataFolder::OpenSystemDatabase() {
  auto system = OpenOrCreate(kSystemDatabase);
  UpgradeDatabase(*system, SystemSchemaScripts());
  return system;
}

// A row already there is left as it is, year included, so upgrading a company in a later year does
// not change the year it was registered with.
void DataFolder::Register(tsql::Connection& system, const QString& company) {
  if (system.Scalar("SELECT 1 FROM SIRKETLER30 WHERE SIRKET = :NAME", {{"NAME", company}}).isValid()) return;
  system.Execute("INSERT INTO SIRKETLER30 (SIRKET, SIRKETYILI) VALUES (:NAME, YEAR(GETDATE()))",
                 {{"NAME", company}});
}
