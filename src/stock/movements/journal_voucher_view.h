#pragma once

#include <QStringList>

// Shows, read-only, the journal voucher that accounting made of a movement: its header and the lines that the
// integration keys name. The keys are never empty.
void YevmiyeFisKayitlariGoster(int year, int month, const QStringList& keys);
