/*
 * Packs a stock's excise, either a rate, an amount or a code, into F_YEDEK1 and OTVKOD and unpacks
 * it again. Rate and amount share one column and are told apart by size or sign, so reading and
 * writing must use the same switches.
 */
#include "stock/cards/excise.h"

#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"

namespace {

// Before 2005 amounts were in old lira, so a rate needed no scaling to be told from one.
double RateScale() { return Session().YTLSirket() ? OtvCarpani() : 1; }

bool IsRate(double stored) {
  if (!Session().YTLSirket()) return stored < 100;
  // With 100000, a rate of 18 is stored as 0.00018, below 0.01, and read back as 18. With -1 it is
  // stored as -18, and the sign marks it.
  return stored < (OtvCarpani() < 0 ? 0 : 0.01);
}

}  // namespace

double OtvCarpani() {
  if (GetPrgParamBool("STOK", "OTV")) return -1;
  return GetPrgParamBool("STOK", "OTVORANONDALIK") ? 10000 : 100000;
}

bool ExciseApplies(const TDataSet& card) { return card["B_YEDEK1"].AsInteger() != 0; }

Excise ReadExcise(const TDataSet& card) {
  if (!ExciseApplies(card)) return {};
  // A code takes precedence over any stored number.
  if (const QString code = card["OTVKOD"].AsString(); !code.isEmpty()) return {Excise::kCode, 0, code};
  const double stored = card["F_YEDEK1"].AsFloat();
  return IsRate(stored) ? Excise{Excise::kRate, stored * RateScale()} : Excise{Excise::kAmount, stored};
}

void WriteExcise(TDataSet& card, const Excise& entered) {
  const Excise excise = ExciseApplies(card) ? entered : Excise{};
  const bool by_code = excise.kind == Excise::kCode;
  card["F_YEDEK1"] = by_code ? 0 : excise.value / (excise.kind == Excise::kRate ? RateScale() : 1);
  card["OTVKOD"] = by_code ? excise.code : QString();
}

bool ExciseCodeExists(const QString& code) {
  return QueryExists(SQLWithNoLock("SELECT OTVKOD FROM STOKOTVKODMAS WHERE OTVKOD = $0"), code);
}
