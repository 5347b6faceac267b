#pragma once

#include <QString>

#include "core/rights/rights_table.h"

// The current user's ProgramRight bits; all of them for an administrator and for module -1.
int GetUserProgramRights(int module, int program);

// The letter of the accounting-conversion and of the reverse-entry right; `letter` when no row has one.
QString GetMuhCevrimRight(int module, int program, const QString& letter = {});
QString GetMuhTersKayitRight(int module, int program, const QString& letter = {});
bool HasMuhTersKayitRight(int module, int program);
// Printing documents; administrators need the right too.
bool HasFisBasimRight(int module, int program);
bool HasExcelExportRight(int module, int program);
