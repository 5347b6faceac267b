#include <QDate>

#include "suite/tsql/engine.h"

// What the capacity planner and its recipe fetch ask the database. Beside each body stands the Oracle text of
// the same routine, which the Oracle installation carries.

namespace {

// Whether a configuration's change of a component applies: H when a rule of TBLCONFIGKURAL keeps it, else E.
// A rule names what it keeps (empty columns match anything): a product group, an alternative group, a base
// product, a component and its variant. OPR in place of the variant asks for an operation line.
// Oracle:
//   CREATE OR REPLACE FUNCTION KSF_KONFIGKURALDEGERGETIR (BAZ VARCHAR2, HAM VARCHAR2, GRUP VARCHAR2,
//   ALTGRUP VARCHAR2, X NUMBER, BAZYAP VARCHAR2, HAMYAP VARCHAR2) RETURN CHAR IS N NUMBER; BEGIN
//     SELECT COUNT(*) INTO N FROM TBLCONFIGKURAL WHERE GECERLI = 'H'
//       AND (GRUP_KODU IS NULL OR GRUP_KODU = GRUP) AND (ALTERNATIFGRUP_KODU IS NULL OR ALTERNATIFGRUP_KODU =
//       ALTGRUP) AND (BAZ_MAMUL_KODU IS NULL OR BAZ_MAMUL_KODU = BAZ) AND (HAM_KODU IS NULL OR HAM_KODU =
//       HAM) AND (HAMYAPKOD IS NULL OR HAMYAPKOD = HAMYAP);
//     RETURN CASE WHEN N > 0 THEN 'H' ELSE 'E' END; END;
QVariant ConfigurationRule(tsql::Call& call) {
  const QVariant kept = call.Scalar(
      "SELECT COUNT(*) FROM TBLCONFIGKURAL WHERE GECERLI = 'H' "
      "AND (ISNULL(GRUP_KODU, '') = '' OR GRUP_KODU = @GRUP) "
      "AND (ISNULL(ALTERNATIFGRUP_KODU, '') = '' OR ALTERNATIFGRUP_KODU = @ALTGRUP) "
      "AND (ISNULL(BAZ_MAMUL_KODU, '') = '' OR BAZ_MAMUL_KODU = @BAZ) "
      "AND (ISNULL(HAM_KODU, '') = '' OR HAM_KODU = @HAM) "
      "AND (ISNULL(HAMYAPKOD, '') = '' OR HAMYAPKOD = @HAMYAP)");
  return QString(kept.toInt() > 0 ? "H" : "E");
}

// The number of the period of the kind (Y, C, A, H, G) that holds the day: 1 for a year, the quarter, the
// month, the ISO week or the day of the year; as the planner's own period numbers are.
int PeriodNumber(const QDate& day, const QString& kind) {
  if (kind == "C") return (day.month() - 1) / 3 + 1;
  if (kind == "A") return day.month();
  if (kind == "H") return day.weekNumber();
  if (kind == "G") return day.dayOfYear();
  return 1;
}

// Oracle: FUNCTION SURECEV (SURE NUMBER, TIP1 NUMBER, TIP2 NUMBER) RETURN NUMBER: SURE in the unit TIP1 (0
//   minutes, 1 hours) in the unit TIP2, as the same CASE.
QVariant DurationIn(tsql::Call& call) {
  const double duration = call.Argument("SURE").toDouble();
  const int from = call.Argument("TIP1").toInt(), to = call.Argument("TIP2").toInt();
  if (from == to) return duration;
  if (from == 1 && to == 0) return duration * 60;
  if (from == 0 && to == 1) return duration / 60;
  return duration;
}

// Oracle: FUNCTION KSF_PERIYOTBUL (TARIH DATE, TIP CHAR, X CHAR) RETURN NUMBER: CASE TIP WHEN 'C' THEN
//   TO_CHAR(TARIH, 'Q') WHEN 'A' THEN TO_CHAR(TARIH, 'MM') WHEN 'H' THEN TO_CHAR(TARIH, 'IW') WHEN 'G' THEN
//   TO_CHAR(TARIH, 'DDD') ELSE 1 END.
QVariant PeriodOfDay(tsql::Call& call) {
  return PeriodNumber(call.Argument("TARIH").toDate(), call.Argument("TIP").toString());
}

// Oracle: FUNCTION KSF_HAFTABUL_ISOWEEK (TARIH DATE, TIP CHAR) RETURN NUMBER: TO_CHAR(TARIH, 'IW').
QVariant IsoWeekOfDay(tsql::Call& call) { return call.Argument("TARIH").toDate().weekNumber(); }

// The columns of a route row.
constexpr char kRouteColumns[] =
    "R.STOK_KODU, R.YAPKOD, S.OLCU_BR1, R.OPNO, R.OPKODU, R.ISTKODU, R.MAK_INCKEYNO, "
    "ISNULL(M.MAKINESAYISI, 1) MAKINESAYISI, R.MAK_DEGER_TIPI, R.URETSURE, R.URETMIK, R.URETSURETIPI, "
    "R.HAZIRLIKSURE, R.HAZIRLIKSURETIPI, R.CEVRIMSURE";
constexpr char kRouteSource[] =
    " FROM TBLURETROTA R LEFT JOIN TBLMAKINE M ON M.INCKEYNO = R.MAK_INCKEYNO "
    "LEFT JOIN TBLSTSABIT S ON S.STOK_KODU = R.STOK_KODU ";

// Oracle: PROCEDURE KSP_ROTABILGISI_HAZIRLIK IS BEGIN DELETE FROM TMPROTAFORKAPASITE; INSERT INTO
//   TMPROTAFORKAPASITE the same SELECT over TBLTEMPTABLE with NVL; END;
// The standard routes of the products in the session's key table.
void PrepareRoutes(tsql::Call& call) {
  call.Execute("DELETE FROM TMPROTAFORKAPASITE");
  call.Execute(QString("INSERT INTO TMPROTAFORKAPASITE SELECT ") + kRouteColumns + kRouteSource +
               "WHERE ISNULL(R.ISEMRINO, '') = '' AND R.ALTERNATIF_KODU = 0 AND EXISTS (SELECT 1 FROM "
               "#TBLTEMPTABLE T WHERE T.STRINGVALUE = R.STOK_KODU AND ISNULL(T.STRINGVALUE2, '') = "
               "ISNULL(R.YAPKOD, ''))");
}

// Oracle: PROCEDURE KSP_ROTABILGISI_FOR_KAPASITE (X NUMBER) IS BEGIN NULL; END; the rows stay in
//   TMPROTAFORKAPASITE, which the caller reads.
void RoutesForCapacity(tsql::Call& call) {
  call.Execute("SELECT * FROM TMPROTAFORKAPASITE ORDER BY STOK_KODU, YAPKOD, OPNO");
}

// Oracle: PROCEDURE KSP_ROTABILGISI_FOR_MRP (...) fills TMPROTAFORMRP with the same SELECT.
// The route of one product: the work order's, else the alternative recipe's, else the standard one.
void RoutesForMrp(tsql::Call& call) {
  call.Execute("DELETE FROM TMPROTAFORMRP");
  const QString own = " WHERE R.STOK_KODU = @STOK_KODU AND ISNULL(R.YAPKOD, '') = @YAPKOD ";
  for (const char* kind :
       {"AND @ISEMRINO <> '' AND R.ISEMRINO = @ISEMRINO",
        "AND @ALTRECNO > 0 AND ISNULL(R.ISEMRINO, '') = '' AND R.ALTERNATIF_KODU = @ALTRECNO",
        "AND ISNULL(R.ISEMRINO, '') = '' AND R.ALTERNATIF_KODU = 0"}) {
    call.Execute(QString("INSERT INTO TMPROTAFORMRP SELECT ") + kRouteColumns +
                 ", ISNULL(R.ISEMRINO, ''), R.ALTERNATIF_KODU, ISNULL(R.REVNO, '')" + kRouteSource + own +
                 kind + " AND NOT EXISTS (SELECT 1 FROM TMPROTAFORMRP)");
  }
  call.Execute("SELECT * FROM TMPROTAFORMRP ORDER BY STOK_KODU, YAPKOD, OPNO");
}

}  // namespace

