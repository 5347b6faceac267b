#pragma once

#include <QString>

class TGnlFat;

// What the engine asks about documents of the working culture.

// No invoice follows the rules of that culture here.
bool UkraynaFaturasiMi(const TGnlFat& fat);
// The order number of the first line: its order's, or for a return what the line notes of it. Empty for a
// document without lines.
QString UkraynaSipNum(const TGnlFat& fat);
// A purchase waybill of an export in that culture.
bool UkraynaIhracatFaturasiMi(const TGnlFat& fat);
