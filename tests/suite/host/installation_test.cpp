/*
 * Checks that the database type given on the command line decides which driver opens a company,
 * judging by the error raised when no server answers. The arguments are process-wide state: the
 * helper sets them before it builds an Installation, and the fixture clears them afterwards.
 */
#include "suite/host/installation.h"

#include <gmock/gmock.h>

#include <QTcpServer>
#include <QTemporaryDir>

#include "core/baselib/switches.h"
#include "platform/system/registry.h"

namespace {

class ServerInstallation : public testing::Test {
 protected:
  ServerInstallation() { SetSettingsFolder(settings.path()); }
  // The arguments outlive the fixture, so they are emptied to keep later tests from seeing this
  // server.
  ~ServerInstallation() override { SetCommandLineArguments({}); }

  // The error of opening the company on the server that the arguments name.
  EDriverError Refusal(const QStringList& arguments, const QString& company) {
    SetCommandLineArguments(arguments);
    const Installation installation(data.path());
    EXPECT_EQ(installation.DefaultCompany(), company);
    // An installation on a server has no data folder to hand out, so asking for it must throw.
    EXPECT_THROW(installation.Folder(), Exception);
    try {
      installation.Open(company);
    } catch (const EDriverError& error) {
      return error;
    }
    ADD_FAILURE() << "A server that is not there was reached";
    // Reached only after the failure is recorded; the empty error just gives the caller something
    // to inspect.
    return {"", "", 0};
  }

  QTemporaryDir settings, data;
};

TEST_F(ServerInstallation, TheDatabaseTypeChoosesTheDriver) {
  // Listening briefly yields a free port; once closed, nothing answers there.
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const QString nobody = "127.0.0.1," + QString::number(probe.serverPort());
  probe.close();

  const EDriverError sql_server =
      Refusal({"VeriTabaniSunucusu=" + nobody, "VeriTabaniTipi=MSSQL", "VeriTabaniAdi=firma",
               "VeriTabaniKullanicisi=sa", "VeriTabaniSifresi=x"},
              "FIRMA");
  EXPECT_THAT(sql_server.Message().toStdString(), testing::StartsWith("MS-08"));

  // Debian has no ODBC driver for Oracle; where one is installed, the server does not answer.
  const EDriverError oracle = Refusal({"VeriTabaniSunucusu=localhost:1/nowhere", "VeriTabaniTipi=Oracle",
                                       "VeriTabaniKullanicisi=firma", "VeriTabaniSifresi=x"},
                                      "FIRMA");
  EXPECT_TRUE(oracle.SqlState() == "IM002" || oracle.Message().contains("ORA-")) << oracle.what();
  EXPECT_FALSE(oracle.Message().startsWith("MS-")) << oracle.what();
}

}  // namespace
