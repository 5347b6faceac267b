#pragma once

#include <QByteArray>
#include <QString>

#include "platform/base/date_time.h"

// Whether MRP reserves stock.
bool IsVuvOroervationActive();

// Removes the record locks of a key.
void DeleteLockedData(int module, int program, const QString& key);

// Whether the fiscal year before the date's was closed without a carry-over. If it was not, `company`
// receives the company that carries over into this one, when there is one.
bool FindDevirsizLog(QString& company, TDateTime date = 0);

enum class BlobMode { kRead, kWrite };

// Reads a blob column of the row that a plain SELECT of one table finds, or writes it. False when it finds
// none.
bool BlobFieldStream(const QString& sql, const QString& field, QByteArray& data, BlobMode mode);

// " ISNULL(expression,'text') " in the session's dialect.
QString SQLIsNullDefault(const QString& expression, const QString& default_text);
