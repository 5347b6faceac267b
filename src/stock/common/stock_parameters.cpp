/*
 * Maps the cost method letter of the cached stock parameter row to an index, with 0 for a letter
 * it doesn't know, and inserts that row when the cache finds none.
 */
#include "stock/common/stock_parameters.h"

#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"

int MaliyetTipiIndex() {
  switch (GetCachedQuery(PRM_STOK).Letter("C_YEDEK3", u'A').unicode()) {
    case u'A':  // the monthly weighted average
      return 18;
    case u'F':  // FIFO
      return 2;
    case u'L':  // LIFO
      return 3;
    default:
      return 0;
  }
}

void EnsureStokParamRow() {
  if (GetCachedQuery(PRM_STOK).Found()) return;
  ExecuteSQL(
      "insert into stokparam (ISLETME_KODU,MIK_HANE,SATICI,ING_ISIM,OZEL_MALIYET,BASLIK1,BASLIK2,BASLIK3,"
      "BASLIK4,BASLIK5,BASLIK6,BASLIK7,BASLIK8,FIELD_SEC) values "
      "(#0,0,'H','H','H','','','','','','','','','H')",
      GV().Isletme_Kodu);
  // Without this the cached query would still show no row.
  RefreshCachedQuery(PRM_STOK);
}
