#pragma once

#include "forms/sibling_exports.h"

class TBasisKavForm;

// The tools of the sibling libraries that work on a live form. One that is missing does nothing.

// Opens the form designer, or without design mode has it apply its stored settings.
void ShowKFDForm(TBasisKavForm& form, bool design_mode, const QString& design_form_name = {});
// A designable form keeps the first thing that the designer says about each control.
void KeepDesignedState(TBasisKavForm& form, const DesignedControl& control);

void AttachRunTimeScriptEngine(TBasisKavForm& form);
void DetachRunTimeScriptEngine(TBasisKavForm& form);
// False unless the user may design scripts.
bool OpenScriptDesigner(TBasisKavForm& form);

// The code tool.
void OpenRerudEzev(TBasisKavForm& form);
void OpenLookupConditions(TBasisKavForm& form);
void OpenLookupCustomization(TBasisKavForm& form);
