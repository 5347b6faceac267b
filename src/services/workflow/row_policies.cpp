#include "services/workflow/row_policies.h"

#include "core/session/session.h"
#include "database/dataset/xquery.h"

namespace {

constexpr char kModulePrefix[] = "WFPLC_";

}  // namespace

QStringList PolicyTables(TKavrelProgram family) {
  switch (family) {
    case npDemirbas:
      return {"DEMIRMAS"};
    case npPersonel:
      return {};
    default:
      return {"STSABIT",   "CASABIT",  "MUPLAN",     "FATUIRS",     "STHAR",     "CAHAR",       "MUHAGEC",
              "KASA",      "SSATIRAC", "SERITRA",    "SIPAMAS",     "SIPATRA",   "MCEK",        "MSEN",
              "BCEK",      "BSEN",     "BNKHESTRA",  "TEKLIFMAS",   "TEKLIFTRA", "BNKHESSABIT", "BNKLOGTRA",
              "STHAR_EKR", "ISEMRI",   "STOKFIAT",   "BNKODEEMIR",  "CARISK",    "DEKOMAS",     "DEKOTRA",
              "ESNSTMAS",  "STOKURM",  "BKMTALEP",   "KULHAKDEVIR", "MASRAFMAS", "MASRAFTRA",   "FONSABIT",
              "FONMAS",    "FONTRA",   "SOZLESMEMAS"};
  }
}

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

void PolicyProcess(TWFPLCProcessType process) {
  for (const QString& table : PolicyTables(Session().KavrelPrg)) {
    DropPolicy(table, kModulePrefix);
    if (process == wfPlcAdd) AddPolicy(table, kModulePrefix);
  }
}
