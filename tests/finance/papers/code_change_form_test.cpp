/*
 * Drives the dialog that replaces an account code on papers by another code of the same kind: C
 * for a customer account, M for a ledger account, B for a bank account. Takes runs the dialog once
 * and tells whether the code was accepted. The other tests watch which card the caption opens, and
 * how the program number and the state of a bank account decide what is allowed.
 */
#include "finance/papers/code_change_form.h"

#include "core/baselib/sibling_exports.h"
#include "core/modules/module_object.h"
#include "platform/base/scope_exit.h"
#include "platform/system/library.h"
#include "suite/siblings/sibling_libraries.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr int kCheques = 9;

class CodeChange : public CompanyTest {
 protected:
  // Whether the dialog took the code.
  bool Takes(QChar kind, const QString& code, int program = 3, int currency = 0) {
    // Records whether OK closed the dialog. A refused code leaves it open, and it then has to be
    // cancelled or ShowModal would not return.
    bool closed = false;
    ExpectDialog([&](ScreenDriver& dialog) {
      dialog.Fill("YeniKod", code);
      dialog.Click("Tamam");
      closed = !dialog.IsOpen();
      if (!closed) dialog.Click("Iptal");
    });
    TfrmKodDegis form(kCheques, program, "120.001", kind, currency);
    // All three must agree: the modal result, the dialog closed by the OK click itself, and the
    // code handed back unchanged.
    return form.ShowModal() == mrOk && closed && form.NewCode() == code;
  }
};

// Ledger account 120 has AGM "G" and 120.01 has "M"; only the latter is accepted, though both
// exist.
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

TEST_F(CodeChange, TheNewCodesCaptionOpensTheCardOfItsKind) {
  QStringList followed;
  // Stands in for the library that opens cards and notes each call as "module/program found",
  // where the last figure is 1 when the link holds the new code in quotes.
  RegisterLibrary(kFormBridgeLibrary)
      .Add(kDoExecuteKavrelForm, [&](auto&, int module, int program, const QString& link) {
        followed << QString("%1/%2 %3").arg(module).arg(program).arg(link.contains("\"120.002\""));
      });
  // Puts the usual libraries back however the test ends; otherwise later tests would call a lambda
  // whose captured list is gone.
  const ScopeExit restore(RegisterSiblingLibraries);
  const auto follow = [](QChar kind) {
    ExpectDialog([&](ScreenDriver& dialog) {
      dialog.Fill("YeniKod", "120.002");
      dialog.DoubleClick("YeniKod_L");
      dialog.Click("Iptal");
    });
    TfrmKodDegis(kCheques, 3, "120.001", kind, 0).ShowModal();
  };
  for (const QChar kind : {u'C', u'M', u'B'}) follow(kind);
  // Three kinds are followed but two calls are noted: B opens nothing until BankaEntegre is set
  // below.
  EXPECT_EQ(followed, (QStringList{"5/2 1", "12/2 1"})) << "bank accounts only with bank integration";
  GV().BankaEntegre = true;
  follow(u'B');
  EXPECT_EQ(followed.value(2), "37/9 1");
}

// The program number decides the bank account type: 5 takes HESAPTIPI 5 and 4 takes HESAPTIPI 3,
// so TEMINAT is refused by one and taken by the other. A locked account is refused with a message,
// while one with DURUM 1 is left to the user's answer.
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
