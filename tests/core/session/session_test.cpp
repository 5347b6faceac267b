#include "core/session/session.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <optional>

#include "core/baselib/switches.h"
#include "core/session/core_thread.h"
#include "platform/base/exception.h"
#include "platform/system/paths.h"
#include "platform/system/registry.h"
#include "platform/system/secret_store.h"

namespace {

class SessionStart : public testing::Test {
 protected:
  SessionStart() { SetSettingsFolder(folder.path()); }

  QTemporaryDir folder;
  const TRegistry suite{kSuiteRegistryKey};
  const TRegistry family{RegistryRootOf(npDazid)};
};

TEST_F(SessionStart, ReadsTheRegistryAndThePasswordFromTheSecretStore) {
  suite.WriteString("KokDizin", "C:\\Kavrel");
  family.WriteString("VeriTabaniTipi", "oracle");
  family.WriteString("VeriTabaniKullanicisi", "DEMO");
  family.WriteString("VeriTabaniSayiFormati", ",.");
  family.WriteInteger("DilNumarasi", 1);
  WriteSecret(RegistryRootOf(npDazid) + "\\VeriTabaniSifresi", "gizli");

  const TBasisClass session;
  EXPECT_EQ(&Session(), &session);
  EXPECT_EQ(session.OrtakProgDir(), "C:\\Kavrel\\Ortak\\");
  EXPECT_EQ(session.DataBaseType, dtOracle);
  EXPECT_EQ(session.DB_UserName, "DEMO");
  EXPECT_EQ(session.DB_PassWord, "gizli");
  EXPECT_EQ(session.FormatDate, "dd/mm/yyyy");
  EXPECT_EQ(session.FormatFloat, ',');
  EXPECT_EQ(session.Kavrel_Dil, 1);

  const TBasisClass hosted(npDazid, TFRVMGlobal{.DB_UserName = "HOST"});
  EXPECT_EQ(hosted.DB_UserName, "HOST");
  EXPECT_EQ(hosted.FormatDate, "mm/dd/yyyy");

  // A culture the suite does not know leaves the one it had.
  family.WriteInteger("CalismaKulturNumarasi", 9);
  EXPECT_EQ(TBasisClass().KavrelCulture, session.KavrelCulture);
}

TEST_F(SessionStart, CommandLineReadsNamesWithoutTheirSlashesAndKeepsThoseOfAValue) {
  SetCommandLineArguments(
      {"/KokDizin=/opt/kavrel/", "veri/tabaniadi=DEMO", " /VeriTabaniSifresi=a/b=c", "VeriTabaniTipi=x"});
  const TBasisClass session;
  EXPECT_EQ(session.RootProgDir, "/opt/kavrel/");
  EXPECT_EQ(session.DataBaseName, "DEMO");
  EXPECT_EQ(session.DB_PassWord, "a/b=c");
  EXPECT_EQ(session.DataBaseType, dtMsSQL);
}

TEST_F(SessionStart, DatabaseValuesForAnotherFamilyAreLeftAlone) {
  SetCommandLineArguments({"Paket=2", "KokDizin=K", "VeriTabaniAdi=DEMO"});
  EXPECT_EQ(TBasisClass().RootProgDir, "K\\");
  EXPECT_EQ(TBasisClass().DataBaseName, "");
  EXPECT_EQ(TBasisClass(npPersonel).DataBaseName, "DEMO");

  SetCommandLineArguments({"Paket=iki"});
  EXPECT_THROW(TBasisClass(), EConvertError);
  EXPECT_THROW(Session(), Exception);
}

TEST_F(SessionStart, ReadsTheKeyFile) {
  QByteArray keys(390, '\0');
  keys.replace(0, 5, "\4abc ").replace(351, 3, "\2XY");
  ForceDirectories(folder.filePath("VTGuvenlik"));
  WriteFileBytes(folder.filePath("VTGuvenlik/DBSecur.Key"), keys);
  suite.WriteString("KokDizin", folder.path());

  const TBasisClass session;
  EXPECT_EQ(session.DBSecurityKey, "abc");
  EXPECT_EQ(session.DBKavSecurityKey, "XY");

  // A session of another installation in the same run reads that one's file.
  const QTemporaryDir other;
  keys.replace(1, 3, "def").replace(352, 2, "ZW");
  ForceDirectories(QDir(other.path()).filePath("VTGuvenlik"));
  WriteFileBytes(QDir(other.path()).filePath("VTGuvenlik/DBSecur.Key"), keys);
  suite.WriteString("KokDizin", other.path());
  const TBasisClass second;
  EXPECT_EQ(second.DBSecurityKey, "def");
  EXPECT_EQ(second.DBKavSecurityKey, "ZW");
}

TEST(Session, StatementRecordSurvivesAnyCaption) {
  TBasisClass session;
  session.SetKavrel_Modul(4);
  session.LockModProgNumbers();
  session.SetKavrel_Modul(5);
  EXPECT_THAT(session.GetExecutedSQLInfo(true).toStdString(),
              testing::AllOf(testing::HasSubstr("<KavQInfo><MNo><![CDATA[4]]></MNo>"),
                             testing::HasSubstr("<![CDATA[libstok.so]]>"),
                             testing::EndsWith("<FrmCap><![CDATA[ ]]></FrmCap></KavQInfo>\r\n")));

  session.Kavrel_Menu_Baslik = "a]]><Log>";
  QXmlStreamReader xml("<KavQInfo>" + session.GetExecutedSQLInfo(true).section("<KavQInfo>", 1));
  while (!xml.atEnd() && xml.name() != u"FrmCap") xml.readNext();
  EXPECT_EQ(xml.readElementText(), "a]]><Log>");
}

class BranchSession : public TBasisClass {
 public:
  QString column = "SUBE_KODU";

