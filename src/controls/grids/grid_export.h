#pragma once

#include <QString>

class TGrid;

// Write the visible columns of the records that pass the filters, all groups unfolded, with the summaries.
// They throw when the file cannot be written. The caller checks the right (TGrid::CheckExportRight).

void ExportGridToXlsx(const TGrid& grid, const QString& path);
// UTF-8 lines with tabs between the cells.
void ExportGridToText(const TGrid& grid, const QString& path);
void ExportGridToHtml(const TGrid& grid, const QString& path);

// A new name in the temporary folder.
QString NewExportFileName(const QString& extension);
// Opens the file in its program, or hands it to a desktop that runs in a browser; tells of a failure.
void OpenExportedFile(const QString& path);
