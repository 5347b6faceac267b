#pragma once

#include <QString>

class TGnlFat;
struct TUstBilgiler;

// Read-only questions of the engine about the document it holds, for the header write, the cancel, the
// voucher and the document forms.

// A warehouse receipt or issue to a stock whose full-length account field leaves the real account to the
// lines.
bool UzunKodaCikis(const TGnlFat& fat);
// The account of the document; for such a warehouse document that of its first stored line.
QString IlkKalemCariKoduGetir(TGnlFat& fat);
// The document mixes lines in one foreign currency with lines in local money.
bool GetDovizliDovizsiz(const TGnlFat& fat);
// A head-office order that a branch sees, and, under FATURA / FARKLISUBE_SIPARIS_GUNCELLE, only when its
// lines are of more than one branch.
bool GetSiparisMerkezSameBranch(const TGnlFat& fat);
// Who recorded the stored document (of the invoiced-waybill kind with `invoiced_waybill`); false when it is
// not stored.
bool KayitYapanKullaniciGetir(const TGnlFat& fat, const QString& number, bool invoiced_waybill,
                              QString& user);

// A stored order, request or offer that is closed.
bool GetSiparisKapali(const TGnlFat& fat);
// A transfer that waits for its approval.
bool GetDepoOnay(const TGnlFat& fat);
// A special-account closing has already matched the stored invoice's movements.
bool OzelhesapKapatmaYapilmis(const TGnlFat& fat);
// The last revision of an order or offer: it replaces an existing one and none replaces it.
bool SonRevizyonluSip(const TGnlFat& fat);
// " Sube_Kodu = N", after "And" with `with_and`; empty where the document is read without a branch.
QString SubeKosulu(const TGnlFat& fat, bool with_and);
// Prints the accounting voucher of the last posting, when there is one to print.
void PrintMuhFis(const TGnlFat& fat);
// Binds the engine's work queries to the calling thread's connection.
void PrepareXQueryObjectsForThread(TGnlFat& fat);
