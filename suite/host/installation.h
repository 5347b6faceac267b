#pragma once

#include <QStringList>
#include <memory>

#include "platform/database/driver.h"

class DataFolder;

// A user in a branch, as the company's user table has them.
struct UserAccount {
  QString company;
  QString name;
  int number = 0;
  int branch = 0;
  QString branch_name;
};

// Where the companies are: on the database server that the registry or the command line names, else in the
// data folder. It supplies the database driver while it lives.
class Installation {
 public:
  explicit Installation(const QString& data_folder);
  ~Installation();

  // Throws when the companies are on a server.
  DataFolder& Folder() const;

  QString DefaultCompany() const;
  QStringList Companies() const;

  // Makes the demo company if that is asked for, and upgrades one of an older build.
  std::unique_ptr<DbConnection> Open(const QString& company) const;

 private:
  DbSettings server_;
  std::unique_ptr<DataFolder> folder_;
};

// The user's account in each open branch, the head office first; none for an unknown name.
std::vector<UserAccount> AccountsOf(DbConnection& database, const QString& company, const QString& user);
