#pragma once

#include "suite/tsql/session.h"

namespace tsql {

// Carries out CREATE, ALTER and DROP.
class SchemaEditor {
 public:
  // When `upgrading`, what exists already is brought up to its declaration instead of being an error.
  SchemaEditor(Session& session, std::string database, bool upgrading)
      : session_(session), database_(std::move(database)), upgrading_(upgrading) {}

  void Apply(const Definition& definition);

 private:
  void Perform(const Definition& definition);
  Catalog& GetCatalog() const { return file_->GetCatalog(); }
  void Declare(const Object& object, bool replace);
  Table ExistingTable(const std::string& name) const;
  void Save(const Table& table);
  std::vector<Column> ColumnsOf(const Definition& definition) const;

  void CreateTable(const Definition& definition);
  bool ReplaceEmptyTable(const Definition& definition);
  void AddToTable(const Definition& definition);
  void AddColumn(Table& table, const Column& column);
  void AlterColumn(Table& table, Column column);
  void CheckValuesFit(const Table& table, const Column& from, const Column& to);
  void AddIndex(Table& table, Index index);
  void BuildIndex(const Table& table, const Index& index);
  void RemoveIndex(Table& table, const std::string& name);
  void AddConstraint(const Table& table, Constraint constraint);
  void CreateTrigger(const Definition& definition);
  void EnableTriggers(const Definition& definition);
  void Drop(const Definition& definition);
  void DropPart(const Definition& definition);

  Session& session_;
  std::string database_;
  bool upgrading_;
  std::shared_ptr<DatabaseFile> file_;
};

// SQLite's name for the second index that a unique key needs when it can hold NULL.
std::string NullKeyIndexName(const Table& table, const Index& index);

}  // namespace tsql
