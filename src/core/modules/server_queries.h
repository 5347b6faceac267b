#pragma once

#include <QString>
#include <optional>

// The generation of the SQL Server engine, from 1 (version 8) to 10 (version 16); otherwise 0.
int GetSQLServerVersion();

// Whether the database has the object FATUIRSDOVINFO.
bool HasFatuIrsDovInfo();

struct RefProje {
  QString proje_kodu;
  QString referans_kodu;
};

// The project and the reference code that a stock, its variant or a current account brings along, if any.
std::optional<RefProje> GetRefProje(const QString& stock, const QString& variant = {},
                                    const QString& account = {});
