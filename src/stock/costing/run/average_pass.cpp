/*
 * Lists the SQL that costs the movements of one branch and period at their weighted average; the
 * caller runs it in the order given. Return receipts are marked first, averages are stored on the
 * cards and variants, cost rows of the period are filled from them, and at last the movements take
 * their cost. Each step reads what an earlier one has stored, so none can be moved freely. Under
 * project costing the averages that reach the movements come from the cost rows instead. A
 * read-only step still stores averages but leaves the movements alone.
 */
#include "stock/costing/run/average_pass.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "stock/costing/run/joined_update.h"

namespace {

const QString kReturnReceipts = " AND STHAR.STHAR_GCKOD = 'G' AND STHAR.STHAR_HTUR IN ('L', 'M')";
const QString kIssues = " AND STHAR.STHAR_GCKOD = 'C'";

class AveragePass {
 public:
  explicit AveragePass(const BranchStep& step)
      : step_(step),
        by_variant_(step.settings.YapKodBazindaMaliyet),
        by_project_(step.settings.ProjeBazindaMaliyet) {}

  QStringList Statements() const {
    QStringList sql;
    // The marker stands in for a cost until the last statement of WriteBack finds it and puts the
    // average there.
    if (step_.settings.SatIadeDonemORtFiyDegerlen && !step_.read_only) sql += MarkReturns();
    // Cards are averaged even when variants are costed, because without project costing the
    // movements that have no variant take the card's average.
    sql += Averages("STSABITEK", "", "STSABITEK.STOK_KODU", "", "STOK_KODU IN " + step_.stocks);
    if (by_variant_)
      sql += Averages("ESNYAPMAS", "_YAPKOD", "ESNYAPMAS.YPLNDRSTOKKOD", ",ESNYAPMAS.YAPKOD",
                      "YPLNDRSTOKKOD IN " + step_.stocks);

    // A project's average is kept in its cost row, so the row has to exist before ProjectAverages
    // can fill it, in a read-only step too. Without projects the existing rows are updated before
    // the missing ones are added; the other way round, the update would write the new rows a
    // second time.
    if (by_project_)
      sql += {AddCostRows(), ProjectAverages()};
    else if (!step_.read_only)
      sql += {UpdateCostRows(), AddCostRows()};
    if (step_.read_only) return sql;

    sql += CostSupplierReturns();
    // The first call takes the movements without a variant when variants are costed, the second
    // those with one, so the two do not overlap.
    sql += WriteBack(false);
    if (by_variant_) sql += WriteBack(true);
    return sql;
  }

 private:
  // The movements of the selected stocks in the period and the branch.
  QString Movements() const {
    // With SubelerDahil the branch condition falls away and movements of all branches count.
    return "STHAR.STOK_KODU IN " + step_.stocks + TarihKisiti(step_.settings) +
           (step_.settings.SubelerDahil ? "" : FormatSQL(" AND STHAR.SUBE_KODU = #0", step_.branch));
  }

  // The rows of the cost table for the period and the branch.
  QString CostRows(const QString& name) const {
    // Rows are found by their exact first and last day, so a run for January and one for January
    // to March keep separate rows.
    return FormatSQL("#0.SUBE_KODU = #1 AND #0.BASTAR = $2 AND #0.BITTAR = $3", name, step_.branch,
                     SqlDate(step_.settings.BasTarih), SqlDate(step_.settings.BitTarih));
  }

  QString MarkReturns() const {
    QString sql =
        QString("UPDATE STHAR SET STHAR_IAF = ") + kReturnMarker + " WHERE " + Movements() + kReturnReceipts;
    // Nothing would replace the marker of a row without a project.
    if (by_project_) sql += " AND STHAR.PROJE_KODU IS NOT NULL";
    QStringList priced;
    for (const QString& stock : step_.priced_returns) priced += SQLQuotedStr(stock);
    // An empty list would give NOT IN (), which is not valid SQL, so the condition is added only
    // when there are stocks to spare.
    return priced.isEmpty() ? sql : sql + " AND STHAR.STOK_KODU NOT IN (" + priced.join(u',') + ")";
  }

