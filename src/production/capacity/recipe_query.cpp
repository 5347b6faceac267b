/*
 * Builds the SQL text that reads one level of recipe lines for a load. The standard, alternative
 * and work-order tables all take the alias STOKURM, and the table that drives the load is joined
 * as MPS, so one select list and one set of joins serve each kind. ReadPlantRestriction queries
 * the database for a plant's depot and branch counts; its result is then passed to
 * CapacityRecipeQuery, which hands it to WorkOrderRestrictionSQL when work orders start the tree.
 * The text also depends on the database in use and on global settings, so the same arguments can
 * give different SQL.
 */
#include "production/capacity/recipe_query.h"

#include <QStringList>

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "production/capacity/capacity_options.h"
#include "production/mrp/mrp_parameters.h"
#include "production/utilities/plants.h"

namespace {

QString IsNull(const QString& expression) { return SQLIsNull(expression, ftString); }
QString IsNullTo(const QString& expression, const QString& value) {
  return SQLIsNullFuncName() + "(" + expression + ", " + value + ")";
}
// Both variants empty, or equal.
QString SameVariant(const QString& left, const QString& right) {
  return "((" + left + " IS NULL AND " + right + " IS NULL) OR " + left + " = " + right + ")";
}
QString Text(const QString& text) { return SQLQuotedStr(text); }

// Empty text is not a number either, so it throws instead of passing as 0, which
// WorkOrderRestrictionSQL would take as no restriction.
int CountOf(const QString& text) {
  bool number = false;
  const int count = text.trimmed().toInt(&number);
  if (!number) throw Exception("'" + text + "' is not a valid integer value");
  return count;
}

// Never returns an empty text: with 1=1 the WHERE clause has a first condition, and whatever
// follows can start with AND.
QString LineKinds(TOprBilType kind) {
  switch (kind) {
    case obtBilesen:
      return "STOKURM.OPR_BIL='B'";
    case obtOperasyon:
      return "STOKURM.OPR_BIL='O'";
    case obtHepsi:
      return "1=1";
    case obtBilesenAndYanUrun:
      return "(STOKURM.OPR_BIL='B' OR STOKURM.OPR_BIL='Y')";
  }
  return "1=1";
}

// The alias has to be one of the TBLESNYAPMAS joins, which the query adds only when variants are
// in use.
QString DescriptionOf(const QString& alias, const QString& name) {
  return SQLOwnerPrefix() + "KSF_YAPACIK(" + IsNull(alias + ".YAPKOD") + ", " +
         Text(QString(GV().EsnekAcikTipi)) + ", " + alias + ".YAPACIK) " + name;
}

}  // namespace

// On SQL Server the # makes this a temporary table of the session, so it has to be filled and read
// on the same connection.
QString WorkTableName() { return IsOracle() ? "TBLTEMPTABLE" : "#TBLTEMPTABLE"; }

// A blank plant keeps the default plant of the struct, and a result without rows keeps its default
// counts.
TPlantRestriction ReadPlantRestriction(const QString& plant) {
  TPlantRestriction restriction;
  if (!plant.trimmed().isEmpty()) restriction.plant = plant;
  TXQuery counts;
  PlantRestrictionCountSQL(restriction.plant, counts);
  counts.Open();
  if (!counts.Eof()) {
    restriction.depots = CountOf(counts["KISITDEPOSAYISI"].AsString());
    restriction.branches = CountOf(counts["KISITSUBESAYISI"].AsString());
  }
  return restriction;
}

// Returns either nothing or a condition starting with AND, so the caller needs a WHERE before it.
// With plant 00000, 2 branches and 0 depots, only the branch test is returned, and it also lets
// through work orders whose branch is NULL.
QString WorkOrderRestrictionSQL(const TPlantRestriction& plant, const QString& branch_column,
                                const QString& depot_column) {
  const bool default_plant = plant.plant == "00000";
  // The %1 is filled with 0 to look up branches and with 1 to look up depots, both in the same
  // table.
  const QString listed = " IN (SELECT SDKOD FROM URMSUBEDEPO" + NoLockHint() +
                         " WHERE SUBEDEPO = %1 AND FABRIKA_KODU = " + Text(plant.plant) + ")";
  const QString branch = "(" + (default_plant ? branch_column + " IS NULL OR " : QString()) + branch_column +
                         listed.arg(0) + ")";
  const QString depot =
      "(" + (default_plant ? depot_column + " = 0 OR " : QString()) + depot_column + listed.arg(1) + ")";
  if (plant.branches == 0 && plant.depots == 0) return QString();
  if (plant.depots == 0) return " AND " + branch;
  if (plant.branches == 0) return " AND " + depot;
  // With both kinds listed, matching one of them is enough; the outer brackets keep the OR from
  // swallowing the conditions before it.
  return " AND (" + branch + " OR " + depot + ")";
}

