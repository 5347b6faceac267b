#include "core/session/exception_engine.h"

#include <QScopedValueRollback>

#include "core/baselib/sibling_exports.h"
#include "core/baselib/siblings.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"

namespace {

class ExceptionEngine : public CompanyTest {
 protected:
  ExceptionEngine() {
    RegisterLibrary(kHostLibrary)
        .Add(kShowKavrelException,
             [this](auto&, auto, auto, const Exception& error) { shown.append(error.Message()); })
        .Add(kShowRequestRight, [this](auto&, int, int program) { return (requested = program) != 0; });
    Session().Kavrel_Modul = 4;
    Session().Kavrel_Program = 18;
  }

  static QStringList Logged(const QString& column) {
    return QueryStrings("SELECT " + column + " FROM KAVREL..EXCEPTIONLOG ORDER BY INCKEYNO");
  }

  QStringList shown;
  int requested = 0;
};

TEST_F(ExceptionEngine, ShowsAndLogsWithTheSourceInAnUnknownModuleAndShowsWithoutASession) {
  Session().Kavrel_Modul = 3;
  RegisterLibrary("Fatura.DLL").Add(kFileVersion, [] { return std::array{1, 2, 3, 4}; });

  TKavExpEngine::CatchException(nullptr, ESiblingError("Şube 'yok'\r\nDLLName=Fatura.DLL"));
  TKavExpEngine::CatchException(nullptr, EAbort("Operation aborted"));

  EXPECT_EQ(shown, QStringList{"Şube 'yok'\r\n\r\nFile Name=FATURA.DLL\r\n\r\nFile Path=" +
                               GetModuleFileNameStr() + "\r\nFile Ver=1.2.3.4"});
  EXPECT_EQ(Logged("DOSYA_ADI"), (QStringList{"FATURA.DLL", "LIBSTOK.SO"}));
  EXPECT_EQ(Logged("MESAJ").value(0), "Şube 'yok'\r\nDLLName=Fatura.DLL");
  EXPECT_EQ(Logged("MODUL_NO"), (QStringList{"3", "3"}));

  const QScopedValueRollback<TBasisClass*> before_the_session(CurrentBasisClass, nullptr);
  TKavExpEngine::CatchException(nullptr, Exception(QString(kMissingRightMark) + "Oturum yok"));
  EXPECT_TRUE(shown.last().startsWith("Oturum yok\r\n\r\nFile Name=LIBSTOK.SO")) << shown.last();
}

TEST_F(ExceptionEngine, TheLogOutlivesAnOpenTransaction) {
  {
    const Transaction rolled_back;
    ExecuteSQL("INSERT INTO SABLONMAS (SABLON_KODU, HAREKET_TIPI) VALUES ('A', 'S')");
    TKavExpEngine::CatchException(nullptr, std::runtime_error("boom"));
  }
  EXPECT_EQ(Logged("MESAJ"), QStringList{"boom"});
  EXPECT_EQ(Logged("MODUL_NO") + Logged("PROGRAM_NO"), (QStringList{"4", "18"}));
  EXPECT_FALSE(QueryExists("SELECT * FROM SABLONMAS"));
}

TEST_F(ExceptionEngine, OffersToRequestAMissingRightOnce) {
  const Exception refusal(QString(kMissingRightMark) + "Yetkiniz yok");
  TKavExpEngine::CatchException(nullptr, refusal);
  EXPECT_TRUE(shown.takeFirst().startsWith("Yetkiniz yok"));

  Session().AdminMi = false;
  Session().YetkiTalepSistemi = true;
  messages.No().Yes();
  TKavExpEngine::CatchException(nullptr, refusal);
  EXPECT_EQ(requested, 0);
  TKavExpEngine::CatchException(nullptr, refusal);
  EXPECT_EQ(std::exchange(requested, 0), 18);

  ExecuteSQL(
      "INSERT INTO KULLANHAKTALEP (SUBE_KODU, TALEPEDENKULLANICI, MODUL_NO, PROGRAM_NO) VALUES (#0, #1, 4, "
      "18)",
      Session().TblWhrFNValue, Session().Kavrel_User);
  messages.Yes();
  TKavExpEngine::CatchException(nullptr, refusal);
  EXPECT_THAT(messages, Showed(kCommon, 6727));
  EXPECT_EQ(requested, 0);
  EXPECT_TRUE(shown.isEmpty());
}

}  // namespace
