#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "trade/totals/document_parameters.h"
#include "trade/totals/total_records.h"

class TGnlFat;
class TXQuery;

// Small questions and services of the engine that the posting run, the cancel and the voucher ask.

// The document is being posted to the cash box.
bool IsKasayaIslemeFlagSet(const TGnlFat& fat);
// The document's mixed parcels are held in memory.
bool GetKoliIslendi(const TGnlFat& fat);
// The sales VAT of the document's special code 2 is posted in detail, by FATURA / SATISKDVDETAY.
bool SatisKDVDetayli(const TGnlFat& fat);
// A query on the header table of the document's kind, without rows, its new row filled from the header;
// the caller posts it.
std::unique_ptr<TXQuery> BosTabloSorgusu(TGnlFat& fat);
// Cell movements of dynamic warehouses depend on a line of the document.
bool BelgeyeBagliDepoKaydiVar(TGnlFat& fat);
// The notification event that saving (or, with `deleting`, cancelling) the document raises.
int BildirimOlayKodu(const TGnlFat& fat, bool deleting);

// The points of the lines: each line's quantity times its gift value, or its unit points.
double PuanToplami(const TGnlFat& fat, bool gift);
// Refuses a document beyond what its sales agreement has left.
void BaglantiKontrol(TGnlFat& fat);
// A price rounded to the price decimals where local amounts are rounded; unchanged without a fraction and
// where mixed parcels are in use.
double FiyatYuvarla(const TGnlFat& fat, double value);

// The due rows of a waybill, order, request or offer: from the due tree, or else share by share from the
// instalments. The shares are whole amounts and the first takes what is left, so that the rows add up to
// the total in the amount and in the currency decimals.
std::vector<TFatuVade> DueRowsOf(const TGnlFat& fat);

// The sales parameters of the session's branch, as the module keeps them.
PARAM SalesParameters();

// "\nAnd (COLUMN In (...) Or COLUMN In (...))" over the quoted values, at most a thousand in each list, as
// Oracle takes them; empty for no values.
QString InListCondition(const QString& column, const QStringList& values);
