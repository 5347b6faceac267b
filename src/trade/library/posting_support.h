#pragma once

#include <QChar>
#include <QString>

#include <vector>

#include "platform/base/date_time.h"

class TBaseARProvider;
class TGnlFat;
class TTevkifatManager;
struct PARAM;
struct TFiyatObje;
struct TGnlKalem;
struct TUstBilgiler;

// Posts the memo voucher of an order: the customer's account against the order's account. Without
// accounting integration there is nothing to post. False, after telling the user, when the provider fails.
bool SiparisMuhasebeKaydi(const TGnlFat& document, bool approved_as_2, TBaseARProvider& provider);
// The account of a withholding code that holds on the document's date (purchases for G, else sales), else the
// default.
QString TevkifatHesapKoduGetir(QChar special_code, const QString& default_account, QChar direction,
                               const TUstBilgiler& header, TTevkifatManager& codes);
// The price that a pharmacist's invoice gives the line, by FATURA / ECZACIFATURASI_FIYAT; else `price`.
double EczaciFiyatiGetir(TGnlKalem& line, const TUstBilgiler& header, double price);
// The cost price of a line by the document parameters' cost type; with `use_stored` the one the line keeps.
// A price list line of the branch, variant, currency and unit wins. The line keeps the price.
double KalemMaliyetFiyati(bool use_stored, const PARAM& parameters, std::vector<TFiyatObje>* price_lines,
                          const TGnlFat& document, int currency, double quantity, TGnlKalem& line,
                          TDateTime date);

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
