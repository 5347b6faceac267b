#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/tsql/syntax.h"
#include "suite/tsql/work.h"

namespace tsql {

class DatabaseFile;

// What a file's log index holds of its last commit: any connection's commit, in this process or another,
// changes it.
using CommitMark = std::array<std::uint32_t, 12>;

// The kinds of object, as sysobjects names them.
constexpr const char* kTableKind = "U";
constexpr const char* kViewKind = "V";
constexpr const char* kSynonymKind = "SN";
constexpr const char* kTriggerKind = "TR";
constexpr const char* kTypeKind = "TY";
constexpr const char* kCheckKind = "C";
constexpr const char* kForeignKeyKind = "F";

// A type may have the name of a table, so its object's name ends in this.
constexpr const char* kTypeSuffix = "$TYPE";

struct Object {
  std::string name;
  std::string kind;
  std::string parent;      // the table of a trigger or constraint
  std::string referenced;  // the table of a foreign key or synonym
  // A saved table or constraint, the text of a view or trigger, a type's code, a synonym's database.
  std::string definition;
  bool disabled = false;

  bool operator==(const Object&) const = default;
};

// The objects of one database. SQLite itself knows only of tables and indexes; an object is read and
// parsed when it is first asked for, so that opening a large database stays cheap.
class Catalog {
 public:
  explicit Catalog(DatabaseFile& file) : file_(file) {}

  // Makes the tables of an empty database.
  void Create();

  // Differs after each change, whoever made it.
  int Generation() const { return generation_; }
  // Notices changes made by others, or undone by a rollback.
  void Refresh();
  // Notices changes that other connections have committed: the same as Refresh, unless the file tells that
  // nothing was committed since this last looked. `before_reading` runs before the file is read for it.
  void RefreshAfterCommits(Work before_reading);
  void RefreshAfterCommits() {
    RefreshAfterCommits([] {});
  }
  // The file's last commit, of this mark, was that of this connection's transaction, which this has followed
  // since it refreshed at the transaction's beginning.
  void LookedAfter(const CommitMark& mark) { looked_after_ = mark; }

  // nullptr when there is none.
  std::shared_ptr<const Object> Find(const std::string& name);
  // Without their definitions.
  std::vector<Object> All();
  // The triggers and constraints of a table, and the foreign keys and synonyms that refer to it.
  std::vector<Object> Dependents(const std::string& table);

  std::shared_ptr<const Table> TableOf(const Object& object);
  std::shared_ptr<const View> ViewOf(const Object& object);
  // What runs after a write to the table or view: its constraints, then its enabled triggers.
  std::vector<std::shared_ptr<const Trigger>> TriggersOn(const std::string& table);
  Type Resolve(const TypeName& type);

  void Put(const Object& object);
  void Remove(const std::string& name);

 private:
  std::vector<Object> Read(const std::string& sql, const Row& parameters);
  void Changed();
  void Forget();

  DatabaseFile& file_;
  int generation_ = 0;
  // What the file told of its last commit before the latest RefreshAfterCommits looked at it.
  std::optional<CommitMark> looked_after_;
  std::map<std::string, std::shared_ptr<const Object>> objects_;
  std::map<std::string, std::shared_ptr<const Table>> tables_;
  std::map<std::string, std::shared_ptr<const View>> views_;
  std::map<std::string, std::vector<std::shared_ptr<const Trigger>>> triggers_;
};

}  // namespace tsql
