/*
 * Brings a database to what a set of scripts declares, and lists the objects whose statements fail
 * their check. ApplyScripts parses every script first, so a syntax error in the last one stops the
 * work before the schema is touched. It then takes the declarations out of the batches, applies
 * them in the order of their actions through one SchemaEditor, and runs what is left of each
 * script. SchemaFaults walks the catalog and turns driver errors into text.
 */
#include "suite/tsql/schema_scripts.h"

#include "suite/tsql/binder.h"
#include "suite/tsql/error.h"
#include "suite/tsql/interpreter.h"
#include "suite/tsql/parser.h"
#include "suite/tsql/schema_editor.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

using Action = Definition::Action;

struct Declaration {
  QString script;
  std::unique_ptr<Definition> definition;
};

// Changes the caught error itself and rethrows it, so its type survives; exceptions of other types
// pass through without the place.
void Within(const QString& place, const std::function<void()>& work) {
  try {
    work();
  } catch (EDriverError& error) {
    error.SetMessage(error.Message() + " (" + place + ")");
    throw;
  }
}

// Moves the declarations out of the batch.
void TakeDeclarations(const QString& script, Batch& batch, std::vector<Declaration>& declarations) {
  for (Statement& statement : batch.body.children) {
    if (!statement.definition || statement.definition->action > Action::CreateTrigger) continue;
    declarations.push_back({script, std::move(statement.definition)});
    // The definition has been moved out, so the run of this batch in ApplyScripts must no longer
    // meet the statement as a definition.
    statement.kind = Statement::Kind::Block;
  }
}

void RefuseDoubles(const std::vector<Declaration>& declarations) {
  std::map<std::string, QString> scripts;
  for (const auto& [script, definition] : declarations) {
    // Several scripts may add to the same table, so these are not doubles.
    if (definition->action == Action::AddToTable) continue;
    std::string name = definition->name.name;
    // Index names count per table: IX on A and IX on B become A.IX and B.IX and do not clash.
    if (definition->action == Action::CreateIndex) name += "." + definition->indexes[0].name;
    if (definition->action == Action::CreateType) name += kTypeSuffix;
    if (const auto [first, added] = scripts.emplace(name, script); !added) {
      Fail(2714, name + " is declared in " + first->second.toStdString() + " and again in " +
                     script.toStdString() + ".");
    }
  }
}

void CheckObject(Session& session, const Object& object) {
  if (object.kind != kTableKind && object.kind != kViewKind && object.kind != kSynonymKind) return;
  const auto compile = [&](const std::string& sql) {
    Interpreter(session, std::make_shared<Frame>(Frame{session.database})).Check(Parser(sql).ReadBatch());
  };
  compile(object.kind == kTableKind ? "INSERT " + Quoted(object.name) + " DEFAULT VALUES"
                                    : "SELECT * FROM " + Quoted(object.name));
  // Has to outlive the loop below, as the frames hold only its address.
  const Transition transition{Binder::Describe(session, {.name = object.name}, session.database)};
  for (const auto& trigger : session.File(session.database)->GetCatalog().TriggersOn(object.name)) {
    Within(ToQString(trigger->name), [&] {
      Interpreter(session, std::make_shared<Frame>(Frame{session.database, {}, &transition}))
          .Check(trigger->batch);
    });
  }
}

}  // namespace

void ApplyScripts(Session& session, const std::vector<Script>& scripts) {
  std::vector<Batch> batches;
  std::vector<Declaration> declarations;
  for (const Script& script : scripts) {
    Within(script.name, [&] { batches.push_back(Parser(FromClient(script.text)).ReadBatch()); });
    TakeDeclarations(script.name, batches.back(), declarations);
  }
  RefuseDoubles(declarations);
  // Stable, so declarations with the same action keep the order of the scripts and of their
  // statements.
  std::ranges::stable_sort(declarations, {}, [](const Declaration& each) { return each.definition->action; });

  SchemaEditor editor(session, session.database, true);
  for (const Declaration& each : declarations) {
    Within(each.script + ", " + ToQString(each.definition->name.name),
           [&] { editor.Apply(*each.definition); });
  }
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    Outcome ignored;
    Within(scripts[i].name, [&] {
      Interpreter(session, std::make_shared<Frame>(Frame{session.database})).Run(batches[i], {}, ignored);
    });
  }
}

QStringList SchemaFaults(Session& session) {
  QStringList faults;
  // An object yields at most one fault, since its first error ends its check.
  for (const Object& object : session.File(session.database)->GetCatalog().All()) {
    try {
      CheckObject(session, object);
    } catch (const EDriverError& error) {
      faults << ToQString(object.name) + ": " + error.Message();
    }
  }
  return faults;
}

}  // namespace tsql
