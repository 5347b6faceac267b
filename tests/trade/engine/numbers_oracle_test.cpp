/*
 * Feeds scripted database answers to the document number controller and checks that a number is
 * handed out once its lock is granted and refused otherwise. Ask runs one request on the fixture's
 * header; the tests set rows or on_statement beforehand and afterwards search sent for the SQL.
 */
#include "trade/engine/document_numbers.h"

#include "core/baselib/warning.h"
#include "tests/database/driver/scripted_server.h"
#include "trade/engine/document_header.h"

namespace {

using testing::HasSubstr;

// On Oracle the series is locked through DBMS_LOCK, and its answer is read.
class OracleDocumentNumbers : public ScriptedServerTest {
 protected:
  OracleDocumentNumbers() {
    session.DataBaseType = dtOracle;
    header.FtIrSip = afSFat;
    header.FatIrs_No = "INV00009";
  }

  QString Ask() {
    TFaturaDocNumber controller(nullptr, "clerk-1");
    controller.SetUstBilgiler(&header);
    return controller.GetUniqueNumber();
  }

  TUstBilgiler header;
};

TEST_F(OracleDocumentNumbers, TheLockIsTakenAndGivenBack) {
  rows = {{0, QVariant(), QVariant()}};
  // The answer depends on the statement, because a lock row returned to other queries would look
  // like found data.
  on_statement = [this](const QString& sql) {
    // Only the lock answers with a row.
    rows = sql.contains("DBMS_LOCK") ? std::vector<QVariantList>{{0, QVariant(), QVariant()}}
                                     : std::vector<QVariantList>{};
  };

  EXPECT_EQ(Ask(), "INV00009");
  const QString all = sent.join('\n');
  // The hash turns the lock's name into the numeric id that DBMS_LOCK takes, so request and
  // release must use the same name to meet.
  EXPECT_THAT(
      all.toStdString(),
      HasSubstr("DBMS_LOCK.REQUEST(DBMS_UTILITY.GET_HASH_VALUE('P0_ACME_FDoc_0_0', 1 , POWER(2,30)))"));
  EXPECT_THAT(all.toStdString(),
              HasSubstr("DBMS_LOCK.RELEASE(DBMS_UTILITY.GET_HASH_VALUE('P0_ACME_FDoc_0_0'"));
  EXPECT_THAT(all.toStdString(), testing::Not(HasSubstr("KSP_CLEARORPHANSESSIONRECORDS")));
}

TEST_F(OracleDocumentNumbers, ALockThatIsNotGrantedRefusesTheNumber) {
  rows = {{1, QVariant(), QVariant()}};

  // The lock's answer, 1, is carried into the message, and the absent insert shows that the
  // refusal comes before a number is recorded.
  EXPECT_THAT([this] { Ask(); },
              testing::ThrowsMessage<EKavrelWarning>(HasSubstr("Oracle-DBMSLock. Error 1")));
  EXPECT_THAT(sent.join('\n').toStdString(), testing::Not(HasSubstr("INSERT INTO TBLDOCNUMBER")));
}

// On the embedded engine a lock that sp_getapplock does not grant (an answer below 0) refuses the number too.
class ServerDocumentNumbers : public OracleDocumentNumbers {
 protected:
  // Runs after the base constructor, so this database type replaces dtOracle.
  ServerDocumentNumbers() { session.DataBaseType = dtMsSQL; }
};

TEST_F(ServerDocumentNumbers, ALockThatIsNotGrantedRefusesTheNumber) {
  on_statement = [this](const QString& sql) {
    rows = sql.contains("sp_getapplock", Qt::CaseInsensitive)
               ? std::vector<QVariantList>{{-1, QVariant(), QVariant()}}
               : std::vector<QVariantList>{};
  };

  EXPECT_THAT([this] { Ask(); },
              testing::ThrowsMessage<EKavrelWarning>(HasSubstr("sp_getapplock. Error -1")));
  EXPECT_THAT(sent.join('\n').toStdString(), testing::Not(HasSubstr("INSERT INTO TBLDOCNUMBER")));
}

}  // namespace
