/*
 * Adds up the parts of a split bordro, holds their sum against its total and checks the codes a
 * part carries. Table and column names go into the SQL as text, so the two queries on a bordro's
 * papers first compare them with fixed names, while the values fill $ placeholders. The form calls
 * the checks when a field is left and again before a part is saved.
 */
#include "finance/papers/bordro_split.h"

#include "core/baselib/numbers.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "finance/papers/paper_kinds.h"

namespace {

// Only the paper tables are read by name.
bool IsPaperTable(const QString& table) {
  for (const int kind : {kCustomerNotes, kOwnNotes, kCustomerCheques, kOwnCheques})
    if (table.compare(PaperTable(kind), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

PartTotals ParcaToplamlari(const std::vector<TParcalama>& parts) {
  PartTotals totals;
  for (const TParcalama& part : parts) {
    totals.local += part.Tutar;
    totals.currency += part.DovTut;
  }
  return totals;
}

bool ParcalarBordroyuTutar(const PartTotals& totals, const SplitBordro& bordro, int decimals) {
  // Sums of doubles carry binary remainders: 0.1 + 0.2 equals 0.3 only once both sides are
  // rounded, say to 2 decimals.
  if (bordro.currency != 0)
    return RoundDecimal(decimals, totals.currency) == RoundDecimal(decimals, bordro.currency_total);
  return RoundDecimal(decimals, totals.local) == RoundDecimal(decimals, bordro.local_total);
}

bool BordroCekSenetVarMi(const SplitBordro& bordro, const QString& number) {
  const QString column = bordro.bordro_column.toUpper();
  if (!IsPaperTable(bordro.table) || (column != "SC_ALB_NO" && column != "SC_VERB_NO")) return false;
  return TXQuery("SELECT SC_NO FROM " + bordro.table.toUpper() + " WHERE SC_NO = $0 AND " + column + " = $1",
                 number, bordro.bordro)
      .Found();
}

bool ProjeVarMi(const QString& code) {
  // Filters on TUR as the form's project lookup does, so a code chosen there passes here.
  return TXQuery(
             TXQuery::SQLWithNoLock("SELECT PROJE_KODU FROM PROJE") + " WHERE TUR = 'M' AND PROJE_KODU = $0",
             code)
      .Found();
}

bool PlasiyerVarMi(const QString& code) {
  return TXQuery("SELECT PLASIYER_KODU FROM CARIPLASIYER WHERE PLASIYER_KODU = $0", code).Found();
}

LookupRequest ParcaCekSenetRehberi(const SplitBordro& bordro) {
  const QString column = bordro.bordro_column.toUpper();
  if (!IsPaperTable(bordro.table) || (column != "SC_ALB_NO" && column != "SC_VERB_NO")) return {};
  constexpr int kTexts = 100;
  // The column order matters to the form, which takes the due date as choice[4], the fifth entry
  // here.
  return {bordro.table.toUpper(),
          {{"SC_NO", {kTexts, 9001}},
           {"TUTAR", {kTexts, 251}, ftFloat, kdstTutar},
           {"SC_VERENK", {kTexts, 362}},
           {"SC_VERILENK", {kTexts, 358}},
           {"VADETRH", {kTexts, 359}, ftDate}},
          {kTexts, 250},
          FormatSQL(column + " = $0", bordro.bordro)};
}
