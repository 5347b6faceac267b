#pragma once

#include <QColor>

#include "database/cache/parameter_row.h"

class TBasisClass;

// Settings that the commercial and the personnel programs store alike.

// The colour stays as it is when the column holds none, or a system colour.
void ReadColor(const ParameterRow& row, const QString& column, QColor& color);
void ReadLookUpType(const ParameterRow& row, TBasisClass& session);
// With the table that the row came from, a mail password stored before passwords were sealed is sealed there.
void ReadMailSettings(const ParameterRow& row, TBasisClass& session, const QString& table = {});
// False, with the switches off, when the company is too old to have them.
bool ReadAccountingSwitches(const ParameterRow& row, TBasisClass& session);
void ReadLogRow(TBasisClass& session);
void ReadSmsSwitch(TBasisClass& session);
