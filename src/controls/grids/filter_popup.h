#pragma once

class QPoint;
class TGrid;

// Opens the list of a column's values, in which the user ticks those to show, and returns at once.
void OpenFilterPopup(TGrid& grid, int column, const QPoint& at);

// Asks for one or two conditions on the column.
void EditCustomFilter(TGrid& grid, int column);