  // Has the database's average function answer for each row of a table. `twin` is the ending of
  // the function's name, and `more_arguments` starts with its own comma because it is set directly
  // behind the last fixed argument.
  QString Averages(const QString& table, const QString& twin, const QString& stock,
                   const QString& more_arguments, const QString& condition) const {
    const CostRunSettings& settings = step_.settings;
    const auto average = [&](char figure) {
      return SQLOwnerPrefix() + "AGIRLIKLIORTALAMA" + twin +
             FormatSQL("($0,#1,$2,$3,$4,$5,#6,$7#8)", figure, stock,
                       SqlDate(AyBasiVer(settings.YillikIslem ? settings.BasTarih : settings.BitTarih)),
                       SqlDate(settings.BitTarih), YesNoLetter(GV().Local_Depo),
                       YesNoLetter(settings.SubelerDahil), step_.branch,
                       MaliyetTabloHarfleri(settings.EkMaliyetVar), more_arguments);
    };
    return "UPDATE " + table + " SET BIRIM_MALIYET = " + average('M') +
           (DovizMaliyetHesaplanacakMi() ? ", CURBIRIM_MALIYET = " + average('I') : "") + " WHERE " +
           condition;
  }

  QString ProjectAverages() const {
    const QString same_variant = by_variant_ ? " AND " + SameCodeSql("STHAR.YAPKOD", "STOKMALIYET.YAPKOD")
                                             : " AND STOKMALIYET.YAPKOD IS NULL";
    // A row without a project fails the EXISTS, since null equals nothing, and so keeps the
    // average that AddCostRows copied into it.
    return Averages(
        "STOKMALIYET", by_variant_ ? "_YAPKOD_PROJE" : "_PROJE", "STOKMALIYET.STOK_KODU",
        by_variant_ ? ",STOKMALIYET.YAPKOD,STOKMALIYET.PROJE_KODU" : ",STOKMALIYET.PROJE_KODU",
        CostRows("STOKMALIYET") +
            FormatSQL(" AND ISLETME_KODU = #0 AND STOK_KODU IN #1", GV().Isletme_Kodu, step_.stocks) +
            " AND EXISTS (SELECT 1 FROM STHAR WHERE STHAR.STOK_KODU = STOKMALIYET.STOK_KODU"
            " AND STHAR.PROJE_KODU = STOKMALIYET.PROJE_KODU" +
            same_variant + ")");
  }

  // The averages just stored: of the variants when those are costed, otherwise of the cards.
  QString StoredAverages() const {
    // Both forms offer the same four columns, so the insert and the update need not know which one
    // they read. The cast gives the empty variant a type.
    if (by_variant_)
      return "(SELECT YPLNDRSTOKKOD STOK_KODU, YAPKOD, BIRIM_MALIYET, CURBIRIM_MALIYET FROM ESNYAPMAS WHERE "
             "YPLNDRSTOKKOD IN " +
             step_.stocks + ")";
    return "(SELECT STOK_KODU, CAST(NULL AS VARCHAR(15)) YAPKOD, BIRIM_MALIYET, CURBIRIM_MALIYET FROM "
           "STSABITEK WHERE STOK_KODU IN " +
           step_.stocks + ")";
  }

