#pragma once

#include <QString>

#include "scripting/bridge/bridge_global.h"

// The rewrites that a statement passes on its way to the driver.

// The comment that marks a statement of a company with workplaces; empty for other companies.
QString GetWorkPlaceMarker();

// Runs a workplace statement under a long lock time-out on SQL Server, and marks it on Oracle.
QString WrapWorkPlaceSQL(bool is_workplace, TDataBaseType type, const QString& sql);

// The trimmed statement, with Turkish letters as their code-page values when the database wants them so.
QString TranslateStatementChars(const QString& sql);

QString PrepareSQLText(bool is_workplace, TDataBaseType type, const QString& sql);

// The longest statement that the caches of statement texts keep: a longer one, as a block of many rows'
// statements, comes once, and would only be kept alive there.
constexpr qsizetype kLongestRememberedStatement = qsizetype(1) << 20;

// Upper-cases a to z outside quoted literals.
QString UpperOutsideQuotes(const QString& sql);
