#include "suite/tsql/catalog.h"

#include <QRandomGenerator>

#include "platform/base/scope_exit.h"
#include "suite/tsql/constraints.h"
#include "suite/tsql/database_file.h"
#include "suite/tsql/error.h"
#include "suite/tsql/parser.h"

namespace tsql {

void Catalog::Create() {
  file_.Execute(
      R"(CREATE TABLE "$objects"(name PRIMARY KEY, kind, parent, referenced, disabled, definition))");
  file_.Execute(R"(CREATE INDEX "$parents" ON "$objects"(parent))");
  file_.Execute(R"(CREATE INDEX "$references" ON "$objects"(referenced))");
  file_.Execute(R"(CREATE TABLE "$identities"(name PRIMARY KEY, last) WITHOUT ROWID)");
}

void Catalog::Refresh() {
  static const std::string kSql = "PRAGMA user_version";
  Row row;
  file_.Statement(kSql)->Run({}, &row);
  if (row[0].AsInteger() != generation_) Forget();
  generation_ = int(row[0].AsInteger());
}

// Reading the file's version takes a read of the file, with its locks, at each call of a client. A read
// that begins after a commit of another connection sees it, so the version need not be read again while
// the mark of the last commit stays as it was before the version was read.
// A read transaction that began before the mark was read may see an older version than the mark's.
void Catalog::RefreshAfterCommits(Work before_reading) {
  CommitMark mark;
  const bool marked = file_.ReadCommitMark(mark);
  if (marked && looked_after_ == mark) return;
  before_reading();
  const bool latest = file_.SeesLastCommit();
  Refresh();
  looked_after_ = marked && latest ? std::optional(mark) : std::nullopt;
}

std::vector<Object> Catalog::Read(const std::string& sql, const Row& parameters) {
  const auto statement = file_.Statement("SELECT name, kind, parent, referenced, disabled, " + sql);
  const ScopeExit reset([&] { statement->Reset(); });
  for (int i = 0; i < std::ssize(parameters); ++i) statement->Bind(i + 1, parameters[i]);
  std::vector<Object> objects;
  for (Row row; statement->Step();) {
    statement->Read(row);
    objects.push_back(
        {row[0].bytes, row[1].bytes, row[2].bytes, row[3].bytes, row[5].bytes, row[4].AsInteger() != 0});
  }
  return objects;
}

std::shared_ptr<const Object> Catalog::Find(const std::string& name) {
  if (const auto known = objects_.find(name); known != objects_.end()) return known->second;
  std::vector<Object> found = Read(R"(definition FROM "$objects" WHERE name = ?)", {Value::Text(name)});
  return objects_[name] = found.empty() ? nullptr : std::make_shared<Object>(std::move(found[0]));
}

std::vector<Object> Catalog::All() { return Read(R"('' FROM "$objects" ORDER BY name)", {}); }

std::vector<Object> Catalog::Dependents(const std::string& table) {
  return Read(R"(definition FROM "$objects" WHERE parent = ?1 OR referenced = ?1 ORDER BY kind, +name)",
              {Value::Text(table)});
}

std::shared_ptr<const Table> Catalog::TableOf(const Object& object) {
  auto& table = tables_[object.name];
  if (!table) table = std::make_shared<Table>(Table::Load(object.name, object.definition));
  return table;
}

std::shared_ptr<const View> Catalog::ViewOf(const Object& object) {
  auto& view = views_[object.name];
  if (!view) view = std::make_shared<View>(Parser(object.definition).ReadView());
  return view;
}

std::vector<std::shared_ptr<const Trigger>> Catalog::TriggersOn(const std::string& table) {
  if (const auto known = triggers_.find(table); known != triggers_.end()) return known->second;
  std::vector<std::shared_ptr<const Trigger>> triggers;
  for (const Object& object : Dependents(table)) {
    if (object.kind == kTriggerKind && !object.disabled) {
      triggers.push_back(std::make_shared<Trigger>(Parser(object.definition).ReadTrigger()));
    } else if (object.kind == kCheckKind || object.kind == kForeignKeyKind) {
      std::ranges::move(ConstraintTriggers(*this, object, table), std::back_inserter(triggers));
    }
  }
  return triggers_[table] = triggers;
}

Type Catalog::Resolve(const TypeName& type) {
  if (type.alias.empty()) return type.type;
  const auto object = Find(type.alias + kTypeSuffix);
  if (!object) Fail(2715, "Cannot find data type " + type.alias + ".");
  return Type::FromCode(std::stoi(object->definition));
}

void Catalog::Put(const Object& object) {
  if (const auto old = Find(object.name); old && *old == object) return;
  file_.Write(
      *file_.Statement(R"(REPLACE INTO "$objects" VALUES(?, ?, ?, ?, ?, ?))"),
      Row{Value::Text(object.name), Value::Text(object.kind), Value::Text(object.parent),
          Value::Text(object.referenced), Value::Integer(object.disabled), Value::Text(object.definition)});
  Changed();
}

void Catalog::Remove(const std::string& name) {
  file_.Write(*file_.Statement(R"(DELETE FROM "$objects" WHERE name = ?)"), Row{Value::Text(name)});
  Changed();
}

// A counter would give the same number to a change that was rolled back and to the one after it.
void Catalog::Changed() {
  generation_ = QRandomGenerator::global()->bounded(1, std::numeric_limits<int>::max());
  file_.Write("PRAGMA user_version = " + std::to_string(generation_));
  Forget();
}

void Catalog::Forget() {
  objects_.clear();
  tables_.clear();
  views_.clear();
  triggers_.clear();
}

}  // namespace tsql
