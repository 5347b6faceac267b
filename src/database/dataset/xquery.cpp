// TXQuery: its text, its connection and the statements that it runs.

#include "database/dataset/xquery.h"

#include <QHash>
#include <array>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/trace.h"
#include "core/session/session.h"
#include "core/support/profiler.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/server_context.h"
#include "database/driver/connection.h"
#include "database/driver/statement_text.h"
#include "database/driver/table_reader.h"
#include "platform/base/scope_exit.h"
#include "platform/base/string_list.h"
#include "platform/base/text.h"

namespace {

constexpr int kParamSlots = 66;
const QString kSystemDataBase = "KAVREL";

QString ParsedStatementTable(const QString& sql, bool executing) {
  TQueryResult table = QueryParse(sql, qtInsert, 2);
  if (table.Index < 0 && !executing) table = QueryParse(sql, qtSelect, kFromClause);
  if (table.Index < 0) table = QueryParse(sql, qtUpdate, 1);
  if (table.Index < 0) table = QueryParse(sql, qtDelete, 2);
  return table.Query;
}

// Whether the statement names a table of the system database. The texts of the rules and of datasets that
// write many rows come again and again: each is searched once for each list of those tables.
// Whether the two hold one and the same characters, which neither can change while both hold them.
bool SameBuffer(const QString& one, const QString& other) {
  return one.isSharedWith(other) && one.constData() == other.constData() && one.size() == other.size();
}

bool OnSystemTable(const QString& sql, bool executing) {
  constexpr qsizetype kMostKept = 512;
  struct Last {
    QString sql;
    bool executing = false;
    bool answer = false;
  };
  thread_local struct {
    QStringList tables;  // as the session listed them; a change of the list leaves this copy behind
    std::array<QHash<QString, bool>, 2> known;
    // The text asked last, which a rule's read that comes again and again sends as the very text kept for it.
    Last last;
  } memo;
  const QStringList& tables = Session().KavrelTableNames;
  if (sql.size() > kLongestKeptText) return IndexOfText(tables, ParsedStatementTable(sql, executing)) >= 0;
  if (memo.tables.constData() != tables.constData() || memo.tables.size() != tables.size())
    memo = {tables, {}, {}};
  if (memo.last.executing == executing && SameBuffer(memo.last.sql, sql)) return memo.last.answer;
  QHash<QString, bool>& known = memo.known[executing ? 1 : 0];
  const auto found = known.constFind(sql);
  bool answer = false;
  if (found != known.cend()) {
    answer = *found;
  } else {
    if (known.size() >= kMostKept) known.clear();
    answer = *known.insert(sql, IndexOfText(tables, ParsedStatementTable(sql, executing)) >= 0);
  }
  // Only a text that is kept elsewhere too; a fresh one would be held here after its caller let it go.
  if (!sql.isDetached()) memo.last = {sql, executing, answer};
  return answer;
}

}  // namespace

TXQuery::TXQuery(QObject* owner) : TXKavSet(owner), stand_alone_(owner == nullptr) {
  if (TKavProfiler::Instance().Active()) ProfilerMark("TXQuery.Create");
}

// No close event fires: the screen that would handle it may be half destroyed by now.
TXQuery::~TXQuery() = default;

std::unique_ptr<TXQuery> TXQuery::Clone() const {
  auto clone = std::make_unique<TXQuery>();
  clone->DefaultDataBase = DefaultDataBase;
  clone->SetDataBaseType(DataBaseType());
  clone->SetUserName(UserName());
  clone->SetPassWord(PassWord());
  clone->SetDataBaseName(DataBaseName());
  clone->SetKavrelProgram(KavrelProgram());
  clone->TableName = TableName;
  clone->OprTableName = OprTableName;
  clone->SuppTableName = SuppTableName;
  clone->SuppFieldCount = SuppFieldCount;
  clone->master_fields_ = master_fields_;
  clone->SequenceName = SequenceName;
  clone->DefaultDBValues = DefaultDBValues;
  clone->DefDBValExceptions = DefDBValExceptions;
  clone->KavTransac = KavTransac;
  clone->SetIsItWorkPlace(is_workplace_);
  clone->RightChecking = RightChecking;
  clone->ReportQuery = ReportQuery;
  clone->DeleteWarning = DeleteWarning;
  clone->DDLStatement = DDLStatement;
  clone->SetLog(Log());
  return clone;
}

bool TXQuery::RecSQL(const QString& sql, SqlParams params) {
  SetSQL(sql);
  return RecParam(params);
}

bool TXQuery::RecParam(SqlParams params) { return RecParamLocked(params, {}, {}); }

