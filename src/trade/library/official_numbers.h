#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "trade/engine/document_kinds.h"

class TXQuery;
class TGnlFat;
struct PARAM;
struct TUstBilgiler;

// The official number of an e-document: a three-letter prefix, the year of the document date and the last
// nine characters of the document number. Without `convert` the document number itself, in upper case. The
// prefix is the series, or with `integrator` that of the number when it is a registered e-invoice series,
// else GIB.
QString GibFatirsNoOlustur(const QString& number, const QString& series, bool convert, TDateTime date,
                           bool integrator);
// The same for an e-archive document, whose series must be registered as an e-archive series.
QString GibEArsivNoOlustur(const QString& number, const QString& series, bool convert, TDateTime date);
// With the number's own first three characters as prefix, in its own case.
QString GibFatirsNoSeridenOlustur(const QString& number, TDateTime date);
// The official number that a new document takes by itself, or empty when it takes none.
QString OtoAlisFatNoVer(TAltFat kind, const PARAM& parameters, const QString& customer, TDateTime date,
                        const QString& number, TFatTip type, TIhrIthTip export_type, bool keep_number);
// Whether both the customer and this branch receive e-invoices on that date.
bool EFaturaCariTarihKontrol(const QString& customer, TDateTime date);

// Whether another sales invoice, waybill or proforma already carries the official number.
bool GibFatirsNoKontrol(TAltFat kind, const QString& official_number, bool export_posting);
// Whether a sent e-document already uses the official number of a waybill, transfer or warehouse issue.
bool GibFatirsNoEBelgedeVarmi(TAltFat kind, const QString& official_number, bool skip);

// The branch under which e-document numbers are kept: the shared one of EFATURA / EFATNOSUBELERDEORTAK, or
// kOwnBranch.
inline constexpr int kOwnBranch = -32767;
int EFatNoSubeKodu();
// Stores the number as the last e-document number of its series (or, under EFATURA / SONNUMARAKULLAN, the
// highest one stored); false when it could not be stored.
bool EFatuNoGuncelle(TXQuery& query, const QString& series, TAltFat kind, const QString& number);
// Moves the e-invoice row that the document was linked to (its key) onto the document: number, kind and
// customer, the header's official number, and the envelope's customer. All or nothing.
void EFaturaNoBagla(const TUstBilgiler& header, int linked_key);
void EFaturaNoBagla(const TGnlFat& document);

// The user's right and date window in the two header programs, under the first program family only.
bool TarihKilitKontrolProgram119(int operation, bool show, TDateTime date);
bool TarihKilitKontrolProgram120(int operation, bool show, TDateTime date);
