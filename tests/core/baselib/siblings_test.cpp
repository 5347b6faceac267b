#include "core/baselib/siblings.h"

#include <gmock/gmock.h>

#include <QGuiApplication>

#include "core/baselib/number_kinds.h"
#include "core/baselib/sibling_exports.h"
#include "core/baselib/suite_programs.h"
#include "core/baselib/switches.h"
#include "core/baselib/trace.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "core/session/session_lists.h"

namespace {

using testing::ThrowsMessage;

class Siblings : public testing::Test {
 protected:
  TBasisClass session;
};

TEST_F(Siblings, MessagesComeFromTheRightModuleInTheSessionsLanguage) {
  RegisterLibrary(kMessageLibrary)
      .Add(kGetMessage, [](TKavrelModul module, int language, int number, auto&, auto&) {
        return Format("%d/%d/%d", ModulNo(module), language, number) + " %s";
      });
  session.Kavrel_Modul = kStockModule;
  session.Kavrel_Dil = 1;

  EXPECT_EQ(GetMessageText(7), "4/1/7 %s");
  EXPECT_EQ(GetModulMessageText(10, 48, "a"), "1/1/10 a");
  EXPECT_THAT([] { RaiseWarning(-7, 12); }, ThrowsMessage<EKavrelWarning>("255/1/7 12"));
  EXPECT_THAT([] { GetModulMessageText(1, 3); }, ThrowsMessage<Exception>("3 numaralı modul bulunamadı"));
}

TEST_F(Siblings, AnExceptionKeepsItsKindAndNamesTheLibrary) {
  constexpr Export<void(std::function<void()>)> kRun{"Run"};
  const auto find = [&] { return GetDllProc(lkScript, "Ortak\\Test.DLL", kRun); };
  EXPECT_THAT(find, ThrowsMessage<EKavrelWarning>("Ortak\\Test.DLL dosyası okunamadı "));

  RegisterLibrary("Test.DLL").Add(kRun, [](auto work) { work(); });
  EXPECT_THAT([&] { find()([] { RaiseWarning("no"); }); },
              ThrowsMessage<EKavrelWarning>("no\r\nDLLName=Test.DLL"));
  EXPECT_THAT([&] { find()([] { throw std::range_error("x"); }); },
              ThrowsMessage<ESiblingError>("x\r\nDLLName=Test.DLL"));
  EXPECT_THROW(find()(Abort), EAbort);
}

TEST_F(Siblings, AKindKeepsItsFirstLibraryUntilThatAgreesToGo) {
  bool can_unload = false;
  RegisterLibrary("First.DLL").Add(kKavrelDLLCanUnLoad, [&] { return can_unload; });
  RegisterLibrary("Second.DLL");
  GetManagedDll(lkScript, "First.DLL");

  CloseAllGenelDLLs();
  EXPECT_EQ(GetManagedDll(lkScript, "Second.DLL")->FileName(), "First.DLL");
  can_unload = true;
  CloseAllGenelDLLs();
  EXPECT_EQ(GetManagedDll(lkScript, "Second.DLL")->FileName(), "Second.DLL");
}

TEST_F(Siblings, OneShotLibrariesAreReleasedAfterTheirLastUse) {
  QStringList events;
  const auto released = [&](const IDataGlobal&) { events.append("released"); };
  RegisterLibrary(kHostLibrary).Add(kShowKavMesaj, [&](auto&, const QString& text, int, auto&) {
    events.append(text.section("\r\n", 0, 0));
    return maOk;
  });
  EXPECT_EQ(RunPackage("S"), kPackageNotRun);
  // The hourglass stays until the package's library is released.
  RegisterLibrary(kPackageLibrary)
      .Add(kSeIDataGlobal,
           [&](const IDataGlobal&) {
             events.append(QGuiApplication::overrideCursor() ? "released busy" : "released");
           })
      .Add(kPaketRunAc, [](auto&, auto&) { return 5; });
  EXPECT_EQ(RunPackage("S"), 5);
  EXPECT_EQ(std::exchange(events, {}), (QStringList{"YARDIMCI.DLL", "released busy"}));

  TKWIPrgObj programs(0);
  EXPECT_THROW(programs.OpenKernel(), EKavrelWarning);
  RegisterLibrary(kKernelLibrary).Add(kSeIDataGlobal, released).Add(kCurrentKernel, [] { return nullptr; });
  auto first = programs.OpenKernel();
  programs.OpenKernel();
  EXPECT_TRUE(events.isEmpty());
  first.reset();
  EXPECT_EQ(events, QStringList{"released"});
}

TEST_F(Siblings, MasksFollowTheUsersDecimals) {
  TKDSOndalikTipi mode = notTamGoster;
  RegisterLibrary(kLookupLibrary)
      .Add(kGetKDSOndalikTipi, [&](auto&, int, int, int) { return mode; })
      .Add(kGetKDSVal, [](auto&, int, int, int, TKDSVal& values) { return (values[kdstMiktar] = 3) != 0; });

  EXPECT_EQ(GetAmountFormatMask(kdstMiktar), "#,##0.000");
  EXPECT_EQ(GetAmountFormatMask(kdstTutar), "#,##0");
  mode = notSifirGosterme;
  EXPECT_EQ(GetAmountFormatMask(kdstMiktar), "#,##0.###");
}

struct RecordingChannel : ProfilingChannel {
  QString ModuleName() const override { return {}; }
  QString ModuleVersion() const override { return {}; }
  QString StackTrace() const override { return {}; }
  QString ScreenShot() override { return {}; }
  void Send(const QJsonObject& record) override {
    sent.append(Format("%d %s", record["Type"].toInt(), record["TypeDesc"].toString()));
  }

  QStringList sent;
};

TEST_F(Siblings, TracesReachTheProfilerOnlyWhenThisLibraryIsMeant) {
  const auto channel = std::make_shared<RecordingChannel>();
  SetProfilingChannel(channel);
  SetCommandLineArguments({"/PROFILER", "Fatura.DLL"});
  DebugTrace("KSQL", "SELECT 1");

  SetCommandLineArguments({" -profiler ", "LIBSTOK.SO"});
  for (const char* category : {"GenelDLL 5", "GenelDLL 12", "KSQL"}) DebugTrace(category, "text");
  EXPECT_EQ(channel->sent, (QStringList{"0 DebugInfo [ GenelDLL 12 ]", "1 DebugInfo [ KSQL ]"}));
}

}  // namespace
