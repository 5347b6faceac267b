#include "trade/conversions/work_orders.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "trade/engine/document.h"

bool IsEmriVarMi(const TGnlFat& fat) {
  if (fat.Ust.FtIrSip != afSSip) return false;
  return TXQuery().RecSQL("SELECT * FROM  ISEMRI " + NoLockHint() +
                          " WHERE  SIPARIS_NO=" + SQLQuotedStr(fat.Ust.FatIrs_No));
}
