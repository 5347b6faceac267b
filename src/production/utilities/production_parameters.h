#pragma once

#include <QString>

// The company's production parameters (URMPAR), as far as other modules ask for them.
struct TUrmPar {
  // A part whose cost is 0 is valued at its card's first purchase price.
  bool MaliyetSifirOldugundaAlisFiyat1eGoreMaliyetHesapla = false;
  // A breakdown follows the cost shares of the recipe.
  bool MALIYETYUZDEKULLAN = false;
};

// The parameters as they stand; with `renew`, read again from the database first.
TUrmPar UrmParHazirla(bool renew = false);

// The key of a code pair in the production indexes: both trimmed and upper-cased, joined by "|#|".
QString AnahtarBirlestir(const QString& first, const QString& second);
