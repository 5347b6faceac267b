#include "controls/edits/combo_box.h"
#include "core/baselib/messages.h"
#include "core/support/cipher.h"
#include "core/support/stored_secret.h"
#include "forms/base_form.h"
#include "stock/counts/entry/payroll.h"
#include "suite/company/data_folder.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/messages.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr char kPayroll[] = "BORDRO-TEST";
constexpr char kSecret[] = "gizli-9137";

// The payroll program keeps workplace 1 with Ayşe Demir, 101, and a long surname, 105.
class Personnel : public CompanyTest {
 protected:
  void InstallPayroll(const QString& database = kPayroll) {
    company.Folder().CreatePayrollDatabase(kPayroll);
    company.Folder().Engine()->Open(kPayroll)->Execute(
        "INSERT INTO TBLSIRKET (ISYERI, UNVAN) VALUES ('1', 'Merkez') "
        "INSERT INTO TBLSICIL (ISYERI, SICILNO, ADI, SOYADI, GOREV_KODU) VALUES "
        "('1', '101', 'Ayşe', 'Demir', 'SAYIM'), ('1', '105', 'Can', 'Abdurrahmangazioğullarıoğlu', 'SAYIM')",
        {});
    company.Insert("TBLPAKETDBPARAM",
                   {{"PERDBNAME", database}, {"PERDBUSER", "BORDRO"}, {"PERDBPASSW", kSecret}});
  }

  QStringList Records() {
    return company.Rows("SELECT ISYERI, SICILNO, ISIM, GOREVKODU, C_YEDEK1 FROM TBLMRPISCI ORDER BY SICILNO");
  }
};

TEST_F(Personnel, WithoutThePayrollTheNamesAreTypedAndTheCompanysRecordsAreLookedUp) {
  auto screen = Open(358);
  EXPECT_FALSE(screen.IsEnabled("cbrehber"));
  EXPECT_EQ(screen.Get<TKavComboBox>("cbrehber").ItemIndex(), 1);
  EXPECT_TRUE(screen.IsEnabled("ISIM"));
}

TEST_F(Personnel, ARecordOfThePayrollTakesItsNameAndDutyAndIsMarked) {
  InstallPayroll();
  auto screen = Open(358);
  EXPECT_TRUE(screen.IsEnabled("cbrehber"));
  EXPECT_EQ(screen.Get<TKavComboBox>("cbrehber").ItemIndex(), 0);
  EXPECT_FALSE(screen.IsEnabled("ISIM"));

  ASSERT_TRUE(screen.Fill({{"ISYERI", "1"}, {"SICILNO", "101"}}));
  EXPECT_EQ(screen.Text("ISIM"), "Ayşe Demir");
  EXPECT_FALSE(screen.IsEnabled("ISIM"));
  screen.Save();
  screen.Screenshot("personnel_payroll");

  // Someone the payroll does not know is typed, and not marked.
  ASSERT_TRUE(screen.Fill({{"ISYERI", "1"}, {"SICILNO", "300"}}));
  EXPECT_TRUE(screen.IsEnabled("ISIM"));
  ASSERT_TRUE(screen.Fill("ISIM", "Ali Veli"));
  // The change log and the tags know a record by its workplace and registration number.
  EXPECT_THAT(screen.Form<TBasisKavForm>().GetLogKeyData(), ElementsAre("1", "300"));
  screen.Save();

  EXPECT_THAT(Records(), ElementsAre("1|101|Ayşe Demir|SAYIM|E", "1|300|Ali Veli|NULL|H"));
}

// The key is the workplace and the registration number: the top fields are not left with either empty,
// and the focus goes back to the one that is, saying why.
TEST_F(Personnel, TheKeyIsNotLeftHalfTyped) {
  auto screen = Open(358);
  messages.AllowErrors();
  ASSERT_TRUE(screen.Fill("ISYERI", "1"));
  ASSERT_TRUE(screen.Focus("SICILNO"));
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Focused(), "SICILNO");
  EXPECT_THAT(messages, ShowedText(GetMessageText(-97991)));
  ASSERT_TRUE(screen.Fill({{"SICILNO", "300"}, {"ISIM", "Ali Veli"}}));
  screen.Save();
  EXPECT_THAT(Records(), ElementsAre("1|300|Ali Veli|NULL|H"));
}

