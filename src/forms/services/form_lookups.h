#pragma once

#include <QString>

class QWidget;
class TBasisKavForm;

// The lookups and small windows behind a form's keys and its system menu.

// F2: the family's general lookup into the control; false for a grid that handles the key itself.
bool LookUpWithF2(QWidget& control);

// Ctrl+B: the sub-codes of the code in the control; false when the control is empty.
bool LookUpSubCode(QWidget& control);

// Ctrl+0 to Ctrl+9: the company's own lookup of that number, into the form's active control.
void OpenSpecialLookup(TBasisKavForm& form, int number);

void LookUpCurrency(QWidget* control);

// Empty when the user cancels.
QString AskFileName(const QString& title, const QString& suggestion);