bool TXQuery::RecSQLLocked(const QString& sql, const QString& lock_table, const QString& lock_condition) {
  SetSQL(sql);
  return RecParamLocked({}, lock_table, lock_condition);
}

bool TXQuery::RecParamLocked(SqlParams params, const QString& lock_table, const QString& lock_condition) {
  Close();
  StoreParams(params);
  Open(lock_table, lock_condition);
  return Found();
}

void TXQuery::Execute(const QString& sql, SqlParams params) {
  const QScopedValueRollback executing(executing_, true);
  if (!sql.isEmpty()) SetSQL(sql);
  StoreParams(params);
  Open();
}

void TXQuery::StoreParams(SqlParams params) {
  const size_t count = std::min<size_t>(params.size(), kParamSlots - 1);
  if (params_.size() < count) params_.resize(count);
  std::copy_n(params.begin(), count, params_.begin());
}

QString TXQuery::GetParams(int index) const {
  return index >= 0 && index < std::ssize(params_) ? params_[index].Text() : QString();
}

void TXQuery::SetParams(int index, const SqlParam& value) {
  if (index < 0 || index >= kParamSlots) throw Exception(QString("There is no parameter slot %1").arg(index));
  if (index >= std::ssize(params_)) params_.resize(index + 1);
  params_[index] = value;
}

QString TXQuery::SetParamsValues() const { return SubstituteParams(SQL(), params_); }

QString TXQuery::GetParamsText() const {
  QStringList lines;
  for (const SqlParam& param : params_)
    if (!param.Text().isEmpty()) lines << param.Quoted();
  return JoinLines(lines);
}

QString TXQuery::GetFilter() const {
  // The texts of these two join the supplementary table themselves.
  if (HasSuppTable() && (SameText(TableName, "CASABIT") || SameText(TableName, "MUPLAN"))) return {};
  const QString text = SetParamsValues();
  // A table is opened again after every row posted, with the same text: its filter is the same as well.
  thread_local struct {
    QString text;
    QString filter;
  } last;
  if (!last.text.isNull() && last.text == text) return last.filter;
  QString filter = QueryParse(text, qtSelect, kWhereClause).Query;
  // Each option's line starts with two dashes; a filter without them has none to lose.
  if (filter.contains(u"--"))
    for (const TXQOption option : {xqoExternalDeleteSupport, xqoNoDovizConvert, xqoSelectedFields})
      filter.remove(OptionLine(option), Qt::CaseInsensitive);
  if (text.size() <= kLongestKeptText) last = {text, filter};
  return filter;
}

void TXQuery::SetTable(const QString& table, const QStringList& key_fields) {
  Close();
  // A text that only read the earlier table reads this one now.
  if (SQL().isEmpty() || SameText(SQL().trimmed(), "SELECT * FROM " + TableName))
    SetSQL("SELECT * FROM " + table);
  TableName = table;
  SetMasterFields(key_fields);
}

void TXQuery::SetMasterFields(const QStringList& lines) {
  if (lines == master_fields_) return;
  Close();
  master_fields_ = lines;
  master_fields_.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
}

void TXQuery::SetUniDirectional(bool value) {
  if (value == unidirectional_) return;
  Close();
  unidirectional_ = value;
}

void TXQuery::SetIsItWorkPlace(bool value) { is_workplace_ = value && Session().WorkPlaceVarMi; }

QString TXQuery::WhereXValue() const {
  const QString column = Session().GetTblWhrFN();
  const QString value = ValueOfName(DefaultDBValues, column);
  return value.isEmpty() ? Session().WhereXValue() : '(' + column + " = " + value + ')';
}

void TXQuery::ChooseDataBase() {
  const TBasisClass& session = Session();
  const bool on_system_table = session.DataBaseType != dtOracle && OnSystemTable(SQL(), executing_);
  if (DefaultDataBase) {
    SetDataBaseType(session.DataBaseType);
    SetUserName(session.DB_UserName);
    SetPassWord(session.DB_PassWord);
    SetKavrelProgram(session.KavrelPrg);
    SetDBHostName(session.DB_HostName);
  }
  // A query that was pointed at another company goes back to it after a statement on a system table.
  if (on_system_table) {
    if (DataBaseName() != kSystemDataBase) company_before_system_table_ = DataBaseName();
    SetDataBaseName(kSystemDataBase);
    return;
  }
  const QString company = std::exchange(company_before_system_table_, {});
  if (DefaultDataBase)
    SetDataBaseName(session.DataBaseName);
  else if (!company.isEmpty() && DataBaseName() == kSystemDataBase)
    SetDataBaseName(company);
}

TConnParam TXQuery::ConnParam() const {
  const QString password =
      Session().CalcNPDBPassWord(DataBaseType(), KavrelProgram(), PassWord(), UserName());
  return FillConnParam(DataBaseType(), DataBaseName(), DBHostName(), UserName(), password, IPSSessionId());
}

