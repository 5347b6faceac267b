#include <QDate>

#include "suite/tsql/engine.h"

// What the MRP run asks the database. Beside each body stands the Oracle text of the same routine, which
// the Oracle installation carries.

namespace {

// Both dates count; a line without a delivery date is due on its own date.
constexpr char kOrderWindow[] =
    "CAST(ISNULL(STHAR_TESTAR, STHAR_TARIH) AS DATE) BETWEEN CAST(@T1 AS DATE) AND CAST(@T2 AS DATE)";
// A variant counts its own lines, an empty one all lines of the stock.
constexpr char kVariant[] = "(@YAPKOD = '' OR ISNULL(YAPKOD, '') = @YAPKOD)";

// Oracle:
//   CREATE OR REPLACE FUNCTION MRP_SIP_BAK (T1 DATE, T2 DATE, STOK VARCHAR2, VARYANT VARCHAR2, FABRIKA
//   VARCHAR2) RETURN NUMBER IS R NUMBER; BEGIN
//     SELECT NVL(SUM(STHAR_GCMIK - NVL(FIRMA_DOVTUT, 0)), 0) INTO R FROM TBLSIPATRA
//     WHERE STHAR_FTIRSIP = '7' AND STOK_KODU = STOK AND NVL(STHAR_HTUR, ' ') <> 'K'
//       AND STHAR_GCMIK > NVL(FIRMA_DOVTUT, 0) AND (VARYANT IS NULL OR NVL(YAPKOD, ' ') = VARYANT)
//       AND TRUNC(NVL(STHAR_TESTAR, STHAR_TARIH)) BETWEEN TRUNC(T1) AND TRUNC(T2);
//     RETURN R; END;
QVariant OpenPurchaseOrders(tsql::Call& call) {
  return call
      .Scalar(
          QString("SELECT ISNULL(SUM(STHAR_GCMIK - ISNULL(FIRMA_DOVTUT, 0)), 0) FROM TBLSIPATRA "
                  "WHERE STHAR_FTIRSIP = '7' AND STOK_KODU = @STOK_KODU AND ISNULL(STHAR_HTUR, '') <> 'K' "
                  "AND STHAR_GCMIK > ISNULL(FIRMA_DOVTUT, 0) AND ") +
          kVariant + " AND " + kOrderWindow)
      .toDouble();
}

// Oracle:
//   CREATE OR REPLACE FUNCTION MRP_ISEM_BAK (T1 DATE, T2 DATE, STOK VARCHAR2, ACIK CHAR, ISEMNO1 VARCHAR2,
//     ISEMNO2 VARCHAR2, HARIC1 VARCHAR2, HARIC2 VARCHAR2, VARYANT VARCHAR2, FABRIKA VARCHAR2)
//   RETURN NUMBER IS R NUMBER; BEGIN
//     SELECT NVL(SUM(MIKTAR - URETILEN), 0) INTO R FROM TBLISEMRI
//     WHERE STOK_KODU = STOK AND KAPALI <> 'E' AND MIKTAR > URETILEN
//       AND (VARYANT IS NULL OR NVL(YAPKOD, ' ') = VARYANT)
//       AND TRUNC(NVL(TESLIM_TARIHI, TARIH)) BETWEEN TRUNC(T1) AND TRUNC(T2)
//       AND (ISEMNO1 IS NULL OR ISEMRINO >= ISEMNO1) AND (ISEMNO2 IS NULL OR ISEMRINO <= ISEMNO2)
//       AND NOT (HARIC1 IS NOT NULL AND ISEMRINO >= HARIC1 AND (HARIC2 IS NULL OR ISEMRINO <= HARIC2))
//       AND (FABRIKA IS NULL OR NVL(FABRIKA_KODU, ' ') = FABRIKA);
//     RETURN R; END;
QVariant OpenWorkOrders(tsql::Call& call) {
  return call
      .Scalar(
          QString("SELECT ISNULL(SUM(MIKTAR - URETILEN), 0) FROM TBLISEMRI WHERE STOK_KODU = @STOK_KODU "
                  "AND KAPALI <> 'E' AND MIKTAR > URETILEN AND ") +
          kVariant +
          " AND CAST(ISNULL(TESLIM_TARIHI, TARIH) AS DATE) BETWEEN CAST(@T1 AS DATE) AND CAST(@T2 AS DATE) "
          "AND (@ISEMNO1 = '' OR ISEMRINO >= @ISEMNO1) AND (@ISEMNO2 = '' OR ISEMRINO <= @ISEMNO2) "
          "AND NOT (@HARIC1 <> '' AND ISEMRINO >= @HARIC1 AND (@HARIC2 = '' OR ISEMRINO <= @HARIC2)) "
          "AND (@FABRIKA = '' OR ISNULL(FABRIKA_KODU, '') = @FABRIKA)")
      .toDouble();
}

// Oracle: MRP_TALEP_BAK is MRP_SIP_BAK over TBLTEKLIFTRA with STHAR_FTIRSIP = 'C' (purchase requests).
QVariant OpenRequests(tsql::Call& call) {
  return call
      .Scalar(
          QString("SELECT ISNULL(SUM(STHAR_GCMIK - ISNULL(FIRMA_DOVTUT, 0)), 0) FROM TBLTEKLIFTRA "
                  "WHERE STHAR_FTIRSIP = 'C' AND STOK_KODU = @STOK_KODU AND ISNULL(STHAR_HTUR, '') <> 'K' "
                  "AND STHAR_GCMIK > ISNULL(FIRMA_DOVTUT, 0) AND ") +
          kVariant + " AND " + kOrderWindow)
      .toDouble();
}

// The purchase orders of the stock with the supplier since the start of the rating period.
// Oracle: FUNCTION MRP_TOP_SAT_SIP (BASTAR DATE, STOK VARCHAR2, VARYANT VARCHAR2, CARI VARCHAR2, FABRIKA
// VARCHAR2)
//   RETURN NUMBER: SELECT NVL(SUM(STHAR_GCMIK), 0) FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '7' AND STOK_KODU =
//   STOK AND STHAR_ACIKLAMA = CARI AND STHAR_TARIH >= BASTAR AND (VARYANT IS NULL OR NVL(YAPKOD, ' ') =
//   VARYANT).
QVariant OrderedInPeriod(tsql::Call& call) {
  return call
      .Scalar(
          QString(
              "SELECT ISNULL(SUM(STHAR_GCMIK), 0) FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '7' "
              "AND STOK_KODU = @STOK_KODU AND STHAR_ACIKLAMA = @CARI_KOD AND STHAR_TARIH >= @BASTAR AND ") +
          kVariant)
      .toDouble();
}

// What is on order with the supplier for delivery in a numbered period of a year; an ISO week belongs to its
// ISO year.
// Oracle: FUNCTION KSP_MRPDONEMSIPARIS (...) RETURN NUMBER: the open quantity as in MRP_SIP_BAK of the
// supplier,
//   between the period's first and last day (weeks from the Monday of TRUNC(TO_DATE(YIL || '0104',
//   'YYYYMMDD'), 'IW')).
QVariant OrderedForPeriod(tsql::Call& call) {
  const QString kind = call.Argument("PERIYOT").toString();
  const int year = call.Argument("YIL").toInt(), number = call.Argument("DONEM").toInt();
  QDate from(year, 1, 1), to(year, 12, 31);
  if (kind == "A") {
    from = QDate(year, number, 1);
    to = from.addMonths(1).addDays(-1);
  } else if (kind == "C") {
    from = QDate(year, (number - 1) * 3 + 1, 1);
    to = from.addMonths(3).addDays(-1);
  } else if (kind == "H") {
    const QDate fourth(year, 1, 4);
    from = fourth.addDays(1 - fourth.dayOfWeek()).addDays(7 * (number - 1));
    to = from.addDays(6);
  } else if (kind == "G") {
    from = to = QDate(year, 1, 1).addDays(number - 1);
  }
  return call
      .Scalar(QString("SELECT ISNULL(SUM(STHAR_GCMIK - ISNULL(FIRMA_DOVTUT, 0)), 0) FROM TBLSIPATRA "
                      "WHERE STHAR_FTIRSIP = '7' AND STOK_KODU = @STOK_KODU AND STHAR_ACIKLAMA = @CARI_KOD "
                      "AND ISNULL(STHAR_HTUR, '') <> 'K' AND ") +
                  kVariant + " AND CAST(ISNULL(STHAR_TESTAR, STHAR_TARIH) AS DATE) BETWEEN :from AND :to",
              {{"from", from.toString(Qt::ISODate)}, {"to", to.toString(Qt::ISODate)}})
      .toDouble();
}

// One level of a recipe, in the columns that the recipe engine reads: of the standard recipe, or of an
// alternative one.
QString RecipeLevel(const QString& where, const QString& table = "TBLSTOKURM") {
  return "SELECT R.MAMUL_KODU, R.MAMYAPKOD, R.HAM_KODU, ST.OLCU_BR1 H_OLCU_BR1, R.HAMYAPKOD, R.OPNO, "
         "R.GEC_SON_SETNO, R.GECERLILIK_TARIHI, R.MIKTAR, R.MIKTARSABITLE, R.GEC_SON_DURUM, R.F_YEDEK2 "
         "SABITFIREMIK, "
         "R.F_YEDEK1 FIREMIK, R.ALTERNATIF_POLITIKASI_MRP, R.PLANLAMA_ORANI, R.ONCELIK, R.INCKEYNO, "
         "0 UST_RECETE_ID, R.INCKEYNO RECETE_ID, R.BILESEN_ALTERNATIF_KODU, R.OPR_BIL, R.OTOREC "
         "FROM " +
         table + " R LEFT JOIN TBLSTSABIT ST ON ST.STOK_KODU = R.HAM_KODU AND R.OPR_BIL = 'B' " + where +
         " ORDER BY R.MAMUL_KODU, R.HAM_KODU";
}

// Oracle: PROCEDURE CALLRECETEGETIR (...) IS BEGIN DELETE FROM STOKURMTMP; INSERT INTO STOKURMTMP
// (MAMUL_KODU,
//   MAMYAPKOD, HAM_KODU, HAMYAPKOD, MIKTAR, MIKTARSABITLE, OPNO, OPR_BIL, GECERLILIK_TARIHI, GEC_SON_SETNO,
//   GEC_SON_DURUM, F_YEDEK1, F_YEDEK2, ALTERNATIF_POLITIKASI_MRP, PLANLAMA_ORANI, ONCELIK,
//   BILESEN_ALTERNATIF_KODU) SELECT the same columns FROM TBLSTOKURM WHERE MAMUL_KODU = P_MAMUL AND
//   NVL(MAMYAPKOD, ' ') = NVL(P_YAPKOD, ' '), from TBLALTREC with ALTERNATIF_KODU = P_ALTRECNO when that is
//   above 0; END;
void FetchRecipe(tsql::Call& call) {
  const QString product = "WHERE R.MAMUL_KODU = @MAMUL_KODU AND ISNULL(R.MAMYAPKOD, '') = @MAMYAPKOD";
  if (call.Argument("ALTRECNO").toInt() > 0)
    call.Execute(RecipeLevel(product + " AND R.ALTERNATIF_KODU = @ALTRECNO", "TBLALTREC"));
  else
    call.Execute(RecipeLevel(product));
}

// Oracle: PROCEDURE KSP_CALLISEMRIRECETEGETIR (...) fills STOKURMTMP as CALLRECETEGETIR does, for the product
//   of the work order P_ISEMRINO.
void FetchWorkOrderRecipe(tsql::Call& call) {
  call.Execute(
      RecipeLevel("JOIN TBLISEMRI I ON I.STOK_KODU = R.MAMUL_KODU AND ISNULL(I.YAPKOD, '') = "
                  "ISNULL(R.MAMYAPKOD, '') WHERE I.ISEMRINO = @ISEMRINO"));
}

// Oracle: FUNCTION ISEMRISTATUSGETIR (...) RETURN CHAR with the same CASE over TBLISEMRI.
// K when the work order has produced all it was for, the letter asked for while it is open, I (nothing to
// write) when there is no such order.
QVariant WorkOrderStatus(tsql::Call& call) {
  const QVariant done = call.Scalar(
      "SELECT CASE WHEN URETILEN >= MIKTAR OR KAPALI = 'E' THEN 1 ELSE 0 END "
      "FROM TBLISEMRI WHERE ISEMRINO = @ISEMRINO");
  if (!done.isValid()) return QString("I");
  return done.toInt() == 1 ? QString("K") : call.Argument("DURUM").toString();
}

// What a customer's order line has reserved of its product in the warehouse, and what else is free there.
// Oracle: a pipelined FUNCTION KSF_MUSSIPREZERVEMAMULBAKIYE (...) RETURN a table of (REZERVE_MIKTAR,
//   SERBEST_MIKTAR) that pipes the one row of the same two sums.
void ReservedForOrder(tsql::Call& call) {
  call.Execute(
      "SELECT ISNULL((SELECT SUM(MIKTAR) FROM TBLISEMRIREZERVESTOK WHERE BELGENO = @SIPNO AND SIRA = "
      "@SIPKONT "
      "AND STOK_KODU = @STOK_KODU AND ISNULL(YAPKOD, '') = @YAPKOD), 0) REZERVE_MIKTAR, "
      "ISNULL((SELECT SUM(TOP_GIRIS_MIK - TOP_CIKIS_MIK) FROM TBLSTOKPH WHERE STOK_KODU = @STOK_KODU "
      "AND ISNULL(YAPKOD, '') = @YAPKOD AND DEPO_KODU = @DEPO_KODU), 0) - ISNULL((SELECT SUM(MIKTAR) FROM "
      "TBLISEMRIREZERVESTOK WHERE STOK_KODU = @STOK_KODU AND ISNULL(YAPKOD, '') = @YAPKOD), 0) "
      "SERBEST_MIKTAR");
}

// The columns of a CARISTOK level under its prefix.
QString Level(const QString& alias, const QString& prefix, bool with_account_fields) {
  QStringList columns;
  for (const char* column : {"MINSIPARISMIKTARI", "LOT_SIZE", "NAKLIYE_SURESI", "YUKLEME_GUNU",
                             "TEDARIK_SURESI", "KAPASITE", "TEDARIK_MIKTARI"})
    columns << "ISNULL(" + alias + "." + column + ", 0) " + prefix + column;
  for (const char* column : {"SIPARIS_POLITIKA", "YUKLEME_PERIYOD_TIPI", "HABER_PERIYOD_TIPI", "EXTRAINFO"})
    columns << "ISNULL(" + alias + "." + column + ", '') " + prefix + column;
  columns << "ISNULL(" + alias + ".KAPASITEPERYOTTIPI, '') KAPASITEPERYOTTIPI" + prefix;
  columns << "ISNULL(" + alias + ".KAPASITE, 0) KAPASITE" + prefix;
  columns << "CASE WHEN @YONTEM = 'K' AND " + alias + ".INCKEYNO IS NOT NULL THEN 32767 ELSE ISNULL(" +
                 alias + ".ONCELIK, 0) END ONCELIK" + prefix;
  columns << "CASE WHEN @YONTEM = 'K' THEN NULL ELSE " + alias + ".BASTAR END BASTAR" + prefix;
  if (with_account_fields) columns << "ISNULL(" + alias + ".FASON, 'H') AFASON";
  return columns.join(", ");
}

// The rows of the CARISTOK view that the session sees, read from the table so that its index on the stock
// holds.
QString Visible(const QString& alias) {
  return "(DBO.KSF_ISLETME() = 0 OR (" + alias + ".ISLETME_KODU IN (-1, DBO.KSF_ISLETME()) AND (" + alias +
         ".SUBE_KODU IN (-1, DBO.KSF_SUBE()) OR DBO.KSF_MERKEZMI() = 'E')))";
}

// Oracle: PROCEDURE KSP_PLANKAYITLARI (...) fills OUTPLANTABLE with the rows of the same SELECT, NVL in place
// of ISNULL and ' ' for the empty code. The planning rows of a stock and variant: first the stock's own (the
// plant, for what it makes), then one for each supplier row. Each row carries the stock's own settings (C)
// and its variant master (E).
void PlanningRows(tsql::Call& call) {
  const QString own_level =
      "C.STOK_KODU = @STOK_KODU AND ISNULL(C.YAPKOD, '') = @YAPKOD AND C.CARI_KOD IS NULL AND " +
      Visible("C");
  const QString header =
      "ISNULL(C.ASGARI_STOK, 0) CASGARI_STOK, ISNULL(C.AZAMI_STOK, 0) AZAMI_STOK, "
      "ISNULL(E.MAMULMU, 'H') ESNMAMULMU, CASE WHEN E.STOKKODU IS NULL THEN 'H' ELSE "
      "ISNULL(NULLIF(E.STOK_PLANLANACAK, ''), 'E') END ESNSTOK_PLANLANACAK, ISNULL(E.FORMUL_TOPLAMI, 1) "
      "ESNFORMUL_TOPLAMI, ISNULL(E.OTOREC, 'H') OTOREC, @YAPKOD YAPKOD, ISNULL(C.ORANLAMA_DONEMI, 0) "
      "ORANLAMA_DONEMI, ISNULL(C.SAT_SIP_YONTEM, 'V') SAT_SIP_YONTEM, ISNULL(C.ISEMRI_YONTEM, 'V') "
      "ISEMRI_YONTEM, "
      "ISNULL(C.TEDARIK_SURESI, 0) CTEDARIK_SURESI2";
  const QString joins =
      " LEFT JOIN TBLESNSTMAS E ON E.STOKKODU = @STOK_KODU AND ISNULL(E.YAPKOD, '') = @YAPKOD"
      " LEFT JOIN TBLCARISTOK C ON " +
      own_level;
  const QString total =
      "(SELECT ISNULL(SUM(T.DAGITIM_ORANI), 0) FROM TBLCARISTOK T WHERE T.STOK_KODU = @STOK_KODU AND "
      "ISNULL(T.YAPKOD, '') = @YAPKOD AND " +
      Visible("T") + ")";
  const QString own =
      "SELECT 0 SIRA, 100 - " + total +
      " ADAGITIM_ORANI, CASE WHEN E.MAMULMU = 'E' THEN 1 ELSE 0 END EMAMULMU, "
      "ISNULL(C.CARI_KOD, '') BCARI_KOD, ISNULL(A.FASON_ISEMRI, 'H') FASON_ISEMRI, " +
      Level("A", "A", true) + ", " + Level("B", "B", false) + ", " + Level("C", "C", false) + ", " + header +
      " FROM (SELECT 1 X) D" + joins +
      " LEFT JOIN TBLCARISTOK A ON A.STOK_KODU = @STOK_KODU AND ISNULL(A.YAPKOD, '') = @YAPKOD AND "
      "ISNULL(A.CARI_KOD, '') = ISNULL(E.STOK_SATICI_KODU, '') AND " +
      Visible("A") + " LEFT JOIN TBLCARISTOK B ON B.STOK_KODU = '' AND B.CARI_KOD = E.STOK_SATICI_KODU AND " +
      Visible("B") + " WHERE E.STOKKODU IS NOT NULL OR C.INCKEYNO IS NOT NULL";
  const QString suppliers =
      "SELECT 1 SIRA, ISNULL(A.DAGITIM_ORANI, 0) ADAGITIM_ORANI, 0 EMAMULMU, A.CARI_KOD BCARI_KOD, "
      "ISNULL(A.FASON_ISEMRI, 'H') FASON_ISEMRI, " +
      Level("A", "A", true) + ", " + Level("B", "B", false) + ", " + Level("C", "C", false) + ", " + header +
      " FROM TBLCARISTOK A" + joins +
      " LEFT JOIN TBLCARISTOK B ON B.STOK_KODU = '' AND B.CARI_KOD = A.CARI_KOD AND " + Visible("B") +
      " WHERE A.STOK_KODU = @STOK_KODU AND ISNULL(A.YAPKOD, '') = @YAPKOD AND ISNULL(A.CARI_KOD, '') <> '' "
      "AND " +
      Visible("A");
  call.Execute("SELECT * FROM (" + own + " UNION ALL " + suppliers +
               ") P ORDER BY SIRA, ONCELIKA, ONCELIKB, ONCELIKC, BASTARA, BASTARB, BASTARC, BCARI_KOD DESC");
}

}  // namespace

