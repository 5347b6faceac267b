#pragma once

#include "core/baselib/number_kinds.h"

// How many decimals a user sees in a program.
struct DecimalSettings {
  TKDSVal decimals = {2, 2, 2, 2, 2, 2, 4, 4, 4};
  TKDSOndalikTipi mode = notTamGoster;
};

// Reads the signed-in company's TBLONDALIK. Controls ask while they paint, so it is read once, at sign-in.
void LoadDecimalSettings();

// The row that fits best: the user counts for more than the program, and that for more than the module.
DecimalSettings DecimalSettingsFor(int user, int module, int program);
