#include "production/utilities/production_parameters.h"

#include "core/baselib/sql_dialect.h"
#include "database/cache/parameter_cache.h"

TUrmPar UrmParHazirla(bool renew) {
  if (renew) RefreshCachedQuery(PRM_URETIM);
  const ParameterRow row = GetCachedQuery(PRM_URETIM);
  return {.MaliyetSifirOldugundaAlisFiyat1eGoreMaliyetHesapla = row.Yes("MALIYET_ALISFIYAT1"),
          .MALIYETYUZDEKULLAN = row.Has("MALIYETYUZDEKULLAN") && row.Yes("MALIYETYUZDEKULLAN")};
}

QString AnahtarBirlestir(const QString& first, const QString& second) {
  return DBUpperCase(first).trimmed() + "|#|" + DBUpperCase(second).trimmed();
}
