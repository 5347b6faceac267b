#pragma once

#include <QString>
#include <vector>

#include "platform/base/date_time.h"

// The serial numbers of one stock movement, in memory and in SERITRA.

// 1 January 1900; it and every day before it stand for "no expiry date".
inline constexpr TDateTime kNoExpiry = 2;

struct TSeri_Rec {
  QString SeriNo;
  QString SeriAcik;  // the second serial number
  double Miktar = 0;
  QChar GcKodu;
  QString HucreKodu;
  double YedMiktar = 0;  // the quantity as it was loaded
  QString SeriAciklama1;
  QString SeriAciklama2;
  int Yedek4 = 0;        // the movement from which it was carried over
  bool SeriBak = false;  // an issue must be covered by the serial's balance
  int IrsInc = 0;        // a movement whose issues that check leaves out
  double Miktar2 = 0;
  QString SeriNo3;
  QString SeriNo4;
  QString Aciklama4;  // the user's descriptions 3 and 4
  QString Aciklama5;
  TDateTime SKT = kNoExpiry;
  QString Barkod;
};

using SerialList = std::vector<TSeri_Rec>;

double TotalQuantity(const SerialList& serials);

// In the order of the serial numbers. The key 0, of a row not yet saved, leaves the list as it is.
void SeriListesiYukle(SerialList& serials, int movement_key);
inline void SeriListesiTemizle(SerialList& serials) { serials.clear(); }

// What a save takes from its caller in place of the movement's row.
struct SerialSaveOptions {
  QString counter_serial;
  QString cell;
  QChar direction;
  bool rewrite = false;  // insert even when the movement has serials
  QString stock;
  int warehouse = -1;
  int branch = -1;  // in which the stored serials are looked for
};

// Stores the list, all of it or none; call it in the transaction that wrote the movement. A movement that
// already has serials keeps them and they follow its header, unless it is a waybill that is invoiced in
// parts. Refuses a serial that was received before, and an issue beyond a serial's balance.
void SeriListesiKaydet(const SerialList& serials, int movement_key, const SerialSaveOptions& options);
void SeriListesiKaydetKisa(const SerialList& serials, int movement_key);

// The issue of a scanned serial, with the expiry date and barcode that are on record for it.
TSeri_Rec SeriKaydiOlustur(const QString& serial, const QString& stock, double quantity,
                           const QString& variant = {});

// The earliest expiry date on record; kNoExpiry when there is none.
TDateTime SeriSKTBul(const QString& serial, const QString& stock, const QString& variant = {});
// The barcode under which the serial was received.
QString SeriBarkodBul(const QString& serial, const QString& stock, const QString& variant = {});
