#pragma once

#include <QString>

#include "core/rights/rights_table.h"

class TDataSet;

// The columns of the TBLKULLANPROGP rows of the session's user and of the user's group, the group's first.
QString UserProgramRowsSQL(const QString& columns);
QString UserProgramRowsSQL(const QString& columns, int module, int program);

// The window (YEDEK5 and YEDEK6) and the four right letters of such a row.
DateWindow ProgramWindowOf(const TDataSet& row);
int RightsOf(const TDataSet& row);
