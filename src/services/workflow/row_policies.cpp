#include "services/workflow/row_policies.h"

#include "database/dataset/xquery.h"

namespace {

void RunOnPolicy(const QString& block, const QString& table, const QString& prefix) {
  TXQuery query;
  query.DDLStatement = true;
  query.Execute(block, {table, prefix + table});
}

}  // namespace

void AddPolicy(const QString& table, const QString& prefix) {
  RunOnPolicy(
      " BEGIN    DBMS_RLS.ADD_POLICY \r\n(SYS_CONTEXT ('USERENV', 'SESSION_USER'), $0, $1,\r\n"
      "SYS_CONTEXT ('USERENV', 'SESSION_USER'),'WFPOLICY','SELECT');  END; ",
      table, prefix);
}

void DropPolicy(const QString& table, const QString& prefix) {
  if (!QueryExists("SELECT POLICY_NAME FROM USER_POLICIES WHERE  POLICY_NAME=$0", prefix + table)) return;
  RunOnPolicy("BEGIN   DBMS_RLS.DROP_POLICY(SYS_CONTEXT ('USERENV', 'SESSION_USER'),$0,$1); END;", table,
              prefix);
}
