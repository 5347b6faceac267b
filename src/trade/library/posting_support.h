#pragma once

#include <QChar>
#include <QString>

struct PARAM;
struct TUstBilgiler;

// The accounting code of a current account; the request and offer modules keep theirs in CASABITEK.
QString CariMuhasebeKoduGetir(const QString& customer);
// The account of a withholding code: the purchase one for direction G, else the sales one; empty when none.
QString TevkifatKodHesabi(QChar special_code, QChar direction);
// Whether the amount reaches the lower limit of a document; no limit is always reached.
bool AltLimitAsildiMi(double limit, double amount);
// The first month of the accounting year.
int MaliYilBaslangicAyi();
// Whether the document follows the pharmacy rules: a pharmacist's sales invoice, or under FATURA /
// ECZAUYGULAMASI the other outgoing documents that are no returns.
bool EczaciFaturasiMi(const TUstBilgiler& header);
