#pragma once

#include <QStringList>

class TCRMKulAlanListe;

// Where a record's user-defined fields are kept and defined, and the queries on those tables.
struct UserFieldTables {
  // Has a column for each field.
  QString TableName;
  // Which fields a table has, what each is, and their choices.
  QString FieldTableName = "URTYENIALANTABLO";
  QString FieldDefTableName = "URTYENIALAN";
  QString FieldDefValTableName = "TBLURTYENIALANDEGER";
  // The TIP of the definitions.
  int FieldDefModuleType = 0;
  // With a suffix S, field X is the column X_S.
  QString FieldSuffix;

  QString WithSuffix(const QString& name) const;
  QString WhereTypeCons() const;

  int CountFields() const;
  // The active fields that are among the columns, under their defined names.
  TCRMKulAlanListe ReadFields(const QStringList& columns) const;

  struct FixedChoice {
    QString value;
    int place;
  };
  QList<FixedChoice> FixedChoices(const QString& field) const;
  // The field's stored query for its choices; empty when it has none.
  QString ChoiceQuery(const QString& field) const;
};

// Has the server compile a query without running it; raises when it is bad, or could do more than read.
void CompileChoiceQuery(const QString& sql);
// The Oracle block that does so.
QString OracleParseBlock(const QString& sql);
