/*
 * Calls a stored procedure in one of two ways: Add and SetParams fill text slots that Run writes
 * into the call, while Bind collects values that RunBound passes beside it. Both choose the
 * connection before the text is built, since that sets DataBaseType and with it the form of the
 * call. The two argument lists are separate, and each is emptied when its run ends, so one object
 * can serve for several calls.
 */
#include "database/dataset/stored_procedure.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/driver/database_errors.h"
#include "platform/base/scope_exit.h"

namespace {

constexpr int kMostArguments = 66;
constexpr int kDatabaseNameMissing = -1409;
constexpr int kProcedureNameMissing = -1415;

// A text quoted as SQLQuotedStr quotes it, a literal as it is, and NULL; built in place, since a call may
// carry fifty of them.
void AppendArgument(QString& list, const QString& slot) {
  // Cuts off the prefix, so the slot must not be empty; BuildCallText stops before one that is.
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
    // Whatever follows the prefix is ignored.
    list += QStringLiteral("NULL");
  }
}

// The names of the bound arguments, made once: ":A1" is the first.
const QString& ArgumentName(int index) {
  // Without the colon, which BoundCallText puts before each: index 0 gives A1, index 65 gives A66.
  static const std::vector<QString> kNames = [] {
    std::vector<QString> names;
    for (int number = 1; number <= kMostArguments; ++number) names.push_back('A' + QString::number(number));
    return names;
  }();
  return kNames[index];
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
  // The prefix is "#" even for a text, as Literal has quoted it already: O'Neil is kept as
  // #'O''Neil' and 5 as #5.
  SetParams(static_cast<int>(params_.size()), '#' + value.Literal());
  return *this;
}

TKSPCall& TKSPCall::AddNull() { return Add(SqlParam::Expression("NULL")); }

void TKSPCall::SetParams(int index, const QString& prefixed_value) {
  if (index < 0 || index >= kMostArguments)
    throw Exception(QString("There is no argument slot %1").arg(index));
  // Slots skipped over become empty and end the list: with only 0 and 2 set, the call carries slot
  // 0 alone.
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

void TKSPCall::ChooseConnection() {
  // Settings made by the caller are overwritten here unless DefaultDataBase is false; even then
  // the type comes from the session.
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
}

void TKSPCall::Run() {
  const ScopeExit clear([this] { params_.clear(); });
  ChooseConnection();
  query_.Execute(BuildCallText());
}

TKSPCall& TKSPCall::Bind(QVariant value) {
  if (bound_count_ >= kMostArguments)
    throw Exception(QString("There is no argument slot %1").arg(bound_count_));
  // An entry left from the last call keeps its name and takes the new value.
  if (bound_count_ < bound_.Size())
    bound_[bound_count_].Value = std::move(value);
  else
    bound_.Add(ArgumentName(static_cast<int>(bound_count_)), std::move(value));
  ++bound_count_;
  return *this;
}

QString TKSPCall::BoundCallText(int count) const {
  QString list;
  // Five characters hold the longest piece, such as ",:A66".
  list.reserve(count * 5);
  for (int index = 0; index < count; ++index) {
    if (index > 0) list += u',';
    list.append(u':').append(ArgumentName(index));
  }
  if (DataBaseType == dtOracle) return "Begin " + StoredProcName.trimmed() + '(' + list + "); End;";
  return "EXEC " + StoredProcName.trimmed() + (list.isEmpty() ? "" : " ") + list;
}

void TKSPCall::RunBound() {
  const ScopeExit clear([this] { bound_count_ = 0; });
  // Drops what a longer call left behind: after three arguments, a call with two must not send A3.
  bound_.Truncate(bound_count_);
  ChooseConnection();
  const int count = static_cast<int>(bound_count_);
  if (DataBaseType != dtMsSQL && DataBaseType != dtOracle) {
    // A server that takes no bound arguments gets them in the text.
    params_.clear();
    // Literal quotes texts and leaves numbers, dates and NULL bare, so "#" fits them all. Run then
    // chooses the connection again and empties the slots.
    for (int index = 0; index < count; ++index)
      SetParams(index, '#' + SqlParam(bound_[index].Value).Literal());
    return Run();
  }
  if (count != bound_text_count_ || DataBaseType != bound_text_type_) {
    bound_text_ = BoundCallText(count);
    bound_text_count_ = count;
    bound_text_type_ = DataBaseType;
  }
  // As an opened query would: without the session's log, the statement carries none.
  if (!Session().Log_Tutulacak) query_.SetLog(false);
  query_.Connection();
  try {
    query_.ExecStatement(bound_text_, &bound_);
  } catch (const EKavrelDataBaseException& error) {
    // Only database errors come here, to be handed to RaiseDBError with the call's text; others
    // pass through unchanged.
    query_.RaiseDBError(error.Message(), nullptr, bound_text_);
  }
}
