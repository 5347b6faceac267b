#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/base/date_time.h"

// The key under which the offset of a boundary date is posted: a second run for the date replaces the first.
QString CostOffsetKey(TDateTime boundary);

// The value that each warehouse of the session's branch holds on the boundary date, at the stocks' unit
// costs, offset between each stock's purchase account and the accounting code of the warehouse's current
// account, per warehouse and project; posted as one voucher. `progress` hears what is being worked on. The
// findings (missing accounts, costs or projects) stop the posting; they are in `findings` and in LOKDEMAH.ERR
// of the program folder. Raises on any failure, after writing the file.
void PostLocalCostOffset(TDateTime boundary, const QString& group, QStringList& findings,
                         const std::function<void(const QString&)>& progress = {});
