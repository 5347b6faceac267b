/*
 * Ties an order to its work orders in two ways: by the order's number in ISEMRI, asked for kind
 * afSSip alone while other kinds answer false without a query, and by the numbers on its lines
 * when statuses are refreshed.
 */
#include "trade/conversions/work_orders.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "production/utilities/production_routines.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

bool IsEmriVarMi(const TGnlFat& fat) {
  if (fat.Ust.FtIrSip != afSSip) return false;
  return TXQuery().RecSQL("SELECT * FROM  ISEMRI " + NoLockHint() +
                          " WHERE  SIPARIS_NO=" + SQLQuotedStr(fat.Ust.FatIrs_No));
}

void IsEmriStatusGuncelle(const TGnlFat& fat) {
  QStringList work_orders;
  for (const auto& line : fat.Kalemler().KlmList())
    if (!work_orders.contains(QString(line->Irsaliyeno))) work_orders << QString(line->Irsaliyeno);
  for (const QString& work_order : work_orders) IsEmriStatusKontrol("0", work_order, "0", "0", "0", 2);
}
