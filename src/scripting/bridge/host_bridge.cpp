#include "scripting/bridge/host_bridge.h"

#include "core/session/data_global.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/xquery.h"
#include "database/driver/connection.h"

std::unique_ptr<IBridgeCommand> TBridgeCommand::GetNewBridgeCommand() {
  if (CurrentVMGlobal) return CurrentVMGlobal->NewCommand();
  return std::make_unique<TBridgeCommand>();
}

void TBridgeCommand::Execute() {
  // The dataset traces its statements and quotes them in its errors; the driver does neither.
  if (Confidential) {
    SessionConnection()->Driver().Execute(CommandText);
    return;
  }
  TXQuery query;
  query.DDLStatement = true;
  query.Execute(CommandText);
}