  QString AddCostRows() const {
    const QString project = by_project_ ? "PROJE.PROJE_KODU" : "NULL";
    // A stock moved in projects P1 and P2 gets two rows, and the left join still gives one without
    // a project to a stock that never moved. DISTINCT keeps it from getting a row for each
    // movement.
    const QString projects =
        !by_project_  ? ""
        : by_variant_ ? " LEFT JOIN (SELECT DISTINCT STOK_KODU, YAPKOD, PROJE_KODU FROM STHAR) PROJE"
                        " ON PROJE.STOK_KODU = ST.STOK_KODU AND PROJE.YAPKOD = ST.YAPKOD"
                      : " LEFT JOIN (SELECT DISTINCT STOK_KODU, PROJE_KODU FROM STHAR) PROJE ON "
                        "PROJE.STOK_KODU = ST.STOK_KODU";
    // The NOT EXISTS at the end lets a repeated run for the same period add only the rows that are
    // not there yet.
    return FormatSQL(
               "INSERT INTO TBLSTOKMALIYET (ISLETME_KODU, SUBE_KODU, STOK_KODU, YAPKOD, BASTAR, BITTAR, "
               "BIRIM_MALIYET,"
               " CURBIRIM_MALIYET, KAYITYAPANKUL, KAYITTARIHI, PROJE_KODU)"
               " SELECT #0, #1, ST.STOK_KODU, ST.YAPKOD, $2, $3, ST.BIRIM_MALIYET, ST.CURBIRIM_MALIYET, $4, "
               "$5, #6 FROM #7 ST#8",
               GV().Isletme_Kodu, step_.branch, SqlDate(step_.settings.BasTarih),
               SqlDate(step_.settings.BitTarih), GV().Kavrel_User_Name, SqlDateTime(Now()), project,
               StoredAverages(), projects) +
           " WHERE NOT EXISTS (SELECT 1 FROM TBLSTOKMALIYET SM WHERE SM.STOK_KODU = ST.STOK_KODU AND " +
           CostRows("SM") + " AND " + SameCodeSql("SM.YAPKOD", "ST.YAPKOD") + " AND " +
           (by_project_ ? SameCodeSql("SM.PROJE_KODU", project) : "SM.PROJE_KODU IS NULL") + ")";
  }

  QString UpdateCostRows() const {
    // Rows that carry a project are left out, because the source holds averages over all projects.
    return JoinedUpdate{
        .table = "TBLSTOKMALIYET",
        .assignments = {{"BIRIM_MALIYET", "K.BIRIM_MALIYET"},
                        {"CURBIRIM_MALIYET", "K.CURBIRIM_MALIYET"},
                        {"DUZELTMEYAPANKUL", SQLQuotedStr(GV().Kavrel_User_Name)},
                        {"DUZELTMETARIHI", SqlDateTime(Now()).Quoted()}},
        .source = StoredAverages(),
        .match =
            "K.STOK_KODU = TBLSTOKMALIYET.STOK_KODU AND " + SameCodeSql("K.YAPKOD", "TBLSTOKMALIYET.YAPKOD"),
        .condition = CostRows("TBLSTOKMALIYET") +
                     FormatSQL(" AND TBLSTOKMALIYET.ISLETME_KODU = #0 AND TBLSTOKMALIYET.PROJE_KODU IS NULL",
                               GV().Isletme_Kodu)}
        .Sql();
  }

  // Issues of kinds L and M are valued at their own net price instead of the average. WriteBack
  // does not list these kinds among its issues, so it does not overwrite them.
  QString CostSupplierReturns() const {
    return FormatSQL(
               "UPDATE STHAR SET STHAR_IAF = STHAR_NF, FIRMA_DOVMAL = FIRMA_DOVTUT, FIRMA_DOVTIP = #0 WHERE ",
               GV().Firma_Dov_Tipi) +
           Movements() + kIssues + " AND STHAR.STHAR_HTUR IN ('L', 'M')";
  }