 protected:
  QString GetOwnTblWhrFN() const override { return column; }
};

TEST(Session, BranchRestrictionFollowsEveryChangeOfItsColumnAndValue) {
  BranchSession session;
  const std::pair<QVariant, QString> values[] = {
      {3, " (SUBE_KODU = 3) "},
      {3, " (SUBE_KODU = 3) "},
      {4, " (SUBE_KODU = 4) "},
      {QString("4"), " (SUBE_KODU = '4') "},
      {QString("a'b"), " (SUBE_KODU = 'a''b') "},
      {4.0, " (SUBE_KODU = ) "},
      {qlonglong(4), " (SUBE_KODU = 4) "},
      {QVariant(), " (SUBE_KODU = ) "},
  };
  for (const auto& [value, text] : values) {
    session.TblWhrFNValue = value;
    EXPECT_EQ(session.WhereXValue(), text) << value.toString().toStdString();
  }
  session.column = " ISYERI ";
  EXPECT_EQ(session.WhereXValue(), " (ISYERI = ) ");
  session.TblWhrFNValue = 4;
  EXPECT_EQ(session.WhereXValue(), " (ISYERI = 4) ");
}

TEST(Session, TellsOfAnEntryDateThatWasMovedElsewhere) {
  TBasisClass session;
  session.SetEnt_Kayit_Tar(Today() - 2);
  std::vector<int> moves;
  session.OnAutoEntTarDegis = [&](int days) {
    moves.push_back(days);
    session.SetEnt_Kayit_Tar(session.Ent_Kayit_Tar() - days);
  };
  session.PrgParam.Set_Value("{$INTERNALENTKEY}", "5");

  EXPECT_EQ(session.Ent_Kayit_Tar(), Today() - 5);
  EXPECT_EQ(session.Ent_Kayit_Tar(), Today() - 5);
  // A stored text that is no number tells of no move.
  session.PrgParam.Set_Value("{$INTERNALENTKEY}", "");
  EXPECT_EQ(session.Ent_Kayit_Tar(), Today() - 5);
  EXPECT_THAT(moves, testing::ElementsAre(3));
}

TEST(SessionSlots, BlocksNestAndTheHandshakeStays) {
  TBasisClass first;
  const IStackGlobal captured = CreateStackGlobal();
  TBasisClass second;
  {
    const SessionScope outer(captured);
    EXPECT_EQ(CurrentBasisClass, &first);
    CurrentBasisClass = nullptr;
    {
      const SessionScope inner(captured);
    }
    EXPECT_EQ(CurrentBasisClass, nullptr);
  }
  EXPECT_THROW(captured->LeaveIPSBlock(), Exception);
  EXPECT_EQ(CurrentBasisClass, &second);

  CreateAndRunByClassName(TBasisDataGlobal(&first, nullptr, nullptr, nullptr));
  EXPECT_EQ(CurrentBasisClass, &first);
}

// A session takes the slot once it is whole, and gives it up only while it holds it.
TEST(SessionSlots, AnOlderSessionLeavesTheSlotToTheNewerOne) {
  std::optional<TBasisClass> older;
  older.emplace();
  const TBasisClass newer;
  older.reset();
  EXPECT_EQ(&Session(), &newer);
}

TEST(SessionSlots, AWorkerSeesTheSessionAndKeepsWhatItThrew) {
  struct Worker : TCoreThread {
    void InternalIPSExecute() override { throw Exception(Session().Sirk_Adi); }
  };
  TBasisClass session;
  session.Sirk_Adi = "DEMO";
  Worker worker;
  worker.start();
  worker.WaitFor();

  ASSERT_TRUE(worker.FatalException());
  EXPECT_THAT([&] { std::rethrow_exception(worker.FatalException()); },
              testing::ThrowsMessage<Exception>("DEMO"));
}

}  // namespace
