#pragma once

class QObject;
class TGnlFat;

// After a save, matches the invoice of a customer kept by special-account closing against what pays it:
// opens the closing for its movements, matches its card collection, or, for a settled invoice that is
// written to the current account, records the match of its two movements itself.
bool OzelHesapKapat(TGnlFat& fat, QObject* owner);
// The same where no window can open, as after a save from the programming interface: the card collection's
// matching and the settled invoice's are made; an open invoice's movements are left to the closing screen.
void OzelHesapKapatPenceresiz(TGnlFat& fat);
// Records the match of a settled invoice's two movements; always false.
bool KapaliFaturaOtoOzelHesKapYap(TGnlFat& fat);
