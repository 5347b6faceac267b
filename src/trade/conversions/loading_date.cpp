/*
 * Works out a loading day in steps, each on the result of the one before: a day that suits the
 * delivery rhythm, less the transport time, moved by the firm calendar, and last the floor of the
 * document's date.
 */
#include "trade/conversions/loading_date.h"

#include "core/baselib/host_library.h"
#include "core/baselib/siblings.h"
#include "core/baselib/switches.h"
#include "core/business/due_dates.h"
#include "production/mrp/loading_days.h"
#include "trade/engine/document.h"
#include "trade/totals/transport.h"

TDateTime BelgeYuklemeTarihi(TGnlFat& fat, const QString& kalemCariKodu, const QString& stokKodu,
                             TDateTime sipTesTar) {
  const TAltFat kind = fat.Ust.FtIrSip;
  if (sipTesTar <= 2.0 || (kind != afASip && kind != afSSip)) return sipTesTar;
  try {
    QString period, extra;
    int day = 0;
    const double transport = NakliyeSuresi(fat, period, day, extra, kalemCariKodu, stokKodu);
    const QChar period_kind = period.isEmpty() ? QChar() : period.front();
    TDateTime loading =
        TUygunTarihBul::UygunTarihBul(sipTesTar, 0, period_kind, day, extra, {}, {}, {}) - transport;
    // A sales order goes by the calendar in either case and passes no customer; a purchase order
    // needs a customer with FirmaTakvimi above 0.
    const bool calendar = kind == afSSip || fat.Ust.Cari.FirmaTakvimi > 0;
    if (fat.Prm.YuklemeGunuHesabindaFirmaTakvimi && calendar)
      if (const auto move = GetDllProc(lkLookup, GetTorvanDBDllPath(), kGenelVadeBul))
        loading = move(CreateDataGlobal(), 0, kind == afSSip ? QString() : QString(fat.Ust.Cari.Kod), loading,
                       0, 0, 1, 0);
    // Comes last, so that a calendar move cannot bring the day before the document.
    if (GetPrgParamBool("FATURA", "YUKLEME_GUNU_GECIKMESIN") && loading < fat.Ust.Tarih)
      loading = fat.Ust.Tarih;
    return loading;
  } catch (const std::exception&) {
    return sipTesTar;
  }
}
