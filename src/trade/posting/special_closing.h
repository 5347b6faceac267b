#pragma once

class QObject;
class TGnlFat;

// After a save, matches the invoice of a customer kept by special-account closing against what pays it:
// opens the closing for its movements, matches its card collection, or, for a settled invoice that is
// written to the current account, records the match of its two movements itself.
bool OzelHesapKapat(TGnlFat& fat, QObject* owner);
// Records the match of a settled invoice's two movements; always false.
bool KapaliFaturaOtoOzelHesKapYap(TGnlFat& fat);
