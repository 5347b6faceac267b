/*
 * Builds the statements that give receipts from another branch the prices of the matching issue.
 * Both public functions describe which issue belongs to which receipt and leave the rest to
 * CopyPricesSql, which joins STHAR to itself through JoinedUpdate. Transfer documents and
 * warehouse movements are told apart by C_YEDEK6, so the two statements never touch the same
 * receipt.
 */
#include "stock/costing/run/transfer_pricing.h"

#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "stock/costing/run/cost_run_settings.h"
#include "stock/costing/run/joined_update.h"

namespace {

// Needs at least one branch: an empty list gives \"()\", which is not a valid list for IN.
QString ListOf(const QList<int>& branches) {
  QStringList codes;
  for (const int branch : branches) codes += QString::number(branch);
  return "(" + codes.join(u',') + ")";
}

QString IsBlank(const QString& column) { return QString("(%1 IS NULL OR %1 = ' ')").arg(column); }

// K is the issue, on the same voucher as the receipt.
QString CopyPricesSql(const QString& stocks, const QString& which_issue, const QString& which_receipts) {
  // Tests on the issue belong in match, where K is known. Tests on the receipt go into condition,
  // which may name STHAR alone because one form of the statement places it outside the subquery
  // that defines K.
  JoinedUpdate update{.table = "STHAR",
                      .assignments = {{"STHAR_NF", "K.STHAR_NF"}, {"STHAR_BF", "K.STHAR_BF"}},
                      .source = "STHAR",
                      .match =
                          "K.FISNO = STHAR.FISNO AND K.STHAR_HTUR = 'B' AND K.STHAR_FTIRSIP = '8' AND "
                          "K.STHAR_GCKOD = 'C' AND " +
                          which_issue,
                      .condition =
                          "STHAR.STHAR_GCKOD = 'G' AND STHAR.STHAR_FTIRSIP = '9' AND STHAR.STHAR_HTUR = 'B'"
                          " AND STHAR.STHAR_BGTIP = 'I' AND STHAR.STOK_KODU IN " +
                          stocks + " AND " + which_receipts};
  if (DovizMaliyetHesaplanacakMi())
    update.assignments +=
        {{"FIRMA_DOVTUT", "K.FIRMA_DOVTUT"}, {"FIRMA_DOVTIP", QString::number(GV().Firma_Dov_Tipi)}};
  return update.Sql();
}

}  // namespace

QString BranchTransferPricesSql(int branch, const QList<int>& others, const QString& stocks) {
  // Issue and receipt are the same line of one voucher, hence the equal SIRA. The FATUIRS subquery
  // keeps receipts whose document links this branch with one of the others.
  return CopyPricesSql(
      stocks, "K.STOK_KODU = STHAR.STOK_KODU AND K.SIRA = STHAR.SIRA AND " + IsBlank("K.C_YEDEK6"),
      FormatSQL("STHAR.SUBE_KODU <> #0 AND #1 AND STHAR.FISNO IN (SELECT F.FATIRS_NO FROM FATUIRS F"
                " WHERE F.FTIRSIP = '9' AND F.SUBE_KODU <> #0 AND #2 AND F.GELSUBE_KODU = #0 AND "
                "F.GITSUBE_KODU IN #3)",
                branch, IsBlank("STHAR.C_YEDEK6"), IsBlank("F.YEDEK"), ListOf(others)));
}

QString WarehouseReceiptPricesSql(int branch, const QList<int>& others, const QString& stocks) {
  const QString name = QString::number(branch);
  return CopyPricesSql(
      stocks,
      FormatSQL("K.C_YEDEK6 = 'X' AND K.SUBE_KODU = #0 AND K.STHAR_ACIKLAMA <> $0 AND EXISTS (SELECT 1 FROM "
                "STSABIT SENT"
                " INNER JOIN STSABIT TAKEN ON TAKEN.URETICI_KODU = SENT.URETICI_KODU"
                " WHERE SENT.STOK_KODU = K.STOK_KODU AND TAKEN.STOK_KODU = STHAR.STOK_KODU)",
                name),
      FormatSQL("STHAR.SUBE_KODU IN #0 AND STHAR.STHAR_ACIKLAMA = $1 AND STHAR.C_YEDEK6 = 'X'",
                ListOf(others), name));
}
