#include "core/modules/integration_record.h"

#include "core/baselib/cash_register.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "core/session/session_lists.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kMainAccountLength = 3;
// Electronic documents have numbers of exactly this length, whose zeros count.
constexpr int kElectronicNumberLength = 16;

QString FillPattern(const QString& pattern, const QString& code) {
  QString filled;
  for (qsizetype i = 0; i < pattern.size(); ++i)
    filled += pattern[i] == '?' ? code.mid(i, 1) : pattern.mid(i, 1);
  return filled;
}

QString WithoutLeadingZeros(QStringView text) {
  while (text.startsWith('0')) text = text.mid(1);
  return text.toString();
}

}  // namespace

Enteg_rec InitApiRecord() {
  return {.Ks_Kod = GetDefaultKasaKodu(),
          .Kull_Id = Session().Kavrel_User,
          .Update_kodu = ' ',
          .yontem = ' ',
          .OnayTipi = 'A'};
}

void MarkApiRecordE(Enteg_rec& record) {
  record.yontem = 'E';
  if (record.EvrakTarihi == 0) record.EvrakTarihi = record.Tarih;
}

QString ModulNoToPStr(int module) {
  return PadLeft(QString::number(module == -1 ? Session().Kavrel_Modul : module), 2, '0');
}

bool SetApiHesapKodu(Enteg_rec& record, QChar side, QChar kind, bool integrated, const PaperAccount& other,
                     const PaperAccount& of_kinds_ms) {
  if (!integrated) return false;
  const bool is_ms = kind == 'M' || kind == 'S';
  if (side == 'A' || side == 'B') record.MGecDK = QString(is_ms ? "S" : "C") + side;
  const PaperAccount& account = is_ms ? of_kinds_ms : other;
  if (account.detailed) return true;
  record.Kod = account.common_code;
  return !record.Kod.isEmpty();
}

QString GetEnfFarkHesKod(const QString& code) {
  if (code.isEmpty()) return {};
  const TXQuery account(
      "SELECT M1.ENF_FARK_HESKOD FROM MUPLAN M1 INNER JOIN MUPLAN M2 ON (M2.HESAP_KODU=M1.ENF_FARK_HESKOD "
      "AND M2.CALIS_BAG='F')"
      " WHERE (M1.HESAP_KODU=$0) OR (M1.HESAP_KODU=$1) ORDER BY M1.AGM DESC",
      code, code.left(kMainAccountLength));
  return account.Found() ? account.Field(0).AsString() : code;
}

QString ApplyIslTipBazHesKod(const QString& code, const QString& operation_type) {
  if (!Session().IslTipBazHesKodDegisim || operation_type.isEmpty()) return code;
  const int rule = FindIslemHesKod(code, operation_type);
  return rule < 0 ? code : FillIslemHesKodPattern(code, rule);
}

int FindIslemHesKod(const QString& code, const QString& operation_type) {
  if (!Session().IslemHesapKodlari) return -1;
  const auto& rules = Session().IslemHesapKodlari->Items;
  const auto found = std::ranges::find_if(rules, [&](const TIslemHesKodRec& rule) {
    return rule.IslemTipi == operation_type && FillPattern(rule.KaynakMuhKod, code) == code;
  });
  return found == rules.end() ? -1 : static_cast<int>(found - rules.begin());
}

QString FillIslemHesKodPattern(const QString& code, int index) {
  return FillPattern(Session().IslemHesapKodlari->Items.at(index).HedefMuhKod, code);
}

QString NormalizeBelgeNo(const QString& number) {
  if (number.size() == kElectronicNumberLength || !GetPrgParamBool("GENEL", "BELGENODUZENLE")) return number;
  const QString text = WithoutLeadingZeros(number);
  const QString prefix = text.left(std::max<qsizetype>(text.indexOf('0'), 0));
  QString rest = text.mid(prefix.size());
  if (prefix.isEmpty() || !prefix.back().isDigit()) rest = WithoutLeadingZeros(rest);
  const bool has_own_prefix = !rest.isEmpty() && rest[0] >= 'A' && rest[0] <= 'Z' && rest != number;
  return prefix + (has_own_prefix ? NormalizeBelgeNo(rest) : rest);
}

QString GetBFormDovKur(BFormDocument kind) {
  if (!GV().Doviz_Takibi || kind < kBFormPurchase) return {};
  return TXQuery("SELECT ALISFATDOVKUR, SATISFATDOVKUR, DIGERDOVKUR FROM BFORMMAS" + NoLockHint())
      .Field(kind - kBFormPurchase)
      .AsString();
}
