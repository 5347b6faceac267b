#pragma once

#include <QString>

#include "platform/base/date_time.h"

class Exception;
class QObject;
class QWidget;

// The services of the host's shared library, OrvelDLL.DLL. One that it lacks does nothing, unless noted.

QString OrvelDllPath();
QString GetDazidDBDllPath();
QString GetTorvanDBDllPath();

// -1 when the library has no message box.
int OrvelShowKavMesaj(const QString& help_file, const QString& text, int kind);
void OrvelShowKavrelException(QWidget* form, QObject* sender, const Exception& error);
// Help on a control of a program's form; throws when the library has none.
void OrvelShowKavrelHelp(QWidget* control, QWidget* form, int module, int program);
// Shows who made and changed a record.
void OrvelKayitDetayGoster(const QString& key_text);
// Asks for the date of the accounting integration records.
void OrvelEntegreTarihi();
// Lets the user request the right to a program.
bool OrvelShowRequestRight(int module, int program);
void OrvelSelectGridComponent(QWidget* form);
void OrvelSetKavrelThemeSettings(QWidget* form);
void OrvelTriggerSpeedButton(QWidget* form);
QString OrvelKavMainAppVersion();

// The Persian calendar. Without it the first throws and the second returns its argument.
TDateTime OrvelStrFarsiToDate(const QString& farsi_text);
QString OrvelStrDateToStrFarsi(const QString& date_text);
