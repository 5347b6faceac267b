#pragma once

#include "platform/system/library.h"
#include "stock/movements/cell_movements.h"
#include "stock/movements/movement.h"

class IDataGlobal;

// Placing a movement's goods in cells, and picking them, is the work of the dynamic-warehouse library.

// Whether the row has such work; and whether that starts by itself when the row has been saved.
bool HasCellWork(const TStharData& row);
bool PlacesCellsAfterPost(const TStharData& row);

void PlaceInCells(const TStharData& row);
void CancelCellPlacement(const TStharData& row);

enum TIptalTipi { itYerlestirme, itToplama };

// Asks the library to cancel the cell work of a row without a document; it fills the last three fields.
struct TDinDepoDataIptal {
  int StharInckeyNo = 0;
  QString StokKodu;
  QString YapKod;
  QChar GCKod;
  double HarMiktar = 0;
  QString DepoFisNo;
  TDateTime Tarih = kNoDate;
  TIptalTipi IslemTip = itYerlestirme;

  TIslemSonuclari IslemSonuc = isNOK;
  THataForm* HataForm = nullptr;
  bool ResultofOpr = false;
};

inline constexpr char kDynamicWarehouseLibrary[] = "DINDEPO.DLL";
// `work` is "Y" for placing, "T" for picking and "A" for both. The library gives the two -1 no meaning here.
inline constexpr Export<void(const IDataGlobal&, const QString& work, int document_kind,
                             const QString& number, const QString& account, int key, int warehouse, int,
                             const QString& stock, const QString& variant, double quantity, int)>
    kOpenDinamikDepoForFatura{"OpenDinamikDepoForFatura"};
inline constexpr Export<void(const IDataGlobal&, const QString& number, const QString& account,
                             int document_kind, TDateTime date, int key)>
    kOpenDinamikDepoIptalForFatura{"OpenDinamikDepoIptalForFatura"};
inline constexpr Export<void(const IDataGlobal&, TDinDepoDataIptal&)> kDinamikDepoIslemIptal{
    "DinamikDepoIslemIptal"};
inline constexpr Export<void(const IDataGlobal&, int key, const QString& work)> kOpenDinamikDepoForDevir{
    "OpenDinamikDepoForDevir"};
inline constexpr Export<void(const IDataGlobal&, int key, const QString& number)>
    kOpenDinamikDepoForProductionLine{"OpenDinamikDepoForProductionLine"};
