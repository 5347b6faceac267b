#include "finance/papers/code_change_form.h"

#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr int kCheques = 9;

class CodeChange : public CompanyTest {
 protected:
  // Whether the dialog took the code.
  bool Takes(QChar kind, const QString& code, int program = 3, int currency = 0) {
    bool closed = false;
    ExpectDialog([&](ScreenDriver& dialog) {
      dialog.Fill("YeniKod", code);
      dialog.Click("Tamam");
      closed = !dialog.IsOpen();
      if (!closed) dialog.Click("Iptal");
    });
    TfrmKodDegis form(kCheques, program, "120.001", kind, currency);
    return form.ShowModal() == mrOk && closed && form.NewCode() == code;
  }
};

TEST_F(CodeChange, TheNewCodeMustBeAnAccountOfTheOldOnesKind) {
  company.Account("120.002")
      .Insert("TBLMUPLAN", {{"HESAP_KODU", "120"}, {"HS_ADI", "Alıcılar"}, {"AGM", "G"}})
      .Insert("TBLMUPLAN", {{"HESAP_KODU", "120.01"}, {"HS_ADI", "Yurt içi alıcılar"}, {"AGM", "M"}});
  EXPECT_TRUE(Takes(u'C', "120.002"));
  EXPECT_FALSE(Takes(u'C', "999"));
  EXPECT_TRUE(Takes(u'M', "120.01"));
  EXPECT_FALSE(Takes(u'M', "120"));
  EXPECT_THAT(messages, ShowedNothing());
}

TEST_F(CodeChange, ABankAccountOfThePapersPlaceMustBeOpen) {
  company.Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "TAHSIL"}, {"HESAPTIPI", 5}})
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "TEMINAT"}, {"HESAPTIPI", 3}})
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "KILITLI"}, {"HESAPTIPI", 5}, {"KILIT", "E"}})
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "SORULAN"}, {"HESAPTIPI", 5}, {"DURUM", 1}});
  EXPECT_TRUE(Takes(u'B', "TAHSIL", 5));
  EXPECT_FALSE(Takes(u'B', "TEMINAT", 5));
  EXPECT_TRUE(Takes(u'B', "TEMINAT", 4));
  EXPECT_FALSE(Takes(u'B', "KILITLI", 5));
  EXPECT_THAT(messages, Showed(kCommon, -1372));
  messages.No();
  EXPECT_FALSE(Takes(u'B', "SORULAN", 5));
  messages.Yes();
  EXPECT_TRUE(Takes(u'B', "SORULAN", 5));
}

}  // namespace
