/*
 * Builds the query for the alternatives of a component in StokUrmAlt and counts the alternative
 * recipes of a product in ALTREC. The first is a union of four selects, lettered a to d, that run
 * from rows for the given product and operation to rows for no particular product or operation. It
 * only puts the text on the caller's query, while the count is returned directly.
 */
#include "production/utilities/alternatives_sql.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"

namespace {

// Shared by all four selects, since a union needs the same columns in the same order.
constexpr char kColumns[] =
    "AltKodu, Planlama_Orani, Oncelik, Miktar, Miktar_Kat_Sabit, FireMiktar, F_Yedek7, ALTYAPKOD "
    ",MALIYET_KAT_SABIT, "
    "OPNO, MAMULKODU, MAMYAPKOD, BILESENKODU, StokUrmAlt.DEPO_KODU ";

// In SQL NULL equals nothing, not even NULL, so both sides of a comparison are wrapped to let rows
// without a value match each other.
QString IsNullText(const QString& column) { return SQLIsNull(column, ftString); }

}  // namespace

void AlternatifBilesenSQL(TXQuery& query, const QString& product, const QString& product_variant,
                          const QString& component, const QString& component_variant,
                          const QString& operation, int priority, bool by_priority) {
  // Despite their names, the first two literals hold the variants; the product and component codes
  // are quoted where they are used.
  const QString product_literal = SQLValueLiteral(product_variant, ftString, true);
  const QString component_literal = SQLValueLiteral(component_variant, ftString, true);
  const QString operation_literal = SQLValueLiteral(operation, ftString, true);
  // Keeps only alternatives that have a stock record with the same variant.
  const QString join = " JOIN ESNSTMAS ON ( ALTKODU= STOKKODU AND " + IsNullText("AltYapKod") + "=" +
                       IsNullText("YAPKOD") + " ) ";
  QStringList lines;
  // Ends the WHERE clause of each select. Priority 2 with by_priority gives both Oncelik = 2 and
  // Oncelik > 0; a priority of 0 or less sets no exact filter.
  const auto priorities = [&] {
    if (priority > 0) lines << "And Oncelik = " + QString::number(priority);
    lines << (by_priority ? "And Oncelik > 0" : "And Planlama_Orani > 0");
  };
  lines << " Select 'a' a," + QString(kColumns) + " From StokUrmAlt" + join +
               " Where MamulKodu = " + SQLQuotedStr(product) + " And " + IsNullText("MAMYAPKOD") + "=" +
               product_literal + " And " + IsNullText("BILYAPKOD") + "=" + component_literal;
  lines << "And BilesenKodu = " + SQLQuotedStr(component) + " And " + IsNullText("OpNo") + " = " +
               operation_literal;
  priorities();
  lines << "union";
  // Rows of this product that name no operation.
  lines << "Select 'b' a," + QString(kColumns) + " From StokUrmAlt " + NoLockHint() + join +
               " Where MamulKodu = " + SQLQuotedStr(product);
  lines << "And BilesenKodu = " + SQLQuotedStr(component) + " And OpNo IS NULL ";
  lines << "And " + IsNullText("MAMYAPKOD") + "=" + product_literal;
  lines << "And " + IsNullText("BILYAPKOD") + "=" + component_literal;
  priorities();
  lines << "union";
  // On Oracle an empty text is NULL, which '' leaves NULL: the variants are joined as in the other blocks.
  const QString any_product_join = IsOracle()
                                       ? join
                                       : " JOIN ESNSTMAS ON ( ALTKODU= STOKKODU AND " + SQLIsNullFuncName() +
                                             "(AltYapKod,'') = " + SQLIsNullFuncName() + "(YAPKOD,''))";
  // Rows for any product, still tied to the given operation.
  lines << "Select 'c' a," + QString(kColumns) + " From StokUrmAlt " + NoLockHint() + any_product_join +
               " Where MamulKodu IS NULL ";
  lines << "And BilesenKodu = " + SQLQuotedStr(component) + " And " + IsNullText("OpNo") + " = " +
               operation_literal;
  lines << "And MAMYAPKOD IS NULL";
  lines << "And " + IsNullText("BILYAPKOD") + "=" + component_literal;
  priorities();
  lines << "union";
  // The most general rows: any product and no operation.
  lines << "Select 'd' a," + QString(kColumns) + " From StokUrmAlt " + NoLockHint() + join +
               " Where MamulKodu IS NULL ";
  lines << "And BilesenKodu = " + SQLQuotedStr(component) + " And OpNo IS NULL";
  lines << "And MAMYAPKOD IS NULL";
  lines << "And " + IsNullText("BILYAPKOD") + "=" + component_literal;
  priorities();
  // Priority goes before the letter, so a d row of priority 1 precedes an a row of priority 2; the
  // letter only settles ties.
  lines << "Order By Oncelik,a";
  query.SetSQL(lines.join('\n'));
}

int AlternatifReceteSayisi(const QString& product, const QString& variant) {
  // Without a product the answer is 0 and the database is not asked.
  if (product.isEmpty()) return 0;
  const QString hint = IsMsSQL() ? " WITH(NOLOCK) " : QString();
  // An empty variant is compared as the empty value, to match rows whose MAMYAPKOD is NULL.
  const QString variant_literal = variant.isEmpty() ? SQLEmptyValue(ftString, true) : SQLQuotedStr(variant);
  // COUNT skips NULL, so the code is wrapped to let recipes without one count too. Codes 1, 1 and
  // 2 count as 2.
  return QueryInt(" SELECT COUNT(DISTINCT " + SQLIsNull("ALTERNATIF_KODU", ftInteger) + " ) FROM ALTREC " +
                  hint + " INNER JOIN ESNSTMAS " + hint + " ON STOKKODU = MAMUL_KODU AND ( " +
                  SQLIsNull("YAPKOD", ftString) + " = " + SQLIsNull("MAMYAPKOD", ftString) +
                  " ) AND MAMULMU = 'E'  WHERE  MAMUL_KODU = " + SQLQuotedStr(product) + " AND " +
                  SQLIsNull("MAMYAPKOD", ftString) + " = " + variant_literal);
}
