/*
 * Reads the codes and names of TCMBAnaSabit into a hash when the object is constructed, so that
 * lookups need no query and do not see rows changed later.
 */
#include "finance/banks/iban/bank_names.h"

#include "core/session/session.h"
#include "database/dataset/xquery.h"

TBankaAdiEngine::TBankaAdiEngine() {
  TXQuery query;
  query.FetchFromNativeQuery = true;
  query.RecSQL("SELECT BankaKodu,BankaAdi FROM TCMBAnaSabit");
  for (const auto& row : query) {
    // The first row of a code wins.
    const QString code = row["BankaKodu"].AsString();
    if (!fDic.contains(code)) fDic.insert(code, row["BankaAdi"].AsString());
  }
}

TBankaAdiEngine& TBankaAdiEngine::Instance() { return Session().PrgParam.InternalObject<TBankaAdiEngine>(); }

QString TBankaAdiEngine::FindIt(const QString& pBankaKodu) const {
  return fDic.value(pBankaKodu, kBankNameNotFound);
}
