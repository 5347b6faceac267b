#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "trade/engine/document_kinds.h"

class THataForm;
class TXQuery;

// What a user asks to do with a document.
enum TBelgeIslem { biKayit = 0, biDuzeltme = 1, biIptal = 2, biIzleme = 3 };

// Whether the user holds the right for the operation in the program, the date lies in the user's open
// window and the record (by its lock key, when one is given) is not locked against it. Module -1 stands for
// the session's current module and program. A refusal, and a date inside the window, add their reasons to
// `errors` when one is given; `detail` ends each refusal.
bool KullaniciIslemYetkiKontrol(int module, int program, int operation, const QString& lock_key,
                                const QString& detail, TDateTime date, THataForm* errors);

// The same, in the argument order the document engine's callers use.
bool KullaniciIslemLogu(int module, int program, int operation, TDateTime date, THataForm* errors,
                        const QString& detail = {}, const QString& lock_key = {});

// Whether the customer is locked for the document's program; a program below 1 is the kind's own.
bool BelgeCariKilitKontrol(const QString& customer, int module, int program, TAltFat kind);

// Begins the transaction in which the engine writes, on the query's connection; tells the user when it
// cannot.
bool IslemBaslat(TXQuery& query);
