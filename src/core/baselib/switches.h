#pragma once

#include <QString>
#include <QStringList>

// The company's program switches, by section and key: whether one is set, and its text.
bool GetPrgParamBool(const QString& section, const QString& key);
// The same for a section and a key that the code spells as literals: no text is made of them to ask.
bool PrgSwitchOn(QUtf8StringView section, QUtf8StringView key);
template <qsizetype Section, qsizetype Key>
bool GetPrgParamBool(const char (&section)[Section], const char (&key)[Key]) {
  return PrgSwitchOn(QUtf8StringView(section, qstrnlen(section, Section)),
                     QUtf8StringView(key, qstrnlen(key, Key)));
}
QString ReadPrgParam(const QString& section, const QString& key);

// Tables hold yes and no as the letters "E" and "H".
bool IsYes(const QString& text);
QString YesNoLetter(bool yes);

// The first character, or the default when the text is empty or begins with a control character.
QChar FirstCharOr(const QString& text, QChar default_char);
// The first character, or the default when the text is empty, with a to z in upper case.
QChar FirstLetterUpper(const QString& text, QChar default_char);

// The command line without the program's name. A host that has options of its own sets what is left,
// before it makes a session.
QStringList CommandLineArguments();
void SetCommandLineArguments(const QStringList& arguments);

// Whether the command line has the word, in any case, alone or after "/" or "-".
bool HasParamSwitch(const QString& name);
bool IsDebugMode();
bool IsProfilerSwitchOn();

// The desktop runs in a browser, so files and addresses are opened through the host.
bool IsDesktopWebStyle();
// Each form has its own entry in the task bar.
bool IsAppWindowStyle();
// An administrator is holding the Ctrl key.
bool IsAdminCtrlDown();

// The address of the web report viewer is set.
bool IsWebNavigatorEnabled();
// The grids of this program are listed in the switch GRID / PERFORMANS.
bool IsGridPerformansKey(int module, int program);
