#pragma once

#include <QString>

#include "trade/engine/document_header.h"
#include "trade/totals/document_parameters.h"

// Small questions that posting, cancel and the header write ask about a document, from its header and the
// document parameters of its branch.

// The key that ties the document's current-account, cash, collection and payment rows to it: "01", the kind
// letter, the number and the account, at most 50 characters.
QString BelgeEntegrefkey(const TUstBilgiler& ust);
// The same key for another number of the document.
QString BelgeEntegrefkey(const TUstBilgiler& ust, const QString& number);

// A credit-card collection belongs to the document: a closed or miscellaneous sales invoice or a purchase
// return with quick collection, or an open invoice whose collection was recorded.
bool KrediKartiVar(const TUstBilgiler& ust, const PARAM& prm);
// The firm pays a closed or miscellaneous purchase invoice with its own card.
bool FirmaKrediKartiVar(const TUstBilgiler& ust, const PARAM& prm);
// A settled invoice is written to the current account all the same.
bool KapaliFaturaCariyeYaz(const TUstBilgiler& ust, const PARAM& prm);
// An open invoice's collection is closed by special-account closing.
bool AcikFaturaTahsilatOzelHesap(const TUstBilgiler& ust);
// A purchase return with quick collection.
bool AlisIadeTahsilat(const TUstBilgiler& ust, const PARAM& prm);

// At the head office an invoice invoiced in another branch ("X") is read and written without a branch
// condition.
bool SubeFiltresizMi(const TUstBilgiler& ust);
// The document carries the cash register's slip.
bool OKCBilgi(const TUstBilgiler& ust, const PARAM& prm);
// An export invoice whose VAT is deferred.
bool TecilTerkinFaturasiMi(const TUstBilgiler& ust, const PARAM& prm);
// A sales invoice or waybill that earns the extra due days of a customer below the risk limit.
bool RiskAsanlariVadele(const TUstBilgiler& ust);
// An order posted to the customer.
bool SiparisIslemMi(const TUstBilgiler& ust);

// A stored document whose header no longer carries the update code "Y".
bool Onaylandimi(bool new_document, const TUstBilgiler& ust);
// A stored order of the head office (branch -1), seen from where it may not be changed as a branch's own.
bool GetSiparisMerkez(bool new_document, const TUstBilgiler& ust);

// The number remembered as the last one: the last printed number when there is one, else the given one.
QString SonNumaraKontrol(const QString& basim_son_numara, const QString& numara);

// The account that takes the document's VAT when the VAT is posted apart, built over the mask of the
// parameters; empty when it is not.
QString KdvCariKoduOlustur(const TUstBilgiler& ust, const PARAM& prm);
// The mask's characters, with each "_" replaced by the account's character at its place; past the end of
// the account the mask's own: "391.____" over "120.0045" gives "391.0045".
QString AccountCodeByMask(const QString& mask, const QString& account);
