#pragma once

#include <QString>

#include "platform/base/date_time.h"

struct BulkEntry;

// Changes that run on every saved paper of an entry bordro, and the copies of one paper.

// Stores `entry.count` copies of the paper, each with its own number from the series and the due date
// stepped as the entry says; each copy commits on its own.
void TopluKayitOlustur(int kind, const QString& paper, const BulkEntry& entry);
// The due date of copy `index`.
TDateTime BulkDueDate(TDateTime due, const BulkEntry& entry, int index);
// A serial number counted on by `index`, at its own width; one that is no number stays as it is.
QString BulkSerial(const QString& serial, int index);

// The entry date, also in the papers' history, of all papers of the bordro; the bordro is to be completed
// again.
void BordroGirisTarihiDegistir(int kind, const QString& bordro, TDateTime date);
void BordroProjeKoduDegistir(int kind, const QString& bordro, const QString& project);

// Gives all papers of the entry bordro another giver, moving its current-account movement and its voucher
// off the old giver, in one transaction; the bordro is to be completed again. `as_c` is the shown paper's.
void BordroVerenKoduDegistir(int kind, const QString& bordro, const QString& old_code,
                             const QString& new_code, const QString& as_c);
