#include "core/baselib/trace.h"

#include <QCoreApplication>
#include <cstdio>

#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "core/support/profiler.h"
#include "platform/base/format.h"
#include "platform/base/string_list.h"

namespace {

std::shared_ptr<ProfilingChannel>& Channel() {
  static std::shared_ptr<ProfilingChannel> channel;
  return channel;
}

// The loading and unloading of libraries is of no interest to the profiling server.
bool IsSilentCategory(const QString& category) {
  static const QStringList silent = [] {
    QStringList categories = {"DataGlobalManager", "GenelDLL", "Kavrel.Core.DllHandle", "Kavrel_DLL"};
    for (int slot = 1; slot <= 78; ++slot) categories.append(Format("DilDLL %d", slot));
    for (int kind = 0; kind <= 10; ++kind) categories.append(Format("GenelDLL %d", kind));
    return categories;
  }();
  return IndexOfText(silent, category.trimmed()) >= 0;
}

TProfileType ProfileTypeOf(const QString& category) {
  if (category.contains("KAVPROFILER")) return ptKavProfiler;
  return category.contains("KSQL") || category.contains("EXEC") ? ptSQL : ptGeneral;
}

}  // namespace

void SetProfilingChannel(std::shared_ptr<ProfilingChannel> channel) { Channel() = std::move(channel); }

bool IsTraceOn() { return IsProfilerSwitchOn() || IsDebugMode(); }

void DebugTrace(const QString& category, const QString& text, const QString& parameter_values) {
  if (IsProfilerSwitchOn()) {
    if (IsSilentCategory(category)) return;
    TKavrelProfilerData record;
    record.ProfileType = ProfileTypeOf(category);
    record.ProfileTypeDesc = Format("DebugInfo [ %s ]", category);
    record.ProfileText = text;
    record.ProfileParamValues = parameter_values;
    record.SendToProfiler();
  } else if (IsDebugMode()) {
    std::fputs(qUtf8Printable(Format("[KWI] %s %s : %s\n", TimeToStr(Now()), category, text)), stderr);
  }
}

void ProfilerMark(const QString& description) { const ProfileScope mark(description); }

TKavrelProfilerData::TKavrelProfilerData() {
  if (const TBasisClass* session = CurrentBasisClass) {
    DbName = session->DataBaseType == dtMsSQL ? session->DataBaseName : session->DB_UserName;
    // The server tells desktops apart by it, and a process has one main window.
    if (session->MainFormHandle) MainFormHandle = QCoreApplication::applicationPid();
  }
  if (!Channel()) return;
  try {
    StackTrace = Channel()->StackTrace();
    ModulName = Channel()->ModuleName();
  } catch (const std::exception&) {
    // Tracing never disturbs the work that is traced.
  }
}

void TKavrelProfilerData::SendToProfiler() const {
  if (!Channel()) return;
  try {
    Channel()->Send({{"Type", ProfileType},
                     {"TypeDesc", ProfileTypeDesc},
                     {"DBName", DbName},
                     {"ApplicationID", QString::number(MainFormHandle)},
                     {"ApplicationName", Channel()->ModuleName()},
                     {"Version", Channel()->ModuleVersion()},
                     {"Command", ProfileText},
                     {"ParamValues", ProfileParamValues},
                     {"StackTrace", StackTrace},
                     {"ScreenShot", Channel()->ScreenShot()}});
  } catch (const std::exception&) {
    // Tracing never disturbs the work that is traced.
  }
}

QJsonObject TKavrelProfilerData::ToJson() const {
  return {{"ProfileType", ProfileType},
          {"ProfileTypeDesc", ProfileTypeDesc},
          {"ProfileText", ProfileText},
          {"ProfileParamValues", ProfileParamValues},
          {"MainFormHandle", MainFormHandle},
          {"DbName", DbName},
          {"ModulName", ModulName},
          {"StackTrace", StackTrace},
          {"ScreenShotImage", ScreenShotImage}};
}