QString CapacityRecipeQuery(TRecipeLoadKind load, const TCapacityOptions& options,
                            const TPlantRestriction& plant, bool fill_from_requirements) {
  const QString nl = NoLockHint();
  const bool standard = !load.alt && !load.wo;
  const bool revisions = options.RevizyonKontrol;
  const bool variants = GV().EsnekYapVarMi;
  const QString work_table = WorkTableName();
  // Oracle treats '' as NULL, and no comparison with NULL is true, so a real character has to
  // stand for empty there.
  const QString empty = IsOracle() ? " CHR(0) " : "''";
  // The revision that the driving row asks for.
  const QString driving =
      load.temp ? "MPS.STRINGVALUE3" : (!options.UseMPSData && !load.iup ? "MPS.YEDEK" : empty);

  QStringList sql;
  // The revision filter tests YANSITMANO, a column computed in the select list. A WHERE on the
  // same level cannot name it, hence the outer SELECT.
  if (standard && revisions) sql << " SELECT * FROM ( ";
  // DISTINCT drops the repeats that the driving joins can cause. The parent's path and share are
  // among the columns, so a line reached from two parents with different paths still comes back
  // once for each.
  sql << " SELECT DISTINCT STOKURM.MAMUL_KODU, STOKURM.OPNO, STOKURM.HAM_KODU, STOKURM.MIKTAR,STMAM.STOK_ADI "
         "MAMADI, STHAM.STOK_ADI HAMADI,";
  if (variants)
    sql << DescriptionOf("ESNMAM", "MAMYAPACIK") + ", " + DescriptionOf("ESNHAM", "HAMYAPACIK") + ",";
  sql << " ESNMAMUL.XFORMUL_TOPLAMI FORMUL_TOPLAMI_M, STOKURM.INCKEYNO, STOKURM.MAMYAPKOD, "
         "STOKURM.HAMYAPKOD, "
         "STOKURM.MIKTARSABITLE, STMAM.OLCU_BR1 MAM_OLCUBR1, STHAM.OLCU_BR1 HAM_OLCUBR1, ESNSTMAS.MAMULMU, "
         "STOKURM.GECERLILIK_TARIHI, STOKURM.F_YEDEK2, STOKURM.F_YEDEK1, STOKURM.ALTERNATIF_POLITIKASI_MRP, "
         "STOKURM.PLANLAMA_ORANI, STOKURM.ONCELIK, STOKURM.GEC_FLAG, " +
             IsNullTo("ESNSTMAS.OTOREC", "'H'") +
             " HAM_OTOREC, OPR.OPISIM, STOKURM.OPMIK, STOKURM.SETUPSURE, STOKURM.URETSURE, "
             "STOKURM.GECISSURE, "
             "STOKURM.ISTKODU, STOKURM.ISCILIKMAL, STOKURM.DIGERMAL, STOKURM.GENELMAL, STOKURM.OVERLAPMIK, "
             "CAST(STOKURM.ACIKLAMA AS " +
             (IsOracle() ? "VARCHAR2" : "VARCHAR") +
             "(4000)) ACIKLAMA, STOKURM.GECSONBILYAPKOD, STOKURM.GEC_SON_BILESEN, STOKURM.GEC_SON_MIKTAR, "
             "STOKURM.OPKODU, STOKURM.ALTERNATIF_POLITIKASI_DAT, STOKURM.ALTERNATIF_POLITIKASI_ACF, "
             "STOKURM.ALTERNATIF_POLITIKASI_USK, STOKURM.KAYIT_TARIHI, STOKURM.SARFEDILEN_MAMUL, "
             "STOKURM.OPERASYON_UAK, STOKURM.SON_OPERASYON, STOKURM.C_YEDEK2, STOKURM.ISTASYON_KAPASITE, ";
  // Each branch yields the same column names, with constants where its table has no such value, so
  // one reader can take the rows of any load. IE.ONCELIK can be named only in work table loads,
  // because only they join IE.
  if (load.wo)
    sql << " '00000000' GEC_SON_SETNO, 'E' GEC_SON_DURUM, STOKURM.UST_RECETE_ID, " +
               QString(load.temp ? "IE.ONCELIK" : "0") +
               " ALTERNATIF_KODU, 0 BILESEN_ALTERNATIF_KODU, STOKURM.ISEMRINO, '' YANSITMANO, '' SETNO, '' "
               "URM_SETNO, ";
  else if (load.alt)
    sql << " STOKURM.GEC_SON_SETNO, STOKURM.GEC_SON_DURUM, 0 UST_RECETE_ID, STOKURM.ALTERNATIF_KODU, "
           "STOKURM.BILESEN_ALTERNATIF_KODU, '' ISEMRINO, '' YANSITMANO, " +
               (revisions ? driving : QString("''")) + " SETNO, '' URM_SETNO, ";
  else
    sql << " STOKURM.GEC_SON_SETNO, STOKURM.GEC_SON_DURUM, 0 UST_RECETE_ID, 0 ALTERNATIF_KODU, 0 "
           "BILESEN_ALTERNATIF_KODU, '' ISEMRINO, " +
               (revisions ? "CASE WHEN " + IsNull(driving) + " NOT IN (" + empty + ", '00000000') THEN " +
                                IsNull("REV.YANSITMANO") + " ELSE " + driving + " END YANSITMANO, " +
                                driving + " SETNO, "
                          : QString("'' YANSITMANO, '' SETNO, ")) +
               "STOKURM.SETNO URM_SETNO, ";
  // Only work table rows have a parent to pass on; the other loads start the tree with an empty
  // path and a share of 0.
  sql << " STOKURM.STOK_MALIYET, STOKURM.OPR_BIL, STOKURM.MALIYET_YUZDESI, " +
             QString(load.temp ? "MPS.STRINGVALUE4 PARENTSEVIYE, MPS.FLOATVALUE2 PARENTMALIYETYUZDESI"
                               : "'' PARENTSEVIYE, 0 PARENTMALIYETYUZDESI");
  sql << QString(load.wo    ? " FROM ISEMRIREC STOKURM "
                 : load.alt ? " FROM ALTREC STOKURM "
                            : " FROM STOKURM ") +
             nl;
  // An inner join: lines whose product and variant have no ESNSTMAS row are left out. The
  // component's join below is an outer one, as an operation line holds an operation code in
  // HAM_KODU.
  sql << " INNER JOIN ESNSTMAS ESNMAMUL " + nl + " ON (ESNMAMUL.STOKKODU = STOKURM.MAMUL_KODU AND " +
             SameVariant("ESNMAMUL.YAPKOD", "STOKURM.MAMYAPKOD") + ") ";
  sql << " LEFT OUTER JOIN ESNSTMAS " + nl + " ON (ESNSTMAS.STOKKODU = STOKURM.HAM_KODU AND " +
             SameVariant("ESNSTMAS.YAPKOD", "STOKURM.HAMYAPKOD") + ") ";
  sql << " LEFT JOIN STSABIT STMAM " + nl + " ON (STMAM.STOK_KODU = STOKURM.MAMUL_KODU) ";
  sql << " LEFT JOIN STSABIT STHAM " + nl + " ON (STHAM.STOK_KODU = STOKURM.HAM_KODU) ";
  // The operation test belongs in the ON clause; in the WHERE it would remove the component lines
  // instead of leaving their OPISIM null.
  sql << " LEFT JOIN OPERATIONS_KATALOG OPR " + nl + " ON (OPR.OPKODU = STOKURM.HAM_KODU AND " +
             IsNull("STOKURM.OPR_BIL") + " = 'O') ";
  if (variants)
    sql << " LEFT OUTER JOIN TBLESNYAPMAS ESNMAM " + nl + " ON ( STOKURM.MAMYAPKOD = ESNMAM.YAPKOD ) " +
               " LEFT OUTER JOIN TBLESNYAPMAS ESNHAM " + nl + " ON ( STOKURM.HAMYAPKOD = ESNHAM.YAPKOD ) ";

  const QString by_variant = [](const QString& a, const QString& b) { return IsNull(a) + " = " + IsNull(b); }(
                                 "MPS.YAPKOD", "STOKURM.MAMYAPKOD");
  // The work table has general columns: STRINGVALUE is the product, STRINGVALUE2 its variant,
  // FLOATVALUE the alternative number and INTEGERVALUE the parent recipe. STRINGVALUE3 is the work
  // order number in work-order loads but the revision in standard ones, so the rows must be
  // written for the kind of load that reads them.
  if (load.temp) {
    sql << " INNER JOIN " + work_table + " MPS ON (MPS.STRINGVALUE = STOKURM.MAMUL_KODU) AND " +
               IsNull("MPS.STRINGVALUE2") + " = " + IsNull("STOKURM.MAMYAPKOD");
    if (load.alt) sql << " AND (MPS.FLOATVALUE = STOKURM.ALTERNATIF_KODU) ";
    if (load.wo)
      sql << " AND (MPS.STRINGVALUE3 = STOKURM.ISEMRINO) AND (MPS.INTEGERVALUE = " +
                 IsNullTo("STOKURM.UST_RECETE_ID", "0") + ") " + " INNER JOIN ISEMRI IE " + nl +
                 " ON (IE.ISEMRINO=STOKURM.ISEMRINO) ";
    if (standard && revisions)
      sql << " LEFT JOIN TBLREVYANSNO REV " + nl + " ON (REV.REVNO = MPS.STRINGVALUE3 AND KULAMAC = 'R') ";
  } else if (options.UseMPSData) {
    sql << " INNER JOIN MPSTRA MPS " + nl + " ON ((MPS.STOK_KODU = STOKURM.MAMUL_KODU) AND " + by_variant +
               ") ";
    // Here the work table only narrows the plan to the products listed in it; MPS remains the
    // driving table.
    if (fill_from_requirements)
      sql << " INNER JOIN " + work_table + " TMP ON ((TMP.STRINGVALUE = MPS.STOK_KODU) AND " +
                 IsNull("TMP.STRINGVALUE2") + " = " + IsNull("MPS.YAPKOD") + ") ";
  } else if (!load.wo && load.iup) {
    sql << QString(" INNER JOIN ") + (IsOracle() ? "" : "#") +
               "TMPCIZELGEISEMRILIST MPS ON (MPS.STOK_KODU = "
               "STOKURM.MAMUL_KODU) AND " +
               by_variant;
  } else if (!load.wo) {
    sql << " INNER JOIN MRPPLAN MPS " + nl + " ON (MPS.MAMUL_KODU = STOKURM.MAMUL_KODU) AND " + by_variant;
    if (load.alt) sql << " AND (MPS.ALTRECNO = STOKURM.ALTERNATIF_KODU) ";
    if (fill_from_requirements)
      sql << " INNER JOIN " + work_table + " TMP ON ((TMP.STRINGVALUE = MPS.MAMUL_KODU) AND " +
                 IsNull("TMP.STRINGVALUE2") + " = " + IsNull("MPS.YAPKOD") + ") ";
    if (standard && revisions)
      sql << " LEFT JOIN TBLREVYANSNO REV " + nl + " ON (REV.REVNO = MPS.YEDEK AND KULAMAC = 'R') ";
  } else {
    sql << " INNER JOIN ISEMRI MPS " + nl +
               " ON  (MPS.STOK_KODU = STOKURM.MAMUL_KODU) AND (MPS.ISEMRINO = STOKURM.ISEMRINO) AND " +
               by_variant;
  }

  sql << " WHERE ( " + LineKinds(options.ReceteEngineOprBilType) + ") ";
  // These conditions single out the loads driven by MRPPLAN, whose rows are kept per plant.
  if (!load.temp && !options.UseMPSData && !load.wo && TMRPCacheData::IsMultiPlantMRPActive() && !load.iup)
    sql << " AND MPS.FABRIKA_KODU = " + Text(options.FABRIKA_KODU);
  // Work orders are filtered only where they start the tree; deeper levels come through the work
  // table and are not tested again. REWORK needs its own NULL test, since NULL <> 'E' is not true
  // and would drop the row.
  if (load.wo && !load.temp) {
    sql << " AND MPS.KAPALI <> 'E' ";
    if (!LoadMrpPar().ReworklerMGPyeDahilEt) sql << " AND (MPS.REWORK <> 'E' OR MPS.REWORK IS NULL) ";
    // A StartDate of 0 means no date limit.
    if (!load.iup && options.StartDate != 0 && !options.BaslangicTarihiOncesiBelgelerDahilEdilsin)
      sql << " AND (MPS.TESLIM_TARIHI >= " + SQLQuotedStr(DateToSQLStr(options.StartDate)) + " )";
    sql << WorkOrderRestrictionSQL(plant, "MPS.SUBE_KODU", "MPS.DEPO_KODU");
  }
  // Without a YANSITMANO only lines with GEC_FLAG 0 pass. With one, a line counts from its
  // URM_SETNO on, and a GEC_FLAG 1 line ends before its GEC_SON_SETNO, where 00000000 means no
  // end. For example, from 00000003 to 00000007 takes 00000003 to 00000006. The numbers are
  // compared as text, so they need equal width.
  if (standard && revisions)
    sql << QString(IsOracle() ? "   ) A" : "   ) AS A") + " WHERE ((" + IsNull("YANSITMANO") + " = " + empty +
               " AND GEC_FLAG = 0) OR (" + IsNull("YANSITMANO") + " <> " + empty +
               " AND ((GEC_FLAG = 0 AND " + IsNull("URM_SETNO") + " <= " + IsNull("YANSITMANO") +
               ") OR (GEC_FLAG = 1 AND " + IsNull("URM_SETNO") + " <= " + IsNull("YANSITMANO") +
               " AND (GEC_SON_SETNO = '00000000' OR " + IsNull("YANSITMANO") + " < " +
               IsNull("GEC_SON_SETNO") + "))))) ";
  else if (standard)
    sql << " \tAND (STOKURM.GEC_SON_DURUM <> 'K') And (STOKURM.GEC_FLAG = 0) ";
  // The names carry no alias because STOKURM is not visible outside the revision wrapper.
  sql << " ORDER BY MAMUL_KODU, OPNO ";
  return sql.join('\n');
}
