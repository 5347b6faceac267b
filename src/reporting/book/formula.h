#pragma once

#include <QString>

class BookSheet;

// Formulas hold numbers with a decimal point, cell references, + - * / ^, comparisons, and the functions SUM,
// MIN, MAX, COUNT, AVERAGE, ABS, ROUND and IF.

// The text begins with "=". Throws when it does not parse; a division by zero gives 0.
double EvaluateFormula(const BookSheet& sheet, const QString& formula);
void RecalculateFormulas(BookSheet& sheet);

// The formula after so many rows or columns were inserted at the position; a negative count deletes.
QString ShiftReferences(const QString& formula, Qt::Orientation direction, int position, int count);

// 1 is "A", and 27 "AA".
QString LettersOfColumn(int col);
int ColumnOfLetters(QStringView letters);
