#pragma once

#include <QString>

// Names in the session's language; empty for a number that is not known.

// From the module and program registry.
QString GetModulName(int module);
QString GetProgramName(int module, int program);

// From the family's own tables, read once.
QString GetModulAdi(int module);
QString GetProgramAdi(int module, int program);
