#pragma once

#include <QString>
#include <vector>

#include "platform/base/date_time.h"
#include "trade/engine/document_kinds.h"

class TGnlFat;
class TXQuery;
struct TGnlKalem;

// What one line of an order, offer, request or waybill asked for and what later documents delivered of it.
struct TSipTesKalMik {
  QString StokKodu;
  QString BelgeNo;
  int SipKont = 0;  // STRA_SIPKONT, or STRA_IRSKONT of a waybill
  int DepoKodu = 0;
  double Miktar = 0;  // ordered, without the free goods
  double MalFazlasi = 0;
  double TesMiktar = 0;  // delivered, without the free goods
  double TesMalFazlasi = 0;
  double SevkMiktar = 0;  // loaded on shipments and not yet delivered; sales orders only
  int IncKeyNo = 0;
  double BirimFiyat = 0;
  TDateTime TesTarihi = 0;
  QChar SipTuru;
  QChar HarTuru;
  int KoliMarker = 0;  // L_YEDEK9
  double NetFiyat = 0;
  double Kdv = 0;
  int BaglantiNo = 0;
  double GenIsk1 = 0, GenIsk2 = 0, GenIsk3 = 0;
  TDateTime Tarih = 0;
  QString YapKod;
  QString YapAcik;
  QString ProjeKodu;
};

// Which lines SipTesKalMikGetir reads, and how. The empty texts and -1 ask for no restriction.
struct TSipTesKalMikArgs {
  bool Transaction = false;  // read under the line table's lock
  QString GnlSipNo;
  QString StokKod;
  QString PlasKod;
  int SipKontNo = -1;
  bool TesMik = false;  // only lines of which something was delivered
  TAltFat SipAltFat = afSSip;
  bool HTurControl = false;
  bool KoliStok = false;  // parcel masters and plain lines rather than components
  int BaglantiNo = 0;
  bool MasterBilesen = false;  // masters and components alike
  QString TesCariKod;
  QString CariKod;
  int FaturaTipi = 0;
  bool TipKontrol = false;
  int Inckey_No = 0;
  bool TumParcali = false;  // every branch
  bool Local_Depo = false;  // what warehouse transfers delivered
  bool SilmeKontrol = false;
  bool PlanKontrol = false;
  bool SipIhrTipKont = false;
};

// For a request, whether an offer line was made from it (of the stock, and of the line unless -1).
bool TalebeBagliTeklifVar(const TGnlFat& fat, TXQuery& Q, const QString& StokKod, int SipKont);
// Whether a shipment loads the order.
bool SipariseBagliSevkVar(TXQuery& Q, const QString& SipNo);
// The ordered and delivered quantities of the lines of waybills, orders, requests and offers, in the order
// of number, line and stock; empty for another kind or when no line answers. A database error reaches the
// caller.
std::vector<TSipTesKalMik> SipTesKalMikGetir(TGnlFat& fat, TXQuery& Q, const TSipTesKalMikArgs& args);
// Requests or offers of a kind; `Q` stays on the rows. False when none, also when they could not be read.
bool TalepBul(TXQuery& Q, TAltFat TalepAltFat, const QString& GnlTalepNo, const QString& CariKod,
              bool TipControl);
// Orders of a kind (or waybills, with `Irsaliyemi`), with a line: those where that stock is still open. `Q`
// stays on the rows. False when none, also when they could not be read.
bool SiparisBul(TGnlFat& fat, TXQuery& Q, TAltFat SipAltFat, const QString& GnlFatNo, const QString& CariKod,
                bool Irsaliyemi, const QString& PlasKod, bool TipControl, bool Lokal,
                const TGnlKalem* Kalem = nullptr);
// Whether an order of the type may be followed: closed ("1") and cancelled ("3") ones may not.
bool SiparisKontrol(TGnlFat& fat, bool Header, QChar Tipi, bool MesajVer);