void AddCapacityRoutines(tsql::Engine& engine) {
  engine.Add(tsql::Procedure{"KSP_ROTABILGISI_HAZIRLIK", "", PrepareRoutes});
  engine.Add(tsql::Procedure{"KSP_ROTABILGISI_FOR_KAPASITE", "@X INT = 0", RoutesForCapacity});
  engine.Add(tsql::Procedure{
      "KSP_ROTABILGISI_FOR_MRP",
      "@ISEMDAHIL1 VARCHAR(15), @ISEMDAHIL2 VARCHAR(15), @ISEMHARIC1 VARCHAR(15), "
      "@ISEMHARIC2 VARCHAR(15), @BASTAR DATETIME, @BITTAR DATETIME, @FABRIKA_KODU VARCHAR(15), "
      "@ISEMRIRECKONTROL VARCHAR(1), @STOK_KODU VARCHAR(35), @YAPKOD VARCHAR(15), "
      "@REVNO VARCHAR(8), @ALTRECNO INT, @ISEMRINO VARCHAR(15)",
      RoutesForMrp});
  engine.Add(tsql::ScalarFunction{"SURECEV", "@SURE DECIMAL(28,8), @TIP1 INT, @TIP2 INT", "DECIMAL(28,8)",
                                  DurationIn});
  engine.Add(tsql::ScalarFunction{"KSF_PERIYOTBUL", "@TARIH DATETIME, @TIP CHAR(1), @X VARCHAR(10)", "INT",
                                  PeriodOfDay});
  engine.Add(
      tsql::ScalarFunction{"KSF_HAFTABUL_ISOWEEK", "@TARIH DATETIME, @TIP CHAR(1)", "INT", IsoWeekOfDay});
  engine.Add(
      tsql::ScalarFunction{"KSF_KONFIGKURALDEGERGETIR",
                           "@BAZ VARCHAR(35), @HAM VARCHAR(35), @GRUP VARCHAR(35), @ALTGRUP VARCHAR(35), "
                           "@X INT, @BAZYAP VARCHAR(15), @HAMYAP VARCHAR(15)",
                           "CHAR(1)", ConfigurationRule});
}
