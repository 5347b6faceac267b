#pragma once

#include <memory>

class TKavrelBaseDbConnection;
struct TConnParam;

// The queries of a thread share one connection for each set of connection parameters. A connection closes,
// and its temporary tables go, when the last holder lets go of it. The thread itself holds those to the
// session's own databases, so that a short query does not pay for connecting.

// The calling thread's connection to the session's company.
std::shared_ptr<TKavrelBaseDbConnection> SessionConnection();

// The calling thread's connection with these parameters; null when it has none.
std::shared_ptr<TKavrelBaseDbConnection> FindDataBaseFromLogged(const TConnParam& param);
// A new connection in the lowest free slot; null when all 256 are taken.
std::shared_ptr<TKavrelBaseDbConnection> AddLoggedDataBase(const TConnParam& param, bool is_blob_connection);

// Holds the connection until the thread's session ends, or passes to another company or security context.
void KeepSessionConnection(const std::shared_ptr<TKavrelBaseDbConnection>& connection);
void ReleaseSessionConnections();

inline constexpr char kConnectionTableFull[] = "Total database count exceeded";
