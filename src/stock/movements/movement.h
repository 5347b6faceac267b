#pragma once

#include <QString>

#include "platform/base/date_time.h"

class TDataSet;

// STHAR_GCKOD.
inline constexpr QChar kReceipt = u'G';
inline constexpr QChar kIssue = u'C';

// STHAR_HTUR. Users enter the first six; documents write the others.
namespace MovementKind {
inline constexpr QChar kOpening = u'A';
inline constexpr QChar kTransfer = u'B';
inline constexpr QChar kProduction = u'C';
inline constexpr QChar kMiscellaneous = u'D';
inline constexpr QChar kCost = u'E';  // an amount in STHAR_NF, and no quantity
inline constexpr QChar kConsignment = u'F';
inline constexpr QChar kProducerReceipt = u'G';
inline constexpr QChar kWaybill = u'H';
inline constexpr QChar kPaidInvoice = u'I';
inline constexpr QChar kOpenInvoice = u'J';
inline constexpr QChar kSundryInvoice = u'K';
inline constexpr QChar kReturn = u'L';
inline constexpr QChar kLossReturn = u'M';
inline constexpr QChar kInvoicedWaybill = u'N';  // kept without quantity, and not listed
}  // namespace MovementKind

// STHAR_FTIRSIP; a row without a document has the null character.
namespace DocumentKind {
inline constexpr QChar kSalesInvoice = u'1';
inline constexpr QChar kPurchaseInvoice = u'2';
inline constexpr QChar kSalesWaybill = u'3';
inline constexpr QChar kPurchaseWaybill = u'4';
inline constexpr QChar kWarehouseIssue = u'8';
inline constexpr QChar kWarehouseReceipt = u'9';
inline constexpr QChar kPartlyInvoicedSale = u'E';
inline constexpr QChar kPartlyInvoicedPurchase = u'F';
inline constexpr QChar kGeneralVoucher = u'Z';  // with a miscellaneous or a cost movement
}  // namespace DocumentKind

// C_YEDEK6 of a warehouse document's rows.
inline constexpr QChar kWarehouseTransferMark = u'D';
inline constexpr QChar kStockTransferMark = u'X';

// A copy of one row of STHAR. An empty letter is the null character.
struct TStharData {
  int IncKeyNo = 0;
  int SubeKodu = 0;
  QString StokKod;
  QString YapKod;
  int DepoKodu = 0;
  TDateTime Tarih = kNoDate;
  QChar HTur;
  QChar GCKod;
  double Miktar = 0;
  double Fiyat = 0;  // net
  QString FisNo;
  QString StharAcik;  // on a document's line, its current account
  QString pla_kod;
  QString Proje_Kodu;

  QChar FTirsip;
  QChar BgTip;
  QChar CYedek6;
  int Sira = 0;
  bool Exported = false;

  // The current row of a dataset that has all the columns of STHAR.
  static TStharData Of(const TDataSet& row);

  bool IsIssue() const { return GCKod == kIssue; }
  // What the row adds to the balance.
  double SignedQuantity() const { return IsIssue() ? -Miktar : Miktar; }
  double Amount() const { return HTur == MovementKind::kCost ? Fiyat : Miktar * Fiyat; }
  bool HasDocument() const { return !FTirsip.isNull(); }
  // Then the document kind's digit is also its program in the invoice module.
  bool OfInvoiceOrWaybill() const;
  bool OfWarehouseDocument() const;
  bool OfGeneralVoucher() const;
};

// The kinds "A" to "F".
bool IsEnterableKind(QChar kind);

// The message of the stock module that names a kind from "A" to "L"; 0 for any other.
int MovementKindMessage(QChar kind);
