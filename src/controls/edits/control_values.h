#pragma once

#include <QString>
#include <QVariant>

#include "platform/base/date_time.h"

class QWidget;

// A control that takes a lookup's choice in its own way.
class ILookUpSetValue {
 public:
  virtual ~ILookUpSetValue();
  virtual void SetLookUpValue(const QString& value) = 0;
};

// The text of any control, ours or a plain Qt one; empty for one that has none.
QString GetControlText(const QWidget* control);
QString GetActiveControlText();

// Sets the text of any control, and its field if it has one. False for a control that holds no text.
bool SetControlText(QWidget& control, const QString& text);

// Focuses the control and gives it a lookup's choice. False, with nothing changed, for an empty text and for
// a control that is null, disabled or hidden.
bool SetControlTextEx(QWidget* control, const QString& text);

// A blank text is remembered only when the switch SONDEGER / BOSGEC is on.
void StoreLastValue(QVariant& value, const QString& text);

// "#497" is the text of message 497; a text without "#" is itself.
QString ResolveMsgCaption(const QString& text, bool remove_ampersand = true);

// Whether the object's class, or one that it derives from, has exactly this name.
bool ClassNameInChain(const QObject& component, const QString& name);
// The object's class and those it derives from, nearest first, each once.
QStringList ClassNameChain(const QObject& component);

// Asks whether a year before 1900 was meant as a two-digit year, and if so moves it to within fifty years of
// today. True when it changed the date.
bool FixShortYearDate(TDateTime& date);
