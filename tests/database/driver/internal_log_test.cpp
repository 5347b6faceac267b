/*
 * Checks that an internal log row is written just while the session's log flag is on, and that
 * text with SQL and XML marks comes back from the stored XML unchanged.
 */
#include "database/driver/internal_log.h"

#include <QScopedValueRollback>
#include <QXmlStreamReader>

#include "core/session/session.h"
#include "tests/support/company_test.h"
#include "tests/support/printers.h"
#include "tests/support/sql_log.h"

namespace {

using InternalLog = CompanyTest;

TEST_F(InternalLog, StoresAnyTextAsXmlWhenTheCompanyKeepsLogs) {
  Session().Log_Tutulacak = false;
  EXPECT_FALSE(WriteInternalLog("Sayım", "unseen"));
  Session().Log_Tutulacak = true;
  WriteDetailLog("Sayım", "switched off");

  const QString text = "O'Ğuz $0 ]]><X/>";
  EXPECT_TRUE(WriteInternalLog("Sayım", text));
  // A count of one shows that neither the call made with the flag off nor the detail log call left
  // a row.
  EXPECT_EQ(company.Count("TBLINTERNALLOG"), 1);
  QXmlStreamReader xml(company.Text("SELECT YENI_DEGER FROM TBLINTERNALLOG WHERE KAYNAK = 'Sayım'"));
  ASSERT_TRUE(xml.readNextStartElement() && xml.readNextStartElement());
  EXPECT_EQ(xml.readElementText(), text);

  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
  EXPECT_TRUE(OracleSql(InternalLogSQL("S", "t"))
                  .startsWith("BEGIN\r\nKSP_INTERNALLOGISLE('S','O',XMLTYPE('<KAVREL_LOG>"));
}

}  // namespace
