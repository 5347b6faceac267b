#pragma once

#include <QChar>
#include <QString>

#include "trade/engine/document_kinds.h"

struct TGnlKalem;

// What the library adds to a kind: the table its lines' extra fields join, the detail table type of its
// lines, and the module and program that own it (0 when it has none).
struct TAltFatProgram {
  int module = 0;
  int program = 0;
};
TAltFatProgram AltFatProgram(TAltFat kind);

// The kind that a stored letter and its sub-type mark stand for: ' ' transfer, 'D' local transfer, 'X'
// warehouse voucher. Without `strict` a receipt or an issue is found by its letter alone. afSFat when none
// matches.
TAltFat AltFatBul(QChar letter, QChar mark, bool strict);

// A line's movement type (STHAR_HTUR): transfers and warehouse vouchers take the given one, invoices their
// type's.
QChar HareketTuruGetir(TAltFat kind, TFatTip type, QChar default_letter);

// The table type of a line's details in KALEMDETAY.TABLOTIPI: 1 invoices, waybills, transfers; 2 orders; 3
// requests and offers; 4 proformas; 0 for any other letter.
int FtIrSipTabloTipi(QChar letter);
int KalemTabloTipi(const TGnlKalem& line);
inline int KindTabloTipi(TAltFat kind) { return FtIrSipTabloTipi(KindLetter(kind)); }

// The sub-type mark that the lines of a kind carry in C_YEDEK6: 'D' local transfers, 'X' warehouse vouchers.
QChar AltFatMark(TAltFat kind);
// Whether the kind moves goods between warehouses rather than with a customer.
bool DepoTuruMu(TAltFat kind);

bool SiparisTeklifTuruMu(TAltFat kind);
// A service line: its code begins with exactly "HIZ".
bool HizmetKoduMu(const QString& stock_code);

// Sets module and program from the kind's, leaving them as they were for a kind without one.
void BelgeModulProgramBul(TAltFat kind, int& module, int& program);
// Makes the kind's program the session's current one.
void BelgeModulProgramAyarla(TAltFat kind);

// Whether a header of the kind has the number (and the customer, when one is given). A waybill also finds its
// kept and partly invoiced forms. With `lock` the row is read with a lock, inside the caller's transaction.
bool IlgiliBelgeVarmi(TAltFat kind, const QString& number, const QString& customer, bool lock);
