/*
 * Tests three stores of settings against the test company: KavrelRegistry, which keeps values
 * under an opened key; the session's TCustomPrm, filled from a table by LoadPrgItems and then
 * asked by group and name; and KavPrgParams, which reads and saves the parameters of one group. A
 * registry key must be open before a value is read. Several tests read through a second object,
 * which shows that a value was stored and not just remembered.
 */
#include <QScopedValueRollback>

#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "scripting/bridge/program_parameters.h"
#include "scripting/bridge/settings_registry.h"
#include "tests/support/company_test.h"

namespace {

using Settings = CompanyTest;
using testing::ElementsAre;

TEST_F(Settings, TheRegistryReadsBackWhatWasWritten) {
  KavrelRegistry registry;
  EXPECT_THROW(registry.ReadString("A"), KavRegistryException);
  registry.OpenKey(" Grid's ");
  EXPECT_TRUE(registry.KeyPath().endsWith("_TEST_1_1\\GRID'S"));
  {
    // On Oracle the company is its schema.
    const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
    const QScopedValueRollback schema(Session().DB_UserName, QString("FIRMA"));
    EXPECT_TRUE(registry.KeyPath().endsWith("_FIRMA_1_1\\GRID'S")) << registry.KeyPath();
  }

  // The first text ends in a blank that must survive, and the last consists of the characters that
  // a UTF-8 byte order mark gives when read as Latin-1; it must come back as plain text. A text of
  // blanks alone, below, reads back as empty.
  for (const QString text : {"ĞğİıŞş ", "Склад", "ï»¿"}) {
    registry.WriteString("Title", text);
    EXPECT_EQ(registry.ReadString("TITLE"), text);
  }
  registry.WriteString("Title", "  ");
  EXPECT_EQ(registry.ReadString("Title"), "");

  // True reads back as the integer -1, while 256 is false because its lowest byte is 0. The sum
  // 0.1 + 0.2, in binary slightly above 0.3, comes back as exactly 0.3.
  registry.WriteBool("On", true);
  EXPECT_TRUE(registry.ReadBool("on"));
  EXPECT_EQ(registry.ReadInteger("On"), -1);
  registry.WriteFloat("On", 0.1 + 0.2);
  EXPECT_EQ(registry.ReadFloat("On"), 0.3);
  EXPECT_EQ(registry.ReadInteger("Missing"), 0);
  registry.WriteInteger("Big", 256);
  EXPECT_FALSE(registry.ReadBool("Big")) << "a boolean is the lowest byte";

  registry.WriteString(" O'Name ", "x");
  EXPECT_EQ(registry.ReadString(" o'name "), "x");
  EXPECT_EQ(registry.ReadString("O'Name"), "") << "the blanks are part of the name";
  registry.CloseKey();
  EXPECT_THROW(registry.ReadString(" O'Name "), KavRegistryException);
}

TEST_F(Settings, UsersScriptsAndTheMachineHaveTheirOwnValues) {
  const auto read = [](bool internal, bool for_user) {
    KavrelRegistry registry(internal);
    registry.OpenKey("Key", for_user);
    return registry.ReadInteger("Width");
  };
  {
    KavrelRegistry registry;
    registry.OpenKey("Key");
    registry.WriteInteger("Width", 7);
    registry.OpenKey("Key", false);
    registry.WriteInteger("Width", 8);
  }
  EXPECT_EQ(read(true, true), 7);
  EXPECT_EQ(read(false, true), 0);

  // The second user has no value of her own, but finds the one saved with for_user false.
  company.User("AYSE", 2).SignIn("AYSE");
  EXPECT_EQ(read(true, true), 0);
  EXPECT_EQ(read(true, false), 8);
}

TEST_F(Settings, ASettingSavedInsideATransactionOutlivesItsRollback) {
  KavrelRegistry registry;
  registry.OpenKey("Key");
  {
    // No commit follows, so the end of the block rolls back the UPDATE, yet the registry value
    // written inside it stays.
    const Transaction transaction;
    ExecuteSQL("UPDATE TBLSUBELER SET UNVAN = 'Undone'");
    registry.WriteString("Layout", "kept");
  }
  EXPECT_EQ(registry.ReadString("Layout"), "kept");
  EXPECT_EQ(company.Count("TBLSUBELER", "UNVAN = 'Undone'"), 0);
}

TEST_F(Settings, ProgramSwitchesAreThoseOfTheCompanyAndBranch) {
  // Branch -1 holds for the whole company and 1 is the current branch; rows of branch 2 or of
  // another company must stay unseen. A switch is on by having a row, even with a NULL value.
  company.Execute(
      "INSERT INTO KAVREL..PRGOZELPRM (SIRKET_KODU, SUBE_KODU, GRUPKOD, ANAHTAR, DEGER) VALUES "
      "('TEST', -1, 'STOK', 'ON', NULL), ('TEST', 1, 'STOK', 'RATE', '1.5'), "
      "('TEST', 2, 'STOK', 'BRANCH', ''), ('OTHER', -1, 'STOK', 'COMPANY', ''), "
      "('TEST', -1, 'INTERNALOBJ', 'TKWIPRGOBJ', '4096')");
  TCustomPrm& switches = Session().PrgParam;
  switches.LoadPrgItems();

  EXPECT_TRUE(switches.FindGrpVal("STOK", "ON"));
  EXPECT_FALSE(switches.FindGrpVal("Stok", "ON"));
  EXPECT_FALSE(switches.FindGrpVal("STOK", "BRANCH"));
  EXPECT_FALSE(switches.FindGrpVal("STOK", "COMPANY"));
  // Names that the code spells as literals find the same rows.
  switches.AddPrgItem("STOK", "DÖVİZ");
  EXPECT_TRUE(GetPrgParamBool("STOK", "ON"));
  EXPECT_FALSE(GetPrgParamBool("Stok", "ON"));
  EXPECT_FALSE(GetPrgParamBool("STOK", "BRANCH"));
  EXPECT_TRUE(GetPrgParamBool("STOK", "DÖVİZ"));
  EXPECT_FALSE(GetPrgParamBool("STOK", "DÖVIZ"));
  EXPECT_THROW(switches.Get_GrpIntVal("STOK", "ON"), EConvertError);
  EXPECT_EQ(Session().KWIProgramObj, nullptr);

  // AddPrgItem leaves an existing value alone, so RATE stays 1.5; Set_Value replaces it. Its key
  // joins group and name with the character 0x1B.
  switches.AddPrgItem("STOK", "RATE", "9");
  EXPECT_EQ(switches.Get_GrpDblVal("STOK", "RATE"), 1.5) << "a point reads as the user's decimal comma";
  switches.AddPrgItem("STOK", "COMMA", "1,5");
  EXPECT_EQ(switches.Get_GrpDblVal("STOK", "COMMA"), 1.5);
  switches.Set_Value("STOK\x1BRATE", "9");
  EXPECT_EQ(switches.Get_GrpIntVal("STOK", "RATE"), 9);
}

TEST_F(Settings, GroupParametersAreKeptPerBranchOrForAll) {
  company.Insert("TBLPRGPRM", {{"PRGID", 0}, {"SUBE_KODU", 2}, {"ANAHTAR", "URL"}, {"DEGER", "other"}});
  KavPrgParams sms(piSMS);
  EXPECT_EQ(sms.GetParam("URL"), "");
  sms.SaveParam("URL", "first");
  sms.SaveParam("URL", "second");
  // The piSMS group saves under branch 1, the current one, and piDev under -1, for all branches;
  // the row of branch 2 must stay as it is.
  KavPrgParams(piDev).SaveParam("URL", "all");

  EXPECT_EQ(KavPrgParams(piSMS).GetParam("url"), "second");
  EXPECT_THAT(company.Rows("SELECT PRGID, SUBE_KODU, DEGER FROM TBLPRGPRM ORDER BY PRGID, SUBE_KODU"),
              ElementsAre("0|1|second", "0|2|other", "1|-1|all"));
}

TEST_F(Settings, AParameterIsReadAndSavedUnderTheKeyThatTheTableMatches) {
  company.Insert("TBLPRGPRM", {{"PRGID", 1}, {"SUBE_KODU", -1}, {"ANAHTAR", "URL"}, {"DEGER", "old"}});
  KavPrgParams all(piDev);
  EXPECT_EQ(all.GetParam("url "), "old") << "the table ignores case and trailing blanks";
  EXPECT_EQ(all.GetParam(" URL"), "") << "but not a leading blank";
  all.SaveParam(" URL", "new");
  // This finds the row URL and changes its value but not its key, while the name with the leading
  // blank has a row of its own.
  all.SaveParam("url ", "changed");
  EXPECT_EQ(all.GetParam(" URL"), "new");

  const KavPrgParams again(piDev);
  EXPECT_EQ(again.GetParam("URL"), "changed");
  EXPECT_EQ(again.GetParam(" URL"), "new");
  EXPECT_THAT(company.Rows("SELECT ANAHTAR, DEGER FROM TBLPRGPRM ORDER BY ANAHTAR"),
              ElementsAre(" URL|new", "URL|changed"));
}

// A parameter that another session saved after this object read its group is changed, not stored twice.
TEST_F(Settings, SavingAParameterFindsTheRowThatAnotherSessionSavedMeanwhile) {
  KavPrgParams all(piDev);
  company.Insert("TBLPRGPRM", {{"PRGID", 1}, {"SUBE_KODU", -1}, {"ANAHTAR", "URL"}, {"DEGER", "theirs"}});
  all.SaveParam("URL", "ours");
  EXPECT_THAT(company.Rows("SELECT ANAHTAR, DEGER FROM TBLPRGPRM"), ElementsAre("URL|ours"));
}

}  // namespace
