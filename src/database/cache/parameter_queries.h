#pragma once

#include <QString>

#include "database/cache/parameter_cache.h"

struct ParameterQuery {
  // Empty for a kind that has no table.
  QString sql;
  // Columns, with ";" between them, that read as empty in a database too old to have them.
  QString extra_fields;
};

// What the cache reads for a kind.
ParameterQuery ParameterQueryOf(TKavModulPrm kind, int branch);