TEST_F(Personnel, AWorkplaceThatThePayrollDoesNotKeepKeepsTheFocus) {
  InstallPayroll();
  auto screen = Open(358);
  EXPECT_FALSE(screen.Fill("ISYERI", "9"));
  EXPECT_TRUE(screen.Fill("ISYERI", "1"));
  // A payroll that stops answering holds no workplace.
  company.FailSql("SELECT ISYERI FROM TBLSIRKET");
  EXPECT_TRUE(screen.Fill("ISYERI", "9"));
}

TEST_F(Personnel, AChosenPayrollRecordCutsALongSurname) {
  InstallPayroll();
  auto screen = Open(358);
  ASSERT_TRUE(screen.Fill("ISYERI", "1"));
  ChooseInLookup("105");
  screen.ClickLookup("SICILNO");
  EXPECT_EQ(screen.Text("SICILNO"), "105");
  EXPECT_EQ(screen.Text("ISIM"), "Can Abdurrahmangazioğull");
  EXPECT_EQ(PersonelIsmi("Can", "Abdurrahmangazioğullarıoğlu"), "Can Abdurrahmangazioğull");
}

// An unreachable payroll turns the link off without a word, and its password shows nowhere.
TEST_F(Personnel, AnUnreachablePayrollLeavesTheLinkOffSilently) {
  InstallPayroll("YOK-BORDRO");
  auto screen = Open(358);
  EXPECT_FALSE(screen.IsEnabled("cbrehber"));
  EXPECT_TRUE(screen.IsEnabled("ISIM"));
  EXPECT_THAT(messages, ShowedNothing());
  EXPECT_FALSE(TPersonelBaglantisi().Acik());
}

// The password is kept sealed: one stored before that is sealed when it is first used, and still connects.
TEST_F(Personnel, AStoredPasswordIsSealedWhenItIsFirstUsed) {
  InstallPayroll();
  QStringList carrying_it;
  company.ObserveSql([&](const QString& sql) {
    if (sql.contains(kSecret)) carrying_it << sql;
  });
  Open(358).Close();
  company.ObserveSql({});
  // The server, which may log what it is sent, never sees the password.
  EXPECT_THAT(carrying_it, testing::IsEmpty());
  const QString stored = company.Text("SELECT PERDBPASSW FROM TBLPAKETDBPARAM");
  EXPECT_FALSE(stored.contains(kSecret)) << stored.toStdString();
  EXPECT_EQ(OpenSecret(stored, "PERDBPASSW"), kSecret);
  EXPECT_TRUE(Open(358).IsEnabled("cbrehber"));
}

// Each seal has a vector of its own, so that two columns or two companies holding one password do not show
// it; what an older build sealed under one vector is still read.
TEST(StoredSecret, SealsOneSecretDifferentlyEachTime) {
  const QString first = SealSecret(kSecret, "PERDBPASSW");
  const QString second = SealSecret(kSecret, "PERDBPASSW");
  EXPECT_NE(first, second);
  EXPECT_EQ(OpenSecret(first, "PERDBPASSW"), kSecret);
  EXPECT_EQ(OpenSecret(second, "PERDBPASSW"), kSecret);
  EXPECT_EQ(OpenSecret("{AES}" + EncryptText(kSecret, "PERDBPASSW", "stored secret"), "PERDBPASSW"), kSecret);
  EXPECT_THROW(OpenSecret(first.chopped(4), "PERDBPASSW"), Exception);
}

class DemoPersonnel : public DemoTest {};

TEST_F(DemoPersonnel, TheDemoReachesItsPayroll) {
  EXPECT_TRUE(IsSealedSecret(company.Text("SELECT PERDBPASSW FROM TBLPAKETDBPARAM")));
  auto screen = Open(358);
  EXPECT_TRUE(screen.IsEnabled("cbrehber"));
  ASSERT_TRUE(screen.Fill({{"ISYERI", "1"}, {"SICILNO", "104"}}));
  EXPECT_EQ(screen.Text("ISIM"), "Elif Yıldırım");
  screen.Screenshot("personnel_demo");
}

}  // namespace
