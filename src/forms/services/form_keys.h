#pragma once

#include "forms/base_form.h"

// The keys that every form has. True when the key is used up.
bool HandleFormKey(TBasisKavForm& form, const QKeyEvent& key);

// The keys that the data module passes on to the desktop: Ctrl+F, Ctrl+D, Ctrl+E and their kin.
void HandleDesktopKey(TBasisKavForm& form, const QKeyEvent& key);

// Cuts or copies all of an edit's text, pastes into it or undoes.
void RunEditCommand(QWidget* control, EditAction action);

// Whether the widget is, or lies in, a report's spreadsheet.
bool IsSpreadsheet(const QWidget* control);
