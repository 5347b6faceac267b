/*
 * Answers how the program was started and set up, from two sources. The company's switches come
 * from the current session object, and without one they count as not set. The command line is kept
 * in one static CommandLine, built at first use and replaced whole by SetCommandLineArguments.
 */
#include "core/baselib/switches.h"

#include <QFile>
#include <QGuiApplication>

#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"

namespace {

// Gives the position rather than a yes or no, so that a caller can read the word that follows; -1
// means absent. DEBUG is found as "debug", "/Debug" or "-DEBUG", but not as "--DEBUG".
qsizetype IndexOfSwitch(const QStringList& arguments, const QString& name) {
  const QString word = name.trimmed();
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString argument = arguments[i].trimmed();
    if (SameText(argument, word) || SameText(argument, '/' + word) || SameText(argument, '-' + word))
      return i;
  }
  return -1;
}

bool IsDebuggerAttached() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = status.readAll();
  // Linux writes the tracing process's number here, and 0 when there is none. The first test keeps
  // a text without that line from counting as traced.
  return text.contains("TracerPid:") && !text.contains("TracerPid:\t0\n");
}

// The two trace switches are worked out once, since every SQL statement asks for them.
struct CommandLine {
  explicit CommandLine(const QStringList& words) : arguments(words) {
    debug = IndexOfSwitch(words, "DEBUG") >= 0 || IsDebuggerAttached();
    // The word after the switch may name the one library that is to be profiled.
    if (const qsizetype position = IndexOfSwitch(words, "PROFILER"); position >= 0) {
      // value() gives an empty text past the end of the list, so PROFILER as the last word turns
      // profiling on without naming a library.
      const QString library = words.value(position + 1);
      profiler = library.isEmpty() || SameText(library, ExtractFileName(GetModuleFileNameStr()));
    }
  }

  QStringList arguments;
  bool debug = false;
  bool profiler = false;
};

CommandLine& TheCommandLine() {
  // The first argument is the program's own name and is dropped. Without an application object the
  // list starts empty.
  static CommandLine command_line(QCoreApplication::instance() ? QCoreApplication::arguments().mid(1)
                                                               : QStringList());
  return command_line;
}

}  // namespace

bool GetPrgParamBool(const QString& section, const QString& key) {
  return CurrentBasisClass && CurrentBasisClass->PrgParam.FindGrpVal(section, key);
}

bool PrgSwitchOn(QUtf8StringView section, QUtf8StringView key) {
  return CurrentBasisClass && CurrentBasisClass->PrgParam.FindSwitch(section, key);
}

// The switch is looked up first, so Session() is not reached when there is no current session
// object.
QString ReadPrgParam(const QString& section, const QString& key) {
  return GetPrgParamBool(section, key) ? Session().PrgParam.Get_GrpStrValue(section, key) : QString();
}

// Only a capital E at the start counts: "E" and "Evet" are yes, "e" and an empty text are no.
bool IsYes(const QString& text) { return text.startsWith('E'); }

QString YesNoLetter(bool yes) { return yes ? QStringLiteral("E") : QStringLiteral("H"); }

QChar FirstCharOr(const QString& text, QChar default_char) {
  return text.isEmpty() || text[0] < ' ' ? default_char : text[0];
}

QChar FirstLetterUpper(const QString& text, QChar default_char) {
  return AsciiUpper(text.isEmpty() ? default_char : text[0]).at(0);
}

QStringList CommandLineArguments() { return TheCommandLine().arguments; }

// Building a new CommandLine works out both trace switches again, the debugger test included.
void SetCommandLineArguments(const QStringList& arguments) { TheCommandLine() = CommandLine(arguments); }

bool HasParamSwitch(const QString& name) { return IndexOfSwitch(TheCommandLine().arguments, name) >= 0; }

bool IsDebugMode() { return TheCommandLine().debug; }

bool IsProfilerSwitchOn() { return TheCommandLine().profiler; }

bool IsDesktopWebStyle() { return GetPrgParamBool("INTERNAL_DESKTOP", "DESKTOP_WEB_STYLE"); }

bool IsAppWindowStyle() {
  return !IsDesktopWebStyle() && GetPrgParamBool("INTERNAL_DESKTOP", "WS_EX_APPWINDOW");
}

bool IsAdminCtrlDown() {
  return CurrentBasisClass && CurrentBasisClass->AdminMi &&
         QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

bool IsWebNavigatorEnabled() { return !ReadPrgParam("RAPOR", "WEBNAVIGATORURL").isEmpty(); }

bool IsGridPerformansKey(int module, int program) {
  // Whole entries are compared, so "12_3;4_15" lists program 3 of module 12 but not program 30.
  // Blanks around an entry are not removed.
  return ReadPrgParam("GRID", "PERFORMANS").split(';').contains(Format("%d_%d", module, program));
}
