#include "dashboards/designed/designed_engine.h"
#include "platform/database/driver.h"
#include "tests/support/company_test.h"
#include "tests/support/dashboards.h"
#include "tests/support/postgres_server.h"

// PostgreSQL stands in for another SQL Server; it proves the way there through ODBC.

namespace {

class OtherServer : public CompanyTest {
 protected:
  OtherServer() {
    server.Connect()->Execute(
        "CREATE TABLE SALES (BOLGE VARCHAR(20), TUTAR FLOAT); "
        "INSERT INTO SALES VALUES ('Ege', 1250.5), ('Marmara', 800)");
    company.ProgramParameter("DASHBOARD", "ODBCDRIVER", "PostgreSQL Unicode");
  }

  void AddDataSet(const QString& user, const QString& password) {
    AddCompanyDataSet(company, 1, "BOLGE, TUTAR FROM SALES",
                      {{"VERIKAYNAGI", vkMSSQL},
                       {"VTSUNUCUADRESI", "127.0.0.1," + server.Port()},
                       {"VTADI", "postgres"},
                       {"VTKULADI", user},
                       {"VTSUNUCUSIFRE", ScrambleServerPassword(password)}});
    AddVisual(company, 2, 1, gtPie, {{"BASLIK_SAHASI", "BOLGE"}, {"SAHALAR1", "TUTAR"}});
  }

  PostgresServer server;
};

}  // namespace

TEST_F(OtherServer, AVisualReadsTheRowsOfAnotherServer) {
  AddDataSet("kavrel", "gizli");
  const TFilterDic filters{{2, {"BOLGE|NE|0|edtBolge|Ege"}}};
  TDWEngine engine(filters);
  TExportDataList tables;
  EXPECT_EQ(engine.AddWidgetStr(1, 2, tables, false),
            "AddWidget('2','',2,[['Marmara',800.0]],'','',['','',''])");
}

TEST_F(OtherServer, AUserNameCannotAddToTheConnectionAndTheErrorKeepsThePassword) {
  AddDataSet("nobody;UID=kavrel", "p;w=1");
  const TFilterDic filters{{2, {}}};
  TDWEngine engine(filters);
  TExportDataList tables;
  try {
    engine.AddWidgetStr(1, 2, tables, false);
    FAIL() << "the server must refuse a user that it does not know";
  } catch (const EDriverError& error) {
    EXPECT_THAT(error.Message().toStdString(), testing::Not(testing::HasSubstr("p;w=1")));
    EXPECT_THAT(error.Message().toStdString(), testing::Not(testing::HasSubstr("PWD")));
  }
}
