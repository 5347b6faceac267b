#include "trade/library/posting_support.h"

#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "trade/engine/document_header.h"

QString CariMuhasebeKoduGetir(const QString& customer) {
  const int module = Session().Kavrel_Modul;
  const QString table = module == 40 || module == 42 ? "CaSabitTek" : "CaSabit";
  return QueryString("Select m_kod from " + table + " where Cari_kod = $0", customer);
}

QString TevkifatKodHesabi(QChar special_code, QChar direction) {
  const TXQuery row(
      SQLWithNoLock("SELECT OZELKOD, ALIS_HESAP_KODU, SATIS_HESAP_KODU  FROM TEVKIFATKOD WHERE OZELKOD=$0"),
      special_code);
  if (!row.Found()) return {};
  return row[direction == u'G' ? "ALIS_HESAP_KODU" : "SATIS_HESAP_KODU"].AsString();
}

bool AltLimitAsildiMi(double limit, double amount) { return limit == 0 || limit <= amount; }

int MaliYilBaslangicAyi() { return GetCachedQuery(PRM_MUHASEBE).Integer("BASAY"); }

bool EczaciFaturasiMi(const TUstBilgiler& header) {
  const TAltFat kind = header.FtIrSip;
  if (kind != afSFat) {
    if (!GetPrgParamBool("FATURA", "ECZAUYGULAMASI")) return false;
    if (kind == afAFat || kind == afAIrs || kind == afASip || kind == afAmbarG || kind == afAlTalep ||
        kind == afAlTeklif)
      return false;
    if (header.Tipi == ftIade || header.Tipi == ftZIade) return false;
  }
  return header.Cari.EczaciCari && IsVersionAtLeast(3, 0, 10);
}
