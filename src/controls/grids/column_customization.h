#pragma once

class TGrid;

// A window in which the user shows, hides and orders the columns of the grid; each change is made at once. A
// column that code has hidden is not offered, and the last shown one cannot be hidden.
void ShowColumnCustomization(TGrid& grid);
