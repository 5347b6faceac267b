#include "core/baselib/number_kinds.h"
#include "core/modules/automation_server.h"
#include "core/modules/fixed_asset_object.h"
#include "core/modules/personnel_object.h"
#include "core/session/session_lists.h"
#include "core/session/stack_global.h"
#include "platform/base/exception.h"
#include "tests/support/company_test.h"

namespace {

// The test company's database stands in for the other family's too.
class OtherFamilies : public CompanyTest {
 protected:
  void AddPersonnelTables() {
    company
        .Execute(
            "CREATE TABLE TBLSIRKET (ISYERI VARCHAR(8), UNVAN VARCHAR(50), MERKEZ CHAR(1), SIMDIKIYIL INT, "
            "SUBE_KODU INT)")
        .Execute(
            "CREATE TABLE TBLKODPRM (ISYERI VARCHAR(8), ENTER_SUPPORT CHAR(1), SESLIUYARI CHAR(1), AKTIFRENK "
            "INT,"
            " PROJEUYGULAMASI CHAR(1), EPOSTAVAR CHAR(1), SMTPSNAME CHAR(1), SMTPUNAME CHAR(1), SMTPUPWD "
            "CHAR(1),"
            " FORMBAZIGUVENLIK CHAR(1), YEDEK5 CHAR(1), HIZLIREHBERKULLAN CHAR(1), ILERIGUVENLIKSISTEMI "
            "CHAR(1),"
            " ENTEGRE_DB_NAME VARCHAR(20), ENTEGRE_DB_USERNAME VARCHAR(20), ENTEGRE_DB_PASSWORD VARCHAR(20))")
        .Execute("ALTER TABLE TBLLOGPARAM ADD ISYERI VARCHAR(8)")
        .Execute("ALTER TABLE TBLPRGPRM ADD ISYERI VARCHAR(8)")
        .Execute("INSERT INTO TBLSIRKET VALUES ('M''1', 'Merkez', 'E', 2010, 1)")
        .Insert("TBLKODPRM", {{"ISYERI", "M'1"},
                              {"HIZLIREHBERKULLAN", "D"},
                              {"ILERIGUVENLIKSISTEMI", "2"},
                              {"ENTEGRE_DB_NAME", company.Name()}});
  }

  const TFRVMGlobal settings = Session();
  const SessionScope restores_the_commercial_session{CallClassMethodByName(Session())};
};

TEST_F(OtherFamilies, PersonnelLoadsItsWorkplace) {
  AddPersonnelTables();
  TPG_VClass session(settings);
  session.SetIsYeri("M'1");
  session.InitKDSVals(2004, 0);
  session.ParamDoldur();

  EXPECT_TRUE(session.ParamLoaded() && session.MerkezMi && session.KolBazGuenlik());
  EXPECT_EQ(session.WhereXValue(), " (ISYERI = 'M''1') ");
  EXPECT_EQ(session.LookUpType, lutLikeDOS);
  EXPECT_EQ(session.TamSayiParaBr + session.OndalikParaBr, "YTLYKr");
  EXPECT_EQ(GetDecimals(kdstTutar), 0);
  EXPECT_EQ(GetDecimals(kdstKur), 5);

  CurrentPGVClass = nullptr;
  CreateAndRunByClassName(CreateDataGlobal());
  EXPECT_EQ(CurrentPGVClass, &session);
}

TEST_F(OtherFamilies, PersonnelRecordsItsSessionInTheCommercialCompanyAndHidesTheKey) {
  AddPersonnelTables();
  TPG_VClass session(settings);
  session.SetIsYeri("M'1");
  session.Kavrel_User = 77;
  session.DBSecurityKey = "SECRET";
  company.FailSql("EXEC KSP_FRKAVSESGUNCELLE", 2);
  session.KavSessionAyarla(true, true);

  EXPECT_EQ(
      company.Rows("SELECT ISLETME_KODU, SUBE_KODU, MERKEZMI FROM TBLKAVSESSION WHERE KULLANICI_NO = 77"),
      QStringList{"1|1|E"});
  EXPECT_THAT(messages, ShowedText("Veritabanı bilgilerini kontrol ediniz."));
  EXPECT_THAT(messages, testing::Not(ShowedText("SECRET")));
}

TEST_F(OtherFamilies, PersonnelOnOracle) {
  TPG_VClass session(settings);
  session.SetIsYeri("A");
  session.DataBaseType = dtOracle;
  session.Kavrel_User = 3;
  QVariantMap parameters;
  EXPECT_EQ(session.GetSessInitPckInstructionSet(parameters), "");
  session.DBEncSifre = "x";
  EXPECT_TRUE(session.GetSessInitPckInstructionSet(parameters).startsWith("Begin\r\n  setsifre(:X);"));
  EXPECT_EQ(parameters["X"], "x");
  EXPECT_EQ(session.LoginTableSQL(true).last(), "INSERT INTO PERLOGIN VALUES(KAVPROCESSID,'A',3,SYSDATE)");
}

TEST_F(OtherFamilies, FixedAssetsTakeTheRulesThatTheirBranchSees) {
  company.Execute(
      "INSERT INTO TBLHESKODESLES VALUES (-1, -1, 'ALL', '1', '2'), (1, 5, 'UNIT', '1', '2'), (2, -1, "
      "'OTHER', '1', '2')");
  TDG_VClass session(settings);
  const auto rules_of = [&](int branch) {
    session.FillIslemHesKodlari(dtMsSQL, company.Name(), {}, {}, branch);
    return session.IslemHesapKodlari->Items.size();
  };
  EXPECT_EQ(rules_of(1), 2u);
  EXPECT_EQ(rules_of(9), 1u);

  session.PrgParam.AddPrgItem("ENTEGRASYON", "KAVAPI");
  EXPECT_THAT([&] { rules_of(1); }, testing::ThrowsMessage<Exception>(testing::HasSubstr("KavApi50")));
}

TEST_F(OtherFamilies, LinksShareTheAutomationServerUntilTheLastIsGone) {
  static int open_servers = 0;
  struct Company : ISirket {
    void IntegrateOldRecords(int, const QString&, const QString&, int, int) override {}
    QString DateToDBStr(TDateTime) override { return {}; }
    QString Lookup(const ServerLookup&) override { return {}; }
  };
  struct Kernel : IKernel {
    Kernel() { ++open_servers; }
    ~Kernel() override { --open_servers; }
    std::unique_ptr<ISirket> OpenCompany(int, const QString&, const QString&, const QString&, const QString&,
                                         const QString&, int) override {
      return std::make_unique<Company>();
    }
    std::unique_ptr<IKavRS> NewRecordset(ISirket&) override { return nullptr; }
    std::unique_ptr<ICari> NewCari(ISirket&) override { return nullptr; }
  };
  RegisterLibrary(kAutomationLibrary).Add(kCreateKernel, [] { return std::make_unique<Kernel>(); });

  auto first = std::make_unique<TDemKavOpObj>("DB", "", "", false);
  auto second = std::make_unique<TDemKavOpObj>("DB", "", "", true);
  first.reset();
  EXPECT_EQ(open_servers, 1);
  second.reset();
  EXPECT_EQ(open_servers, 0);
}

}  // namespace
