#pragma once

#include <QString>
#include <QStringList>

#include "trade/engine/document_kinds.h"

class TGnlFat;
struct PARAM;
struct TUstBilgiler;

// Questions about the e-invoices, e-waybills and e-archive documents that belong to a trade document. They
// read the e-document tables, which the e-document side of the suite fills, and never write them.

// Whether the document (invoice, sales waybill or sales proforma) has an e-invoice record; the second
// customer is tried when the first finds none.
bool IsEfaturaRecord(const QString& number, const QString& customer, TAltFat kind,
                     const QString& second_customer);
// Whether a waybill, transfer or warehouse voucher has an e-waybill record. A local transfer, and a warehouse
// issue not made from an invoice (sub-type other than F), are kept under the other customer.
bool IsEIrsaliyeRecord(const QString& number, const QString& customer, TAltFat kind,
                       const QString& other_customer, const QString& sub_type);
// Whether a sales invoice has an e-archive record; with `only_without_paper` none of its records may be of
// type 1 (sent on paper).
bool IsEArsivRecord(const QString& number, TAltFat kind, bool only_without_paper);

// Whether the number may be used: it begins with the unit's prefix, or its series (its first three
// characters) is registered for that kind of e-document, in `series` or in EFATSERI.
bool EFaturaSeriKontrol(const PARAM& parameters, const QString& number, const QStringList* series,
                        bool earchive, bool earchive_class, bool export_document, bool check_export_anyway);
bool EIrsaliyeSeriKontrol(const QString& number, const QStringList* series);
QString EFatBirimKodGetir(const PARAM& parameters);
// Whether EFATURA / NUMARAKONTROLYAPMA lists this company's database, which then skips the number checks.
bool EBelgeNumaraKontrolKapali();
bool IhracatNumaraKontrolVarmi();

// Whether the receiver has accepted the document's e-invoice (an answer of state 1).
bool EFaturaYanitDurumu(const QString& number, const QString& customer, TAltFat kind);
// Whether an e-document record of state 1 still waits for its envelope.
bool EBelgeZarfsizKayitVarmi(const QString& number, TAltFat kind);
// Of the e-waybill: 0 none, 1 not yet sent or not accepted, 2 accepted.
int EIrsaliyeDurumu(const QString& number, TAltFat kind);
// Whether the sales invoice's e-archive record has been handed over but not yet accepted.
bool EArsivBekleyenKayitVarmi(const QString& number, const QString& customer);

// The user's right in the programs that change documents bound to e-documents; only the right is tested.
bool TarihKilitKontrolProgram145(int operation);
bool TarihKilitKontrolProgram146(int operation);
bool TarihKilitKontrolProgram147(int operation);
bool TarihKilitKontrolProgram159(int operation);
// Whether a document bound to an e-invoice (mode 0), an e-archive record (1) or an e-waybill (2) may be
// changed.
bool BelgeTarihKilidiKontrol(const TUstBilgiler& header, int operation, int mode);

// An export sales waybill that is sent as an e-invoice.
bool EFatIhracatIrsaliyesiMi(const TUstBilgiler& header, const PARAM& parameters);
bool EFatIhracatIrsaliyesiMi(const TGnlFat& document);
// Whether the exemption fields of the document are shown; `edocuments` is whether the document takes part
// in e-invoicing.
bool IstisnaGosterilir(const TUstBilgiler& header, const PARAM& parameters, bool edocuments);
bool IstisnaGosterilir(const TGnlFat& document);
