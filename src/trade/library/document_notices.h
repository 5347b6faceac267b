#pragma once

#include <QString>

class TGnlFat;
struct TGnlKalem;

// The event under which a saved document's customer is told of it: the first notice of a save. It is the
// mail's "no internal operation", so that its mail goes to the customer's contacts; the document's own events
// come from the engine.
inline constexpr int kCustomerNoticeEvent = 25;

// The document's operation is complete, only its notices could not be sent (module 1).
inline constexpr int kNoticesNotSent = 19911;

// After a save or a cancel: the document's mail (when the company mails), its SMS (when it sends SMS) and its
// notification. `line` narrows them to one line of a local transfer. One that cannot be sent is listed in
// the document's messages under kNoticesNotSent, for the document stands.
void BelgeBildirimleriGonder(TGnlFat& document, const TGnlKalem* line, int event, bool internal_operation);
// "Number ... dated ... of kind ... for the amount ... is due on ...", with the event's mark.
QString BildirimMetniOlustur(const TGnlFat& document, int event);
void BelgeSMSGonder(TGnlFat& document, const TGnlKalem* line, int event);
void BelgeEPostaGonder(TGnlFat& document, const TGnlKalem* line, int event, bool internal_operation);
void BelgeBildirimiYolla(const TGnlFat& document, const TGnlKalem* line, int event);

// Prints the document by its design, on the printer and with the design given (-1 for the library's choice).
bool FaturaYazdir(const TGnlFat& document, const QString& plate, int design, int printer);
// Unloads the design library that the thread has kept.
void FaturaBasimDllBirak();
// Mails, or prints, the receipt of the collection that the document posted.
void TahsilatMakbuzuEPosta(const TGnlFat& document);
void TahsilatMakbuzuYazdir(const TGnlFat& document);
