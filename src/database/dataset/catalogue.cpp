#include "database/dataset/catalogue.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"

bool DatabaseObjectExists(const QString& name) {
  if (IsOracle())
    return QueryInt("SELECT COUNT(*) FROM USER_OBJECTS WHERE OBJECT_NAME = $0", name.toUpper()) > 0;
  const QString id = QueryString("SELECT OBJECT_ID($0)", name).trimmed();
  return !id.isEmpty() && id != "0";
}
