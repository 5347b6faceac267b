#pragma once

#include "database/cache/parameter_row.h"

// The company's parameter tables.
enum TKavModulPrm {
  PRM_BANKA_GENEL,
  PRM_BANKA_SUBE,
  PRM_BANKA_SWIFT,
  PRM_BORCCEKI,
  PRM_BORCSENEDI,
  PRM_CARI,
  PRM_CRM,
  PRM_DAGITIM,
  PRM_DEKONT_DEKO,
  PRM_DEKONT_DEK,
  PRM_DINDEPO,
  PRM_DISTICARET_IHR,
  PRM_DISTICARET_ITH,
  PRM_AFATURA,
  PRM_SFATURA,
  PRM_GENEL_RAP,
  PRM_GENELPAKETDBPPARAM,
  PRM_GENEL,
  PRM_KALKONT,
  PRM_KANTAR,
  PRM_KULLANIC,
  PRM_MAKBKM,
  PRM_MALIYETMUH,
  PRM_MRP,
  PRM_MUHASEBE_KDVBEYAN,
  PRM_MUHASEBE,
  PRM_MUHASEBE_MUHTASAR,
  PRM_MUHASEBE_MUHTASAR_TABLO3,
  PRM_MUSTAHSIL,
  PRM_MCEK,
  PRM_MSEN,
  PRM_MSENTAK,
  PRM_POS,
  PRM_POS_TERAZI,
  PRM_STOK_BARKOD,
  PRM_STOK_REP,
  PRM_STOK_SAYIM,
  PRM_STOK_SERI,
  PRM_STOK,
  PRM_ATALEP,
  PRM_STALEP,
  PRM_ATEKLIF,
  PRM_STEKLIF,
  PRM_URETIM,
  PRM_EARSIV,
  PRM_EFAT,
  PRM_EMUSTAHSIL,
  PRM_LOG,
  PRM_UAK,
  PRM_SERI,
  PRM_BARKOD,
  PRM_SILINENBELGELER,
  PRM_KVKK,
  PRM_MASRAF,
  PRM_PAZARYERI,
};

inline constexpr int kSessionBranch = -1;

// The row of a parameter table, read once per session and branch:
//
//   if (GetCachedQuery(PRM_STOK).Yes("KODTANIMI_ZORUNLU")) ...
ParameterRow GetCachedQuery(TKavModulPrm kind, int branch = kSessionBranch);

// Whoever writes a parameter table calls this: every branch's row is read again when next asked for.
void RefreshCachedQuery(TKavModulPrm kind);

// Serves a kind from the caller's statement in place of its own, until it is refreshed.
ParameterRow SetCachedQuery(TKavModulPrm kind, const QString& sql, int branch = kSessionBranch);

// The result of a statement, kept under a key of the caller's own.
ParameterRow GetCachedQueryBySQL(const QString& key, const QString& sql, bool refresh = false);

// Forgets everything that the session has cached.
void ClearAllQuery();

// Whether the barcodes of sales (or else purchase) documents come from a file; from serial numbers.
bool IsBarcodeFromFile(bool sales);
bool IsBarcodeFromSerial(bool sales);
// Whether deleted documents of a program (of any, when negative) can be brought back.
bool CanRestoreDeleted(int module, int program);
