#pragma once

#include <QString>
#include <QVariantList>
#include <vector>

// Writes a workbook of one sheet at the path, its rows from the first line down, each cell as given.
void WriteWorkbook(const QString& path, const QString& sheet, const std::vector<QVariantList>& rows);
