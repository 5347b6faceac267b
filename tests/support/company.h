#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "core/rights/rights_table.h"
#include "suite/siblings/language.h"

class DataFolder;
class IDataGlobal;
namespace tsql {
class Connection;
}

// Column names and values. Write a date as VarFromDateTime(...) or as "2025-03-31", and NULL as {}.
using Cells = std::vector<std::pair<QString, QVariant>>;

// A throw-away company, with the suite around it and ADMIN signed in to branch 1 in Turkish. Tests get one
// from CompanyTest; benchmarks make their own. There is one at a time.
//
// An area's row builders are free functions in a file of its own: AddStock(company, "A").
class Company {
 public:
  // The empty company is named TEST and has business unit 1 with its head office, branch 1. The second demo
  // company keeps its books under IFRS and counts stock the other way.
  enum Kind { kEmpty, kDemo, kSecondDemo };

  explicit Company(Kind kind = kEmpty);
  // The empty company of another Company's folder, opened as a second process opens it.
  enum Shared { kShared };
  Company(Shared, const QString& folder);
  // An empty company that `fill` has filled. It is kept under the build folder by that name, so `fill` runs
  // again only after the suite was rebuilt, or on another day. Commits wait for the disk, as they do for
  // users.
  Company(const QString& cache_name, const std::function<void(Company&)>& fill);
  // A company of the kind opened on a copy of the files that CopyFilesTo left in `folder`: quicker than
  // making the same rows again.
  enum Copy { kCopy };
  Company(Copy, const QString& folder, Kind kind = kEmpty);
  ~Company();

  // Rows. These go straight to the database, on a connection of their own.

  Company& Insert(const QString& table, const Cells& cells);
  // The same with defaults, which `cells` override.
  Company& Insert(const QString& table, const Cells& defaults, const Cells& cells);
  Company& Update(const QString& table, const Cells& cells, const QString& where = {});
  Company& Execute(const QString& sql);

  Company& Branch(int branch, int business_unit = 1, const Cells& cells = {});
  // A user who is no administrator, known in every branch so far, and without any right yet.
  Company& User(const QString& name, int number, const Cells& cells = {});
  // Rights are ProgramRight bits; they hold from the user's next SignIn.
  Company& Grant(int user, int program, int rights = kAllRights, int module = 4);
  Company& Account(const QString& code, const Cells& cells = {});

  // Settings. Both make the session read its parameters again.

  // Changes every row of a parameter table: Set("TBLPARAM", {{"LOCAL_DEPO", "E"}}).
  Company& Set(const QString& parameter_table, const Cells& cells);
  Company& ProgramParameter(const QString& section, const QString& key, const QString& value = {});
  // Takes the parameter away, which turns a switch off.
  Company& NoProgramParameter(const QString& section, const QString& key);

  // Queries. The first four give the first cell of the first row: NULL, empty or 0 when there is none.

  QVariant Value(const QString& sql) const;
  QString Text(const QString& sql) const;
  int Int(const QString& sql) const;
  double Number(const QString& sql) const;
  int Count(const QString& table, const QString& where = {}) const;
  // A line a row, such as "A|7.5|2025-03-31|NULL"; a date has its time only when that is not midnight.
  QStringList Rows(const QString& sql) const;
  // The same from another database of the folder, such as the system database.
  QStringList RowsOf(const QString& database, const QString& sql) const;
  // Runs `read` on a thread of its own, where the queries above go to connections of that thread: they see
  // only what has been committed, and the observer does not see them.
  void ReadApart(const std::function<void()>& read) const;

  // The session. Changing it closes the module's forms, as signing out does.

  Company& SignIn(const QString& user, int branch = 1);
  Company& SetLanguage(Language language);
  // What the exported entry points take.
  IDataGlobal& Host() const;

  // Runs ProgramCalistir for a program of the stock module.
  void RunProgram(int program);
  // A program that the module serves outside its menu, such as a form of another module.
  void RunProgram(int module, int program);

  QString Name() const;
  tsql::Connection& Database() const;
  DataFolder& Folder() const;
  // Closes the files for a moment, copies them into `folder` and opens them again, with ADMIN signed in to
  // branch 1.
  void CopyFilesTo(const QString& folder);

  // From now on every batch that the engine receives is shown to the observer, which may throw to fail it.
  void ObserveSql(std::function<void(const QString& sql)> observer);
  // Makes the statement fail that is the `occurrence`th from now to hold this text, in any case.
  void FailSql(const QString& text, int occurrence = 1);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};
