#pragma once

#include <QString>

#include "platform/base/date_time.h"

class THataForm;

// Writing the cell ledger DEPHAR of the warehouses that track their goods by cell.

// Written; refused by the database; no stock code; no cell code or the wrong cell; the wrong quantity.
enum TIslemSonuclari { isOk, isNOK, isStokKodu, isHucreKodu, isMiktar };

// Which checks come first. The parameters in DEPPARAM switch most of them on and off.
enum class CellChecks {
  kPlacement = 0,   // of a receipt: the movement's quantity, and what the cell may hold
  kPicking = 1,     // of an issue: the movement's quantity, and the cell's balance
  kRelocation = 2,  // of an issue: the cell's balance, and what the cell may hold
  kNone = 3,
};

struct CellMovement {
  QString StokKodu;
  QString YapKod;
  QString HucreKodu;
  QChar HTur = u'A';  // "A" to "E"; a count writes "E"
  double NetMiktar = 0;
  double BrutMiktar = 0;
  TDateTime Tarih = kNoDate;
  QString FisNo;
  // The stock movement that it belongs to, if any, and that one's quantity.
  int StharInc = 0;
  double HareketMiktari = 0;
};

struct CellWriteResult {
  TIslemSonuclari Sonuc = isNOK;
  int key = -1;   // INCKEY of the new row
  QString error;  // with isNOK, what the database said
};

// A receipt into a cell, and an issue from it. A failed check is told to the user; on the web it goes into
// `errors`, if given.
[[nodiscard]] CellWriteResult DepHarGirisYaz(const CellMovement& movement, CellChecks checks,
                                             THataForm* errors = nullptr);
[[nodiscard]] CellWriteResult DepHarCikisYaz(const CellMovement& movement, CellChecks checks,
                                             THataForm* errors = nullptr);

// Receipts minus issues of the cell rows that match what is given.
struct CellRows {
  QString StokKodu;
  QString HucreKodu;
  int StharInc = 0;
  QString YapKod;
};
double DepHarBakiye(const CellRows& rows);
