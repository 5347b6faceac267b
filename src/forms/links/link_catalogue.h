#pragma once

#include <vector>

#include "forms/links/link_action.h"
#include "platform/data/field_type.h"

// The program that an action opens. The names of the controls are a contract with that program's form.
struct LinkTarget {
  TKavLinkAction action;
  int modul;
  int program;
  // With blanks between; each takes the value at its place. After a name, ":Date" names the property, "?"
  // leaves the control out when it has no value, and "=0" takes the value at that place instead.
  const char* controls;
  // Whether the program's numbers lead back to this action.
  bool indexed = true;
};

const LinkTarget& TargetOf(TKavLinkAction action);
// ActNone for a program that has no action.
TKavLinkAction IndexedAction(int modul, int program);

// The lookup in which a user picks a record of an action's program. Captions are messages of a module.
struct LinkLookup {
  struct Column {
    const char* name;
    int caption_modul;
    int caption;
    TFieldType type = ftString;
  };

  const char* table;
  int caption_modul;
  int caption;
  const char* where;
  bool own_branch_only;
  std::vector<Column> columns;
};

// Null for an action without one.
const LinkLookup* LookupOf(TKavLinkAction action);
// The lookup's filter for this database: on Oracle a text's null value is the empty value that SQLIsNull
// gives, as '' is NULL there.
QString LookupWhere(const LinkLookup& lookup);
