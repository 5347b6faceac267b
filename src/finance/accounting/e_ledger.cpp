/*
 * Decides whether a voucher date still falls in an open e-ledger period. IsEDefterPeriodOpen makes
 * the decision from the cached BFORMMAS row and a lookup in TBLEDEFTER; CheckEDefterPeriod and
 * EnsureEDefterPeriodOpen wrap it with a message or a warning. Outside npDazid, or when
 * EDEFTERBELGEKONTROL does not begin with "E", every date counts as open.
 */
#include "finance/accounting/e_ledger.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kEDefterClosed = 6311;
constexpr int kEDefterClosedMonth = 6312;

constexpr char kBFormMasKey[] = "EDEFTER.BFORMMAS";
constexpr char kBFormMasSql[] = "SELECT EDEFTERBELGEKONTROL, MKHDONEMBAS, MKHDONEMBIT FROM BFORMMAS";

}  // namespace

TBFormMasPrm::TBFormMasPrm(bool refresh) {
  // Under another program the object keeps its defaults: no check, zero dates and an empty program
  // list, so CheckModProg answers false for every pair.
  if (Session().KavrelPrg != npDazid) return;
  const ParameterRow row = GetCachedQueryBySQL(kBFormMasKey, kBFormMasSql, refresh);
  if (row.Found()) {
    check_ = row.Text("EDEFTERBELGEKONTROL").left(1) == "E";
    start_ = row.Date("MKHDONEMBAS");
    end_ = row.Date("MKHDONEMBIT");
  }
  PrepareEDefterKontrolModProgs();
}

void TBFormMasPrm::Add(int module, int program) {
  if (module == -1 && program == -1) return;
  // The hash serves as a set: 12 and 4 give the key "12|&|4", and CheckModProg must build its text
  // the same way to find it.
  programs_.insert(QString::number(module) + "|&|" + QString::number(program), true);
}

void TBFormMasPrm::PrepareEDefterKontrolModProgs() {
  for (const auto& [module, program] : {std::pair{12, 4},
                                        {11, 2},
                                        {12, 26},
                                        {12, 28},
                                        {12, 23},
                                        {12, 17},
                                        {12, 8},
                                        {12, 9},
                                        {12, 21},
                                        {5, 134},
                                        {5, 135},
                                        {5, 136}})
    Add(module, program);
}

bool TBFormMasPrm::CheckModProg(int module, int program) const {
  return programs_.contains(QString::number(module) + "|&|" + QString::number(program));
}

TBFormMasPrm GetBFormMasPrm(bool refresh) { return TBFormMasPrm(refresh); }

bool IsEDefterPeriodOpen(TDateTime voucher_date) {
  if (Session().KavrelPrg != npDazid) return true;
  if (GetCachedQueryBySQL(kBFormMasKey, kBFormMasSql).Text("EDEFTERBELGEKONTROL").left(1) != "E") return true;
  const QDate day = ToQDate(voucher_date);
  const bool per_branch = GV().SubeliMuhasebe;
  QString sql = "SELECT SUBE_KODU";
  if (per_branch) sql += "," + SQLIsNullFuncName() + "(SUBELERDAHIL, 1)";
  sql += " FROM " + KavrelTableName("TBLEDEFTER");
  // A row closes its own month and the earlier ones of its year: with a row for month 7, a voucher
  // of month 5 matches (5 <= 7) and one of month 8 does not.
  sql += " WHERE ((" + QString::number(day.year()) + "<= YIL_KODU ) AND (" + QString::number(day.month()) +
         " <= AY_KODU))";
  sql += " AND ISLETME_KODU = " + QString::number(GV().Isletme_Kodu);
  sql += " AND SIRKET = " + SQLQuotedStr(IsOracle() ? Session().DB_UserName : Session().DataBaseName);
  TXQuery query;
  if (!query.RecSQL(sql)) return true;
  // SUBELERDAHIL is selected only for per-branch accounting, so this return must come before
  // Field(1) is read.
  if (!per_branch) return false;
  if (query.Field(0).AsString() == Session().GetValue()) return false;
  // For a row of another branch, 0 leaves the period open and any other value closes it; a null
  // was turned into 1 and so closes it.
  return query.Field(1).AsInteger() == 0;
}

bool CheckEDefterPeriod(QString& message, TDateTime voucher_date) {
  message.clear();
  if (IsEDefterPeriodOpen(voucher_date)) return true;
  message = GetModulMessageText(kEDefterClosed, 255);
  return false;
}

void EnsureEDefterPeriodOpen(TDateTime voucher_date) {
  if (!IsEDefterPeriodOpen(voucher_date))
    RaiseWarning(
        GetModulMessageText(kEDefterClosedMonth, 255, QString::number(ToQDate(voucher_date).month())));
}
