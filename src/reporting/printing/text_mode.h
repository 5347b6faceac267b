#pragma once

class TBasisRaporForm;
struct CellRange;

// A report as plain text with control codes, for dot-matrix printers.

// Gives the book a fixed-pitch font that fits the paper, and measures the range's columns in characters. The
// range's first row is one of the first sheet and its last row one of the last; -1 and 0 mean all rows.
void RapFormat_Draft(TBasisRaporForm& form, const CellRange& range);

// Prints one copy or, when the form only counts, adds its pages to the count. Failures throw.
void PrintInTextMode(TBasisRaporForm& form, int& pages);
