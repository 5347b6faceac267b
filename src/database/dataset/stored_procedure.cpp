#include "database/dataset/stored_procedure.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "platform/base/scope_exit.h"

namespace {

constexpr int kMostArguments = 66;
constexpr int kDatabaseNameMissing = -1409;
constexpr int kProcedureNameMissing = -1415;

// A text quoted as SQLQuotedStr quotes it, a literal as it is, and NULL; built in place, since a call may
// carry fifty of them.
void AppendArgument(QString& list, const QString& slot) {
  const QStringView value = QStringView(slot).sliced(1);
  if (slot.startsWith(u'#')) {
    list += value;
  } else if (slot.startsWith(u'$')) {
    list += u'\'';
    qsizetype from = 0;
    for (qsizetype at; (at = value.indexOf(u'\'', from)) >= 0; from = at + 1)
      list.append(value.sliced(from, at + 1 - from)).append(u'\'');
    list.append(value.sliced(from)).append(u'\'');
  } else if (slot.startsWith(u'%')) {
    list += QStringLiteral("NULL");
  }
}

}  // namespace

TKSPCall::TKSPCall(const QString& procedure) : StoredProcName(procedure) {
  if (CurrentBasisClass) {
    TakeSessionSettings();
    KavrelProgram = Session().KavrelPrg;
  }
  query_.SetLog(true);
}

void TKSPCall::TakeSessionSettings() {
  const TBasisClass& session = Session();
  DatabaseName = session.DataBaseName;
  DataBaseType = session.DataBaseType;
  UserName = session.DB_UserName;
  PassWord = session.DB_PassWord;
}

TKSPCall& TKSPCall::Add(const SqlParam& value) {
  SetParams(static_cast<int>(params_.size()), '#' + value.Literal());
  return *this;
}

TKSPCall& TKSPCall::AddNull() { return Add(SqlParam::Expression("NULL")); }

void TKSPCall::SetParams(int index, const QString& prefixed_value) {
  if (index < 0 || index >= kMostArguments)
    throw Exception(QString("There is no argument slot %1").arg(index));
  if (index >= params_.size()) params_.resize(index + 1);
  params_[index] = prefixed_value;
}

QString TKSPCall::BuildCallText() const {
  QString list;
  for (qsizetype index = 0; index < params_.size() && !params_[index].isEmpty(); ++index) {
    if (index > 0) list += u',';
    AppendArgument(list, params_[index]);
  }
  if (DataBaseType == dtOracle) return "Begin " + StoredProcName + '(' + list + "); End;";
  if (DataBaseType != dtMsSQL) return list.trimmed();
  // Only a quote can follow the name directly.
  const bool needs_blank = !list.startsWith(u'\'') && !StoredProcName.endsWith(u' ');
  return ("EXEC " + StoredProcName + (needs_blank ? " " : "") + list).trimmed();
}

void TKSPCall::Run() {
  const ScopeExit clear([this] { params_.clear(); });
  if (DefaultDataBase) {
    TakeSessionSettings();
    query_.DefaultDataBase = true;
  } else {
    DataBaseType = Session().DataBaseType;
    query_.SwitchMultiLogin(KavrelProgram, DataBaseType, DatabaseName, UserName, PassWord);
  }
  if (DataBaseType != dtOracle && DatabaseName.isEmpty())
    query_.RaiseDBError(GetMessageText(kDatabaseNameMissing));
  if (StoredProcName.isEmpty()) query_.RaiseDBError(GetMessageText(kProcedureNameMissing));
  query_.Execute(BuildCallText());
}
