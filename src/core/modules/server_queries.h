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

// What the suite's reference and project function answers to its three arguments, if anything.
std::optional<RefProje> GetRefProje(const QString& first, const QString& second, const QString& third);
