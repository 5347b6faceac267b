#pragma once

#include <QString>

class TGnlFat;
class TXQuery;
struct TGnlKalem;

// Fills a line of the engine's document from a stock code: the card's facts through the line list, then the
// customer's VAT rate, the stock's locks for the kind of document and the VAT rate of a return. False when
// the stock is missing or a lock refuses it; the reason is then among the engine's messages.
bool KalemBulVeGetir(TGnlFat& document, const QString& stok_kod, int hangi_fiat, bool kontrol,
                     TGnlKalem& line, TXQuery* sabit_query = nullptr);
