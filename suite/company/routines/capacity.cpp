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

}  // namespace

void AddCapacityRoutines(tsql::Engine& engine) {
  engine.Add(
      tsql::ScalarFunction{"KSF_KONFIGKURALDEGERGETIR",
                           "@BAZ VARCHAR(35), @HAM VARCHAR(35), @GRUP VARCHAR(35), @ALTGRUP VARCHAR(35), "
                           "@X INT, @BAZYAP VARCHAR(15), @HAMYAP VARCHAR(15)",
                           "CHAR(1)", ConfigurationRule});
}
