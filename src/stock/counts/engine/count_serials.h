#pragma once

#include <QString>

#include "stock/serials/serial_list.h"

// The serial numbers counted on a count line, in TBLSAYIMSERI (stock lines) or TBLDEPSAYIMSERI (cell
// lines), linked to the line by STRA_INC.

enum TSayimGirisiTipi { sgtSayim = 0, sgtHucresel = 1 };

TSeri_Rec SaySeriKopyala(const TSeri_Rec& source);
inline void SaySeriListesiTemizle(SerialList& serials) { serials.clear(); }

// Replaces the list by the line's serials; the key 0, of a line not yet saved, leaves it as it is.
void SaySeriListesiYukle(SerialList& serials, int line_key, TSayimGirisiTipi kind);

// What a save takes from its caller in place of the count line's row.
struct CountSerialSave {
  QString counter_serial;
  QString cell;
  QChar direction;     // G or C; anything else is written as G
  QString stock;       // when the line has none
  int warehouse = -1;  // -1: the line's
};

// Replaces the line's serials by the list, all of them or none: call it in the transaction that wrote the
// line. A failure raises "Seri kayıt işleminde hata oluştu." with the database's reason.
void SaySeriListesiKaydet(const SerialList& serials, int line_key, const CountSerialSave& save,
                          TSayimGirisiTipi kind);
void SaySeriListesiKaydetKisa(const SerialList& serials, int line_key, TSayimGirisiTipi kind);
