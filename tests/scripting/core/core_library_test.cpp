/*
 * Runs script text through KavrelCoreScript and checks what the KavrelCore object and its
 * libraries answer, from text and date helpers to registry keys and nested engines. Each test gets
 * an engine of its own, and Eval hands back the value of the last expression. Failures cross in
 * both directions, as errors that a script can catch or as an Exception in C++. The tax return
 * library works by messages to a form, and without a form it answers with empty values.
 */
#include "scripting/core/core_library.h"

#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "platform/base/scope_exit.h"
#include "platform/system/library.h"
#include "platform/ui/messages.h"
#include "scripting/core/core_members.h"
#include "scripting/core/core_script.h"
#include "tests/support/company_test.h"

namespace {

class CoreLibrary : public CompanyTest {
 protected:
  QVariant Eval(const QString& expression) { return script->Eval(expression); }

  std::unique_ptr<KavrelCoreScript> script = GetKavrelCoreScriptObject(CreateStackGlobal());
};

TEST_F(CoreLibrary, AnswersScriptsThroughItsMembers) {
  // The third argument 48 is the code of the character 0, so 42 is padded to 000042, while a width
  // of 0 cuts nothing. The card numbers differ in the last digit, which the Luhn check sum
  // catches. JavaScript months start at 0, so month 1 of 2028 is February in a leap year, with 29
  // days. Pure red is 0xFF because red sits in the lowest byte.
  const struct {
    const char* expression;
    QVariant value;
  } cases[] = {
      {"KavrelCore.KavLibWin32().KarekterDoldur('42', 6, 48)", "000042"},
      {"KavrelCore.KavLibWin32().KarekterDoldur('4242', 0, 48)", "4242"},
      {"KavrelCore.KavLibWin32().TamSayi(-2.5, 0)", -3.0},
      {"KavrelCore.KavLibWin32().KrediKartNoDogrula('4111111111111111')", true},
      {"KavrelCore.KavLibWin32().KrediKartNoDogrula('4111111111111112')", false},
      {"KavrelCore.KavLibDate().DakikaBul(new Date(2026, 11, 29, 10, 2), new Date(2026, 11, 29, 10, 0))", 2},
      {"KavrelCore.KavLibDate().AyinSonGunu(new Date(2028, 1, 3))", 29},
      {"KavrelCore.KavLibDB().Trnk(\"O'Brien\")", "'O''Brien'"},
      {"KavrelCore.KavLibSession().SirketAdi == KavrelCore.KavLibSession().Get_SirketAdi()", true},
      {"KavrelCore.KavLibSession().Get_OnayliSurum(3)", 0},
      {"var l = KavrelCore.KavLibWin32().GetNewStrList(); l.Add('a'); l.Add('b'); l.Text", "a\r\nb\r\n"},
      {"KavrelCore.KavLibGraph().WebNameToColor('RED') == KavrelCore.KavLibGraph().WebNameToColor('red')",
       true},
      {"KavrelCore.KavLibGraph().WebColorToColor('#FF0000')", 0xFF},
      {"KavrelCore.KavLibScript().Eval('6 * 7')", 42},
      {"var r = KavrelCore.KavLibRegistry(); r.OpenKey(' Pos ', false); r.KeyPath()", "0\\0\\MACHINE\\POS"},
      {"var r = KavrelCore.KavLibRegistry(); r.OpenKey('', false); r.KeyPath()", "0\\0\\MACHINE\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.value) << c.expression;
}

// The code object of an engine that a script made reaches that engine's procedures and variables.
TEST_F(CoreLibrary, AScriptCallsTheProceduresOfTheEngineItMade) {
  // Setting Oran through the code object changes the variable inside the engine: F(5) gives 5 x 3
  // = 15, and Eval sees 3 too.
  EXPECT_EQ(
      Eval("var s = KavrelCore.KavLibScript(); s.AddCode('var Oran = 2; function F(a) { return a * Oran }');"
           "var c = s.CodeObject(); c.Oran = 3; [c.F(5), c.Oran, s.Eval('Oran')].join()"),
      "15,3,3");
}

TEST_F(CoreLibrary, NamesTheTablesOfOtherDatabasesByTheServer) {
  const QScopedValueRollback year(Session().SirketYili, 2026);
  EXPECT_EQ(Eval("KavrelCore.KavLibDB().CrossDBTableName('KAVREL', 'DOVIZ')"), "KAVREL..YTLDOVIZ");
  // On Oracle the database name is a schema, joined by one dot; the two dots before left the owner
  // out.
  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
  EXPECT_EQ(Eval("KavrelCore.KavLibDB().CrossDBTableName('KAVREL', 'DOVIZ')"), "KAVREL.YTLDOVIZ");
  EXPECT_EQ(Eval("KavrelCore.KavLibDB().CrossDBTableName('D', 'T')"), "D.T");
}

TEST_F(CoreLibrary, AFailureReachesTheScriptWithItsTextAndEvalSaysWhere) {
  EXPECT_EQ(Eval("try { KavrelCore.KavLibWin32().RaiseKavrelException('dur') } catch (e) { e.message }"),
            "Kavrel RTMScript\r\n\r\ndur");
  EXPECT_EQ(Eval("try { KavrelCore.KavLibGraph().WebColorToColor('FF00') } catch (e) { e.message }"),
            "Invalid Color string");
  try {
    script->Eval("nothing + 1");
    FAIL();
  } catch (const Exception& error) {
    EXPECT_TRUE(error.Message().startsWith(GetMessageText(-2504) + "\r\n")) << error.Message().toStdString();
    EXPECT_TRUE(error.Message().contains(GetMessageText(-201) + " : ")) << error.Message().toStdString();
  }
  // The failed script leaves the engine usable.
  EXPECT_EQ(Eval("1 + 1"), 2);
}

TEST_F(CoreLibrary, AddsTheApplicationGlobalObjectOnlyWhenTheScriptSystemIsOn) {
  QObject app_global;
  app_global.setObjectName("uygulama");
  // The registered function captures a local object, so it has to be unregistered before the test
  // ends.
  RegisterLibrary("KavScript.DLL").Add(kGetAppGlobalCodeObject, [&] { return &app_global; });
  EXPECT_EQ(script->ObjectNames(), QStringList{"KavrelCore"});
  EXPECT_EQ(KavrelCoreScript(CreateStackGlobal(), true).ObjectNames(), QStringList{"KavrelCore"});
  // Registration alone adds nothing; the session switch is turned on before the engine with the
  // global object is made.
  const QScopedValueRollback scripts(Session().ScriptSystemEnabled, true);
  KavrelCoreScript with_global(CreateStackGlobal(), true, true);
  EXPECT_EQ(with_global.ObjectNames(),
            (QStringList{"KavrelCore", "InternalScriptControlInterface", "AppGlobal"}));
  EXPECT_EQ(with_global.Eval("AppGlobal.objectName"), "uygulama");
  UnregisterLibrary("KavScript.DLL");
  RegisterLibrary("KavScript.DLL");
}

TEST_F(CoreLibrary, AsksTheTaxReturnFormForItsCellsAndDoesNothingWithoutOne) {
  EXPECT_EQ(Eval("KavrelCore.KavLibBeyanname().GridDegerOku('A1', 1, 2)"), "");
  EXPECT_EQ(Eval("KavrelCore.KavLibBeyanname().MuhasebeHesapBakiye(null, 1, 2)"), 0.0);

  QStringList written;
  // A read request is taken by reference, so the value set here goes back to the calling script;
  // for a write request a copy is enough.
  MessageWindow form([&](TMessage& message) {
    if (message.Msg == kTaxReturnReadCell) {
      auto& request = std::any_cast<TBynScriptGridRequest&>(message.Data);
      request.Value = request.Cell + ":" + QString::number(request.First + request.Second);
    }
    if (message.Msg == kTaxReturnWriteCell)
      written << std::any_cast<TBynScriptGridRequest>(message.Data).Value;
    if (message.Msg == kTaxReturnAccountBalance) {
      auto& record = std::any_cast<TBynScriptMuhHesapBakiyesiRecord&>(message.Data);
      record.Sonuc = record.HesapKoduListesi.size() * 100.0 + record.BakiyeTipi;
    }
  });
  script->SetKavrelCoreBeyannameFormHandle(&form);
  EXPECT_EQ(Eval("KavrelCore.KavLibBeyanname().GridDegerOku('A1', 1, 2)"), "A1:3");
  // Two accounts and balance type 2 give 2 x 100 + 2 = 202.
  EXPECT_EQ(Eval("var l = KavrelCore.KavLibWin32().GetNewStrList(); l.Add('100'); l.Add('120');"
                 "KavrelCore.KavLibBeyanname().MuhasebeHesapBakiye(l, 1, 2)"),
            202.0);
  script->ExecuteStatement("KavrelCore.KavLibBeyanname().GridDegerYaz('B2', 0, 0, '15')");
  // The write returns nothing to the script, and pending messages are handled before its effect is
  // checked.
  ProcessMessages();
  EXPECT_EQ(written, QStringList{"15"});
}

}  // namespace
