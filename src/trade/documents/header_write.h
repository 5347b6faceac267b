#pragma once

class TFaturaDocNumber;
class TGnlFat;
struct TUstBilgiler;

// The one writer of a trade document's header row, with its extra notes, currency summary and extra rows.
// A null header is the engine's own. A new header's number is made unique through the controller first:
// when it had to move, the free number replaces it in the header and in the engine, unless the kind or the
// engine forbids that. With `start_transaction` a transaction is begun, and rolled back on failure; it is
// never committed here. False when anything was refused or failed, with the reasons in the engine's errors.
bool UstBilgileriYaz(TGnlFat& fat, bool start_transaction, TUstBilgiler* header, bool correction,
                     TFaturaDocNumber* controller);
// A new header.
bool UstBilgileriKaydet(TGnlFat& fat, bool start_transaction, TUstBilgiler* header,
                        TFaturaDocNumber* controller);
// A stored header.
bool UstBilgileriDuzelt(TGnlFat& fat, bool start_transaction, TUstBilgiler* header);

// Deletes the header row with its extra notes, attachments and due rows. False, with the reason in the
// engine's errors, when the user may not or a statement failed; a transaction begun here is rolled back.
bool UstBilgileriSil(TGnlFat& fat, bool transaction, const TUstBilgiler* header);

// Writes the currency summary of a document in foreign currency (FATUIRSDOVINFO): its general discounts,
// gross amount and total in the currency.
void FatuIrsDovInfoYaz(TGnlFat& fat, TUstBilgiler& header);

// Bulk invoices share one accounting voucher only under the switch.
bool TopluFatOrtakMuhKayitYok();