void AddMrpRoutines(tsql::Engine& engine) {
  constexpr char kWindow[] = "@T1 DATETIME, @T2 DATETIME, @STOK_KODU VARCHAR(35)";
  engine.Add(tsql::ScalarFunction{"MRP_SIP_BAK",
                                  QString(kWindow) + ", @YAPKOD VARCHAR(15), @FABRIKA VARCHAR(15)",
                                  "DECIMAL(28,8)", OpenPurchaseOrders});
  engine.Add(tsql::ScalarFunction{"MRP_ISEM_BAK",
                                  QString(kWindow) +
                                      ", @ACIK CHAR(1), @ISEMNO1 VARCHAR(15), @ISEMNO2 VARCHAR(15), "
                                      "@HARIC1 VARCHAR(15), @HARIC2 VARCHAR(15), @YAPKOD VARCHAR(15), "
                                      "@FABRIKA VARCHAR(15)",
                                  "DECIMAL(28,8)", OpenWorkOrders});
  engine.Add(tsql::ScalarFunction{"MRP_TALEP_BAK",
                                  QString(kWindow) + ", @YAPKOD VARCHAR(15), @FABRIKA VARCHAR(15)",
                                  "DECIMAL(28,8)", OpenRequests});
  engine.Add(tsql::ScalarFunction{"MRP_TOP_SAT_SIP",
                                  "@BASTAR DATETIME, @STOK_KODU VARCHAR(35), @YAPKOD VARCHAR(15), "
                                  "@CARI_KOD VARCHAR(15), @FABRIKA VARCHAR(15)",
                                  "DECIMAL(28,8)", OrderedInPeriod});
  engine.Add(tsql::ScalarFunction{"KSP_MRPDONEMSIPARIS",
                                  "@STOK_KODU VARCHAR(35), @YAPKOD VARCHAR(15), @CARI_KOD VARCHAR(15), "
                                  "@PERIYOT CHAR(1), @YIL INT, @DONEM INT, @ACIK INT",
                                  "DECIMAL(28,8)", OrderedForPeriod});
  engine.Add(tsql::Procedure{"KSP_PLANKAYITLARI",
                             "@STOK_KODU VARCHAR(35), @YAPKOD VARCHAR(15), @TARIH DATETIME, @YONTEM CHAR(1)",
                             PlanningRows});
  engine.Add(
      tsql::Procedure{"RECETEGETIR",
                      "@MAMUL_KODU VARCHAR(35), @MAMYAPKOD VARCHAR(15), @SEVIYE INT, @DETAY INT, "
                      "@REVNO VARCHAR(8), @TIP CHAR(1), @P1 CHAR(1), @P2 CHAR(1), @X1 INT, @X2 INT, "
                      "@X3 INT = 0, @CONFIGMAS_ID INT = 0, @P3 CHAR(1) = 'H', @X4 INT = 1, @ALTRECNO INT = 0",
                      FetchRecipe});
  engine.Add(
      tsql::Procedure{"KSP_ISEMRIRECETEGETIR",
                      "@ISEMRINO VARCHAR(15), @MAMUL_KODU VARCHAR(35), @MAMYAPKOD VARCHAR(15), @SEVIYE INT, "
                      "@DETAY INT, @TIP CHAR(1), @P1 CHAR(1), @X1 INT, @X2 INT, @X3 INT = 0",
                      FetchWorkOrderRecipe});
  engine.Add(tsql::ScalarFunction{"ISEMRISTATUSGETIR",
                                  "@ISEMRINO VARCHAR(15), @A VARCHAR(50), @B VARCHAR(50), @C VARCHAR(50), "
                                  "@DURUM CHAR(1)",
                                  "CHAR(1)", WorkOrderStatus});
  engine.Add(
      tsql::TableFunction{"KSF_MUSSIPREZERVEMAMULBAKIYE",
                          "@STOK_KODU VARCHAR(35), @YAPKOD VARCHAR(15), @SIPNO VARCHAR(15), @SIPKONT INT, "
                          "@DEPO_KODU INT",
                          "REZERVE_MIKTAR DECIMAL(28,8), SERBEST_MIKTAR DECIMAL(28,8)", ReservedForOrder});
}
