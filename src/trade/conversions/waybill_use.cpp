/*
 * Searches the stored line rows of the header's customer for the waybill's number under another
 * invoice, taking kind afSPSIrs when the header is a sales invoice and afSPAIrs for every other
 * kind.
 */
#include "trade/conversions/waybill_use.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "trade/engine/document_header.h"

bool FarkliFaturaVarmi(TXQuery& Q, const TUstBilgiler& Ust, const QString& IrsNo) {
  const TAltFat kept = Ust.FtIrSip == afSFat ? afSPSIrs : afSPAIrs;
  Q.SetMasterFields({});
  Q.TableName.clear();
  return Q.RecSQL(SQLWithNoLock(
      "Select Distinct FisNo From Sthar Where Sthar_Ftirsip = " + SQLQuotedStr(QString(KindLetter(kept))) +
      "\nAnd FisNo = " + SQLQuotedStr(IrsNo) + "\nAnd Irsaliye_No <> " + SQLQuotedStr(Ust.FatIrs_No) +
      "\nAnd Sthar_Aciklama = " + SQLQuotedStr(Ust.Cari.Kod)));
}
