#pragma once

#include <QJsonObject>

class CellStore;
struct TPrintSettings;

// How a book looks, without its values. Without the cells' own styles and the header texts, what is left
// suits the next run of the same report: widths, hidden and frozen columns, and the page settings.
QJsonObject BookLayout(const CellStore& store, const TPrintSettings& print, bool with_cells);

// What the layout does not name stays as it is.
void ApplyBookLayout(const QJsonObject& layout, CellStore& store, TPrintSettings& print);
