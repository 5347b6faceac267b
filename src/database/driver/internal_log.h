#pragma once

#include <QStringList>

class TXKavSet;

// Business events, such as the start and the end of a bulk operation, kept in the company's database.

// False, with nothing written, when the company keeps no change logs. Up to six extra texts are stored.
bool WriteInternalLog(const QString& source, const QString& text, const QStringList& extras = {});
// The statement that it sends.
QString InternalLogSQL(const QString& source, const QString& text, const QStringList& extras = {});

// These three follow the program switch GENEL / DETAYLOG.
bool IsDetailLogOn();
void WriteDetailLog(const QString& source, const QString& detail);
void SetDetailLog(TXKavSet& query, bool force = false);
