/*
 * Picks a CONFIGPARAMS column by document kind and reads its yes or no through the query cache,
 * once the version check has passed.
 */
#include "trade/posting/configured_products.h"

#include "core/baselib/trace.h"
#include "core/baselib/versions.h"
#include "database/cache/parameter_cache.h"
#include "database/cache/parameter_row.h"

bool BelgedeKonfigurasyonVarmi(TAltFat kind) {
  ProfilerMark("Kavrel.Uretim.BelgedeKonfigurasyonVarmi");
  if (!IsVersionAtLeast5010()) return false;
  const char* column = kind == afSSip        ? "SIPARIS_KONFIG"
                       : kind == afSatTalep  ? "TALEP_KONFIG"
                       : kind == afSatTeklif ? "TEKLIF_KONFIG"
                                             : nullptr;
  // Kinds without a column answer false before the parameters are read.
  if (!column) return false;
  const ParameterRow row = GetCachedQueryBySQL("CONFIGPARAMS", "SELECT * FROM CONFIGPARAMS");
  return row.Yes(column);
}
