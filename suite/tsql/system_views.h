#pragma once

#include "suite/tsql/syntax.h"

namespace tsql {

class Catalog;
class RowSet;
class Server;

struct SystemView {
  const char* name;
  const char* columns;  // T-SQL
  void (*fill)(const Server& server, Catalog& catalog, RowSet& rows);
};

// sysobjects, sys.columns, INFORMATION_SCHEMA.PARAMETERS and their like; nullptr for any other name.
const SystemView* FindSystemView(const ObjectName& name);

}  // namespace tsql
