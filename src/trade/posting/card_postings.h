#pragma once

#include <QString>
#include <vector>

#include "finance/cards/card_records.h"
#include "finance/cards/card_refunds.h"

class TBaseARProvider;
class TGnlFat;

// The engine's side of a document settled by card: whether it takes one, how its card objects are filled
// from the document, and the calls that build, post and cancel their records. Each operation answers true
// when it did its work or had none to do, and false with the card object's message in `error`.

// A firm-card refund belongs to the document: a sales return with company-card refunds.
bool FirmaKrediKartiIadeVar(const TGnlFat& fat);
// The document is a point-of-sale receipt or invoice, whose card records are built at posting.
bool PosBelgesiMi(const TGnlFat& fat);

bool KrediKayitlariOlustur(TGnlFat& fat, QString& error, const std::vector<TTahsilatList>* lines, bool now);
bool KrediKayitlariIsle(TGnlFat& fat, QString& error, bool old_voucher_found, TBaseARProvider* provider);
// Special-account closing of the collection; false also when there was nothing to close.
bool KrediOzelHesapKapat(TGnlFat& fat);
bool FirmaKrediKayitlariOlustur(TGnlFat& fat, QString& error, const std::vector<TTahsilatList>* lines,
                                bool now);
bool FirmaKrediKayitlariIsle(TGnlFat& fat, QString& error, bool old_voucher_found, TBaseARProvider* provider);
bool IadeFirmaKrediKayitlariOlustur(TGnlFat& fat, QString& error, const std::vector<TKKIadeItem>* refunds,
                                    bool now);
bool IadeFirmaKrediKayitlariIsle(TGnlFat& fat, QString& error, TBaseARProvider* provider);
// With `check` nothing is cancelled unless the document takes such a card settlement.
bool KrediKayitlariIptal(TGnlFat& fat, QString& error, bool check);
bool FirmaKrediKayitlariIptal(TGnlFat& fat, QString& error, bool check);
bool IadeFirmaKrediKayitlariIptal(TGnlFat& fat, QString& error);
