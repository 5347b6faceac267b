/*
 * Answers whether warehouse and quality control settings let a document or line go on. The answers
 * come from parameter tables and switches, read afresh or from the parameter cache, and nothing is
 * written. In the two quality checks true means that nothing holds the document back, and a
 * missing setting mostly leads to true. KaliteKontrolOnayKontrol is the longest path: it first
 * rules out lines that need no inspection and only then looks for a result.
 */
#include "trade/library/warehouse_checks.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "stock/balance/warehouse_switches.h"
#include "trade/engine/document_line.h"

namespace {

QString LetterOf(TAltFat kind) { return SQLQuotedStr(QString(KindLetter(kind))); }

// Whether the customer's stock is to be inspected: by the group matching, or by the inspection list.
bool InspectionCalledFor(const QString& customer, const QString& stock) {
  const bool groups = GetPrgParamBool("FATURA", "KALITE_STOKGRUP_ESLESME_KONTROLEDILSIN");
  const QString table = groups ? "KKCARISTOK" : "KKCARISTOKMUAYENE";
  const QString column = groups ? "GRUPKODU" : "MYNKODU";
  QString tail = " INNER JOIN KKDEP ON (" + table +
                 ".DEPKODU = KKDEP.KOD) WHERE KKDEP.DEPARTMANTIPI = " + SQLQuotedStr("SA") + " AND " + table +
                 ".AKTIF = " + SQLQuotedStr("E");
  if (!groups) tail += " AND " + table + ".C_YEDEK1 =" + SQLQuotedStr("E");
  const QString head = "SELECT " + column + " FROM " + table + tail + " ";
  // Three kinds of row count: the customer with no stock named, the stock with no customer named,
  // and the exact pair. The search stops at the first hit.
  const bool found =
      QueryExists(head + "AND CARIKODU=" + SQLQuotedStr(customer) + " AND STOKKODU IS NULL") ||
      QueryExists(head + "AND STOKKODU=" + SQLQuotedStr(stock) + " AND CARIKODU IS NULL") ||
      QueryExists(head + "AND CARIKODU =" + SQLQuotedStr(customer) + " AND STOKKODU =" + SQLQuotedStr(stock));
  // The two tables work in opposite ways. A hit in the group table calls for inspection, while a
  // hit in the inspection list lifts it, so there a stock without a row is inspected.
  return groups ? found : !found;
}

}  // namespace

bool DepoSeriTakibiVarmi(int warehouse, bool skip) {
  if (skip) return true;
  const TXQuery row(SQLWithNoLock("Select C_Yedek1 From StokDP\r\nWhere Depo_Kodu = #0"), warehouse);
  // A warehouse without a row counts as tracked; only a value starting with E turns tracking off.
  return !row.Found() || !row["C_YEDEK1"].AsString().startsWith(u'E');
}

bool DepoEksiBakiyeIzinli(int warehouse, int branch) {
  return DepoEksiBakiyeBilgisi(warehouse, branch).watched;
}

QString TekDegerSorgula(int warehouse) {
  return QueryString(SQLWithNoLock(" SELECT DEPO_ISMI CLC_DEPO_ISMI FROM STOKDP  WHERE DEPO_KODU =  #0"),
                     warehouse);
}

bool KKSeriParametreKontrol(TAltFat kind, TFatTip type) {
  // Only purchase delivery notes and purchase invoice returns are checked; for returns IADEDEKK
  // must also be E.
  const bool purchase_return = kind == afAFat && type == ftIade;
  if (kind != afAIrs && !purchase_return) return true;
  try {
    const TXQuery row("SELECT KKSERINEREDE,IADEDEKK FROM KKPARAM");
    if (!row.Found()) return true;
    // An empty setting reads as Z, which passes, since only K gives false.
    const QChar where = FirstCharOr(row["KKSERINEREDE"].AsString(), u'Z');
    if (kind == afAIrs) return where != u'K';
    if (FirstCharOr(row["IADEDEKK"].AsString(), u'H') != u'E') return true;
    return where != u'K';
  } catch (const Exception&) {
    // A failing read of the parameters lets the document through.
    return true;
  }
}

bool KaliteKontrolOnayKontrol(const TGnlKalem& line, TFatTip type, bool look_up_key) {
  const QString applies = type == ftIade ? "SELECT * FROM KKPARAM WHERE IADEDEKK = " + SQLQuotedStr("E")
                                         : "SELECT * FROM KKPARAM WHERE SATINALMADAKK = " + SQLQuotedStr("E");
  if (!QueryExists(applies)) return true;
  // A line whose warehouse belongs to no SA department needs no inspection.
  if (!QueryExists(
          "SELECT KOD FROM KKDEP WHERE DEPARTMANTIPI = " + SQLQuotedStr("SA") + "\r\nAND DEPOKODU = #0",
          line.DEPO_KODU))
    return true;
  const QString customer = line.STra_ACIK;
  const QString stock = line.STra_KOD;
  if (!InspectionCalledFor(customer, stock)) return true;

  int key = line.IncKeyNo;
  // The key normally comes from the line; on request it is looked up from the stored delivery note
  // row by number, customer and row order.
  if (look_up_key)
    key = QueryInt(" SELECT INCKEYNO FROM STHAR WHERE FISNO = $0 AND (STHAR_FTIRSIP = " + LetterOf(afSAIrs) +
                       " OR STHAR_FTIRSIP = " + LetterOf(afSPAIrs) +
                       ") AND STHAR_CARIKOD = $1 AND STRA_IRSKONT = #2",
                   QString(line.Irsaliyeno), QString(line.STra_CARI_KOD), line.Stra_IrsKont);
  // A record counts only with a nonzero accepted, conditionally accepted or rejected quantity and
  // a lot decision other than H. The null function's name is put in at #4, so an empty decision
  // reads as H.
  const TXQuery result(
      "SELECT KKNO,KABULRED FROM KKMAS\r\nLEFT OUTER JOIN KKREDKABUL ON (KOD = KABULREDKODU)\r\nWHERE\r\n"
      "IRSALIYENO = $0\r\nAND STOKKODU = $1\r\nAND STHAR_ACIKLAMA = $2\r\nAND STHAR_HTUR = 'H'\r\n"
      "AND ( ((KKMAS.KABULMIKTAR <>0 ) OR (KKMAS.SKABULMIK <> 0)  ) OR (KKMAS.REDMIKTAR <> 0) ) \r\n"
      "AND #4(TUM_PARTI_KABUL_RED,'H') <> 'H' \r\nAND INCKEYNO=#3",
      QString(line.Irsaliyeno), stock, customer, key, SQLIsNullFuncName().trimmed());
  // A matching record without a KKNO still gives false.
  if (result.Found()) return !result["KKNO"].AsString().isEmpty();
  // Without a result either of two settings can hold the line: the program parameter here or the
  // quality control parameter below.
  if (GetPrgParamBool("FATURA", "KALITE_ZORUNLU")) return false;
  return GetCachedQuery(PRM_KALKONT).Letter("IRS_KKONT_ZORUNLU") != u'E';
}
