/*
 * Holds the withholding codes in memory and finds the one that applies to a branch on a date. The
 * constructor loads the table once, and FindKey probes keys from the most specific to the most
 * general and copies the hit. A failed search leaves the earlier active code in place, so it may
 * be read only after a true result.
 */
#include "trade/totals/withholding_codes.h"

#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"

namespace {

// Code 'a1' with branch 0 and unit 1 gives 'A101'; loading and searching must build the key alike.
QString KeyOf(const QString& code, int branch, int business_unit) {
  return TurkishUpper(code) + QString::number(branch) + QString::number(business_unit);
}

// Dates up to 2 stand for an empty field.
bool IsSet(TDateTime date) { return date > 2; }

}  // namespace

TTevkifatManager::TTevkifatManager(int /*branch*/) {
  TXQuery query("SELECT * FROM TEVKIFATKOD");
  for (const auto& row : query) {
    TTevkifatKod code{
        .FKod = row["OZELKOD"].AsString(),
        .FSatisHesapKodu = row["SATIS_HESAP_KODU"].AsString(),
        .FAlisHesapKodu = row["ALIS_HESAP_KODU"].AsString(),
        .FPay = row["PAY"].AsFloat(),
        .FPayda = row["PAYDA"].AsFloat(),
        .FIsletmeKodu = row["ISLETME_KODU"].AsInteger(),
        .FSubeKodu = row["SUBE_KODU"].AsInteger(),
        .FBitisTarihi = row["D_YEDEK7"].AsDateTime(),
        .FEDevletTevKod = row["I_YEDEK3"].AsInteger(),
    };
    // A code without a denominator has no share; it is passed over, so that the next key is tried.
    if (code.FPayda == 0) continue;
    codes_.emplace_back(KeyOf(code.FKod, code.FSubeKodu, code.FIsletmeKodu), std::move(code));
  }
}

bool TTevkifatManager::Gecerli(const TTevkifatKod& code, TDateTime date) {
  return !IsSet(code.FBitisTarihi) || date <= code.FBitisTarihi;
}

const TTevkifatKod* TTevkifatManager::Find(const QString& key, TDateTime date) const {
  // An expired row is passed over, so a later row with the same key can still match.
  for (const auto& [code_key, code] : codes_)
    if (code_key == key && Gecerli(code, date)) return &code;
  return nullptr;
}

bool TTevkifatManager::FindKey(int branch, const QString& code, TDateTime date) {
  const int unit = GV().Isletme_Kodu;
  for (const QString& key : {KeyOf(code, branch, unit), KeyOf(code, -1, unit), KeyOf(code, -1, -1)}) {
    if (const TTevkifatKod* found = Find(key, date)) {
      active_ = *found;
      return true;
    }
  }
  return false;
}
