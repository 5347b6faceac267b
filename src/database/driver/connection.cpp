/*
 * Gathers the parameters and settings of a database connection, opens it on demand and keeps
 * account of its transactions. ConfigureKavDBXConnection passes the parameters to the support
 * library and then fills Settings; the connection is made later, by Open or by the first call of
 * Driver. From BeginTrans on, begun_ stays set until a commit or a noted rollback, so begun_
 * without an open driver transaction means that the transaction ended by other means. CommitTrans
 * and RollbackCount rely on that. Work left with AfterCommit waits for the commit, and
 * NoteRollback drops it.
 */
#include "database/driver/connection.h"

#include "core/baselib/messages.h"
#include "core/baselib/siblings.h"
#include "core/baselib/warning.h"
#include "core/session/data_global.h"
#include "core/session/session.h"
#include "database/driver/database_errors.h"
#include "database/driver/support_library.h"
#include "platform/base/scope_exit.h"

namespace {

constexpr int kLongestConnParam = 50;
constexpr int kTransactionUndone = -9101;
constexpr char kSqlServerProvider[] = "SQL Server";
constexpr char kOracleProvider[] = "Oracle";
constexpr char kBlobConnectionOption[] = "{ORACLEBLOBCONNECTION}";

QString MainWindowId() {
  // Every dataset that joins its connection asks this: the text is made again only for another window.
  thread_local struct {
    // A null window handle equals this first value and makes no new text, so the id has to start
    // as "0".
    quintptr window = 0;
    QString id = QStringLiteral("0");
  } last;
  const auto window = reinterpret_cast<quintptr>(Session().MainFormHandle.data());
  if (window != last.window) last = {window, QString::number(window)};
  return last.id;
}

// A value that could end its own entry goes in double quotes.
QString ConnectionStringValue(const QString& value) {
  const auto is_special = [](QChar c) { return QStringView(u";\"'=").contains(c); };
  // Spaces at either end also call for quotes. A quote inside is doubled: a"b;c becomes "a""b;c".
  if (std::ranges::none_of(value, is_special) && value == value.trimmed()) return value;
  return '"' + QString(value).replace('"', "\"\"") + '"';
}

std::shared_ptr<const Library> DatabaseLibrary() {
  try {
    return GetManagedDll(lkDatabase, Session().Ortak64ProgDir() + kDatabaseLibrary);
  } catch (const EKavrelWarning&) {
    // A library that fails to load with a warning becomes null here; the callers of GuardedExport
    // then test the function that they get from it.
    return nullptr;
  }
}

}  // namespace

TConnParam FillConnParam(TDataBaseType type, const QString& name, const QString& host, const QString& user,
                         const QString& password, const QString& application) {
  // ApplyConnectionSettings takes its values from these cut texts, so a host name of 60 characters
  // is used with its first 50.
  const auto cut = [](const QString& text) { return text.left(kLongestConnParam); };
  return {type, cut(name), cut(host), cut(user), cut(password), cut(application)};
}

TConnParam FillConnParamFromSession() {
  const TBasisClass& session = Session();
  const QString password = session.CalcNPDBPassWord(session.DataBaseType, session.KavrelPrg,
                                                    session.DB_PassWord, session.DB_UserName);
  return FillConnParam(session.DataBaseType, session.DataBaseName, session.DB_HostName, session.DB_UserName,
                       password, DefaultIPSSessionId());
}

// A scripting bridge has no application name of its own.
QString DefaultIPSSessionId() { return IsBridgeActive() ? QString() : MainWindowId(); }

TKavrelBaseDbConnection::TKavrelBaseDbConnection() = default;

TKavrelBaseDbConnection::~TKavrelBaseDbConnection() = default;

void TKavrelBaseDbConnection::Open() {
  if (driver_) return;
  driver_ = ConnectDatabase(Settings);
  // A connection whose preparation failed may lack its security context, and must not be used.
  ScopeExit refuse([this] { Close(); });
  // The driver is already in place, so AfterConnect can run statements through Driver(), whose
  // call of Open returns at once. If it throws, the guard closes the connection and the next use
  // connects afresh.
  if (AfterConnect) AfterConnect(*this);
  refuse.dismiss();
}

void TKavrelBaseDbConnection::Close() {
  // A transaction still open is lost with the driver, so it is counted as rolled back and its
  // waiting work is dropped.
  NoteRollback();
  driver_.reset();
}

// The reference holds only until Close, which destroys the driver.
DbConnection& TKavrelBaseDbConnection::Driver() {
  Open();
  return *driver_;
}

bool TKavrelBaseDbConnection::InTransaction() const { return driver_ && driver_->InTransaction(); }

// A transaction that ended by other means counts at once, before NoteRollback has seen it. When it
// does, the sum stays the same: 2 + 1 becomes 3 + 0.
int TKavrelBaseDbConnection::RollbackCount() const { return rollback_count_ + (begun_ && !InTransaction()); }

void TKavrelBaseDbConnection::NoteRollback() {
  // Clearing begun_ in the same step keeps one lost transaction from being counted twice, however
  // often this is called.
  if (std::exchange(begun_, false)) ++rollback_count_;
  commit_forbidden_ = false;
  after_commit_.clear();
}

void TKavrelBaseDbConnection::BeginTrans() {
  if (InTransaction()) return;
  // The server may have ended the previous one.
  NoteRollback();
  Driver().Begin();
  // Set only after Begin has succeeded, or a failed start would later count as a rollback.
  begun_ = true;
}

