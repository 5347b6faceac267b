#pragma once

#include <QString>

class TDataSet;

// A card's special consumption tax (ÖTV), which is a rate, an amount, or a code with rates of its own.
struct Excise {
  enum Kind { kRate, kAmount, kCode };

  Kind kind = kAmount;
  double value = 0;  // a rate in percent, or the amount
  QString code = {};
};

// The list whose goods may be subject to withholding.
inline constexpr char kWithholdingExciseList[] = "0071";

// Rates and amounts share a column: a rate is stored divided by this, which sets it apart.
double OtvCarpani();

// These take a row with the columns of STSABITEK. A card that the tax does not apply to stores none.
bool ExciseApplies(const TDataSet& card);
Excise ReadExcise(const TDataSet& card);
void WriteExcise(TDataSet& card, const Excise& excise);

bool ExciseCodeExists(const QString& code);