void TXQuery::JoinLoggedDataBase() {
  if (connection_) return;
  const TConnParam param = ConnParam();
  const bool for_blobs = UseBlobConnection && IsOracle();
  if (!for_blobs) connection_ = FindDataBaseFromLogged(param);
  if (!connection_) connection_ = AddLoggedDataBase(param, for_blobs);
  if (!connection_) RaiseDBError(kConnectionTableFull);
  if (for_blobs)
    UseBlobConnection = false;
  else if (DefaultDataBase)
    KeepSessionConnection(connection_);
}

void TXQuery::ConnectionSettingsChanged() { connection_.reset(); }

ConnectionPtr TXQuery::Connection() {
  if (!Active()) ChooseDataBase();
  JoinLoggedDataBase();
  return connection_;
}

ConnectionPtr TXQuery::CreateNewBlobConnection(bool open_for_test) {
  if (open_for_test) OpenForTestConnection();
  if (!Active()) ChooseDataBase();
  const TConnParam param = ConnParam();
  ConnectionPtr connection = CreateKavDBXConnection(true, param);
  // Row-level security must hold on this connection too.
  connection->AfterConnect = [param](TKavrelBaseDbConnection& opened) {
    ConnectionAfterConnect(opened, param.DBType, param.APPName);
  };
  return connection;
}

void TXQuery::OpenForTestConnection() {
  const TDataBaseType type = DefaultDataBase ? Session().DataBaseType : DataBaseType();
  RecSQL(type == dtOracle ? "SELECT 'OPENFORTESTCONNECTION' FROM DUAL" : "SELECT 'OPENFORTESTCONNECTION' ");
}

void TXQuery::SwitchMultiLogin(TKavrelProgram program, TDataBaseType type, const QString& database,
                               const QString& user, const QString& password, const QString& host) {
  Close();
  DefaultDataBase = false;
  company_before_system_table_.clear();
  SetDataBaseType(type);
  SetKavrelProgram(program);
  SetDBHostName(host.isEmpty() ? Session().DB_HostName : host);
  SetDataBaseName(database);
  SetUserName(user);
  SetPassWord(password);
  SetIPSSessionId({});
}

void TXQuery::SwitchMultiLogin(const QString& company) {
  Close();
  const TBasisClass& session = Session();
  if (company.isEmpty() || SameText(company, IsOracle() ? session.DB_UserName : session.DataBaseName))
    DefaultDataBase = true;
  else if (IsOracle())
    SwitchMultiLogin(session.KavrelPrg, dtOracle, session.DataBaseName, company, company);
  else
    SwitchMultiLogin(session.KavrelPrg, session.DataBaseType, company, session.DB_UserName,
                     session.DB_PassWord);
}

void TXQuery::SwitchIPS(const QString& company, const QString& session_id) {
  SwitchMultiLogin(company);
  SetIPSSessionId(session_id);
}

void TXQuery::SwitchIPS(TKavrelProgram program, TDataBaseType type, const QString& database,
                        const QString& user, const QString& password, const QString& session_id,
                        const QString& host) {
  SwitchMultiLogin(program, type, database, user, password, host);
  SetIPSSessionId(session_id);
}

