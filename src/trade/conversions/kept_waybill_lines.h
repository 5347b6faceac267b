#pragma once

#include "trade/engine/document_kinds.h"

class TFaturaDocNumber;
class TGnlFat;
class TXQuery;
struct TGnlKalem;

// The document is a waybill, also a kept or a merged one.
bool GetIrsaliyeMi(const TGnlFat& fat);
// A waybill that was invoiced line by line, or an invoice that absorbed waybill lines; never where waybills
// are not taken apart (IrsaliyeParcalama "H").
bool GetIrsaliyeSaklanmis(const TGnlFat& fat);

// Moves what an invoice line takes of its waybill's line into a kept row of the partly invoiced waybill
// (`Sakla`), or back into the waybill when the invoice line goes (`Sakla` false), with the waybill's own and
// kept headers in step. The line names its waybill by Irsaliyeno and Stra_IrsKont; `kalemQ` stands on the
// stored invoice line of a correction (`Duzelt`). With `InTransaction` the work is its own transaction on
// `Q`'s connection. False when keeping finds no such waybill row; a database error reaches the caller.
bool IrsaliyeKalemSaklaGeriAl(TGnlFat& fat, TFaturaDocNumber* DN, TGnlKalem& Kalem, bool InTransaction,
                              bool Sakla, TAltFat IrsAltFat, TXQuery& Q, bool Duzelt, TXQuery* kalemQ);