void TKavrelBaseDbConnection::CommitTrans() {
  // Either ForbidCommit was called, or the transaction that was begun is no longer open. In both
  // cases the work cannot be committed, and the caller must learn that from an exception.
  if (commit_forbidden_ || (begun_ && !InTransaction())) {
    RollBackTrans();
    RaiseTransactionUndone();
  }
  if (InTransaction()) {
    try {
      driver_->Commit();
    } catch (...) {
      // A server may keep the transaction open when it refuses the commit: what was not committed is undone
      // here, or the next transaction on this connection would join it and commit it too.
      try {
        RollBackTrans();
      } catch (...) {
        Close();  // the server undoes the transaction of a connection that goes away
      }
      // The inner handler has ended, so this rethrows the error of the commit, not that of a
      // failed rollback.
      throw;
    }
  }
  // Cleared before the work runs: with the transaction closed, begun_ would make RollbackCount
  // report a rollback after a successful commit.
  begun_ = false;
  // The list is emptied before the first call. Work that begins a new transaction and calls
  // AfterCommit again adds to a new list, not to the one being walked.
  for (const auto& work : std::exchange(after_commit_, {})) work();
}

void TKavrelBaseDbConnection::AfterCommit(std::function<void()> work) {
  if (InTransaction())
    after_commit_.push_back(std::move(work));
  else
    work();
}

void TKavrelBaseDbConnection::RollBackTrans() {
  // Noted first, so that the count and the dropped work are right even if the driver's rollback
  // throws.
  NoteRollback();
  if (InTransaction()) driver_->Rollback();
}

void RaiseTransactionUndone() { throw EKavDataBaseError(GetMessageText(kTransactionUndone)); }

QString TKavrelBaseDbConnection::ConnectionStringForAdoProvider() const {
  const QString server = ConnectionStringValue(Settings.server);
  const QString login = "User ID=" + ConnectionStringValue(Settings.user) +
                        ";Password=" + ConnectionStringValue(Settings.password);
  if (Settings.provider == kSqlServerProvider)
    return "Provider=SQLOLEDB.1;Persist Security Info=True;" + login +
           ";Initial Catalog=" + ConnectionStringValue(Settings.database) + ";Data Source=" + server +
           ";Packet Size=8192;Auto Translate=" + Settings.Option("AutoTranslate") +
           ";Application Name=" + ConnectionStringValue(Settings.Option("ApplicationName"));
  if (Settings.provider == kOracleProvider)
    return "Provider=OraOLEDB.Oracle;Persist Security Info=True;Data Source=" + server +
           ";PLSQLRSet=0;FetchSize=120;DistribTX=0;OSAuthent=0;OLEDB.NET=False;" + login;
  // Settings with neither provider give an empty string.
  return {};
}

ConnectionPtr CreateKavDBXConnection(bool is_blob_connection, const TConnParam& param) {
  auto connection = std::make_shared<TKavrelBaseDbConnection>();
  ConfigureKavDBXConnection({}, is_blob_connection, *connection, param);
  return connection;
}

// The options are a copy because marks are added to them; the same marked text goes to the library
// and to ApplyConnectionSettings, which looks for the blob mark in it.
void ConfigureKavDBXConnection(QString options, bool is_blob_connection, TKavrelBaseDbConnection& connection,
                               const TConnParam& param) {
  const auto announce = GuardedExport(DatabaseLibrary(), kGetKavrelDBX);
  // Raised before the connection is touched, so its settings stay as they were.
  if (!announce) throw EKavrelDataBaseException(Session().Ortak64ProgDir() + "KavDBXC.DLL is invalid!...");
  if (Session().AutoTranslateChar) options += "{DONTCONVERT}";
  if (is_blob_connection) options += kBlobConnectionOption;
  announce(options, param);
  ApplyConnectionSettings(connection, param, options);
}

void ApplyConnectionSettings(TKavrelBaseDbConnection& connection, const TConnParam& param,
                             const QString& options) {
  // The session's type decides, not param.DBType. With a type other than these two, Settings is
  // left unchanged.
  const TDataBaseType type = Session().DataBaseType;
  if (type != dtMsSQL && type != dtOracle) return;
  DbSettings& settings = connection.Settings;
  settings.provider = type == dtMsSQL ? kSqlServerProvider : kOracleProvider;
  settings.server = param.DBHostName;
  settings.user = param.DBUserName;
  settings.password = param.DBPassWord;
  settings.database = param.DBName;
  if (type == dtMsSQL) {
    // The application name is the main window's id; param.APPName is not used here.
    settings.options << "ApplicationName=" + MainWindowId() << "AutoTranslate=False"
                     << "SQL Server.ConnectionTimeout=0" << "SQL Server.LockTimeout=-1";
    return;
  }
  settings.options << "Oracle.DateFormat=YYYY-MM-DD HH24:MI:SS";
  // The two Unicode options are left out for a blob connection.
  if (!options.contains(kBlobConnectionOption))
    settings.options << "oracle.UseUnicode=True" << "oracle.UnicodeEnvironment=True";
}

QString GetSessInitInstructions(TDataBaseType type, const QString& session_id,
                                const QString& package_instructions, TKavrelProgram family) {
  const auto instructions = GuardedExport(DatabaseLibrary(), kGetSessInitInstructionSet);
  // An empty text may mean that the function could not be had, as well as that it gave nothing to
  // run.
  return instructions ? instructions(type, session_id, package_instructions, family) : QString();
}