QString TXQuery::Prepared(const QString& sql) const {
  const auto prepare = [&] { return PrepareSQLText(is_workplace_, DataBaseType(), UpperOutsideQuotes(sql)); };
  // What a text becomes follows the dataset's kind and the session's settings for the Turkish letters.
  struct Settings {
    TDataBaseType type{};
    TDataBaseType session_type{};
    bool auto_translate = false;
    TKavrelCulture culture{};
    bool operator==(const Settings&) const = default;
  };
  const TBasisClass& session = Session();
  const Settings now{DataBaseType(), session.DataBaseType, session.AutoTranslateChar, session.KavrelCulture};
  // A row's statement comes as the very text that was kept for it, which is known again without reading it.
  struct Recent {
    bool is_workplace = false;
    Settings settings;
    QString sql;
    QString prepared;
  };
  constexpr std::size_t kRecent = 8;
  thread_local std::array<Recent, kRecent> recent;
  thread_local std::size_t next_recent = 0;
  for (const Recent& each : recent)
    if (SameBuffer(each.sql, sql) && each.is_workplace == is_workplace_ && each.settings == now)
      return each.prepared;
  // Only a text that is kept elsewhere too; a fresh one would be held here after its caller let it go.
  const auto remember = [&](const QString& prepared) -> const QString& {
    if (sql.isDetached() || sql.size() > kLongestRememberedStatement) return prepared;
    Recent& slot = recent[next_recent++ % kRecent];
    slot = {is_workplace_, now, sql, prepared};
    return slot.prepared;
  };
  // The statements that a document writes with bound values, and the rules' reads, send the same short texts
  // again and again: what each becomes is found once, for either kind of dataset.
  if (sql.size() <= kLongestKeptText) {
    constexpr qsizetype kMostKept = 512;
    thread_local struct {
      Settings settings;
      std::array<QHash<QString, QString>, 2> prepared;
    } kept;
    if (!(kept.settings == now)) kept = {now, {}};
    QHash<QString, QString>& prepared = kept.prepared[is_workplace_ ? 1 : 0];
    if (const auto found = prepared.constFind(sql); found != prepared.cend()) return remember(*found);
    if (prepared.size() >= kMostKept) prepared.clear();
    return remember(*prepared.insert(sql, prepare()));
  }
  // Rows posted one after another send the same long texts, often two or three in turn.
  struct Known {
    bool is_workplace = false;
    Settings settings;
    QString sql;
    QString prepared;
  };
  constexpr std::size_t kRemembered = 8;
  thread_local std::array<Known, kRemembered> known;
  thread_local std::size_t next = 0;
  for (const Known& each : known)
    if (!each.prepared.isEmpty() && each.is_workplace == is_workplace_ && each.settings == now &&
        each.sql == sql)
      return remember(each.prepared);
  if (sql.size() > kLongestRememberedStatement) return prepare();
  Known& slot = known[next++ % kRemembered];
  slot = {is_workplace_, now, sql, prepare()};
  return remember(slot.prepared);
}

bool TXQuery::QueryInfoWanted() const {
  return !DDLStatement &&
         !SameText(DataBaseType() == dtOracle ? UserName() : DataBaseName(), kSystemDataBase);
}

QString TXQuery::QueryInfoCall(const QString& statement, bool in_block) const {
  QString info = Session().GetExecutedSQLInfo(Log());
  if (OnDoCustomLogQueryInfo) OnDoCustomLogQueryInfo(info);
  if (!statement.isEmpty()) return BuildQueryInfoSQL(DataBaseType(), info, statement, in_block);
  // The call that goes before each statement with parameters is the same for many of them.
  thread_local struct {
    TDataBaseType type;
    bool in_block;
    QString info;
    QString call;
  } last{};
  if (last.call.isEmpty() || last.type != DataBaseType() || last.in_block != in_block || last.info != info)
    last = {DataBaseType(), in_block, info, BuildQueryInfoSQL(DataBaseType(), info, {}, in_block)};
  return last.call;
}

QString TXQuery::WithQueryInfo(const QString& sql) const {
  if (!QueryInfoWanted()) return sql.trimmed();
  const QString call = QueryInfoCall({}, true);
  // A row's write often sends two or three statements in turn, each with the same call before it.
  struct Known {
    TDataBaseType type{};
    QString call;
    QString sql;
    QString block;
  };
  constexpr std::size_t kRemembered = 8;
  thread_local std::array<Known, kRemembered> known;
  thread_local std::size_t next = 0;
  if (sql.size() > kLongestRememberedStatement) return WrapInBlock({call, sql}, DataBaseType());
  for (const Known& each : known)
    if (!each.block.isEmpty() && each.type == DataBaseType() &&
        (SameBuffer(each.sql, sql) || each.sql == sql) && (SameBuffer(each.call, call) || each.call == call))
      return each.block;
  Known& slot = known[next++ % kRemembered];
  slot = {DataBaseType(), call, sql, WrapInBlock({call, sql}, DataBaseType())};
  return slot.block;
}

void TXQuery::ExecCommand(const QString& sql, const TKavrelQueryParams& params) {
  rows_affected_ = ExecCommandLogged(*connection_, Prepared(sql), params);
}

void TXQuery::ExecStatement(const QString& sql, const TKavrelQueryParams* params) {
  if (!connection_) Connection();
  last_executed_ = sql;
  try {
    if (params)
      ExecCommand(WithQueryInfo(sql), *params);
    else
      ExecCommand(QueryInfoWanted() ? QueryInfoCall(sql, false) : sql, {});
  } catch (const EKavrelADOLayerException& error) {
    RaiseDBError(error.Message(), DataBase(), sql);
  }
}

void TXQuery::FetchLastRecordId() {
  const QString sequence = SequenceName.trimmed();
  if (!GetLastRecordId || sequence.isEmpty() || !connection_) return;
  static const QString kIdentity = QStringLiteral("SELECT @@identity");
  const QString sql = DataBaseType() == dtOracle ? "SELECT " + sequence + ".CURRVAL FROM DUAL" : kIdentity;
  LastRecordId = BaseDbQueryValue(*connection_, sql).toInt();
}
