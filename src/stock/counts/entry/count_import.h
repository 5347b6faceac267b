#pragma once

#include "forms/base_form.h"
#include "forms/import/import_row.h"
#include "stock/counts/entry/entry_engine.h"

// Count lines from an Excel sheet. The rows that describe one count line (one count code and one line key)
// form a group and become that line; for a serial-tracked stock every row of the group carries one serial.

struct TSayimGirisiExcelData : TFormExcelData {
  QString ExSayimKodu;
  QString ExSayimKoduAciklama;
  TDateTime ExTarih = 0;
  QString ExSayimPersonelSicilNo;
  QString ExStokKodu;
  QString ExYapKod;
  int ExDepoKodu = 0;
  QString ExHucreKodu;
  QString ExProjeKodu;
  QString ExAciklama;
  double ExMiktar = 0;
  QString ExSeriNo;
  QString ExSeriAciklama1;
  QString ExSeriAcik;
  QString ExSeriAciklama2;
  QString ExSeriNo3;
  QString ExAciklama4;
  QString ExSeriNo4;
  QString ExAciklama5;
  TDateTime ExSKT = 0;
  double ExSeriMiktar = 0;
  QString ExStokAdi;
  int ExOlcuBirimi = 0;  // 1 the main unit, 2 and 3 the second and third

  QString Key() const;
};

ImportRowClass SayimGirisiExcelRowClass();

// Hides the columns that the company does not use; `optional_fields` is SERIPARAM's OPSIYONEL_SAHALAR.
void SayimGirisiExcelKolonGizle(const QString& field_name, TKavFieldProperties& field, int optional_fields);

// Checks one row and puts the stock's name into it.
void SayimGirisiExcelSatirKontrol(TSayimGirisiExcelData& row);

// Ignores, group by group, the rows of a serial-tracked stock that do not make up its count line.
void SayimGirisiExcelSeriKontrol(TSayimGirisEngine& engine, ImportRows& rows, const ImportProgress& progress);

// Saves a line for each group. The first group that the engine refuses is marked failed and ends the
// import; the lines of that group stay on the list as they are stored.
void SayimGirisiExcelAktar(TSayimGirisEngine& engine, ImportRows& rows, const ImportProgress& progress,
                           const std::function<bool()>& importing);