  // Gives the movements that meet the condition their average as cost, and `as_price` as their price too.
  QString TakeAverage(bool of_variants, bool as_price, const QString& condition) const {
    // K stands for the source. Its columns must be named alike in all three tables that can take
    // that place, as the assignments stay the same.
    JoinedUpdate update{.table = "STHAR",
                        .assignments = {{"STHAR_IAF", "K.BIRIM_MALIYET"},
                                        {"FIRMA_DOVMAL", "K.CURBIRIM_MALIYET"},
                                        {"FIRMA_DOVTIP", QString::number(GV().Firma_Dov_Tipi)}},
                        .source = of_variants ? "ESNYAPMAS" : "STSABITEK",
                        .match = of_variants ? "K.YPLNDRSTOKKOD = STHAR.STOK_KODU AND K.YAPKOD = STHAR.YAPKOD"
                                             : "K.STOK_KODU = STHAR.STOK_KODU",
                        .condition = Movements() + condition};
    if (as_price)
      update.assignments += {{"STHAR_NF", "K.BIRIM_MALIYET"},
                             {"STHAR_BF", "K.BIRIM_MALIYET"},
                             {"FIRMA_DOVTUT", "K.CURBIRIM_MALIYET"}};
    // The source is now the cost rows, which hold many periods and branches, so CostRows has to
    // narrow them or a movement would match several. A movement without a project matches none and
    // keeps its cost.
    if (by_project_) {
      update.source = "STOKMALIYET";
      update.match = "K.STOK_KODU = STHAR.STOK_KODU AND K.PROJE_KODU = STHAR.PROJE_KODU AND " +
                     CostRows("K") + (of_variants ? " AND K.YAPKOD = STHAR.YAPKOD" : " AND K.YAPKOD IS NULL");
    }
    // Movements with a variant are left to the call that is made for variants.
    if (by_variant_ && !of_variants) update.condition += " AND (STHAR.YAPKOD IS NULL OR STHAR.YAPKOD = '')";
    return update.OnlyChanges().Sql();
  }

  // Sales keep their price. What is used or moved inside the company has none, and takes the average.
  QStringList WriteBack(bool of_variants) const {
    const QString consignment = GetPrgParamBool("MALIYET", "REFERANS") ? "" : ", 'F'";
    // With the parameter on, issues of kind D whose STHAR_FTIRSIP is Z count among the sales and
    // keep their price. Otherwise the false condition adds nothing to the sales and bars nothing
    // from the uses. The null has to be replaced, since NOT of an unknown comparison would drop
    // the movement from the uses.
    const QString voucher_with_price =
        GetPrgParamBool("STOK", "MALIYET_DEKONT_UPDATE_EDILMESIN")
            ? "(STHAR.STHAR_HTUR = 'D' AND " + SQLIsNull("STHAR.STHAR_FTIRSIP", ftString) + " = 'Z')"
            : "(1 = 0)";
    // An issue of kind A takes the average as its price only when the card's TUR lies outside the
    // produced kinds.
    const QString opening_of_bought_goods =
        QString(
            "(STHAR.STHAR_HTUR = 'A' AND EXISTS (SELECT 1 FROM STSABITEK EK WHERE EK.STOK_KODU = "
            "STHAR.STOK_KODU AND EK.TUR NOT IN %1))")
            .arg(kProducedKinds);
    const QString sales =
        kIssues + " AND (STHAR.STHAR_HTUR IN ('G', 'H', 'I', 'J', 'K') OR " + voucher_with_price + ")";
    const QString uses = kIssues + " AND (STHAR.STHAR_HTUR IN ('B', 'C', 'D'" + consignment + ") OR " +
                         opening_of_bought_goods + ") AND NOT " + voucher_with_price;
    // Receipts from another branch are priced by the issue that sent them.
    const QString arrivals = " AND STHAR.STHAR_GCKOD = 'G' AND STHAR.STHAR_HTUR IN ('B'" + consignment + ")" +
                             (step_.settings.SubeBazMaliyetHesapla ? " AND STHAR.C_YEDEK6 = 'D'" : "");
    // Marked returns take the average as cost alone and keep their price. They are found by the
    // marker, so returns of the stocks in priced_returns, which MarkReturns passes over, are not
    // drawn in by it.
    return {TakeAverage(of_variants, false, sales), TakeAverage(of_variants, true, uses),
            TakeAverage(of_variants, true, arrivals),
            TakeAverage(of_variants, false, kReturnReceipts + " AND STHAR.STHAR_IAF = " + kReturnMarker)};
  }

  // Held by reference, so the step must outlive the object; AgirlikliOrtalamaSql uses it within a
  // single expression.
  const BranchStep& step_;
  const bool by_variant_;
  const bool by_project_;
};

}  // namespace

QStringList AgirlikliOrtalamaSql(const BranchStep& step) { return AveragePass(step).Statements(); }
