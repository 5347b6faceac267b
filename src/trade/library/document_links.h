#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "platform/base/exception.h"
#include "trade/engine/document_kinds.h"

class TGnlFat;
class TXQuery;
struct PARAM;

// One side of a document link: the document, or one of its lines.
struct TBelgeBaglantiTaraf {
  QString BelgeNo;
  QString CariKodu;
  QString BelgeTipi;
  int BelgeNoSira = 0;
  TDateTime Tarih = 0;
  int IncKeyNo = 0;
};

// A link could not be written; the message is the database's.
class EBelgeBaglantiError : public Exception {
 public:
  using Exception::Exception;
};

// Records that the target document (or line) was made from the source.
void BelgeBaglantisiEkle(const TBelgeBaglantiTaraf& source, const TBelgeBaglantiTaraf& target,
                         const QString& stock_code = {});
// Number and customer joined by #$$#, the key under which records lock a document; empty for the kinds that
// no program keeps.
QString BelgeAnahtarMetni(const TGnlFat* document);
// " AND BELGENO ..." for one number, or for a list of quoted numbers.
QString BelgeNoKosulu(const QString& numbers);
// The purchase account that goes with a withholding VAT sales account at the rate; empty when none.
QString TevkifatAlisHesabi(const QString& sales_account, double vat_rate);
// The account of deferred VAT of a side ('B' or 'A') at the rate; empty when none.
QString TecilTerkinHesabi(bool sales, const QString& debit_credit, double vat_rate);
// The account of an extra cost (3, 4 or 140) of purchases (G) or sales; with `maturity` that of its maturity
// difference.
QString EkMaliyetHesabiGetir(int cost_code, QChar direction, bool maturity);
// Whether a purchase invoice has been used for a VAT refund, and so may not be changed.
bool YkdvFaturaKullanildi(const TGnlFat& document);
// Whether a returned line is bound to the order line, when returns are checked against orders.
bool SipariseBagliHareketVarmi(int order_line_key, const QString& order_number, const PARAM& parameters);
// Frees order lines of a shipment document, of one exemption code or of any (-1).
void KalemDetaySevkBaglantisiTemizle(const QString& shipment_number, int exemption_code);
// Whether the cancel of a document paid or collected by card must be refused: a settled, paid or closed card
// payment exists, or the document is matched with a return. `return_matched` says whether the latter was
// found.
bool KartOdemeIptalKontrol(const TGnlFat& document, const PARAM& parameters, bool& return_matched);

// The currency amount of an extra cost, and whether the cost is new.
class TFatAltMDovTut {
 public:
  QString FFatAltMTip;
  double FDovTut = 0;
  bool fYeni = true;
};
