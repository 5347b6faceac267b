#pragma once

class TGnlFat;

// Turns the fee rates of a wholesale-market invoice into amounts on its gross total and books their sum as a
// deduction in the third extra charge. With `reset`, and for a seller's invoice, every fee but transport is
// cleared instead.
void HalEkMalOlustur(TGnlFat& fat, bool reset);
