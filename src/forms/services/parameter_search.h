#pragma once

class TBasisKavForm;

// Fills the panel "pnlParamSearch" of a parameter screen (forms/screen_roles.h) with a box that finds a
// control by its caption. Other forms are left alone.
void AddParameterSearch(TBasisKavForm& form);
