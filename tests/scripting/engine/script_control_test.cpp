/*
 * Drives a TScriptControl with small JavaScript sources and compares what the script, the control
 * and the C++ objects end up holding. Objects and code go in first, through AddObject and AddCode;
 * Eval, Run and ExecuteStatement then work on the scope these built up. A failure reaches C++ as
 * an EScriptError, and the tests read its details from the exception or from the control's
 * Error().
 */
#include "scripting/engine/script_control.h"

#include <QElapsedTimer>

#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "tests/scripting/engine/test_objects.h"
#include "tests/support/company_test.h"

namespace {

using ScriptControl = CompanyTest;

TEST_F(ScriptControl, RunsCodeAndObjectsInOneGlobalScope) {
  TScriptControl control;
  Counter counter;
  control.AddObject("Counter", &counter);
  // The last argument puts the members of this object into the global scope. The bare Add(5) and
  // Count therefore reach this counter and not the one named Counter.
  control.AddObject("Merged", std::make_unique<Counter>(), true);
  control.AddCode("var RESULT = 'AB-'; function Twice(x) { return Counter.Add(x) * 2; }");
  control.ExecuteStatement("Counter.Count = 4; Add(5)");

  EXPECT_EQ(control.Eval("RESULT").toString(), "AB-");
  // Counter stands at 4, so Add(3) makes it 7 and Twice returns 14. The merged counter began at 0
  // and holds 5.
  EXPECT_EQ(control.Run("Twice", {3}).toInt(), 14);
  EXPECT_EQ(counter.Get_Count(), 7);
  EXPECT_EQ(control.Eval("Count").toInt(), 5);
  EXPECT_TRUE(control.CodeObject().property("Twice").isCallable());

  control.Reset();
  EXPECT_THROW(control.Eval("RESULT"), EScriptError);
  EXPECT_EQ(control.Error().Number, 5009);
}

TEST_F(ScriptControl, AnErrorOfAnObjectIsTheScriptsAndTheObjectStaysUsable) {
  TScriptControl control;
  control.AddObject("Counter", std::make_unique<Counter>());
  EXPECT_EQ(control.Eval("try { Counter.Count = -1 } catch (e) { e.message }").toString(),
            "No count below zero");
  EXPECT_EQ(control.Eval("Counter.Count = 2; Counter.Count").toInt(), 2);

  try {
    control.AddCode("var a = 1;\nCounter.Count = -1;");
    FAIL();
  } catch (const EScriptError& error) {
    // Lines count from 1, and the assignment stands after the newline.
    EXPECT_EQ(error.Error().Line, 2);
    EXPECT_EQ(error.Error().Description, "No count below zero");
    EXPECT_FALSE(error.Error().Syntax);
  }
}

TEST_F(ScriptControl, ReachesTheMembersOfADynamicObjectByName) {
  TScriptControl control;
  control.AddObject("N", std::make_unique<Named>());
  // Writing 5 stores it, so reading Twice gives 10 and Times(3) gives 15. Nothing is of kind kNone
  // and reads as undefined, which join() turns into empty text.
  EXPECT_EQ(control.Eval("N.Twice = 5; [N.Twice, N.Times(3), N.Nothing, 'Twice' in N].join()").toString(),
            "10,15,,true");
}

TEST_F(ScriptControl, RunsJavaScriptOnlyAndSaysSo) {
  TScriptControl control;
  control.SetLanguage("javascript");
  // A refused language leaves the earlier one in force.
  EXPECT_THROW(control.SetLanguage("VBS"), EKavrelWarning);
  EXPECT_EQ(control.Language(), "javascript");

  try {
    control.AddCode("Dim s: s = \"AB-\": RESULT = s");
    FAIL();
  } catch (const EScriptError& error) {
    EXPECT_TRUE(error.Error().Syntax);
    EXPECT_EQ(error.Error().Number, 1002);
    EXPECT_THAT(error.Message().toStdString(), testing::HasSubstr("JavaScript"));
  }
}

TEST_F(ScriptControl, StopsAScriptThatRunsPastItsTime) {
  TScriptControl control;
  control.SetTimeout(100);
  QElapsedTimer clock;
  clock.start();
  EXPECT_THROW(control.ExecuteStatement("for (;;) {}"), EScriptError);
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_EQ(control.Error().Number, 5031);
  // The stopped loop must not leave the control interrupted: the next evaluation runs normally.
  EXPECT_EQ(control.Eval("1 + 1").toInt(), 2);

  // A procedure run by name times out with the same error.
  control.AddCode("function f() { for (;;) {} }");
  EXPECT_THROW(control.Run("f"), EScriptError);
  EXPECT_EQ(control.Error().Number, 5031);
  EXPECT_EQ(control.Error().Source, "JavaScript");
  EXPECT_EQ(control.Error().Description, "The script ran longer than 100 ms");
}

}  // namespace
