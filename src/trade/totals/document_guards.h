#pragma once

#include <QByteArray>
#include <QString>

#include "platform/system/library.h"
#include "trade/engine/document_kinds.h"

class IDataGlobal;
class TGnlFat;
class TXQuery;

// The questions that the cancel, the posting and the risk check ask of the rest of the database before a
// document is changed.

// Whether a supplier order's line change, line delete or delete may go on although the last MRP run
// reserved it: the user is asked. `KalemIndex` -1 is the document.
bool MRPRezerveSaticiSipKontrol(TGnlFat& engine, TMRPRezerveSiparisKontrolTip KontrolTip, double UpdateMiktar,
                                int KalemIndex);
// Whether the free production balance of the stock covers the quantity.
bool UretimSerbestMiktarKontrol(TGnlFat& engine, const QString& StokKodu, const QString& YapKod, int DepoKodu,
                                double Miktar, double KalemMiktar);
// Whether the price-difference table exists.
bool FiyatFarkiVar(const TGnlFat& engine, bool DBKont);
// Whether the customer's dynamic risk lets the document through; sets the engine's risk override.
bool DinamikRiskKontrol(TGnlFat& engine);
bool DinamikRiskVarMi(const TGnlFat& engine);
// Whether a free stock transfer, or quality control, already refers to the document.
bool SerbestVirmanYapilmis(const TGnlFat& engine, TXQuery& query);
bool KaliteKontrolYapilmis(const TGnlFat& engine, TXQuery& query);
// Whether the current database is listed in FATURA / IADE_ISE_OZEL_KOD1_OLDUGUNDA_HESAP_DEGISMESIN.
bool IadeOzelKod1HesapDegismesin();
bool OkcBilgisiKullanilir(const TGnlFat& engine);

// The reduced-VAT entry library and its parameters.
inline constexpr char kIndKdvLibrary[] = "IndKDV.DLL";
// The entry record that the library takes: a fixed layout of 675 bytes.
inline constexpr int kIndKdvRecordSize = 675;
// With the session, the document's number, its kind letter, its account and the record.
inline constexpr Export<bool(const IDataGlobal&, const char* number, char16_t kind, const char* account,
                             QByteArray& record)>
    kIndKDVFatGiris{"IndKDVFatGiris"};
bool IndKDVFatGirisCagir(const QString& number, QChar kind_letter, const QString& account,
                         QByteArray& record);
bool IndKDVParamOku(int module_type, bool kind_flag, bool export_flag);

// The stamp of the last MRP run: its time to the millisecond and the business unit; empty without a run.
QString MrpCalismaDamgasi();
