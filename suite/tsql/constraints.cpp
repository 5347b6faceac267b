#include "suite/tsql/constraints.h"

#include "suite/tsql/error.h"
#include "suite/tsql/parser.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

std::shared_ptr<const Trigger> MakeTrigger(const std::string& name, std::vector<Operation> operations,
                                           std::vector<std::string> columns, const std::string& body) {
  return std::make_shared<Trigger>(Trigger{.name = name,
                                           .operations = std::move(operations),
                                           .is_constraint = true,
                                           .columns = std::move(columns),
                                           .batch = Parser(body).ReadBatch()});
}

std::string Refusal(const std::string& rows, const char* kind, const Object& constraint,
                    const std::string& table) {
  const std::string text = std::string("The statement conflicted with the ") + kind + " constraint \"" +
                           constraint.name + "\". The conflict occurred in table \"" + table + "\".";
  return "IF EXISTS (SELECT 1 FROM " + rows + ") THROW 547, " + Quoted(text, '\'') + ", 1";
}

// In its SQL, C is a row of the referring table and P one of the referenced table.
class ForeignKey {
 public:
  ForeignKey(Catalog& catalog, const Object& object)
      : object_(object), key_(Constraint::Load(object.definition)) {
    const auto parent = catalog.Find(key_.referenced_table);
    if (!parent || parent->kind != kTableKind) {
      Fail(1767,
           "Foreign key '" + object.name + "' references invalid table '" + key_.referenced_table + "'.");
    }
    const auto table = catalog.TableOf(*parent);
    if (key_.referenced_columns.empty() && table->PrimaryKey())
      key_.referenced_columns = table->PrimaryKey()->columns;
    if (key_.referenced_columns.size() != key_.columns.size()) {
      Fail(8139, "The columns of foreign key '" + object.name + "' do not match those it references.");
    }
  }

  std::shared_ptr<const Trigger> OnChildWrite() const {
    const std::string rows = "inserted C WHERE " + Each("C.%1 IS NOT NULL", " AND ") + " AND " + NoParent();
    return MakeTrigger(object_.name, {Operation::Insert, Operation::Update}, key_.columns,
                       Refusal(rows, "FOREIGN KEY", object_, key_.referenced_table));
  }

  std::shared_ptr<const Trigger> OnParentWrite(Operation operation) const {
    return MakeTrigger(object_.name, {operation}, key_.referenced_columns, Reaction(operation));
  }

 private:
  // `pattern` for each column of the key: %1 is the referring column and %2 the referenced one.
  std::string Each(const QString& pattern, const char* separator) const {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < key_.columns.size(); ++i) {
      parts.push_back(QString(pattern)
                          .replace("%1", ToQString(Quoted(key_.columns[i])))
                          .replace("%2", ToQString(Quoted(key_.referenced_columns[i])))
                          .toStdString());
    }
    return Join(parts, separator);
  }

  std::string NoParent() const {
    return "NOT EXISTS (SELECT 1 FROM " + Quoted(key_.referenced_table) + " P WHERE " +
           Each("P.%2 = C.%1", " AND ") + ")";
  }

  std::string Reaction(Operation operation) const {
    const std::string children =
        "deleted D JOIN " + Quoted(object_.parent) + " C ON " + Each("C.%1 = D.%2", " AND ");
    const std::string orphans = children + " WHERE " + NoParent();
    const Constraint::Action action = operation == Operation::Delete ? key_.on_delete : key_.on_update;
    if (action == Constraint::Action::Refuse) return Refusal(orphans, "REFERENCE", object_, object_.parent);
    if (action == Constraint::Action::SetNull)
      return "UPDATE C SET " + Each("%1 = NULL", ", ") + " FROM " + orphans;
    if (operation == Operation::Delete) return "DELETE C FROM " + orphans;
    return "UPDATE C SET " + Each("%1 = P.%2", ", ") + " FROM " + children + " JOIN inserted P ON P." +
           kRowColumn + " = D." + kRowColumn + " WHERE " + Each("P.%2 <> D.%2", " OR ");
  }

  const Object& object_;
  Constraint key_;
};

}  // namespace

std::vector<std::shared_ptr<const Trigger>> ConstraintTriggers(Catalog& catalog, const Object& object,
                                                               const std::string& table) {
  if (object.kind == kCheckKind) {
    const std::string rows = "inserted WHERE NOT " + Constraint::Load(object.definition).condition;
    return {MakeTrigger(object.name, {Operation::Insert, Operation::Update}, {},
                        Refusal(rows, "CHECK", object, table))};
  }
  const ForeignKey key(catalog, object);
  std::vector<std::shared_ptr<const Trigger>> triggers;
  if (object.referenced == table)
    triggers = {key.OnParentWrite(Operation::Delete), key.OnParentWrite(Operation::Update)};
  if (object.parent == table) triggers.push_back(key.OnChildWrite());
  return triggers;
}

}  // namespace tsql
