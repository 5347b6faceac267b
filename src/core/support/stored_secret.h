#pragma once

#include <QString>

// A secret that a table keeps, such as the password of the mail server or of the payroll database: sealed
// with the installation's key under the column's name, and marked, so that a value written before it was
// sealed is still told apart and read.

QString SealSecret(const QString& plain, const QString& column);
// The plain secret: a sealed one opened, an old plain one as it stands.
QString OpenSecret(const QString& stored, const QString& column);
bool IsSealedSecret(const QString& stored);
