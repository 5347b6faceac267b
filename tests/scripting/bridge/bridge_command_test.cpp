/*
 * Checks where a bridge command runs: its text goes to the database server by default, but once
 * CurrentVMGlobal holds a host, the host supplies the command object and answers for the module
 * messages.
 */
#include <QScopedValueRollback>

#include "core/baselib/messages.h"
#include "core/session/data_global.h"
#include "database/dataset/xquery.h"
#include "scripting/bridge/host_bridge.h"
#include "tests/database/driver/scripted_server.h"

namespace {

using BridgeCommand = ScriptedServerTest;

TEST_F(BridgeCommand, RunsItsTextExactlyAsGivenEachTime) {
  const auto command = TBridgeCommand::GetNewBridgeCommand();
  // The second assignment replaces the first text, and Execute keeps it, so two runs send it
  // twice.
  command->CommandText = "EXEC KSP_A";
  command->CommandText = "EXEC KSP_KAVSESSIL";
  command->Execute();
  command->Execute();
  EXPECT_EQ(sent, QStringList({"EXEC KSP_KAVSESSIL", "EXEC KSP_KAVSESSIL"}));
}

TEST_F(BridgeCommand, AHostWithABridgeRunsItOnItsOwnSide) {
  struct HostCommand : IBridgeCommand {
    explicit HostCommand(QStringList& ran) : ran(ran) {}
    void Execute() override { ran.append(CommandText); }
    QStringList& ran;
  };
  struct Host : IVMGlobal {
    std::array<int, 9> DecimalSettings(int, int, int) override { return {}; }
    std::optional<int> ProgramRights(int, int) override { return std::nullopt; }
    QString DatabaseKey() override { return {}; }
    // The host's texts are asked for in the session's language, which the host may not know.
    QString MessageText(int module, int number, int language) override {
      return QString("%1/%2/%3").arg(module).arg(number).arg(language);
    }
    std::unique_ptr<IBridgeCommand> NewCommand() override { return std::make_unique<HostCommand>(ran); }
    QStringList ran;
  };
  const auto host = std::make_shared<Host>();
  // The host is installed only for this scope, and the command must be made after it, since
  // GetNewBridgeCommand then takes it from the host.
  const QScopedValueRollback<std::shared_ptr<IVMGlobal>> bridge(CurrentVMGlobal, host);

  const auto command = TBridgeCommand::GetNewBridgeCommand();
  command->CommandText = "EXEC KSP_KAVSESSIL";
  command->Execute();
  EXPECT_EQ(host->ran, QStringList{"EXEC KSP_KAVSESSIL"});
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_EQ(TXQuery().IPSSessionId(), "") << "a bridge has no application name to give the server";
  session.Kavrel_Dil = 1;
  // The number is passed first and the module second, while the host gets them the other way
  // round, hence 4/12/1.
  EXPECT_EQ(GetModulMessageText(12, 4), "4/12/1");
}

}  // namespace
