#pragma once

#include <QMap>
#include <QString>

#include "dashboards/engine/widget_records.h"

// The tables of the widgets on show, by tab id, "_" and visual id.
using TExportDataList = QMap<QString, TGridData_Rec>;
