#include "database/dataset/connection_table.h"

#include <array>
#include <mutex>
#include <thread>

#include "core/session/session.h"
#include "database/dataset/server_context.h"
#include "database/driver/connection.h"
#include "database/driver/database_errors.h"

namespace {

// What a connection's security context was made from.
struct SessionIdentity {
  int user = 0;
  int group = 0;
  bool admin = false;
  int security = 0;
  QVariant branch;

  bool operator==(const SessionIdentity&) const = default;
};

// Empty where rows are not restricted, since any user may then have the connection.
SessionIdentity RowSecurityIdentity() {
  const TBasisClass& session = Session();
  if (!session.SatBazGuvenlik()) return {};
  return {session.Kavrel_User, session.Kavrel_UserGrp, session.AdminMi, session.IleriGuvenlikSistemi,
          session.TblWhrFNValue};
}

// A slot is free when its connection is gone.
struct TLoggedDataBase {
  std::weak_ptr<TKavrelBaseDbConnection> connection;
  TConnParam param;
  SessionIdentity identity;
  std::thread::id thread;
};

std::mutex table_mutex;
std::array<TLoggedDataBase, 256> logged_databases;

struct KeptConnections {
  QString company;
  SessionIdentity identity;
  std::vector<ConnectionPtr> connections;
};
thread_local KeptConnections kept;

// On Oracle the user is the company, and the database name means nothing.
bool SameDataBase(const TConnParam& a, const TConnParam& b) {
  return a.DBType == b.DBType && (a.DBType == dtOracle || a.DBName == b.DBName) &&
         a.DBHostName == b.DBHostName && a.DBUserName == b.DBUserName && a.DBPassWord == b.DBPassWord &&
         a.APPName == b.APPName;
}

}  // namespace

ConnectionPtr FindDataBaseFromLogged(const TConnParam& param) {
  const SessionIdentity identity = RowSecurityIdentity();
  const std::thread::id thread = std::this_thread::get_id();
  const std::lock_guard lock(table_mutex);
  for (const TLoggedDataBase& slot : logged_databases)
    if (slot.thread == thread && SameDataBase(slot.param, param) && slot.identity == identity)
      if (ConnectionPtr connection = slot.connection.lock()) return connection;
  return nullptr;
}

ConnectionPtr AddLoggedDataBase(const TConnParam& param, bool is_blob_connection) {
  const ConnectionPtr connection = CreateKavDBXConnection(is_blob_connection, param);
  connection->AfterConnect = [type = param.DBType,
                              session_id = param.APPName](TKavrelBaseDbConnection& opened) {
    ConnectionAfterConnect(opened, type, session_id);
  };
  const std::lock_guard lock(table_mutex);
  for (TLoggedDataBase& slot : logged_databases) {
    if (!slot.connection.expired()) continue;
    // A blob connection is its maker's alone, so it belongs to no thread.
    slot = {connection, param, RowSecurityIdentity(),
            is_blob_connection ? std::thread::id() : std::this_thread::get_id()};
    return connection;
  }
  return nullptr;
}

ConnectionPtr SessionConnection() {
  const TConnParam param = FillConnParamFromSession();
  ConnectionPtr connection = FindDataBaseFromLogged(param);
  if (!connection) connection = AddLoggedDataBase(param, false);
  if (!connection) throw EKavDataBaseError(kConnectionTableFull);
  KeepSessionConnection(connection);
  return connection;
}

void KeepSessionConnection(const ConnectionPtr& connection) {
  const TBasisClass& session = Session();
  const QString& company = session.DataBaseType == dtOracle ? session.DB_UserName : session.DataBaseName;
  if (const SessionIdentity identity = RowSecurityIdentity();
      company != kept.company || identity != kept.identity)
    kept = {company, identity};
  if (std::ranges::count(kept.connections, connection) == 0) kept.connections.push_back(connection);
}

void ReleaseSessionConnections() { kept = {}; }
